#include "DataBuilder/DemoLevel.h"

#include "DataBuilder/DemoProject.h"
#include "DataBuilder/PlayerDataRules.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        // The four corners of an axis-aligned quad in the renderer's order:
        // bottom left, bottom right, top left, top right.
        void AddQuad(std::vector<StaticVertex>& vertices, float x0, float y0, float x1, float y1)
        {
            const float corners[4][4] = {{x0, y0, 0, 0}, {x1, y0, 1, 0}, {x0, y1, 0, 1}, {x1, y1, 1, 1}};
            for (const auto& corner : corners)
            {
                StaticVertex vertex;
                vertex.x = corner[0];
                vertex.y = corner[1];
                vertex.u = corner[2];
                vertex.v = corner[3];
                vertices.push_back(vertex);
            }
        }

        struct Rgb
        {
            uint8_t r, g, b;
        };

        // Layout, layers, floor, sky and camera: what both levels share.
        LevelFileRecord PlainLevel(const std::string& name, Rgb floorColour, Rgb skyColour, Properties extra)
        {
            LevelFileRecord level;
            LayoutRecord main;
            main.id = 10;
            // Without a size the layout's scissor hides everything.
            main.properties = {{"name", name},
                               {"width", "1280"},
                               {"height", "720"},
                               {"batchDrawCalls", "true"},
                               {"mainCamera", "900"}};
            main.properties.insert(main.properties.end(), extra.begin(), extra.end());
            BehaviourRecord input;
            input.id = 11;
            input.name = "InputHelper";
            main.behaviours.push_back(input);
            level.layouts.push_back(main);

            LayerRecord back;
            back.id = 100;
            back.layoutId = 10;
            back.properties = {{"name", "Back"}, {"z", "0"}};
            LayerRecord front = back;
            front.id = 101;
            front.properties = {{"name", "Front"}, {"z", "1"}};
            level.layers = {back, front};

            StaticGeometryRecord& geometry = level.staticGeometry;
            geometry.group = InlineGroup({SolidTexture(8, 8, floorColour.r, floorColour.g, floorColour.b, 255),
                                          SolidTexture(8, 8, skyColour.r, skyColour.g, skyColour.b, 255)});
            for (int i = 0; i < 8; ++i)
                AddQuad(geometry.vertices, 64.0f * i, 0.0f, 64.0f * (i + 1), 32.0f);
            AddQuad(geometry.vertices, 0.0f, 32.0f, 512.0f, 400.0f);
            TileSetRecord floor;
            floor.layerId = 101;
            floor.texture = 0;
            floor.quadCount = 8;
            floor.bounds = {0.0f, 0.0f, 512.0f, 32.0f};
            TileSetRecord sky;
            sky.layerId = 100;
            sky.texture = 1;
            sky.quadCount = 1;
            sky.firstQuad = 8;
            sky.bounds = {0.0f, 32.0f, 512.0f, 400.0f};
            geometry.tileSets = {floor, sky};

            // Type 1: a chain that holds from both sides.
            level.collisionShapes.push_back({1, 0, false, {{0, 32}, {512, 32}}});

            // Type 4: a camera component looking at the scenery from above
            // the middle of the floor: at UI scale 2 a 1280 x 720 window sees
            // 640 x 360 world units, the whole backdrop with the floor.
            InstanceRecord camera;
            camera.object.id = 900;
            camera.object.typeId = 4;
            camera.object.properties = {{"name", "Camera"}, {"x", "256"}, {"y", "150"}};
            camera.layerId = 101;
            level.instances.push_back(camera);
            return level;
        }
    }

    LevelFileRecord DemoLevel()
    {
        LevelFileRecord level = PlainLevel("Demo", {40, 160, 60}, {128, 128, 128}, {});

        // The step and the low wall, drawn in stone on Front; the ground's
        // chain runs over them, and up both ends of the floor so that the
        // player stays in sight.
        StaticGeometryRecord& geometry = level.staticGeometry;
        const uint64_t stone = geometry.group.textures.size();
        geometry.group.textures.push_back(SolidTexture(8, 8, 150, 120, 90, 255));
        const auto firstQuad = static_cast<uint32_t>(geometry.vertices.size() / 4);
        AddQuad(geometry.vertices, DemoStep.left, 32.0f, DemoStep.right, DemoStep.top);
        AddQuad(geometry.vertices, DemoWall.left, 32.0f, DemoWall.right, DemoWall.top);
        TileSetRecord blocks;
        blocks.layerId = 101;
        blocks.texture = static_cast<int32_t>(stone);
        blocks.quadCount = 2;
        blocks.firstQuad = firstQuad;
        blocks.bounds = {DemoStep.left, 32.0f, DemoWall.right, DemoWall.top};
        geometry.tileSets.push_back(blocks);
        const auto at = [](float x, float y) { return std::array<int32_t, 2>{int32_t(x), int32_t(y)}; };
        level.collisionShapes.front().points = {
            at(0, 400),
            at(0, 32),
            at(DemoStep.left, 32),
            at(DemoStep.left, DemoStep.top),
            at(DemoStep.right, DemoStep.top),
            at(DemoStep.right, 32),
            at(DemoWall.left, 32),
            at(DemoWall.left, DemoWall.top),
            at(DemoWall.right, DemoWall.top),
            at(DemoWall.right, 32),
            at(512, 32),
            at(512, 400),
        };

        // The user's character first, so that the level's lookups find it.
        InstanceRecord hero;
        hero.object.id = DemoHeroId;
        hero.object.typeId = 1;
        hero.object.animationSet = "Hero";
        hero.object.properties = {{"name", "Hero"},
                                  {"x", std::to_string(int(DemoHeroStartX))},
                                  {"y", "48"},
                                  {"width", "32"},
                                  {"height", "32"},
                                  {"physics", "Box"},
                                  {"physicsType", "Dynamic"},
                                  {"physicsRestitution", "0"},
                                  {"physicsRotationFixed", "1"},
                                  {"physicsAllowSleep", "0"}};
        BehaviourRecord player;
        player.id = DemoHeroId + 1;
        player.name = "Player";
        player.properties = {
            {"jumpHeight", "80"}, {"maxJumpWidth", "160"}, {"throwHeight", "60"}, {"throwXDistance", "120"}};
        BehaviourRecord input;
        input.id = DemoHeroId + 2;
        input.name = "PlayerUserInput";
        hero.object.behaviours = {player, input};
        hero.layerId = 101;
        level.instances.insert(level.instances.begin(), hero);

        for (int i = 0; i < 4; ++i)
        {
            InstanceRecord crate;
            crate.object.id = 1000 + i;
            crate.object.classId = 100;
            crate.object.properties = {{"x", std::to_string(64 + 96 * i)}, {"y", "64"}};
            crate.layerId = 101;
            level.instances.push_back(crate);
        }
        return level;
    }

    LevelFileRecord DemoLevel2() { return PlainLevel("Night", {110, 70, 30}, {20, 30, 90}, {{"music", "900"}}); }

    void BuildDemoLevel(const std::filesystem::path& mediaDir)
    {
        std::filesystem::create_directories(mediaDir / "Levels");
        const LevelFileRecord first = DemoLevel();
        const ProjectRecord project = DemoProject();
        const std::vector<std::string> problems = CheckPlayerRules(first, &project);
        if (!problems.empty())
        {
            std::string message = "the demo level breaks the player rules:";
            for (const std::string& problem : problems)
                message += "\n  " + problem;
            throw std::runtime_error(message);
        }
        WriteLevelFileTo(mediaDir / "Levels" / "Demo.plevel", first);
        WriteLevelFileTo(mediaDir / "Levels" / "Demo2.plevel", DemoLevel2());
    }
}
