#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZUtil
{
    // One row's field texts; a row may hold any number of fields.
    using CsvRow = std::vector<std::string>;

    // Splits comma-separated text into rows of fields, one row per call:
    // quoted fields may hold delimiters and line feeds, a doubled quote inside
    // them stands for one quote, carriage returns are ignored. Failures are
    // reported through GetErrorMessage and a missing row; the normal end of
    // the input is the error "Reached EOF".
    class CsvParser
    {
    public:
        // The file is opened at the first read.
        static std::unique_ptr<CsvParser> FromFile(const std::filesystem::path& path, char delimiter = ',',
                                                   bool hasHeader = false);
        // Reads a copy of the text, which ends at its first zero character.
        static std::unique_ptr<CsvParser> FromString(const std::string& text, char delimiter = ',',
                                                     bool hasHeader = false);
        ~CsvParser();

        CsvParser(const CsvParser&) = delete;
        CsvParser& operator=(const CsvParser&) = delete;

        // The first row, read on first use; null when the parser was made
        // without a header or it cannot be read.
        const CsvRow* GetHeader();
        // The next row after the header (when there is one).
        std::optional<CsvRow> GetRow();
        // Destroys the header row the parser holds: GetHeader gives null from
        // now on. Reading goes on with the data rows (the line that was the
        // header is never read again as data, nor the next line as a header).
        void DestroyHeader();
        const std::string& GetErrorMessage() const { return m_Error; }

    private:
        CsvParser(char delimiter, bool hasHeader);
        bool ReadyToRead();
        int NextChar();
        std::optional<CsvRow> ReadRow();

        std::filesystem::path m_Path;
        bool m_FromFile = false;
        char m_Delimiter;
        bool m_HasHeader;
        std::string m_Error;
        std::optional<CsvRow> m_Header;
        bool m_HeaderRead = false;
        std::FILE* m_File = nullptr;
        std::string m_Text;
        size_t m_Position = 0;
    };
}
