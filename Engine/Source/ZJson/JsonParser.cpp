/*
 * Parses JSON text by recursive descent into a tree of JsonObject, JsonArray and JsonString values
 * whose root must be an object or an array. Every scalar becomes a JsonString: a number keeps its
 * text, true reads as "1", and false and null both read as "0". ParseFile starts ParseObjectRest
 * or ParseArrayRest, which share ParseRows for separators, depth and the closing character, and
 * call ParseValue for each row. The first failure is logged once and sets m_Failed, after which
 * every level returns null.
 */
#include "ZJson/JsonParser.h"
#include "ZJson/JsonArray.h"
#include "ZJson/JsonObject.h"
#include "ZJson/JsonString.h"
#include "ZLog/Log.h"

namespace ZJson
{
    namespace
    {
        // What the rest of an object or array after its opening character
        // must look like, in the grammar's own rendering.
        const char* const ObjectRest = "<sequence><optional><sequence><list><object-row>\",\"<optional>\",\"\"}\"";
        const char* const ArrayRest = "<sequence><optional><sequence><list><array-row>\",\"<optional>\",\"\"]\"";
        // Reported when something other than whitespace follows the root value.
        const char* const EndOfText = "<eoi>";

        // isspace in the C locale.
        inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
        inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

        // Reads the text through a cursor that moves forward, except that a row which fails
        // without a log rewinds it to where the row began; the range must stay valid while
        // parsing.
        class Parser
        {
        public:
            Parser(const char* begin, const char* end) : m_Position(begin), m_End(end) {}

            // Anything other than '{' or '[' after leading whitespace, an empty text included,
            // yields null without a log message; "{} x" fails with EndOfText.
            std::unique_ptr<JsonValue> ParseFile()
            {
                SkipSpace();
                std::unique_ptr<JsonValue> root;
                if (At('{'))
                    root = ParseObjectRest();
                else if (At('['))
                    root = ParseArrayRest();
                if (!root)
                    return nullptr;
                SkipSpace();
                if (m_Position != m_End)
                    return Fail(EndOfText);
                return root;
            }

        private:
            // False at the end of the text, so callers need no separate end check before
            // comparing.
            bool At(char c) const { return m_Position != m_End && *m_Position == c; }

            void SkipSpace()
            {
                while (m_Position != m_End && IsSpace(*m_Position))
                    ++m_Position;
            }

            // Logging only the first failure keeps one message however many levels unwind;
            // returning null lets callers return the call directly.
            std::nullptr_t Fail(const char* expected)
            {
                if (!m_Failed)
                    ZLog::Log::GetInstance()->Write(3, "", std::string("Failed to parse JSON, expected : ") + expected);
                m_Failed = true;
                return nullptr;
            }

            std::nullptr_t FailTooDeep()
            {
                if (!m_Failed)
                    ZLog::Log::GetInstance()->Write(3, "", "Failed to parse JSON, nesting deeper than " +
                                                               std::to_string(MaxJsonDepth) + " levels");
                m_Failed = true;
                return nullptr;
            }

            // Rows separated by ",", at most one more ",", then the closing
            // character. Returns false on a failure after which nothing may
            // be tried instead (logged).
            template <class Row>
            bool ParseRows(char closing, const char* expected, Row parseRow)
            {
                // Depth counts open containers and is checked before the opening character is
                // consumed, so MaxJsonDepth nested levels parse and the next one fails. It is
                // decreased only on success, since any failure ends the parse.
                if (++m_Depth > MaxJsonDepth)
                    return FailTooDeep(), false;
                ++m_Position;  // the opening character
                // An empty container has no first row; a row that fails after a ',' just ends the
                // loop, so "[1,]" reads one element.
                if (parseRow())
                {
                    for (;;)
                    {
                        SkipSpace();
                        if (!At(','))
                            break;
                        ++m_Position;
                        if (!parseRow())
                            break;
                    }
                }
                // A failure logged inside a row ends this level at once, so the outer levels
                // unwind without checking their own closing characters.
                if (m_Failed)
                    return false;
                SkipSpace();
                // A row that failed without a log was rewound to its start, so the closing
                // character is looked for there, e.g. after the comma in "[1, x]", where this
                // fails.
                if (!At(closing))
                    return Fail(expected), false;
                ++m_Position;
                --m_Depth;
                return true;
            }

            std::unique_ptr<JsonValue> ParseObjectRest()
            {
                auto object = std::make_unique<JsonObject>();
                const bool parsed = ParseRows('}', ObjectRest, [&] {
                    // Saved so a failed row can be undone and ParseRows can test for the closing
                    // character from the row's start.
                    const char* const rowStart = m_Position;
                    std::string key;
                    SkipSpace();
                    if (ParseString(key))
                    {
                        SkipSpace();
                        if (At(':'))
                        {
                            ++m_Position;
                            if (std::unique_ptr<JsonValue> value = ParseValue())
                            {
                                // A repeated key replaces the earlier value, so the last one in
                                // the text wins.
                                object->Set(std::move(key), std::move(value));
                                return true;
                            }
                        }
                    }
                    m_Position = rowStart;
                    return false;
                });
                return parsed ? std::move(object) : nullptr;
            }

