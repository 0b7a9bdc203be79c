#pragma once
#include "ZJson/JsonValue.h"

#include <string>

namespace ZJson
{
    // A text, kept unchanged: strings, and numbers and literals as their text.
    class JsonString : public JsonValue
    {
    public:
        JsonString() = default;
        explicit JsonString(std::string text) : m_Text(std::move(text)) {}

        std::unique_ptr<JsonValue> Clone() const override { return std::make_unique<JsonString>(m_Text); }
        const std::string* AsString() override { return &m_Text; }

        const std::string& GetText() const { return m_Text; }

    private:
        std::string m_Text;
    };
}
