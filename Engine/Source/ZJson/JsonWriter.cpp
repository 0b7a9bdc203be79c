/*
 * Turns a JsonValue tree into compact text on a std::ostream. Write builds a BlockWriter on the
 * stream, and WriteValue walks the tree depth first, recursing into object members and array
 * elements and sending every key and text through WriteQuoted. All output passes through the
 * writer's 16384-byte block, which is flushed when it fills, when a write is too big for the space
 * left, and when the writer is destroyed at the end of Write.
 */
#include "ZJson/JsonWriter.h"
#include "ZJson/JsonArray.h"
#include "ZJson/JsonObject.h"

#include <cstring>

namespace ZJson
{
    namespace
    {
        // Collects output in a fixed block and hands it to the stream a block
        // at a time, so neither side grows a buffer per small write.
        class BlockWriter
        {
        public:
            explicit BlockWriter(std::ostream& stream) : m_Stream(stream) {}
            // Flushing here pushes out the last partial block, so the whole text has reached the
            // stream by the time Write returns.
            ~BlockWriter() { Flush(); }

            void Put(char c)
            {
                if (m_Used == sizeof m_Block)
                    Flush();
                m_Block[m_Used++] = c;
            }

            void Append(const char* bytes, size_t length)
            {
                // A write that does not fit the space left flushes first. With 16000 bytes used, a
                // 500-byte write then goes into the emptied block, while a 20000-byte one, larger
                // than the whole block, goes straight to the stream.
                if (length > sizeof m_Block - m_Used)
                {
                    Flush();
                    if (length > sizeof m_Block)
                    {
                        m_Stream.write(bytes, std::streamsize(length));
                        return;
                    }
                }
                std::memcpy(m_Block + m_Used, bytes, length);
                m_Used += length;
            }

            void Flush()
            {
                if (m_Used)
                    m_Stream.write(m_Block, std::streamsize(m_Used));
                m_Used = 0;
            }

        private:
            std::ostream& m_Stream;
            char m_Block[16384];
            size_t m_Used = 0;
        };

        void WriteQuoted(BlockWriter& out, const std::string& text)
        {
            out.Put('"');
            const char* run = text.data();
            const char* const end = run + text.size();
            // Each unescaped stretch is copied with one Append. For the text a"b it appends a,
            // puts a backslash and restarts the run at the quote, so the output is "a\"b" with the
            // surrounding quotes.
            for (const char* p = run; p != end; ++p)
            {
                if (*p != '"' && *p != '\\')
                    continue;
                out.Append(run, size_t(p - run));
                out.Put('\\');
                run = p;  // the quote or backslash itself starts the next run
            }
            out.Append(run, size_t(end - run));
            out.Put('"');
        }

        // A value that is none of object, array or text writes nothing.
        void WriteValue(BlockWriter& out, const JsonValue& value)
        {
            if (const JsonObject* object = value.AsObject())
            {
                out.Put('{');
                bool first = true;
                for (const auto& member : object->GetMembers())
                {
                    if (!first)
                        out.Put(',');
                    first = false;
                    WriteQuoted(out, member.first);
                    out.Put(':');
                    WriteValue(out, *member.second);
                }
                out.Put('}');
            }
            else if (const JsonArray* array = value.AsArray())
            {
                out.Put('[');
                bool first = true;
                for (const auto& element : array->GetElements())
                {
                    if (!first)
                        out.Put(',');
                    first = false;
                    WriteValue(out, *element);
                }
                out.Put(']');
            }
            else if (const std::string* text = value.AsString())
            {
                WriteQuoted(out, *text);
            }
        }
    }

    std::ostream& Write(std::ostream& stream, const JsonValue& value)
    {
        BlockWriter out(stream);
        WriteValue(out, value);
        return stream;
    }

    std::ostream& operator<<(std::ostream& stream, const JsonValue& value)
    {
        return Write(stream, value);
    }
}