            std::unique_ptr<JsonValue> ParseArrayRest()
            {
                auto array = std::make_unique<JsonArray>();
                const bool parsed = ParseRows(']', ArrayRest, [&] {
                    const char* const rowStart = m_Position;
                    if (std::unique_ptr<JsonValue> value = ParseValue())
                    {
                        array->Add(std::move(value));
                        return true;
                    }
                    m_Position = rowStart;
                    return false;
                });
                return parsed ? std::move(array) : nullptr;
            }

            // Null when no value starts here, or after a logged failure.
            std::unique_ptr<JsonValue> ParseValue()
            {
                SkipSpace();
                if (m_Position == m_End)
                    return nullptr;
                // Dispatch is on the first character; anything unrecognised is tried as a number,
                // which yields null for text such as "x".
                switch (*m_Position)
                {
                case '{':
                    return ParseObjectRest();
                case '[':
                    return ParseArrayRest();
                case 'f':
                    return ParseLiteral("false", "0");
                case 'n':
                    return ParseLiteral("null", "0");
                case 't':
                    return ParseLiteral("true", "1");
                case '"':
                // Single quotes open a string as well as double quotes; the same quote character
                // must close it.
                case '\'':
                {
                    std::string text;
                    if (!ParseString(text))
                        return nullptr;
                    return std::make_unique<JsonString>(std::move(text));
                }
                default:
                    return ParseNumber();
                }
            }

            // Only the word itself is compared, not what follows: "nullx" reads null and leaves
            // "x" for the caller, where it fails. A partial word returns null without a log.
            std::unique_ptr<JsonValue> ParseLiteral(const char* word, const char* text)
            {
                const size_t length = std::char_traits<char>::length(word);
                if (size_t(m_End - m_Position) < length || std::char_traits<char>::compare(m_Position, word, length))
                    return nullptr;
                m_Position += length;
                return std::make_unique<JsonString>(text);
            }

            // Accepts an optional '-', one or more digits, then a fraction only when '.' is
            // followed by a digit; there is no exponent or '+'. "-12.5e3" keeps "-12.5" and leaves
            // "e3"; "1." keeps "1". Leading zeros stay as written.
            std::unique_ptr<JsonValue> ParseNumber()
            {
                const char* p = m_Position;
                if (p != m_End && *p == '-')
                    ++p;
                const char* const digits = p;
                while (p != m_End && IsDigit(*p))
                    ++p;
                // A lone '-' or any other character starts no number, and the position is left
                // unmoved.
                if (p == digits)
                    return nullptr;
                if (p + 1 < m_End && *p == '.' && IsDigit(p[1]))
                {
                    p += 2;
                    while (p != m_End && IsDigit(*p))
                        ++p;
                }
                auto number = std::make_unique<JsonString>(std::string(m_Position, p));
                m_Position = p;
                return number;
            }

            // A quoted string in which a backslash stands for the character
            // after it. Leaves the position alone when there is none.
            bool ParseString(std::string& out)
            {
                if (m_Position == m_End || (*m_Position != '"' && *m_Position != '\''))
                    return false;
                const char quote = *m_Position;
                const char* p = m_Position + 1;
                const char* run = p;
                out.clear();
                while (p != m_End)
                {
                    const char c = *p;
                    if (c == quote)
                    {
                        out.append(run, p);
                        m_Position = p + 1;
                        return true;
                    }
                    // A backslash makes the next character literal: a backslash-quote inside the
                    // string reads as the quote, and backslash-n reads as n, not a line feed. A
                    // backslash as the last character of the text escapes nothing, and the string
                    // then ends unclosed.
                    if (c == '\\' && p + 1 != m_End)
                    {
                        out.append(run, p);
                        run = p + 1;  // the escaped character starts the next run
                        p += 2;
                        continue;
                    }
                    ++p;
                }
                // Unclosed string: out may hold a partial result, but the position is unchanged
                // for the caller.
                return false;
            }

            const char* m_Position;
            const char* const m_End;
            int m_Depth = 0;
            bool m_Failed = false;
        };
    }

    // Null on any failure, with at most one log message for each call.
    std::unique_ptr<JsonValue> Parse(const std::string& text)
    {
        return Parser(text.data(), text.data() + text.size()).ParseFile();
    }

    std::unique_ptr<JsonArray> ParseArray(const std::string& text)
    {
        std::unique_ptr<JsonValue> root = Parse(text);
        if (!root || !root->AsArray())
            return nullptr;
        // AsArray has just confirmed the type, so the downcast matches the dynamic type and
        // release hands ownership to the typed pointer.
        return std::unique_ptr<JsonArray>(static_cast<JsonArray*>(root.release()));
    }

    std::unique_ptr<JsonObject> ParseObject(const std::string& text)
    {
        std::unique_ptr<JsonValue> root = Parse(text);
        if (!root || !root->AsObject())
            return nullptr;
        // As for arrays, AsObject confirmed the type before ownership moves to the JsonObject
        // pointer.
        return std::unique_ptr<JsonObject>(static_cast<JsonObject*>(root.release()));
    }
}
