#pragma once
#include "ZJson/JsonValue.h"
#include "ZUtil/QueryableMixin.h"

#include <map>
#include <memory>
#include <string>

namespace ZJson
{
    // Members ordered by key (byte-wise), one value per key; the object owns
    // its members' values.
    class JsonObject : public JsonValue, public ZUtil::QueryableMixin<JsonObject, const std::string&>
    {
    public:
        using Members = std::map<std::string, std::unique_ptr<JsonValue>>;

        JsonObject() = default;

        std::unique_ptr<JsonValue> Clone() const override;
        JsonObject* AsObject() override { return this; }

        // Stores value under key, destroying any value stored there before.
        // A null value is refused (InvalidOperationException).
        void Set(const std::string& key, std::unique_ptr<JsonValue> value);
        void Set(std::string&& key, std::unique_ptr<JsonValue> value);
        void Set(const std::string& key, const std::string& text);

        JsonValue* Find(const std::string& key) const;
        JsonObject* GetObject(const std::string& key) const;
        JsonArray* GetArray(const std::string& key) const;
        bool TryGetString(const std::string& key, std::string& out) const;

        const Members& GetMembers() const { return m_Members; }

    private:
        Members m_Members;
    };
}
