#include "ZJson/JsonWriter.h"
#include "ZJson/JsonArray.h"
#include "ZJson/JsonObject.h"

#include <cstring>

namespace ZJson
{
    namespace
    {
        void AppendQuoted(std::string& out, const std::string& text)
        {
            out.push_back('"');
            const char* run = text.data();
            const char* const end = run + text.size();
            for (const char* p = run; p != end; ++p)
            {
                if (*p != '"' && *p != '\\')
                    continue;
                out.append(run, p);
                out.push_back('\\');
                run = p;
            }
            out.append(run, end);
            out.push_back('"');
        }

        void AppendValue(std::string& out, const JsonValue& value)
        {
            if (const JsonObject* object = value.AsObject())
            {
                out.push_back('{');
                bool first = true;
                for (const auto& member : object->GetMembers())
                {
                    if (!first)
                        out.push_back(',');
                    first = false;
                    AppendQuoted(out, member.first);
                    out.push_back(':');
                    AppendValue(out, *member.second);
                }
                out.push_back('}');
            }
            else if (const JsonArray* array = value.AsArray())
            {
                out.push_back('[');
                bool first = true;
                for (const auto& element : array->GetElements())
                {
                    if (!first)
                        out.push_back(',');
                    first = false;
                    AppendValue(out, *element);
                }
                out.push_back(']');
            }
            else if (const std::string* text = value.AsString())
            {
                AppendQuoted(out, *text);
            }
        }
    }

    std::ostream& Write(std::ostream& stream, const JsonValue& value)
    {
        std::string text;
        AppendValue(text, value);
        return stream.write(text.data(), std::streamsize(text.size()));
    }

    std::ostream& operator<<(std::ostream& stream, const JsonValue& value)
    {
        return Write(stream, value);
    }
}
