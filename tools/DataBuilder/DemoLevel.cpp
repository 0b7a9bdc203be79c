#include "DataBuilder/DemoLevel.h"

#include "DataBuilder/DemoProject.h"
#include "DataBuilder/PlayerDataRules.h"
#include "DataBuilder/StartupDataRules.h"

#include <algorithm>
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
        LevelFileRecord PlainLevel(const std::string& name, const std::string& file, Rgb floorColour, Rgb skyColour,
                                   Properties extra, float width = 512.0f)
        {
            LevelFileRecord level;
            LayoutRecord main;
            main.id = 10;
            // A restart reads the level's file again.
            main.levelFile = file;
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
            const int tiles = static_cast<int>(width / 64.0f);
            for (int i = 0; i < tiles; ++i)
                AddQuad(geometry.vertices, 64.0f * i, 0.0f, 64.0f * (i + 1), 32.0f);
            AddQuad(geometry.vertices, 0.0f, 32.0f, width, 400.0f);
            TileSetRecord floor;
            floor.layerId = 101;
            floor.texture = 0;
            floor.quadCount = static_cast<uint32_t>(tiles);
            floor.bounds = {0.0f, 0.0f, width, 32.0f};
            TileSetRecord sky;
            sky.layerId = 100;
            sky.texture = 1;
            sky.quadCount = 1;
            sky.firstQuad = static_cast<uint32_t>(tiles);
            sky.bounds = {0.0f, 32.0f, width, 400.0f};
            geometry.tileSets = {floor, sky};

            // Type 1: a chain that holds from both sides.
            level.collisionShapes.push_back({1, 0, false, {{0, 32}, {int32_t(width), 32}}});

            // Type 4: a camera component looking at the scenery from above
            // the middle of the floor: at UI scale 2 a 1280 x 720 window sees
            // 640 x 360 world units, the backdrop with the floor.
            InstanceRecord camera;
            camera.object.id = 900;
            camera.object.typeId = 4;
            camera.object.properties = {
                {"name", "Camera"}, {"x", std::to_string(int(width / 2.0f))}, {"y", "150"}};
            camera.layerId = 101;
            level.instances.push_back(camera);
            return level;
        }

        constexpr float Floor = 32.0f;

        // A "name" property first, then the given ones.
        Properties Named(const char* name, Properties properties)
        {
            properties.insert(properties.begin(), Property{"name", name});
            return properties;
        }

        // The user's character: a 32 x 32 sprite with the animation set
        // "Hero", "Player" and "PlayerUserInput", centred at (x, y); the
        // right edge leads to the level rightLevel (none when 0).
        InstanceRecord DemoHero(float x, float y, uint64_t rightLevel)
        {
            InstanceRecord hero;
            hero.object.id = DemoHeroId;
            hero.object.typeId = 1;
            hero.object.animationSet = "Hero";
            hero.object.properties =
                Named("Hero", PlayerBodyProperties(float(int(x)), float(int(y)), {{"width", "32"}, {"height", "32"}}));
            BehaviourRecord player;
            player.id = DemoHeroId + 1;
            player.name = "Player";
            player.properties = {{"jumpHeight", "80"},
                                 {"maxJumpWidth", "160"},
                                 {"throwHeight", "60"},
                                 {"throwXDistance", "120"},
                                 {"grabRange", "8"}};
            if (rightLevel != 0)
                player.properties.push_back({"toTheRightLevel", std::to_string(rightLevel)});
            BehaviourRecord input;
            input.id = DemoHeroId + 2;
            input.name = "PlayerUserInput";
            hero.object.behaviours = {player, input};
            hero.layerId = 101;
            return hero;
        }

        // A 32 x 32 crate standing at (x, bottom) that characters may push
        // and pick up.
        InstanceRecord DemoCrate(uint64_t id, float x, float bottom)
        {
            InstanceRecord crate;
            crate.object.id = id;
            crate.object.typeId = 1;
            crate.object.animationSet = "Crate";
            crate.object.properties = {{"name", "Crate"},
                                       {"x", std::to_string(int(x))},
                                       {"y", std::to_string(int(bottom + 16.0f))},
                                       {"width", "32"},
                                       {"height", "32"},
                                       {"physics", "Box"},
                                       {"physicsType", "Dynamic"},
                                       {"physicsRestitution", "0"}};
            BehaviourRecord block;
            block.id = id + 1;
            block.name = "GrabbableBlock";
            block.properties = {{"pushable", "1"}, {"grabbable", "1"}};
            crate.object.behaviours = {block};
            crate.layerId = 101;
            return crate;
        }

        // A door: an invisible detector box (its look is the level's
        // scenery) with "Door" and these properties.
        InstanceRecord DemoDoor(uint64_t id, const DemoBlock& box, float bottom, Properties properties)
        {
            InstanceRecord door;
            door.object.id = id;
            door.object.properties = {{"name", "Door"},
                                      {"x", std::to_string(0.5f * (box.left + box.right))},
                                      {"y", std::to_string(0.5f * (bottom + box.top))},
                                      {"width", std::to_string(box.right - box.left)},
                                      {"height", std::to_string(box.top - bottom)},
                                      {"physics", "Box"},
                                      {"physicsType", "Static"},
                                      {"physicsDetector", "1"}};
            BehaviourRecord behaviour;
            behaviour.id = id + 1;
            behaviour.name = "Door";
            behaviour.properties = std::move(properties);
            door.object.behaviours = {behaviour};
            door.layerId = 101;
            return door;
        }

        // Quads of one colour drawn on Front.
        void AddScenery(LevelFileRecord& level, Rgb colour, const std::vector<std::array<float, 4>>& quads)
        {
            StaticGeometryRecord& geometry = level.staticGeometry;
            const auto texture = static_cast<int32_t>(geometry.group.textures.size());
            geometry.group.textures.push_back(SolidTexture(8, 8, colour.r, colour.g, colour.b, 255));
            TileSetRecord tiles;
            tiles.layerId = 101;
            tiles.texture = texture;
            tiles.firstQuad = static_cast<uint32_t>(geometry.vertices.size() / 4);
            tiles.quadCount = static_cast<uint32_t>(quads.size());
            tiles.bounds = {quads[0][0], quads[0][1], quads[0][2], quads[0][3]};
            for (const auto& q : quads)
            {
                AddQuad(geometry.vertices, q[0], q[1], q[2], q[3]);
                tiles.bounds = {std::min(tiles.bounds[0], q[0]), std::min(tiles.bounds[1], q[1]),
                                std::max(tiles.bounds[2], q[2]), std::max(tiles.bounds[3], q[3])};
            }
            geometry.tileSets.push_back(tiles);
        }
    }

    LevelFileRecord DemoLevel()
    {
        // Wider than the view: the right edge (x 650) is the way on.
        LevelFileRecord level = PlainLevel("Demo", "Demo.plevel", {40, 160, 60}, {128, 128, 128}, {}, 704.0f);

        // The step and the low wall, drawn in stone on Front; the ground's
        // chain runs over them, and up both ends of the floor so that the
        // player stays in sight.
        StaticGeometryRecord& geometry = level.staticGeometry;
        const uint64_t stone = geometry.group.textures.size();
        geometry.group.textures.push_back(SolidTexture(8, 8, 150, 120, 90, 255));
        const auto firstQuad = static_cast<uint32_t>(geometry.vertices.size() / 4);
        AddQuad(geometry.vertices, DemoStep.left, 32.0f, DemoStep.right, DemoStep.top);
        AddQuad(geometry.vertices, DemoWall.left, 32.0f, DemoWall.right, DemoWall.top);
        AddQuad(geometry.vertices, DemoHighWall.left, 32.0f, DemoHighWall.right, DemoHighWall.top);
        TileSetRecord blocks;
        blocks.layerId = 101;
        blocks.texture = static_cast<int32_t>(stone);
        blocks.quadCount = 3;
        blocks.firstQuad = firstQuad;
        blocks.bounds = {DemoStep.left, 32.0f, DemoHighWall.right, DemoHighWall.top};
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
            at(DemoHighWall.left, 32),
            at(DemoHighWall.left, DemoHighWall.top),
            at(DemoHighWall.right, DemoHighWall.top),
            at(DemoHighWall.right, 32),
            at(704, 32),
        };

        // The user's character first, so that the level's lookups find it.
        level.instances.insert(level.instances.begin(), DemoHero(DemoHeroStartX, Floor + 16.0f, DemoLevel2Id));

        for (int i = 0; i < 4; ++i)
        {
            InstanceRecord crate;
            crate.object.id = 1000 + i;
            crate.object.classId = 100;
            crate.object.properties = {{"x", std::to_string(64 + 96 * i)}, {"y", "64"}};
            crate.layerId = 101;
            level.instances.push_back(crate);
        }
        level.instances.push_back(DemoCrate(DemoPushCrateId, DemoPushCrateX, Floor));
        return level;
    }

    LevelFileRecord DemoLevel2()
    {
        LevelFileRecord level =
            PlainLevel("Night", "Demo2.plevel", {110, 70, 30}, {20, 30, 90}, {{"music", "900"}}, 640.0f);
        const float high = DemoHighFloorY;
        // Two high ledges with the spike pit between them, then a low step
        // and the floor.
        AddScenery(level, {90, 80, 70},
                   {{0.0f, Floor, DemoPit.left, high},
                    {DemoPit.right, Floor, DemoLowStep.left, high},
                    {DemoLowStep.left, Floor, DemoLowStep.right, DemoLowStep.top},
                    {DemoGapWall.left, high, DemoGapWall.right, DemoGapWall.top}});
        AddScenery(level, {200, 40, 40}, {{DemoPit.left + 4.0f, Floor, DemoPit.right - 4.0f, DemoPit.top}});
        AddScenery(level, {70, 40, 20}, {{DemoFakeDoor.left, high, DemoFakeDoor.right, DemoFakeDoor.top}});
        const auto at = [](float x, float y) { return std::array<int32_t, 2>{int32_t(x), int32_t(y)}; };
        level.collisionShapes.front().points = {
            at(0, 400),
            at(0, high),
            at(DemoPit.left, high),
            at(DemoPit.left, Floor),
            at(DemoPit.right, Floor),
            at(DemoPit.right, high),
            at(DemoGapWall.left, high),
            at(DemoGapWall.left, DemoGapWall.top),
            at(DemoGapWall.right, DemoGapWall.top),
            at(DemoGapWall.right, high),
            at(DemoLowStep.left, high),
            at(DemoLowStep.left, DemoLowStep.top),
            at(DemoLowStep.right, DemoLowStep.top),
            at(DemoLowStep.right, Floor),
            at(640, Floor),
            at(640, 400),
        };

        level.instances.insert(level.instances.begin(), DemoHero(DemoHero2StartX, high + 16.0f, 0));
        // The spikes kill a character anywhere low in the pit, also one
        // that walks on into the pit's far wall and hangs there.
        level.instances.push_back(DemoDoor(DemoSpikesId, {DemoPit.left + 2.0f, DemoPit.right - 2.0f, DemoPitDeathTop},
                                           Floor, {{"death", "1"}}));
        level.instances.push_back(DemoDoor(DemoFakeDoorId, DemoFakeDoor, high,
                                           {{"fake", "1"}, {"nextLevel", std::to_string(DemoLevelAfter2)}}));
        level.instances.push_back(DemoCrate(DemoThrowCrateId, DemoThrowCrateX, high));
        return level;
    }

    LevelFileRecord DemoLevel3()
    {
        LevelFileRecord level = PlainLevel("Helper", "Demo3.plevel", {90, 110, 60}, {150, 90, 110}, {}, 640.0f);
        AddScenery(level, {90, 80, 70}, {{DemoHelperWall.left, Floor, DemoHelperWall.right, DemoHelperWall.top}});
        AddScenery(level, {120, 160, 200}, {{DemoBarrier.left, Floor, DemoBarrier.right, DemoBarrier.top}});
        const auto at = [](float x, float y) { return std::array<int32_t, 2>{int32_t(x), int32_t(y)}; };
        level.collisionShapes.front().points = {
            at(0, 400),
            at(0, Floor),
            at(DemoHelperWall.left, Floor),
            at(DemoHelperWall.left, DemoHelperWall.top),
            at(DemoHelperWall.right, DemoHelperWall.top),
            at(DemoHelperWall.right, Floor),
            at(704, Floor),
        };
        // The helper's two script layers.
        LayerRecord start;
        start.id = 102;
        start.layoutId = 10;
        start.properties = {{"name", "InitialAI"}, {"z", "2"}};
        LayerRecord home = start;
        home.id = 103;
        home.properties = {{"name", "Back home"}, {"z", "3"}};
        level.layers.push_back(start);
        level.layers.push_back(home);

        InstanceRecord hero = DemoHero(DemoHero3StartX, Floor + 16.0f, DemoLevel4Id);
        hero.object.classId = DemoCharacterClass;
        hero.object.behaviours.front().properties.push_back({"grabRange", "10"});
        level.instances.insert(level.instances.begin(), hero);

        uint64_t nextId = 1400;
        auto instance = [&](uint64_t id, uint64_t layer, Properties properties, uint64_t typeId, uint64_t classId,
                            const char* behaviour, Properties behaviourProperties) {
            InstanceRecord record;
            record.object.id = id;
            record.object.typeId = typeId;
            record.object.classId = classId;
            record.object.properties = std::move(properties);
            BehaviourRecord attached;
            attached.id = nextId++;
            attached.name = behaviour;
            attached.properties = std::move(behaviourProperties);
            record.object.behaviours = {attached};
            record.layerId = layer;
            return record;
        };
        const auto number = [](float value) { return std::to_string(value); };
        // Command objects and switches: detector boxes, unseen.
        auto detector = [&](uint64_t layer, float x0, float x1, const char* behaviour, Properties properties) {
            level.instances.push_back(instance(nextId++, layer,
                                               {{"x", number(0.5f * (x0 + x1))},
                                                {"y", number(Floor + 20.0f)},
                                                {"width", number(x1 - x0)},
                                                {"height", "40"}},
                                               6, 0, behaviour, std::move(properties)));
        };

        InstanceRecord helper = instance(DemoHelperId, 101,
                                         Named("Helper", PlayerBodyProperties(DemoHelperStartX, Floor + 16.0f,
                                                                              {{"width", "32"}, {"height", "32"}})),
                                         1, DemoCharacterClass, "Player",
                                         {{"jumpHeight", "80"},
                                          {"maxJumpWidth", "160"},
                                          {"throwHeight", "60"},
                                          {"throwXDistance", "120"},
                                          {"grabRange", "20"}});
        helper.object.animationSet = "Hero";
        BehaviourRecord script;
        script.id = nextId++;
        script.name = "AICharacter";
        helper.object.behaviours.push_back(script);
        level.instances.push_back(helper);

        // The crate ahead of the helper's first stop.
        InstanceRecord crate = instance(DemoCrateId, 101,
                                        {{"name", "Crate"},
                                         {"x", "140"},
                                         {"y", number(Floor + 16.0f)},
                                         {"width", "32"},
                                         {"height", "32"},
                                         {"physics", "Box"},
                                         {"physicsType", "Dynamic"},
                                         {"physicsRestitution", "0"}},
                                        1, 100, "GrabbableBlock", {{"grabbable", "1"}});
        level.instances.push_back(crate);

        // The barrier: a solid box that lets characters through.
        level.instances.push_back(instance(nextId++, 101,
                                           {{"x", number(0.5f * (DemoBarrier.left + DemoBarrier.right))},
                                            {"y", number(0.5f * (Floor + DemoBarrier.top))},
                                            {"width", number(DemoBarrier.right - DemoBarrier.left)},
                                            {"height", number(DemoBarrier.top - Floor)},
                                            {"physics", "Box"},
                                            {"physicsType", "Static"},
                                            {"physicsRestitution", "0"}},
                                           0, 0, "PhysicsFilter",
                                           {{"exceptionClasses", std::to_string(DemoCharacterClass)}}));

        // The script out: right to the crate, pick it up, wait, jump, throw.
        detector(102, 0.0f, 330.0f, "AITrigger", {{"Behaviour", "Right"}});
        detector(102, 110.0f, 120.0f, "AITrigger", {{"Behaviour", "Pickup"}});
        detector(102, 130.0f, 140.0f, "AITrigger", {{"Behaviour", "Wait"}, {"WaitTime", "0.3"}});
        detector(102, 150.0f, 170.0f, "AITrigger", {{"Behaviour", "Jump"}});
        detector(102, 340.0f, 350.0f, "AITrigger", {{"Behaviour", "Drop"}});
        // Where the crate lands, the script turns home.
        detector(102, DemoBarrier.left - 36.0f, DemoBarrier.left, "AICondition",
                 {{"TriggerType", "100"}, {"Layer", "103"}, {"DisableLayer", "102"}});
        detector(103, 0.0f, 640.0f, "AITrigger", {{"Behaviour", "Left"}});
        return level;
    }

    LevelFileRecord DemoLevel4()
    {
        LevelFileRecord level = PlainLevel("Treasure", "Demo4.plevel", {60, 120, 150}, {230, 210, 160}, {}, 640.0f);
        BehaviourRecord restrictions;
        restrictions.id = 12;
        restrictions.name = "LevelRestrictions";
        level.layouts.front().behaviours.push_back(restrictions);
        AddScenery(level, {200, 40, 40}, {{DemoSpikes4.left, Floor, DemoSpikes4.right, Floor + 10.0f}});
        AddScenery(level, {90, 60, 40}, {{DemoExitDoor.left, Floor, DemoExitDoor.right, DemoExitDoor.top}});
        const auto at = [](float x, float y) { return std::array<int32_t, 2>{int32_t(x), int32_t(y)}; };
        level.collisionShapes.front().points = {at(0, 400), at(0, Floor), at(640, Floor), at(640, 400)};

        InstanceRecord hero = DemoHero(DemoHero4StartX, Floor + 16.0f, 0);
        hero.object.classId = DemoCharacterClass;
        level.instances.insert(level.instances.begin(), hero);

        const auto number = [](float value) { return std::to_string(value); };
        const auto behaviour = [](uint64_t id, const char* name, Properties properties) {
            BehaviourRecord record;
            record.id = id;
            record.name = name;
            record.properties = std::move(properties);
            return record;
        };
        // A sprite of the crate's look centred at (x, y) on Front.
        const auto object = [&](uint64_t id, uint64_t typeId, const char* name, float x, float y, float width,
                                float height, Properties more, std::vector<BehaviourRecord> behaviours) {
            InstanceRecord record;
            record.object.id = id;
            record.object.typeId = typeId;
            record.object.animationSet = "Crate";
            record.object.properties = {
                {"name", name}, {"x", number(x)}, {"y", number(y)}, {"width", number(width)}, {"height", number(height)}};
            record.object.properties.insert(record.object.properties.end(), more.begin(), more.end());
            record.object.behaviours = std::move(behaviours);
            record.layerId = 101;
            return record;
        };
        const Properties staticBody = {{"physics", "Box"}, {"physicsType", "Static"}, {"physicsRestitution", "0"}};
        const std::string characters = std::to_string(DemoCharacterClass);
        const Properties collectible = {{"collectorClasses", characters},
                                        {"effect", std::to_string(DemoSparkleClass)}};

        // The hat sits on the character's head, follows it and dies with it.
        level.instances.push_back(object(DemoHatId, 1, "Hat", DemoHero4StartX, Floor + 36.0f, 20.0f, 8.0f, {},
                                         {behaviour(DemoHatId + 1, "ChildTransformBehaviour",
                                                    {{"parent", std::to_string(DemoHeroId)}, {"matchAlive", "1"}}),
                                          behaviour(DemoHatId + 2, "ExplodeOnDeathBehaviour",
                                                    {{"effect", std::to_string(DemoBurstClass)}})}));

        // Characters die on the spikes through the door; the deadly
        // behaviour kills whatever can be killed.
        InstanceRecord spikes = DemoDoor(DemoSpikes4Id, DemoSpikes4, Floor, {{"death", "1"}});
        spikes.object.behaviours.push_back(
            behaviour(DemoSpikes4Id + 2, "DeadlyBehaviour", {{"killClasses", characters}}));
        level.instances.push_back(spikes);

        for (std::size_t i = 0; i < std::size(DemoCoinIds); ++i)
            level.instances.push_back(object(DemoCoinIds[i], 1, "Coin", DemoCoinXs[i], Floor + 16.0f, 12.0f, 12.0f,
                                             staticBody,
                                             {behaviour(DemoCoinIds[i] + 1, "CollectibleObjectBehaviour", collectible)}));

        level.instances.push_back(object(DemoEnemyId, 1, "Enemy", 0.5f * (DemoEnemy.left + DemoEnemy.right),
                                         0.5f * (Floor + DemoEnemy.top), DemoEnemy.right - DemoEnemy.left,
                                         DemoEnemy.top - Floor, staticBody,
                                         {behaviour(DemoEnemyId + 1, "KillableEnemyBehaviour", {{"hitPoints", "1"}})}));

        Properties grid = staticBody;
        grid.push_back({"actletWidth", "32"});
        grid.push_back({"actletHeight", "32"});
        Properties cells = collectible;
        cells.push_back({"physicsScale", "0.5"});
        level.instances.push_back(object(DemoCoinGridId, 7, "Coin grid", 0.5f * (DemoCoinGrid.left + DemoCoinGrid.right),
                                         0.5f * (Floor + DemoCoinGrid.top), DemoCoinGrid.right - DemoCoinGrid.left,
                                         DemoCoinGrid.top - Floor, grid,
                                         {behaviour(DemoCoinGridId + 1, "CollectibleObjectGroupBehaviour", cells)}));

        level.instances.push_back(object(DemoDecorationId, 1, "Decoration", 400.0f, 180.0f, 24.0f, 24.0f, {},
                                         {behaviour(DemoDecorationId + 1, "SquashStretchBehaviour", {}),
                                          behaviour(DemoDecorationId + 2, "EmptyBehaviour", {})}));

        InstanceRecord marker;
        marker.object.id = DemoMarkerId;
        marker.object.properties = {{"name", "Marker"}, {"x", "80"}, {"y", "60"}, {"width", "16"}, {"height", "16"}};
        marker.object.behaviours = {behaviour(DemoMarkerId + 1, "AIBase", {})};
        marker.layerId = 101;
        level.instances.push_back(marker);

        InstanceRecord exit =
            DemoDoor(DemoExitDoorId, DemoExitDoor, Floor, {{"nextLevel", std::to_string(DemoEndLevelId)}});
        exit.object.behaviours.push_back(behaviour(DemoExitDoorId + 2, "SpawnChildObjectBehaviour",
                                                   {{"childClass", std::to_string(DemoLampClass)},
                                                    {"yOffset", number(0.5f * (DemoExitDoor.top - Floor) + 8.0f)},
                                                    {"zOffset", "1"}}));
        level.instances.push_back(exit);
        return level;
    }

    LevelFileRecord DemoEndLevel()
    {
        LevelFileRecord level = PlainLevel("End", "End.plevel", {40, 160, 60}, {240, 200, 120}, {});
        InstanceRecord text;
        text.object.id = DemoClosingTextId;
        text.object.typeId = 3;
        text.object.properties = {{"name", "Closing text"},
                                  {"x", "256"},
                                  {"y", "200"},
                                  {"text", DemoClosingText},
                                  {"textDirect", "1"},
                                  {"fontSize", "24"},
                                  {"anchorX", "0.5"},
                                  {"anchorY", "0.5"},
                                  {"colour", "rgba(40, 40, 60, 1)"}};
        text.layerId = 101;
        level.instances.push_back(text);
        return level;
    }

    void BuildDemoLevel(const std::filesystem::path& mediaDir)
    {
        std::filesystem::create_directories(mediaDir / "Levels");
        const ProjectRecord project = DemoProject();
        const std::pair<const char*, LevelFileRecord> levels[] = {
            {"Demo.plevel", DemoLevel()},
            {"Demo2.plevel", DemoLevel2()},
            {"Demo3.plevel", DemoLevel3()},
            {"Demo4.plevel", DemoLevel4()},
            {"End.plevel", DemoEndLevel()}};
        for (const auto& [file, level] : levels)
        {
            std::vector<std::string> problems = CheckPlayerRules(level, &project);
            for (const std::string& problem : CheckStartupRules(level, project))
                problems.push_back(problem);
            if (!problems.empty())
            {
                std::string message = std::string("the demo level ") + file + " breaks the data rules:";
                for (const std::string& problem : problems)
                    message += "\n  " + problem;
                throw std::runtime_error(message);
            }
        }
        for (const auto& [file, level] : levels)
            WriteLevelFileTo(mediaDir / "Levels" / file, level);
    }
}
