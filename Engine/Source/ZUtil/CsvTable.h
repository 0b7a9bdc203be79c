#pragma once
#include "ZUtil/CsvParser.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZUtil
{
    using CsvMapRow = std::map<std::string, std::string>;

    // A comma-separated text held in memory, read as an optional header and
    // rows of trimmed fields, or as maps keyed by the header.
    class CsvTable
    {
    public:
        explicit CsvTable(const std::string& text);

        // Only as the first read: the first line becomes the header.
        bool ReadHeader(std::vector<std::string>& header);
        // The next row; without an earlier ReadHeader the first line is data.
        // False at the end of the text (silently) or on an error (logged).
        bool ReadRow(std::vector<std::string>& fields);
        // The next row keyed by the header; fields missing from a short row
        // are empty, and a repeated header name keeps the later field.
        bool ReadRowAsMap(CsvMapRow& row);

        // Destroys the header row, the table's and its parser's: rows read as
        // maps have no keys from now on, and rows go on from where reading
        // stands.
        void DestroyHeader();

        void ReadAll(std::vector<std::string>& header, std::vector<std::vector<std::string>>& rows);
        void ReadAllAsMaps(std::vector<std::string>& header, std::vector<CsvMapRow>& rows);

    private:
        std::unique_ptr<CsvParser> m_Parser;
        std::string m_Text;
        std::vector<std::string> m_Header;
    };

    // The field without leading and trailing blanks and tabs.
    std::string TrimCsvField(const std::string& field);

    void ParseCsv(const std::string& text, std::vector<std::string>& header,
                  std::vector<std::vector<std::string>>& rows);
    void ParseCsvAsMaps(const std::string& text, std::vector<std::string>& header, std::vector<CsvMapRow>& rows);
}
