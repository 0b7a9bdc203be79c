/*
 * Turns property text into a RandomVariable and reports a variable's mean and range. Parse tries
 * the two distribution forms through ParsePair, then a bare number through ParseNumber, each from
 * the text's first character. The setters then normalise what was read: they swap reversed ends,
 * and a zero deviation makes a constant. The range getters treat a normal distribution as spanning
 * two deviations on each side of its mean.
 */
#include "Framework/RandomVariable.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace App
{
    namespace
    {
        // Only the input is lowered, so word must be written in lowercase; p moves past the word
        // only on a full match and otherwise stays put.
        bool MatchWordNoCase(const char*& p, const char* end, const char* word)
        {
            const char* q = p;
            for (; *word; ++word, ++q)
                if (q == end || std::tolower(static_cast<unsigned char>(*q)) != *word)
                    return false;
            p = q;
            return true;
        }

        bool IsDigit(char c) { return c >= '0' && c <= '9'; }

        // One number at p in the data's float notation: an optional sign,
        // then nan, inf or infinity in any case, or digits with an optional
        // point and fraction (not both parts empty) and an optional exponent.
        // An exponent marker without digits is not part of the number.
        bool ParseNumber(const char*& p, const char* end, float& value)
        {
            const char* q = p;
            bool negative = false;
            // The sign is taken here because from_chars does not accept a leading plus; digits
            // below starts after it, and the sign is applied to the magnitude at the end.
            if (q != end && (*q == '+' || *q == '-'))
                negative = *q++ == '-';

            if (MatchWordNoCase(q, end, "nan"))
            {
                value = negative ? -std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::quiet_NaN();
                p = q;
                return true;
            }
            if (MatchWordNoCase(q, end, "inf"))
            {
                // The rest of "infinity" is optional, so "inf" and "INFINITY" both match, while
                // "infin" stops after "inf" and leaves "in" unread.
                MatchWordNoCase(q, end, "inity");
                value = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
                p = q;
                return true;
            }

            const char* digits = q;
            const char* r = q;
            while (r != end && IsDigit(*r))
                ++r;
            bool any = r != digits;
            if (r != end && *r == '.')
            {
                const char* fraction = ++r;
                while (r != end && IsDigit(*r))
                    ++r;
                any = any || r != fraction;
            }
            if (!any)
                return false;
            bool exponentNegative = false;
            // For "2e" or "2e+" no exponent digits follow, so r stays before the marker and the
            // number read is 2.
            if (r != end && (*r == 'e' || *r == 'E'))
            {
                const char* e = r + 1;
                if (e != end && (*e == '+' || *e == '-'))
                    exponentNegative = *e++ == '-';
                if (e != end && IsDigit(*e))
                {
                    while (e != end && IsDigit(*e))
                        ++e;
                    r = e;
                }
            }

            float magnitude = 0.0f;
            const auto result = std::from_chars(digits, r, magnitude, std::chars_format::general);
            // from_chars leaves magnitude untouched when out of range, so the text is read again
            // as a double: "1e40" gives more than 1, hence infinity, and "1e-50" gives 0. Beyond
            // double range, the exponent's sign decides.
            if (result.ec == std::errc::result_out_of_range)
            {
                // Too large for a float is infinite, too small is zero.
                double wide = 0.0;
                const auto again = std::from_chars(digits, r, wide, std::chars_format::general);
                const bool huge = again.ec == std::errc() ? std::fabs(wide) > 1.0 : !exponentNegative;
                magnitude = huge ? std::numeric_limits<float>::infinity() : 0.0f;
            }
            value = negative ? -magnitude : magnitude;
            p = r;
            return true;
        }

        void SkipBlanks(const char*& p, const char* end)
        {
            while (p != end && std::isspace(static_cast<unsigned char>(*p)))
                ++p;
        }

        // word "(" ws number ws "," ws number ws ")" from the first character.
        bool ParsePair(const char* p, const char* end, const char* word, float& a, float& b)
        {
            // The word, its "(" included, must match exactly and case-sensitively, so "Uniform("
            // and "uniform (" both fail.
            for (; *word; ++word, ++p)
                if (p == end || *p != *word)
                    return false;
            SkipBlanks(p, end);
            if (!ParseNumber(p, end, a))
                return false;
            SkipBlanks(p, end);
            if (p == end || *p++ != ',')
                return false;
            SkipBlanks(p, end);
            if (!ParseNumber(p, end, b))
                return false;
            SkipBlanks(p, end);
            // The closing parenthesis is checked but not consumed; nothing after it is looked at.
            return p != end && *p == ')';
        }
    }

    void RandomVariable::Parse(const std::string& text)
    {
        const char* begin = text.data();
        const char* end = begin + text.size();
        float a = 0.0f;
        float b = 0.0f;
        // Each form must start at the first character: " 5" with a leading blank matches nothing
        // and clears the variable, while "3 apples" sets the constant 3.
        if (ParsePair(begin, end, "uniform(", a, b))
            SetUniform(a, b);
        else if (ParsePair(begin, end, "normal(", a, b))
            SetNormal(a, b);
        else if (ParseNumber(begin, end, a))
            SetConstant(a);
        else
            Clear();
    }

    float RandomVariable::GetMean() const
    {
        switch (m_State)
        {
        case State::Constant:
        case State::Normal:
            return m_A;
        case State::Uniform:
            return (m_A + m_B) * 0.5f;
        case State::Unset:
            break;
        }
        return 0.0f;
    }

    float RandomVariable::GetMinimum() const
    {
        switch (m_State)
        {
        case State::Constant:
        case State::Uniform:
            return m_A;
        case State::Normal:
            // normal(10,2) gives 6 here and 14 from GetMaximum; uniform(2,6) gives 2, 6 and a mean
            // of 4.
            return m_A - 2.0f * m_B;
        case State::Unset:
            break;
        }
        return 0.0f;
    }

    float RandomVariable::GetMaximum() const
    {
        switch (m_State)
        {
        case State::Constant:
            return m_A;
        case State::Uniform:
            return m_B;
        case State::Normal:
            return m_A + 2.0f * m_B;
        case State::Unset:
            break;
        }
        return 0.0f;
    }
}
