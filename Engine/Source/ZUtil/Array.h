#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace ZUtil
{
    // A non-owning view of count elements in memory: element i starts
    // i x stride bytes after data and covers elementSize bytes. Any view works
    // in bytes, so a slice of elements can address one attribute of
    // interleaved vertices. Out-of-range access gives null or an empty view,
    // never an error. Array<const T> is the read-only form.
    template <class T>
    class Array
    {
    public:
        Array() = default;

        Array(T* data, uint32_t count, uint32_t elementSize, uint32_t stride)
            : m_Data(data), m_Count(count), m_ElementSize(elementSize), m_Stride(stride)
        {
        }

        // A writable view converts to its read-only form.
        template <class U, class = std::enable_if_t<std::is_same_v<const U, T> && !std::is_same_v<U, T>>>
        Array(const Array<U>& other)
            : m_Data(other.GetData()), m_Count(other.GetCount()), m_ElementSize(other.GetElementSize()),
              m_Stride(other.GetStride())
        {
        }

        T* GetData() const { return m_Data; }
        uint32_t GetCount() const { return m_Count; }
        uint32_t GetElementSize() const { return m_ElementSize; }
        uint32_t GetStride() const { return m_Stride; }
        bool IsValid() const { return m_Data != nullptr; }

        // Element i, or null when the view is empty or i is out of range.
        T* At(uint32_t i) const
        {
            if (m_Data == nullptr || i >= m_Count)
                return nullptr;
            return Offset(static_cast<std::size_t>(i) * m_Stride);
        }

        // The elements from start to the end; empty when start >= count.
        Array Slice(uint32_t start) const
        {
            if (m_Data == nullptr || start >= m_Count)
                return Array();
            return Array(At(start), m_Count - start, m_ElementSize, m_Stride);
        }

        // n elements from start; empty when start >= count or fewer remain.
        Array Slice(uint32_t start, uint32_t n) const
        {
            if (m_Data == nullptr || start >= m_Count || m_Count - start < n)
                return Array();
            return Array(At(start), n, m_ElementSize, m_Stride);
        }

        // The byte range [offset, offset + size) of every element; empty when
        // it does not lie inside the element.
        Array SliceElements(uint32_t offset, uint32_t size) const
        {
            if (m_Data == nullptr || offset >= m_ElementSize || size > m_ElementSize - offset)
                return Array();
            return Array(Offset(offset), m_Count, size, m_Stride);
        }

    private:
        using Byte = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
        using Void = std::conditional_t<std::is_const_v<T>, const void, void>;

        T* Offset(std::size_t bytes) const
        {
            Byte* base = static_cast<Byte*>(static_cast<Void*>(m_Data));
            return static_cast<T*>(static_cast<Void*>(base + bytes));
        }

        T* m_Data = nullptr;
        uint32_t m_Count = 0;
        uint32_t m_ElementSize = 0;
        uint32_t m_Stride = 0;
    };

    // Copies the source's elements into the destination's. Returns false and
    // copies nothing when either view is empty, the counts differ or the
    // destination's elements are smaller than the source's; bytes of larger
    // destination elements beyond the source's element size are kept.
    template <class D, class S>
    bool CopyArray(const Array<D>& destination, const Array<S>& source)
    {
        static_assert(!std::is_const_v<D>, "the destination must be writable");
        if (!destination.IsValid() || !source.IsValid() || destination.GetCount() != source.GetCount() ||
            destination.GetElementSize() < source.GetElementSize())
            return false;

        const uint32_t count = source.GetCount();
        const uint32_t size = source.GetElementSize();
        if (count == 0)
            return true;
        const bool contiguous = destination.GetElementSize() == destination.GetStride() &&
                                source.GetElementSize() == source.GetStride() &&
                                destination.GetElementSize() == size;
        if (contiguous)
        {
            std::memmove(destination.At(0), source.At(0), static_cast<std::size_t>(count) * size);
            return true;
        }
        for (uint32_t i = 0; i < count; ++i)
            std::memmove(destination.At(i), source.At(i), size);
        return true;
    }
}
