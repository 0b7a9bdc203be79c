// A texture-group file, and a group reference, read from arbitrary bytes.
// Data errors are expected; crashes, hangs, leaks and allocations beyond what
// the input holds are not. A named group refers to a file that does not
// exist: opening it fails, which is not a data error but is no fault either.
#include "AssetFuzzSupport.h"
#include "Framework/Assets/TextureGroup.h"
#include "Framework/Assets/TextureGroupCache.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"

#include <cstdint>
#include <ios>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    AssetFuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    try
    {
        auto reader = ZUtil::BinaryReader::FromMemory(bytes, size);
        App::TextureGroup group(AssetFuzz::ParseOnly(), *reader);
        if (group.GetCount() < 0 || group.GetTexture(group.GetCount()) != nullptr)
            std::abort();
    }
    catch (const ZUtil::DataException&)
    {
    }

    AssetFuzz::FuzzRuntime runtime;
    auto* cache = new App::TextureGroupCache(&runtime, AssetFuzz::ParseOnly());
    try
    {
        auto reader = ZUtil::BinaryReader::FromMemory(bytes, size);
        boost::shared_ptr<App::TextureGroup> group;
        cache->ReadTextureGroup(group, *reader, size % 2 == 0);
        if (!group)
            std::abort();
    }
    catch (const ZUtil::DataException&)
    {
    }
    catch (const std::ios_base::failure&)
    {
    }
    if (cache->GetSharedCount() != 0 || cache->GetSingleSlotCount() != 0)
        std::abort();
    return 0;
}
