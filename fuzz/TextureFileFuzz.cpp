// A texture file read from arbitrary bytes. Data errors are expected;
// crashes, hangs, leaks and allocations beyond what the input holds are not.
// The parsed levels are checked against their header the way the upload
// relies on.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ZRenderer/OpenGLES2/TextureFile.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every refused file is logged to standard output; keep it out of the way.
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace Format = ZRenderer::OpenGLES2::TextureFileFormat;
    auto reader = ZUtil::BinaryReader::FromMemory(reinterpret_cast<const char*>(data), size);
    try
    {
        const auto file = ZRenderer::OpenGLES2::TextureFile::Read(*reader);
        if (file.levels.size() != file.header.levelCount)
            std::abort();
        for (uint32_t i = 0; i < file.levels.size(); ++i)
            if (file.levels[i].empty() ||
                (file.header.compressed == 0 && file.levels[i].size() < Format::RawLevelSize(file.header, i)))
                std::abort();
    }
    catch (const ZUtil::DataException&)
    {
    }
    return 0;
}
