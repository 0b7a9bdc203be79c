/*
 * Implements a JSON array that owns its elements, with appends that refuse null and index getters
 * that return null instead of throwing when the index is past the end or the element is of another
 * kind.
 */
#include "ZJson/JsonArray.h"
#include "ZJson/JsonObject.h"
#include "ZJson/JsonString.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

namespace ZJson
{
    // Each element is copied by its own Clone, and going through Add keeps the rule that no
    // element is null.
    std::unique_ptr<JsonValue> JsonArray::Clone() const
    {
        auto copy = std::make_unique<JsonArray>();
        copy->m_Elements.reserve(m_Elements.size());
        for (const auto& element : m_Elements)
            copy->Add(element->Clone());
        return copy;
    }

    void JsonArray::Add(std::unique_ptr<JsonValue> value)
    {
        if (!value)
            ZUtil::Throw<ZUtil::InvalidOperationException>("ZJson/JsonArray", __LINE__,
                                                            "A JSON array element cannot be null");
        m_Elements.push_back(std::move(value));
    }

    void JsonArray::Add(const std::string& text)
    {
        Add(std::make_unique<JsonString>(text));
    }

    JsonValue* JsonArray::Get(unsigned int index) const
    {
        return index < m_Elements.size() ? m_Elements[index].get() : nullptr;
    }

    JsonObject* JsonArray::GetObject(unsigned int index) const
    {
        JsonValue* value = Get(index);
        return value ? value->AsObject() : nullptr;
    }

    JsonArray* JsonArray::GetArray(unsigned int index) const
    {
        JsonValue* value = Get(index);
        return value ? value->AsArray() : nullptr;
    }

    // out is left unchanged on false, that is when the index is past the end or the element is not
    // a string.
    bool JsonArray::TryGetString(unsigned int index, std::string& out) const
    {
        JsonValue* value = Get(index);
        const std::string* text = value ? value->AsString() : nullptr;
        if (!text)
            return false;
        out = *text;
        return true;
    }
}
