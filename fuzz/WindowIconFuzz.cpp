// The window icon read from arbitrary bytes. A refusal is expected; a crash,
// an exception or an icon whose pixels do not match its size is not.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/WindowIcon.h"
#include "ZUtil/BinaryReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every refused file is logged to standard output; keep it out of the way.
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto reader = ZUtil::BinaryReader::FromMemory(reinterpret_cast<const char*>(data), size);
    std::string refusal;
    const auto icon = Fenmoor::Platform::ReadWindowIcon(*reader, refusal);
    if (icon.has_value() == !refusal.empty())
        std::abort();
    if (icon && (icon->width == 0 || icon->height == 0 || icon->width > Fenmoor::Platform::MaxWindowIconExtent ||
                 icon->height > Fenmoor::Platform::MaxWindowIconExtent ||
                 icon->rgba.size() != std::size_t(icon->width) * icon->height * 4))
        std::abort();
    return 0;
}
