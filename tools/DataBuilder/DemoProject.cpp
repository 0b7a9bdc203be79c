#include "DataBuilder/DemoProject.h"

#include "DataBuilder/DemoAssets.h"
#include "DataBuilder/DemoLevel.h"
#include "DataBuilder/DemoMenu.h"
#include "DataBuilder/DemoStartup.h"
#include "DataBuilder/DemoStrings.h"
#include "DataBuilder/DemoSounds.h"
#include "DataBuilder/DemoUi.h"
#include "DataBuilder/OutputFile.h"
#include "ZUtil/BinaryWriter.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        // Two seconds of a soft two-note hum as 16-bit mono PCM: music the
        // audio managers can open, made here rather than committed.
        std::vector<char> DemoMusicWav()
        {
            constexpr uint32_t rate = 22050;
            constexpr uint32_t count = rate * 2;
            std::vector<double> samples;
            samples.reserve(count);
            const double pi = std::acos(-1.0);
            for (uint32_t i = 0; i < count; ++i)
            {
                const double t = static_cast<double>(i) / rate;
                const double frequency = i < count / 2 ? 220.0 : 277.18;
                samples.push_back(0.15 * std::sin(2.0 * pi * frequency * t));
            }
            return MonoWav(rate, samples);
        }

        LevelEntryRecord Level(uint64_t id, const char* file)
        {
            LevelEntryRecord level;
            level.id = id;
            level.levelFile = file;
            return level;
        }
    }

    ProjectRecord DemoProject()
    {
        ProjectRecord project;
        project.id = 1;
        // The game starts on the start-up level, which leads to the menu;
        // a level's Escape returns there.
        project.properties = {{"name", "Fenmoor"}, {"startLevel", std::to_string(DemoStartupLevelId)}};
        ObjectRecord crate;
        crate.id = DemoCrateClass;
        crate.properties = {{"name", "Crate"}};
        crate.typeId = 1;
        project.classes.push_back(crate);
        ObjectRecord character;
        character.id = DemoCharacterClass;
        character.properties = {{"name", "Character"}};
        character.typeId = 1;
        // The player character's look, which the start-up level preloads
        // (the character and the helper name theirs as well).
        character.animationSet = "Hero";
        project.classes.push_back(character);
        // Level 4's effects, shared by its coins and set off by its hat, and
        // the lamp its exit door carries.
        // Each particle kind is drawn with an animation of the effect's set.
        const auto effect = [&](uint64_t id, const char* name, const char* explosion, uint64_t animation,
                                Properties kind) {
            ObjectRecord record;
            record.id = id;
            record.typeId = 5;
            record.animationSet = name;
            kind.push_back({"animation", std::to_string(animation)});
            // Bright from birth, fading out only at the end of life.
            kind.push_back({"fadeinEnd", "0"});
            kind.push_back({"fadeoutStart", "0.75"});
            record.properties = {
                {"name", name}, {"emitting", "0"}, {"maxParticles", "40"}, {"explosionSize", explosion}};
            BehaviourRecord settings;
            settings.id = id * 10;
            settings.name = "ParticleDefSettings";
            settings.properties = std::move(kind);
            record.behaviours = {settings};
            project.classes.push_back(record);
        };
        effect(DemoSparkleClass, "Sparkle", "12", DemoAnimationId::Sparkle,
               {{"sizeX", "6"},
                {"velocity", "60"},
                {"theta", "uniform(0,360)"},
                {"lifetime", "0.5"},
                {"scaleEnd", "0.3"}});
        effect(DemoBurstClass, "Burst", "40", DemoAnimationId::Burst,
               {{"sizeX", "6"},
                {"velocity", "uniform(40,120)"},
                {"theta", "uniform(0,360)"},
                {"lifetime", "0.7"},
                {"gravityY", "-200"}});
        ObjectRecord lamp;
        lamp.id = DemoLampClass;
        lamp.typeId = 1;
        lamp.animationSet = "Lamp";
        lamp.properties = {{"name", "Lamp"},
                           {"width", "10"},
                           {"height", "14"},
                           {"defaultAnimation", std::to_string(DemoAnimationId::Lamp)}};
        project.classes.push_back(lamp);
        AddDemoUiClasses(project);
        // The menu's entry asks the start-up level to have ready what the
        // menu and play need first: the menu's texture group, the player
        // character's look and the title font.
        LevelEntryRecord menu = Level(DemoMenuLevelId, "Menu.plevel");
        menu.textureGroupTag = DemoMenuTextureGroupTag;
        menu.textureGroupName = DemoMenuTextureGroup;
        menu.preloads = {{DemoCharacterClass, ""}};
        menu.fonts = {{DemoTitleFont, DemoTitleFontSize}};
        project.levels = {Level(DemoStartupLevelId, "Startup.plevel"), menu, Level(DemoLevel1Id, "Demo.plevel"), Level(DemoLevel2Id, "Demo2.plevel"),
                          Level(DemoLevel3Id, "Demo3.plevel"), Level(DemoLevel4Id, "Demo4.plevel"),
                          Level(DemoEndLevelId, "End.plevel")};
        project.music = {{900, {{"name", "Demo"}}, "Demo.wav"}};
        project.samples = DemoSamples();
        AddDemoStrings(project);
        return project;
    }

    void BuildDemoProject(const std::filesystem::path& mediaDir)
    {
        WriteProjectFile(mediaDir / "project.pgame", DemoProject());
        std::filesystem::create_directories(mediaDir / "Music");
        const std::vector<char> wav = DemoMusicWav();
        WriteOutputFile(mediaDir / "Music" / "Demo.wav",
                        [&](ZUtil::BinaryWriter& out) { out.Write(wav.data(), static_cast<int>(wav.size())); });
    }
}
