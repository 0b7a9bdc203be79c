/*
 * Builds one row per ReadRow call, taking characters one at a time from a FILE opened at the first
 * read or from the copied text, and tracking whether the current field is inside quotes. GetHeader
 * reads and keeps the first row; GetRow reads that header first when one is expected, so data rows
 * follow it. Every failure is stored in m_Error and returned as a missing row or a null header.
 */
#include "ZUtil/CsvParser.h"

#include <cerrno>
#include <cstring>

namespace ZUtil
{
    namespace
    {
        constexpr int EndOfInput = -1;

        // A rejected delimiter is stored as '\0', which ReadyToRead then reports as unsupported on
        // every read.
        bool IsAcceptedDelimiter(char c) { return c != '\0' && c != '\n' && c != '\r' && c != '"'; }
    }

    CsvParser::CsvParser(char delimiter, bool hasHeader)
        : m_Delimiter(IsAcceptedDelimiter(delimiter) ? delimiter : '\0'), m_HasHeader(hasHeader)
    {
    }

    CsvParser::~CsvParser()
    {
        if (m_File)
            std::fclose(m_File);
    }

    std::unique_ptr<CsvParser> CsvParser::FromFile(const std::filesystem::path& path, char delimiter, bool hasHeader)
    {
        std::unique_ptr<CsvParser> parser(new CsvParser(delimiter, hasHeader));
        parser->m_FromFile = true;
        parser->m_Path = path;
        return parser;
    }

    std::unique_ptr<CsvParser> CsvParser::FromString(const std::string& text, char delimiter, bool hasHeader)
    {
        std::unique_ptr<CsvParser> parser(new CsvParser(delimiter, hasHeader));
        parser->m_Text = text;
        return parser;
    }

    const CsvRow* CsvParser::GetHeader()
    {
        if (!m_HasHeader)
        {
            m_Error = "Cannot supply header, as current CsvParser object does not support header";
            return nullptr;
        }
        if (!m_HeaderRead)
        {
            m_Header = ReadRow();
            // Only a header that was actually read marks it read, so after a failure the next call
            // tries again with the next row.
            m_HeaderRead = m_Header.has_value();
        }
        else if (!m_Header)
        {
            // DestroyHeader leaves m_HeaderRead set, so the header is not read again from the
            // following line.
            m_Error = "The header row was destroyed";
        }
        return m_Header ? &*m_Header : nullptr;
    }

    std::optional<CsvRow> CsvParser::GetRow()
    {
        if (m_HasHeader && !m_HeaderRead && !GetHeader())
            return std::nullopt;
        return ReadRow();
    }

    void CsvParser::DestroyHeader()
    {
        m_Header.reset();
    }

    bool CsvParser::ReadyToRead()
    {
        if (m_FromFile && m_Path.empty())
        {
            m_Error = "Supplied CSV file path is NULL";
            return false;
        }
        if (m_Delimiter == '\0')
        {
            m_Error = "Supplied delimiter is not supported";
            return false;
        }
        if (m_FromFile && !m_File)
        {
            m_File = std::fopen(m_Path.c_str(), "r");
            if (!m_File)
            {
                m_Error = "Error opening CSV file for reading: " + m_Path.string() + " : " + std::strerror(errno);
                return false;
            }
        }
        return true;
    }

    int CsvParser::NextChar()
    {
        if (m_FromFile)
        {
            const int c = std::getc(m_File);
            return c == EOF ? EndOfInput : c;
        }
        if (m_Position >= m_Text.size() || m_Text[m_Position] == '\0')
            return EndOfInput;
        // The byte goes through unsigned char so that a byte above 127 cannot come out as -1 and
        // be taken for EndOfInput.
        return static_cast<unsigned char>(m_Text[m_Position++]);
    }

    std::optional<CsvRow> CsvParser::ReadRow()
    {
        if (!ReadyToRead())
            return std::nullopt;

        CsvRow row;
        std::string field;
        bool fieldStarted = false;  // a character of this field was taken (the opening quote counts)
        bool quoted = false;
        int quoteRun = 0;
        int previous = EndOfInput;

        for (;;)
        {
            const int c = NextChar();
            // Input that ends with nothing collected is the normal end. An empty line is not: its
            // '\n' gives a row of one empty field.
            if (c == EndOfInput && row.empty() && field.empty())
            {
                m_Error = "Reached EOF";
                return std::nullopt;
            }
            // Carriage returns are dropped everywhere, inside quoted fields too.
            if (c == '\r')
                continue;

            const bool endsRow = c == '\n' || c == EndOfInput;
            // The end of input closes the field even while it is still quoted, so an unterminated
            // quote simply ends with the input.
            if (c == EndOfInput || (!quoted && (endsRow || c == m_Delimiter)))
            {
                // Trace for "ab": the opening quote sets quoted, a and b are taken, and the
                // closing quote (odd run) pushes a quote and clears quoted. Here that quote is
                // popped, leaving ab.
                if (previous == '"' && !field.empty() && field.back() == '"')
                    field.pop_back();  // the closing quote
                row.push_back(std::move(field));
                field.clear();
                fieldStarted = false;
                quoted = false;
                quoteRun = 0;
                // The last character is kept so that a quote starting the next field is seen as
                // the opening one.
                previous = c;
                // EndOfInput ends the row too, so a last line with no line feed still returns its
                // row; the next call then gives "Reached EOF".
                if (endsRow)
                    return row;
                continue;
            }

            if (c == '"')
            {
                if (!fieldStarted && previous != '"')
                {
                    quoted = true;
                }
                else if (++quoteRun % 2 == 1)
                {
                    // Either the closing quote or the first of a doubled pair.
                    quoted = false;
                    field.push_back('"');
                }
                else
                {
                    // The second of a pair: one quote stays, the field stays quoted.
                    quoted = true;
                }
            }
            else
            {
                field.push_back(static_cast<char>(c));
                quoteRun = 0;
            }
            fieldStarted = true;
            previous = c;
        }
    }
}
