#pragma once
#include <memory>
#include <string>

namespace ZJson
{
    class JsonObject;
    class JsonArray;

    // A node of a JSON document: an object, an array or a text. Numbers and
    // the literals are texts too; readers convert them on access. Values are
    // never copied, only cloned.
    class JsonValue
    {
    public:
        virtual ~JsonValue() = default;

        // A deep copy.
        virtual std::unique_ptr<JsonValue> Clone() const = 0;
        virtual JsonObject* AsObject() { return nullptr; }
        virtual JsonArray* AsArray() { return nullptr; }
        virtual const std::string* AsString() { return nullptr; }

        const JsonObject* AsObject() const { return const_cast<JsonValue*>(this)->AsObject(); }
        const JsonArray* AsArray() const { return const_cast<JsonValue*>(this)->AsArray(); }
        const std::string* AsString() const { return const_cast<JsonValue*>(this)->AsString(); }

        JsonValue(const JsonValue&) = delete;
        JsonValue& operator=(const JsonValue&) = delete;

    protected:
        JsonValue() = default;
    };
}
