// A level file read from arbitrary bytes (inline texture groups parsed
// without GL), with the game's own behaviours registered, so that every
// behaviour's set-up reads fuzzed properties. Data errors are expected;
// crashes, leaks, double deletions, endless set-up and allocations beyond
// what the input holds are not. What was read is walked the way the game
// uses it.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Level/LevelStaticGeometry.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"

#include "LevelFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    LevelFuzz::QuietLog();
    App::RegisterBehaviours();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    App::ProjectRuntime* project = LevelFuzz::BuilderProject();
    auto reader = ZUtil::BinaryReader::FromMemory(reinterpret_cast<const char*>(data), size);
    try
    {
        App::LevelRuntime level(nullptr, project, *reader);
        level.StartDeferredCalls();
        for (App::LevelLayerEntity* layer : level.GetLayers())
        {
            level.FindLayerByName(layer->GetName());
            // Through the layer's camera, as drawing and input do.
            const b2AABB view = layer->GetViewRect();
            layer->WorldToScreen(view.upperBound);
            layer->ScreenToWorld(view.lowerBound);
        }
        if (const App::LevelStaticGeometry* geometry = level.GetStaticGeometry())
        {
            // Every tile set's quads lie inside the vertices: touch their last byte.
            const auto& block = geometry->GetVertexBlock();
            volatile char last = 0;
            for (const auto& tileSet : geometry->GetTileSets())
                if (tileSet->quadCount > 0)
                    last = block.bytes[(std::size_t(tileSet->firstQuad) + tileSet->quadCount) * 4 * block.stride - 1];
            (void)last;
        }
    }
    catch (const ZUtil::DataException&)
    {
    }
    return 0;
}
