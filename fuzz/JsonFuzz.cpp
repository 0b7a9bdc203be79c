#include "ZJson/JsonParser.h"
#include "ZJson/JsonValue.h"
#include "ZJson/JsonWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Rejected documents are logged to the standard output; libFuzzer reports on stderr.
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<ZJson::JsonValue> document = ZJson::Parse(text);
    if (!document)
        return 0;

    std::ostringstream first;
    first << *document;
    std::unique_ptr<ZJson::JsonValue> again = ZJson::Parse(first.str());
    if (!again)
        std::abort();  // the writer produced text the reader refuses
    std::ostringstream second;
    second << *again;
    if (first.str() != second.str())
        std::abort();  // the document changed on the way round
    return 0;
}
