/*
 * Gives a forward range over the text elements of a JsonArray, for use in range-based for loops.
 * Each iterator holds a pointer to the array's element vector and an index. SkipNonTexts moves the
 * index past objects and arrays after construction and after each increment, so an iterator always
 * rests on a text or at the end index.
 */
#pragma once
#include "ZJson/JsonArray.h"

#include <iterator>
#include <string>

namespace ZJson
{
    // A forward range over the texts of an array's elements, in order,
    // skipping elements that are objects or arrays. A null array is empty.
    class StringElementRange
    {
    public:
        class Iterator
        {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = std::string;
            using difference_type = std::ptrdiff_t;
            using pointer = const std::string*;
            using reference = const std::string&;

            Iterator() = default;
            Iterator(const JsonArray::Elements* elements, size_t index) : m_Elements(elements), m_Index(index)
            {
                SkipNonTexts();
            }

            reference operator*() const { return *(*m_Elements)[m_Index]->AsString(); }
            pointer operator->() const { return &**this; }
            Iterator& operator++()
            {
                ++m_Index;
                SkipNonTexts();
                return *this;
            }
            Iterator operator++(int)
            {
                Iterator before = *this;
                ++*this;
                return before;
            }
            // Only indices are compared. The begin and end of a null array are both default
            // iterators at index 0, so that range is empty.
            bool operator==(const Iterator& other) const { return m_Index == other.m_Index; }
            bool operator!=(const Iterator& other) const { return !(*this == other); }

        private:
            void SkipNonTexts()
            {
                const JsonValue* value = nullptr;
                // For elements ["a", {}, "b"], begin rests on 0. One increment skips the object
                // and lands on 2, and the next reaches 3, the end index.
                while (m_Elements && m_Index < m_Elements->size() &&
                       !(value = (*m_Elements)[m_Index].get(), value->AsString()))
                    ++m_Index;
            }

            const JsonArray::Elements* m_Elements = nullptr;
            size_t m_Index = 0;
        };

        explicit StringElementRange(const JsonArray* array) : m_Array(array) {}

        Iterator begin() const { return m_Array ? Iterator(&m_Array->GetElements(), 0) : Iterator(); }
        Iterator end() const
        {
            return m_Array ? Iterator(&m_Array->GetElements(), m_Array->GetElements().size()) : Iterator();
        }

    private:
        const JsonArray* m_Array;
    };

    inline StringElementRange StringElements(const JsonArray* array)
    {
        return StringElementRange(array);
    }
}
