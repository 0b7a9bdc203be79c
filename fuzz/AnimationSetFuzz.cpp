// An animation-set file read from arbitrary bytes, then every animation of it
// built and asked for frames across its duration. Data errors are expected;
// crashes, hangs, leaks and allocations beyond what the input holds are not.
#include "AssetFuzzSupport.h"
#include "Framework/Assets/Animation.h"
#include "Framework/Assets/AnimationSet.h"
#include "Framework/Assets/SharedAnimationSetData.h"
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
    AssetFuzz::FuzzRuntime runtime;
    auto* groups = new App::TextureGroupCache(&runtime, AssetFuzz::ParseOnly());
    boost::shared_ptr<App::SharedAnimationSetData> set;
    try
    {
        auto reader = ZUtil::BinaryReader::FromMemory(reinterpret_cast<const char*>(data), size);
        set.reset(new App::SharedAnimationSetData(*groups, runtime.GetPlatformFlags(), *reader, "fuzz"));
    }
    catch (const ZUtil::DataException&)
    {
        return 0;
    }
    catch (const std::ios_base::failure&)
    {
        return 0;
    }

    // Whatever was accepted holds together: frames exist and name textures
    // of the group or none.
    for (int32_t i = 0; i < set->GetAnimationCount(); ++i)
        for (const App::AnimationFrameData& frame : set->GetAnimation(i)->GetFrames())
            if (frame.texture >= set->GetTextureCount())
                std::abort();
    auto* animations = new App::AnimationSet(&runtime, set);
    for (int32_t i = 0; i < set->GetAnimationCount(); ++i)
    {
        auto* animation = animations->FindAnimationById(set->GetAnimation(i)->GetId());
        if (!animation)
            continue;
        const float duration = animation->GetDuration();
        for (const float time : {-1.0f, 0.0f, duration * 0.5f, duration, duration + 1.0f})
        {
            const App::AnimationFrame frame = animation->GetFrameAt(time);
            if (frame.rectangle == nullptr || frame.texCoords.GetCount() != 4)
                std::abort();
        }
    }
    return 0;
}
