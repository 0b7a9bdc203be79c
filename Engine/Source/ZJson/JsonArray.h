#pragma once
#include "ZJson/JsonValue.h"
#include "ZUtil/QueryableMixin.h"

#include <memory>
#include <string>
#include <vector>

namespace ZJson
{
    // Elements in document order; the array owns them. The typed getters
    // take element indexes as keys.
    class JsonArray : public JsonValue, public ZUtil::QueryableMixin<JsonArray, unsigned int>
    {
    public:
        using Elements = std::vector<std::unique_ptr<JsonValue>>;
        using ZUtil::QueryableMixin<JsonArray, unsigned int>::Get;

        JsonArray() = default;

        std::unique_ptr<JsonValue> Clone() const override;
        JsonArray* AsArray() override { return this; }

        // Appends value; a null value is refused (InvalidOperationException).
        void Add(std::unique_ptr<JsonValue> value);
        void Add(const std::string& text);

        // Null when index is past the end.
        JsonValue* Get(unsigned int index) const;
        JsonObject* GetObject(unsigned int index) const;
        JsonArray* GetArray(unsigned int index) const;
        bool TryGetString(unsigned int index, std::string& out) const;

        size_t GetCount() const { return m_Elements.size(); }
        const Elements& GetElements() const { return m_Elements; }

    private:
        Elements m_Elements;
    };
}
