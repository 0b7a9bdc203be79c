// A project file read from arbitrary bytes. Data errors are expected;
// crashes, leaks, double deletions and allocations beyond what the input
// holds are not. What was read is walked the way the game uses it.
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Entities/ProjectEntity.h"
#include "Framework/Entities/SharedBehaviourData.h"
#include "Framework/Entities/SharedObjectData.h"
#include "Framework/Runtime/ProjectRuntime.h"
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
    auto reader = ZUtil::BinaryReader::FromMemory(reinterpret_cast<const char*>(data), size);
    try
    {
        App::ProjectRuntime project(nullptr, *reader);
        project.GetProjectEntity()->GetName();
        try
        {
            // No level files exist here: the start level fails to load, and
            // says so, when the project names one.
            project.Start();
        }
        catch (const std::runtime_error&)
        {
        }
        std::vector<App::ClassEntity*> classes;
        project.GetEntitiesOfType(classes);
        for (App::ClassEntity* entity : classes)
            if (const App::SharedObjectData* object = entity->GetSharedObjectData())
                for (const App::SharedBehaviourData* behaviour : object->GetBehaviourData())
                    behaviour->GetProperties()->GetFloat(behaviour->GetBehaviourName(), 0.0f);
        std::vector<App::LevelStaticEntity*> levels;
        project.GetEntitiesOfType(levels);
        for (App::LevelStaticEntity* level : levels)
            for (const App::EntityId& id : level->GetPreloadEntityIds())
                project.FindEntity<App::ClassEntity>(id);
    }
    catch (const ZUtil::DataException&)
    {
    }
    return 0;
}
