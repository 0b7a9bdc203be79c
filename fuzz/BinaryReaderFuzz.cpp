// The first byte picks the source (odd: the rest is gzip data); after that
// the input drives itself: each operation byte read from the reader chooses
// the next read, and what is left is checked as a file's end is. Data errors
// are expected; crashes, hangs, leaks and oversized allocations are not.
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/GzipInputStreamBuf.h"
#include "ZUtil/MemoryStreamBuf.h"
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every failure is logged to standard output; keep it out of the way.
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        return 0;
    return 0;
}

namespace
{
    void Exercise(ZUtil::BinaryReader& reader)
    {
        std::string text;
        std::vector<std::string> list;
        std::map<std::string, std::string> map;
        char buffer[16];
        for (int step = 0; step < 64; ++step)
        {
            switch (reader.ReadUInt8() % 11)
            {
            case 0: reader.ReadInt8(); break;
            case 1: reader.ReadUInt16(); break;
            case 2: reader.ReadInt32(); break;
            case 3: reader.ReadUInt64(); break;
            case 4: reader.ReadFloat(); break;
            case 5: reader.ReadString(text); break;
            case 6: reader.ReadFixedString(reader.ReadUInt32()); break;
            case 7: reader.ReadBytes(reader.ReadInt32()); break;
            case 8: reader.ReadStringVector(list); break;
            case 9: reader.ReadStringMap(map); break;
            default: reader.Read(buffer, static_cast<int>(reader.ReadUInt8() % 17)); break;
            }
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    auto memory = std::make_unique<ZUtil::MemoryStreamBuf>(bytes, size - 1);
    std::unique_ptr<ZUtil::BinaryReader> reader;
    if (data[0] & 1)
        reader = std::make_unique<ZUtil::BinaryReader>(std::make_unique<ZUtil::GzipInputStreamBuf>(std::move(memory)));
    else
        reader = std::make_unique<ZUtil::BinaryReader>(std::move(memory));
    try
    {
        Exercise(*reader);
        reader->CheckEnd();
    }
    catch (const ZUtil::DataException&)
    {
    }
    return 0;
}
