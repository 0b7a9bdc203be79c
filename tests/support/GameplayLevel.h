#pragma once
// A level file of the test's own, read from memory through the level
// runtime's factories with the game's behaviours registered.
#include "FrameworkTestSupport.h"
#include "LevelSketch.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "ZUtil/BinaryReader.h"

#include <memory>

namespace FenmoorTest
{
    namespace DB = Fenmoor::DataBuilder;

    class GameplayLevel
    {
    public:
        std::unique_ptr<App::LevelRuntime> Load(const FenmoorTest::LevelSketch& sketch)
        {
            const std::vector<char> bytes = sketch.FileBytes();
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            auto level = std::make_unique<App::LevelRuntime>(nullptr, m_Project.get(), *reader);
            level->StartDeferredCalls();
            return level;
        }

        // A project of the test's own (its classes, levels), in place of the
        // empty one, for the levels loaded from now on.
        void SetProject(const DB::ProjectRecord& project) { m_Project = FenmoorTest::ReadProject(project); }

    private:
        FenmoorTest::RegistryReset m_Registry;
        std::unique_ptr<App::ProjectRuntime> m_Project = FenmoorTest::ReadProject(DB::ProjectRecord());
    };

    inline DB::BehaviourRecord Behaviour(uint64_t id, const char* name, DB::Properties properties = {})
    {
        DB::BehaviourRecord record;
        record.id = id;
        record.name = name;
        record.properties = std::move(properties);
        return record;
    }
}
