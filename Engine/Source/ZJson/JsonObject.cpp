/*
 * Implements a JSON object as a key-ordered map owning its values; every Set funnels into the
 * rvalue-key overload, which refuses null, and the getters return null for an absent key or a
 * value of another kind.
 */
#include "ZJson/JsonObject.h"
#include "ZJson/JsonArray.h"
#include "ZJson/JsonString.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

namespace ZJson
{
    std::unique_ptr<JsonValue> JsonObject::Clone() const
    {
        auto copy = std::make_unique<JsonObject>();
        // Members are visited in key order and each value is copied by its own Clone, so the copy
        // owns separate values.
        for (const auto& member : m_Members)
            copy->Set(member.first, member.second->Clone());
        return copy;
    }

    void JsonObject::Set(const std::string& key, std::unique_ptr<JsonValue> value)
    {
        // Copies the key once so the null check and the insertion live in a single overload.
        Set(std::string(key), std::move(value));
    }

    void JsonObject::Set(std::string&& key, std::unique_ptr<JsonValue> value)
    {
        if (!value)
            ZUtil::Throw<ZUtil::InvalidOperationException>("ZJson/JsonObject", __LINE__,
                                                            "A JSON member cannot be null: " + key);
        // An existing value under the key is destroyed, e.g. setting "a" twice keeps only the
        // second value.
        m_Members.insert_or_assign(std::move(key), std::move(value));
    }

    void JsonObject::Set(const std::string& key, const std::string& text)
    {
        Set(key, std::make_unique<JsonString>(text));
    }

    JsonValue* JsonObject::Find(const std::string& key) const
    {
        const auto found = m_Members.find(key);
        return found == m_Members.end() ? nullptr : found->second.get();
    }

    JsonObject* JsonObject::GetObject(const std::string& key) const
    {
        JsonValue* value = Find(key);
        return value ? value->AsObject() : nullptr;
    }

    JsonArray* JsonObject::GetArray(const std::string& key) const
    {
        JsonValue* value = Find(key);
        return value ? value->AsArray() : nullptr;
    }

    bool JsonObject::TryGetString(const std::string& key, std::string& out) const
    {
        JsonValue* value = Find(key);
        const std::string* text = value ? value->AsString() : nullptr;
        if (!text)
            return false;
        out = *text;
        return true;
    }
}
