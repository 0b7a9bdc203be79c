/*
 * Keeps one attribute's name, index and element type in plain fields that the setters change in
 * place; a default-built attribute has an empty name, index 0 and the Untyped type.
 */
#pragma once
#include "ZRenderer/BufferAttributeType.h"
#include "ZRenderer/IBufferAttribute.h"

#include <memory>
#include <string>
#include <vector>

namespace ZRenderer
{
    // A plain buffer attribute: name, index and element type.
    class BufferAttribute : public IBufferAttribute
    {
    public:
        BufferAttribute() = default;
        // The name is taken by value and moved in, so passing a temporary string costs no copy.
        BufferAttribute(std::string name, int32_t index, int32_t type)
            : m_Name(std::move(name)), m_Index(index), m_Type(type)
        {
        }

        const std::string& GetName() const override { return m_Name; }
        int32_t GetIndex() const override { return m_Index; }
        int32_t GetType() const override { return m_Type; }

        void SetName(const std::string& name)
        {
            // Passing the attribute's own name back in leaves it untouched.
            if (&name != &m_Name)
                m_Name = name;
        }
        void SetIndex(int32_t index) { m_Index = index; }
        void SetType(int32_t type) { m_Type = type; }

    private:
        std::string m_Name;
        int32_t m_Index = 0;
        int32_t m_Type = BufferAttributeType::Untyped;
    };

    // The attribute list a buffer owns.
    using BufferAttributeList = std::vector<std::unique_ptr<IBufferAttribute>>;
}
