#include "ZUtil/CsvParser.h"
#include "ZUtil/CsvTable.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the delimiter and whether there is a header.
    const char delimiter = char(data[0] & 0x7f);
    const bool hasHeader = data[0] & 0x80;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    auto parser = ZUtil::CsvParser::FromString(text, delimiter, hasHeader);
    size_t fields = 0;
    while (std::optional<ZUtil::CsvRow> row = parser->GetRow())
    {
        if (row->empty())
            std::abort();  // every row holds at least one field
        fields += row->size();
        if (fields > text.size() + 1)
            std::abort();  // each field but the last needs a delimiter of its own
    }
    parser->GetHeader();

    std::vector<std::string> header;
    std::vector<ZUtil::CsvMapRow> rows;
    ZUtil::ParseCsvAsMaps(text, header, rows);
    return 0;
}
