#pragma once
#include "ZUtil/FromString.h"

#include <string>
#include <type_traits>

namespace ZUtil
{
    // The value types the typed getters read. long and unsigned long keep
    // their 32-bit ranges (see TryParse.h).
    template <class T>
    constexpr bool IsQueryableType =
        std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char> || std::is_same_v<T, short> ||
        std::is_same_v<T, unsigned short> || std::is_same_v<T, int> || std::is_same_v<T, unsigned int> ||
        std::is_same_v<T, long> || std::is_same_v<T, unsigned long> || std::is_same_v<T, float> ||
        std::is_same_v<T, double> || std::is_same_v<T, long long> || std::is_same_v<T, unsigned long long> ||
        std::is_same_v<T, bool>;

    // Typed getters over anything that stores values as text. Derived
    // supplies `bool TryGetString(Key, std::string& out) const`, true exactly
    // when the key exists and holds a text. Texts are converted again on every
    // call; nothing is cached.
    template <class Derived, class Key>
    class QueryableMixin
    {
    public:
        std::string GetString(Key key, const std::string& defaultValue) const
        {
            std::string text;
            return Self().TryGetString(key, text) ? text : defaultValue;
        }

        std::string GetString(Key key, const char* defaultValue) const
        {
            std::string text;
            return Self().TryGetString(key, text) ? text : std::string(defaultValue);
        }

        // The key's text read as T, or defaultValue when the key holds no
        // text or the text does not read as T.
        template <class T>
        T Get(Key key, const T& defaultValue) const
        {
            static_assert(IsQueryableType<T>, "QueryableMixin::Get reads numbers and bool only");
            std::string text;
            return Self().TryGetString(key, text) ? FromStringOrDefault<T>(text, defaultValue) : defaultValue;
        }

        // True with the value in out when the key's text reads as T; out is
        // left alone otherwise.
        template <class T>
        bool TryGet(Key key, T& out) const
        {
            static_assert(IsQueryableType<T>, "QueryableMixin::TryGet reads numbers and bool only");
            std::string text;
            return Self().TryGetString(key, text) && TryFromString<T>(text, out);
        }

    protected:
        QueryableMixin() = default;
        ~QueryableMixin() = default;

    private:
        const Derived& Self() const { return static_cast<const Derived&>(*this); }
    };
}
