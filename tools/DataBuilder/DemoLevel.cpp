#include "DataBuilder/DemoLevel.h"

#include "DataBuilder/DemoAssets.h"
#include "DataBuilder/DemoLook.h"
#include "DataBuilder/DemoLookRules.h"
#include "DataBuilder/DemoMenu.h"
#include "DataBuilder/DemoProject.h"
#include "DataBuilder/DemoStartup.h"
#include "DataBuilder/DemoTitle.h"
#include "DataBuilder/PlayerDataRules.h"
#include "DataBuilder/SpawnRules.h"
#include "DataBuilder/StartupDataRules.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        constexpr float Floor = 32.0f;
        constexpr uint64_t SkyLayer = 98, HillsLayer = 99, BackLayer = 100, FrontLayer = 101;
        // The end's screen: its layout, layer and camera.
        constexpr uint64_t EndScreenLayoutId = 20, EndScreenLayerId = 21, EndScreenCameraId = 2001;

        std::string Number(float value) { return std::to_string(value); }
        std::string Id(uint64_t id) { return std::to_string(id); }

        // A texture of the level's backdrop group; its index.
        int32_t AddTexture(LevelFileRecord& level, const Canvas& picture)
        {
            level.staticGeometry.group.textures.push_back(picture.Texture());
            return static_cast<int32_t>(level.staticGeometry.group.textures.size() - 1);
        }

        // The box (left, bottom, right, top) covered with tiles of the
        // texture, tile x tile units each, laid from its top left corner so
        // that the tiles' tops (a grass edge, say) line up with the box's
        // top; cut tiles show the part of the picture that fits. Drawn on
        // Front under the objects.
        void AddTiles(LevelFileRecord& level, int32_t texture, std::array<float, 4> box, float tile = 32.0f,
                      float tileHeight = 0.0f)
        {
            const float th = tileHeight > 0.0f ? tileHeight : tile;
            StaticGeometryRecord& geometry = level.staticGeometry;
            TileSetRecord tiles;
            tiles.layerId = FrontLayer;
            tiles.texture = texture;
            tiles.alwaysBlend = true;
            tiles.firstQuad = static_cast<uint32_t>(geometry.vertices.size() / 4);
            tiles.bounds = box;
            int32_t count = 0;
            for (float top = box[3]; top > box[1] + 0.01f; top -= th)
            {
                const float bottom = std::max(box[1], top - th);
                for (float left = box[0]; left < box[2] - 0.01f; left += tile)
                {
                    const float right = std::min(box[2], left + tile);
                    AddDemoQuad(geometry.vertices, left, bottom, right, top,
                            {0.0f, 1.0f - (top - bottom) / th, (right - left) / tile, 1.0f});
                    ++count;
                }
            }
            tiles.quadCount = count;
            geometry.tileSets.push_back(tiles);
        }

        // Ground: grass on top, earth below.
        void AddGround(LevelFileRecord& level, DayTime time, std::array<float, 4> box)
        {
            const int32_t grass = AddTexture(level, Draw::GrassTile(time));
            AddTiles(level, grass, {box[0], std::max(box[1], box[3] - 32.0f), box[2], box[3]});
            if (box[3] - 32.0f > box[1])
            {
                const int32_t earth = AddTexture(level, Draw::EarthTile(time));
                AddTiles(level, earth, {box[0], box[1], box[2], box[3] - 32.0f});
            }
        }

        void AddStone(LevelFileRecord& level, std::array<float, 4> box)
        {
            AddTiles(level, AddTexture(level, Draw::StoneTile()), box);
        }

        // A row of spikes standing on bottom, height high.
        void AddSpikes(LevelFileRecord& level, float left, float right, float bottom, float height)
        {
            AddTiles(level, AddTexture(level, Draw::SpikeTile()), {left, bottom, right, bottom + height}, 16.0f,
                     height);
        }

        // An object that repeats its picture along x across the whole view
        // of its layer ("TiledSpriteComponent"), its box centred at (x, y).
        InstanceRecord Strip(uint64_t id, uint64_t layer, const std::string& set, uint64_t animation, float x,
                             float y, float width, float height)
        {
            InstanceRecord strip;
            strip.object.id = id;
            strip.object.animationSet = set;
            strip.object.properties = {{"name", set},
                                       {"x", Number(x)},
                                       {"y", Number(y)},
                                       {"width", Number(width)},
                                       {"height", Number(height)},
                                       {"defaultAnimation", Id(animation)}};
            BehaviourRecord tiled;
            tiled.id = id + 1;
            tiled.name = "TiledSpriteComponent";
            tiled.properties = {{"tileX", "1"}, {"tileY", "0"}};
            strip.object.behaviours = {tiled};
            strip.layerId = layer;
            return strip;
        }

        // Layout, layers, sky, hills and camera: what every level shares.
        // The layout is the level's area, DemoLevelWidth x DemoLevelHeight:
        // the layers are cut to it, and the play layers (Back, Front) scroll
        // across it as far as their auto-scroll length, the level's size, so
        // that the view travels inside the level on any screen shape. The
        // camera follows the user's character (DemoHeroId), which every
        // level must have. Behind them the sky and, at half the speed of the
        // camera, the hills, both tiled strips drawn across the whole screen.
        // A flat floor, when asked for, runs along the level's foot.
        LevelFileRecord PlainLevel(const std::string& name, const std::string& file, DayTime time, Properties extra,
                                   bool flatFloor)
        {
            LevelFileRecord level;
            LayoutRecord main;
            main.id = 10;
            // A restart reads the level's file again.
            main.levelFile = file;
            main.properties = {{"name", name},
                               {"width", Number(DemoLevelWidth)},
                               {"height", Number(DemoLevelHeight)},
                               {"batchDrawCalls", "true"},
                               {"mainCamera", "900"}};
            main.properties.insert(main.properties.end(), extra.begin(), extra.end());
            BehaviourRecord input;
            input.id = 11;
            input.name = "InputHelper";
            main.behaviours.push_back(input);
            level.layouts.push_back(main);

            const auto layer = [](uint64_t id, const char* layerName, int z, Properties more) {
                LayerRecord record;
                record.id = id;
                record.layoutId = 10;
                record.properties = {{"name", layerName}, {"z", std::to_string(z)}};
                record.properties.insert(record.properties.end(), more.begin(), more.end());
                return record;
            };
            const Properties play = {{"autoScrollX", Number(DemoLevelWidth)}, {"autoScrollY", Number(DemoLevelHeight)}};
            // Far things: not cut to the level, so that a screen wider than
            // the level shows sky and hills beside it; not snapped to whole
            // pixels, since their strips span the unsnapped view exactly and
            // a snapped view would leave a sliver of the screen bare.
            Properties sky = play;
            sky.push_back({"scissor", "0"});
            sky.push_back({"pixelPerfect", "0"});
            const Properties hills = {{"scrollX", "0.5"},
                                      {"scrollOriginX", "0.5"},
                                      {"autoScrollY", Number(DemoLevelHeight)},
                                      {"scissor", "0"},
                                      {"pixelPerfect", "0"}};
            level.layers = {layer(SkyLayer, "Sky", -2, sky), layer(HillsLayer, "Hills", -1, hills),
                            layer(BackLayer, "Back", 0, play), layer(FrontLayer, "Front", 1, play)};

            const std::string when = DayTimeName(time);
            const uint64_t offset = 10 * uint64_t(time);
            level.instances.push_back(Strip(950, SkyLayer, "Sky " + when, DemoAnimationId::Sky + offset, 32.0f,
                                            0.5f * DemoLevelHeight, 64.0f, DemoLevelHeight));
            level.instances.push_back(Strip(952, HillsLayer, "Hills " + when, DemoAnimationId::Hills + offset, 128.0f,
                                            64.0f, 256.0f, 128.0f));
            if (flatFloor)
                AddGround(level, time, {0.0f, 0.0f, DemoLevelWidth, Floor});

            // Type 1: a chain that holds from both sides.
            level.collisionShapes.push_back({1, 0, false, {{0, 32}, {int32_t(DemoLevelWidth), 32}}});

            // Type 4: the camera: a child of the character that follows its
            // position only.
            InstanceRecord camera;
            camera.object.id = 900;
            camera.object.typeId = 4;
            camera.object.properties = {{"name", "Camera"}, {"x", "0"}, {"y", "0"}};
            BehaviourRecord follow;
            follow.id = 901;
            follow.name = "ChildTransformBehaviour";
            follow.properties = {{"parent", Id(DemoHeroId)},
                                 {"localFromWorld", "0"},
                                 {"localPositionY", Number(DemoCameraBelowHero)},
                                 {"localRotationEnabled", "0"},
                                 {"localScaleEnabled", "0"},
                                 {"localZIndexEnabled", "0"}};
            camera.object.behaviours = {follow};
            camera.layerId = FrontLayer;
            level.instances.push_back(camera);
            return level;
        }

        // A "name" property first, then the given ones.
        Properties Named(const char* name, Properties properties)
        {
            properties.insert(properties.begin(), Property{"name", name});
            return properties;
        }

        // The user's character: a 32 x 32 sprite with the animation set
        // "Hero", "Player" and "PlayerUserInput", centred at (x, y), of the
        // characters' class; the right edge leads to the level rightLevel
        // (none when 0).
        InstanceRecord DemoHero(float x, float y, uint64_t rightLevel)
        {
            InstanceRecord hero;
            hero.object.id = DemoHeroId;
            hero.object.typeId = 1;
            hero.object.classId = DemoCharacterClass;
            hero.object.animationSet = "Hero";
            hero.object.properties =
                Named("Hero", PlayerBodyProperties(float(int(x)), float(int(y)), {{"width", "32"}, {"height", "32"}}));
            // Standing from the first frame: under the title screen, with
            // physics paused, the character's own choice of pose waits.
            hero.object.properties.push_back({"defaultAnimation", Id(DemoAnimationId::Hero)});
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
            hero.layerId = FrontLayer;
            return hero;
        }

        // A 32 x 32 crate standing at (x, bottom) that characters may push
        // (when pushable) and pick up.
        InstanceRecord DemoCrate(uint64_t id, float x, float bottom, bool pushable = true)
        {
            InstanceRecord crate;
            crate.object.id = id;
            crate.object.typeId = 1;
            crate.object.classId = DemoCrateClass;
            crate.object.animationSet = "Crate";
            crate.object.properties = {{"name", "Crate"},
                                       {"x", std::to_string(int(x))},
                                       {"y", std::to_string(int(bottom + 16.0f))},
                                       {"width", "32"},
                                       {"height", "32"},
                                       {"physics", "Box"},
                                       {"physicsType", "Dynamic"},
                                       {"physicsRestitution", "0"},
                                       // Drawn from the first frame, before
                                       // its behaviour picks a pose.
                                       {"defaultAnimation", Id(DemoAnimationId::Crate)}};
            BehaviourRecord block;
            block.id = id + 1;
            block.name = "GrabbableBlock";
            block.properties = {{"grabbable", "1"}};
            if (pushable)
                block.properties.push_back({"pushable", "1"});
            crate.object.behaviours = {block};
            crate.layerId = FrontLayer;
            return crate;
        }

        // A sprite of the set, showing the animation, its box from (left,
        // bottom) to (right, top), on the layer.
        InstanceRecord Picture(uint64_t id, uint64_t layer, const char* name, const char* set, uint64_t animation,
                               std::array<float, 4> box)
        {
            InstanceRecord picture;
            picture.object.id = id;
            picture.object.typeId = 1;
            picture.object.animationSet = set;
            picture.object.properties = {{"name", name},
                                         {"x", Number(0.5f * (box[0] + box[2]))},
                                         {"y", Number(0.5f * (box[1] + box[3]))},
                                         {"width", Number(box[2] - box[0])},
                                         {"height", Number(box[3] - box[1])},
                                         {"defaultAnimation", Id(animation)}};
            picture.layerId = layer;
            return picture;
        }

        // A door: an unseen detector box with "Door" and these properties.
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
            door.layerId = FrontLayer;
            return door;
        }
    }

    void AddDemoQuad(std::vector<StaticVertex>& vertices, float x0, float y0, float x1, float y1,
                     std::array<float, 4> uv)
    {
        const float corners[4][4] = {
            {x0, y0, uv[0], uv[1]}, {x1, y0, uv[2], uv[1]}, {x0, y1, uv[0], uv[3]}, {x1, y1, uv[2], uv[3]}};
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

    LevelFileRecord DemoLevel()
    {
        LevelFileRecord level = PlainLevel("Demo", "Demo.plevel", DayTime::Day, {}, true);

        // The step and the walls, in stone; the ground's chain runs over
        // them, up the floor's left end, and on past the right edge (x 650,
        // the way on).
        AddStone(level, {DemoStep.left, Floor, DemoStep.right, DemoStep.top});
        AddStone(level, {DemoWall.left, Floor, DemoWall.right, DemoWall.top});
        AddStone(level, {DemoHighWall.left, Floor, DemoHighWall.right, DemoHighWall.top});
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
        level.instances.push_back(DemoCrate(DemoPushCrateId, DemoPushCrateX, Floor));
        AddDemoTitle(level);
        return level;
    }

    LevelFileRecord DemoLevel2()
    {
        LevelFileRecord level = PlainLevel("Night", "Demo2.plevel", DayTime::Night, {{"music", "900"}}, false);
        const float high = DemoHighFloorY;
        // Two high ledges with the spike pit between them, then a low step
        // and the floor.
        AddGround(level, DayTime::Night, {0.0f, 0.0f, DemoPit.left, high});
        AddGround(level, DayTime::Night, {DemoPit.left, 0.0f, DemoPit.right, Floor});
        AddGround(level, DayTime::Night, {DemoPit.right, 0.0f, DemoLowStep.left, high});
        AddGround(level, DayTime::Night, {DemoLowStep.left, 0.0f, DemoLowStep.right, DemoLowStep.top});
        AddGround(level, DayTime::Night, {DemoLowStep.right, 0.0f, DemoLevelWidth, Floor});
        AddStone(level, {DemoGapWall.left, high, DemoGapWall.right, DemoGapWall.top});
        AddSpikes(level, DemoPit.left + 4.0f, DemoPit.right - 4.0f, Floor, DemoPit.top - Floor);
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
            at(DemoLevelWidth, Floor),
            at(DemoLevelWidth, 400),
        };

        level.instances.insert(level.instances.begin(), DemoHero(DemoHero2StartX, high + 16.0f, 0));
        // The spikes kill a character anywhere low in the pit, also one
        // that walks on into the pit's far wall and hangs there.
        level.instances.push_back(DemoDoor(DemoSpikesId, {DemoPit.left + 2.0f, DemoPit.right - 2.0f, DemoPitDeathTop},
                                           Floor, {{"death", "1"}}));
        level.instances.push_back(DemoDoor(DemoFakeDoorId, DemoFakeDoor, high,
                                           {{"fake", "1"}, {"nextLevel", std::to_string(DemoLevelAfter2)}}));
        level.instances.push_back(DemoCrate(DemoThrowCrateId, DemoThrowCrateX, high));

        // The fake door looks shut until it is armed. The door arms once
        // the character has been below y 120; so does an unseen pick-up
        // over everything low beyond the door (a character whose bottom is
        // below its top has its centre below 120), and the shut look dies
        // with it, bursting, and shows the open door behind.
        const std::array<float, 4> doorBox = {DemoFakeDoor.left, high, DemoFakeDoor.right, DemoFakeDoor.top};
        InstanceRecord open = Picture(DemoFakeDoorLookId, BackLayer, "Door", "Door", DemoAnimationId::Door, doorBox);
        open.object.properties.push_back({"z", "0"});
        level.instances.push_back(open);
        InstanceRecord shut =
            Picture(DemoFakeDoorLookId + 2, BackLayer, "Shut door", "Door", DemoAnimationId::Door + 1, doorBox);
        shut.object.properties.push_back({"z", "2"});
        BehaviourRecord follow;
        follow.id = DemoFakeDoorLookId + 3;
        follow.name = "ChildTransformBehaviour";
        follow.properties = {{"parent", Id(DemoFakeDoorArmingId)}, {"matchAlive", "1"}};
        BehaviourRecord burst;
        burst.id = DemoFakeDoorLookId + 4;
        burst.name = "ExplodeOnDeathBehaviour";
        burst.properties = {{"effect", Id(DemoBurstClass)}};
        shut.object.behaviours = {follow, burst};
        level.instances.push_back(shut);
        InstanceRecord arming;
        arming.object.id = DemoFakeDoorArmingId;
        const float armedBelow = 120.0f - 16.0f;
        arming.object.properties = {{"name", "Arming"},
                                    {"x", Number(0.5f * (DemoLowStep.left + DemoLevelWidth))},
                                    {"y", Number(0.5f * (Floor + armedBelow))},
                                    {"width", Number(DemoLevelWidth - DemoLowStep.left)},
                                    {"height", Number(armedBelow - Floor)},
                                    {"physics", "Box"},
                                    {"physicsType", "Static"},
                                    {"physicsRestitution", "0"}};
        BehaviourRecord pickUp;
        pickUp.id = DemoFakeDoorArmingId + 1;
        pickUp.name = "CollectibleObjectBehaviour";
        pickUp.properties = {{"collectorClasses", Id(DemoCharacterClass)}};
        arming.object.behaviours = {pickUp};
        arming.layerId = FrontLayer;
        level.instances.push_back(arming);
        return level;
    }

    LevelFileRecord DemoLevel3()
    {
        LevelFileRecord level = PlainLevel("Helper", "Demo3.plevel", DayTime::Dusk, {}, true);
        AddStone(level, {DemoHelperWall.left, Floor, DemoHelperWall.right, DemoHelperWall.top});
        AddTiles(level, AddTexture(level, Draw::BarrierTile()),
                 {DemoBarrier.left, Floor, DemoBarrier.right, DemoBarrier.top});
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
        start.properties = {{"name", "InitialAI"}, {"z", "2"}, {"autoScrollX", Number(DemoLevelWidth)},
                            {"autoScrollY", Number(DemoLevelHeight)}};
        LayerRecord home = start;
        home.id = 103;
        home.properties[0].value = "Back home";
        home.properties[1].value = "3";
        level.layers.push_back(start);
        level.layers.push_back(home);

        InstanceRecord hero = DemoHero(DemoHero3StartX, Floor + 16.0f, DemoLevel4Id);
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
        // Command objects and switches: detector boxes, unseen.
        auto detector = [&](uint64_t layer, float x0, float x1, const char* behaviour, Properties properties) {
            level.instances.push_back(instance(nextId++, layer,
                                               {{"x", Number(0.5f * (x0 + x1))},
                                                {"y", Number(Floor + 20.0f)},
                                                {"width", Number(x1 - x0)},
                                                {"height", "40"}},
                                               6, 0, behaviour, std::move(properties)));
        };

        InstanceRecord helper = instance(DemoHelperId, FrontLayer,
                                         Named("Helper", PlayerBodyProperties(DemoHelperStartX, Floor + 16.0f,
                                                                              {{"width", "32"}, {"height", "32"}})),
                                         1, DemoCharacterClass, "Player",
                                         {{"jumpHeight", "80"},
                                          {"maxJumpWidth", "160"},
                                          {"throwHeight", "60"},
                                          {"throwXDistance", "120"},
                                          {"grabRange", "20"}});
        helper.object.animationSet = "Helper";
        BehaviourRecord script;
        script.id = nextId++;
        script.name = "AICharacter";
        helper.object.behaviours.push_back(script);
        level.instances.push_back(helper);

        // The crate ahead of the helper's first stop.
        level.instances.push_back(DemoCrate(DemoCrateId, 140.0f, Floor, false));

        // The barrier: a solid box that lets characters through.
        level.instances.push_back(instance(nextId++, FrontLayer,
                                           {{"x", Number(0.5f * (DemoBarrier.left + DemoBarrier.right))},
                                            {"y", Number(0.5f * (Floor + DemoBarrier.top))},
                                            {"width", Number(DemoBarrier.right - DemoBarrier.left)},
                                            {"height", Number(DemoBarrier.top - Floor)},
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
        LevelFileRecord level = PlainLevel("Treasure", "Demo4.plevel", DayTime::Gold, {}, true);
        BehaviourRecord restrictions;
        restrictions.id = 12;
        restrictions.name = "LevelRestrictions";
        level.layouts.front().behaviours.push_back(restrictions);
        AddSpikes(level, DemoSpikes4.left, DemoSpikes4.right, Floor, 16.0f);
        level.instances.push_back(Picture(DemoExitDoorLookId, BackLayer, "Door", "Door", DemoAnimationId::Door,
                                          {DemoExitDoor.left, Floor, DemoExitDoor.right, DemoExitDoor.top}));
        const auto at = [](float x, float y) { return std::array<int32_t, 2>{int32_t(x), int32_t(y)}; };
        level.collisionShapes.front().points = {at(0, 400), at(0, Floor), at(DemoLevelWidth, Floor),
                                                at(DemoLevelWidth, 400)};

        level.instances.insert(level.instances.begin(), DemoHero(DemoHero4StartX, Floor + 16.0f, 0));

        const auto number = Number;
        const auto behaviour = [](uint64_t id, const char* name, Properties properties) {
            BehaviourRecord record;
            record.id = id;
            record.name = name;
            record.properties = std::move(properties);
            return record;
        };
        // An object of the look set (playing its animation) centred at
        // (x, y) on Front.
        const auto object = [&](uint64_t id, uint64_t typeId, const char* name, const char* set, uint64_t animation,
                                float x, float y, float width, float height, Properties more,
                                std::vector<BehaviourRecord> behaviours) {
            InstanceRecord record;
            record.object.id = id;
            record.object.typeId = typeId;
            record.object.animationSet = set;
            record.object.properties = {{"name", name},
                                        {"x", number(x)},
                                        {"y", number(y)},
                                        {"width", number(width)},
                                        {"height", number(height)},
                                        {"defaultAnimation", Id(animation)}};
            record.object.properties.insert(record.object.properties.end(), more.begin(), more.end());
            record.object.behaviours = std::move(behaviours);
            record.layerId = FrontLayer;
            return record;
        };
        const Properties staticBody = {{"physics", "Box"}, {"physicsType", "Static"}, {"physicsRestitution", "0"}};
        const std::string characters = std::to_string(DemoCharacterClass);
        const Properties collectible = {{"collectorClasses", characters}, {"effect", std::to_string(DemoSparkleClass)}};

        // The hat sits on the character's head, follows it and dies with it.
        level.instances.push_back(object(
            DemoHatId, 1, "Hat", "Hat", DemoAnimationId::Hat, DemoHero4StartX, Floor + 16.0f + DemoHatAboveHero, 20.0f,
            8.0f, {},
            {behaviour(DemoHatId + 1, "ChildTransformBehaviour",
                       {{"parent", std::to_string(DemoHeroId)}, {"matchAlive", "1"}}),
             behaviour(DemoHatId + 2, "ExplodeOnDeathBehaviour", {{"effect", std::to_string(DemoBurstClass)}})}));

        // Characters die on the spikes through the door; the deadly
        // behaviour kills whatever can be killed.
        InstanceRecord spikes = DemoDoor(DemoSpikes4Id, DemoSpikes4, Floor, {{"death", "1"}});
        spikes.object.behaviours.push_back(
            behaviour(DemoSpikes4Id + 2, "DeadlyBehaviour", {{"killClasses", characters}}));
        level.instances.push_back(spikes);

        for (std::size_t i = 0; i < std::size(DemoCoinIds); ++i)
            level.instances.push_back(
                object(DemoCoinIds[i], 1, "Coin", "Coin", DemoAnimationId::Coin, DemoCoinXs[i], Floor + 16.0f, 12.0f,
                       12.0f, staticBody, {behaviour(DemoCoinIds[i] + 1, "CollectibleObjectBehaviour", collectible)}));

        level.instances.push_back(object(DemoEnemyId, 1, "Enemy", "Enemy", DemoAnimationId::Enemy,
                                         0.5f * (DemoEnemy.left + DemoEnemy.right), 0.5f * (Floor + DemoEnemy.top),
                                         DemoEnemy.right - DemoEnemy.left, DemoEnemy.top - Floor, staticBody,
                                         {behaviour(DemoEnemyId + 1, "KillableEnemyBehaviour", {{"hitPoints", "1"}})}));

        Properties grid = staticBody;
        grid.push_back({"actletWidth", "32"});
        grid.push_back({"actletHeight", "32"});
        Properties cells = collectible;
        cells.push_back({"physicsScale", "0.5"});
        level.instances.push_back(object(DemoCoinGridId, 7, "Coin grid", "Coin", DemoAnimationId::Coin,
                                         0.5f * (DemoCoinGrid.left + DemoCoinGrid.right),
                                         0.5f * (Floor + DemoCoinGrid.top), DemoCoinGrid.right - DemoCoinGrid.left,
                                         DemoCoinGrid.top - Floor, grid,
                                         {behaviour(DemoCoinGridId + 1, "CollectibleObjectGroupBehaviour", cells)}));

        level.instances.push_back(object(DemoDecorationId, 1, "Decoration", "Butterfly", DemoAnimationId::Butterfly,
                                         400.0f, 180.0f, 24.0f, 24.0f, {},
                                         {behaviour(DemoDecorationId + 1, "SquashStretchBehaviour", {}),
                                          behaviour(DemoDecorationId + 2, "EmptyBehaviour", {})}));

        InstanceRecord marker;
        marker.object.id = DemoMarkerId;
        marker.object.properties = {{"name", "Marker"}, {"x", "80"}, {"y", "60"}, {"width", "16"}, {"height", "16"}};
        marker.object.behaviours = {behaviour(DemoMarkerId + 1, "AIBase", {})};
        marker.layerId = FrontLayer;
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
        LevelFileRecord level = PlainLevel("End", "End.plevel", DayTime::Day, {}, true);
        // The character stands on; Escape (its exit command) leads through
        // the start-up level to the menu, walking off the right edge back to
        // the first level.
        level.instances.insert(level.instances.begin(), DemoHero(DemoHeroStartX, Floor + 16.0f, DemoLevel1Id));
        // A wall at the left end; the floor runs on past the right edge.
        const auto at = [](float x, float y) { return std::array<int32_t, 2>{int32_t(x), int32_t(y)}; };
        level.collisionShapes.front().points = {at(0, 400), at(0, Floor), at(704, Floor)};
        // The words and the button lie on a screen of their own, centred in
        // the window whatever its shape (on the level's own layers they were
        // cut off by a 4:3 window, whose view starts at the level's left
        // edge); it pauses nothing, so the character walks on beneath it.
        for (LayoutRecord& layout : level.layouts)
            if (layout.id == 10)
            {
                layout.behaviours.push_back(Behaviour(12, "UiScreenManager"));
                layout.behaviours.push_back(
                    Behaviour(13, "UiInitialScreenBehaviour", {{"screen", std::to_string(EndScreenLayoutId)}}));
            }
        AddScreen(level, EndScreenLayoutId, EndScreenLayerId, EndScreenCameraId, "Closing",
                  {{"pauseOthers", "0"}, {"pausePhysics", "0"}}, {});
        const Rgba8 colour{40, 40, 60, 255};
        AddText(level, EndScreenLayerId, DemoClosingTextId, "Closing text", DemoClosingString, 0.0f, 100.0f, 20,
                colour);
        AddText(level, EndScreenLayerId, DemoPlayAgainTextId, "Play again", DemoPlayAgainString, 0.0f, 70.0f, 10,
                colour);
        // Not a dead end: a button straight back to the menu.
        DemoButton menu;
        menu.id = DemoEndMenuButtonId;
        menu.layerId = EndScreenLayerId;
        menu.name = "Menu";
        menu.label = DemoEndMenuString;
        menu.x = 0.0f;
        menu.y = 30.0f;
        menu.behaviours = {Behaviour(DemoEndMenuButtonId + 7, "UiLoadLevelBehaviour",
                                     {{"level", std::to_string(DemoMenuLevelId)}})};
        AddButton(level, menu);
        return level;
    }

    std::vector<std::pair<std::string, LevelFileRecord>> DemoLevels()
    {
        return {{"Startup.plevel", DemoStartupLevel()},
                {"Menu.plevel", DemoMenuLevel()},
                {"Demo.plevel", DemoLevel()},
                {"Demo2.plevel", DemoLevel2()},
                {"Demo3.plevel", DemoLevel3()},
                {"Demo4.plevel", DemoLevel4()},
                {"End.plevel", DemoEndLevel()}};
    }

    void BuildDemoLevel(const std::filesystem::path& mediaDir)
    {
        std::filesystem::create_directories(mediaDir / "Levels");
        const ProjectRecord project = DemoProject();
        if (const std::vector<std::string> loops = CheckSpawnRules(project); !loops.empty())
        {
            std::string message = "the demo project's spawners loop:";
            for (const std::string& loop : loops)
                message += "\n  " + loop;
            throw std::runtime_error(message);
        }
        const auto levels = DemoLevels();
        const auto sets = DemoAnimationSets();
        for (const auto& [file, level] : levels)
        {
            std::vector<std::string> problems = CheckPlayerRules(level, &project);
            const std::vector<std::string> looks = CheckLookRules(level, project, sets);
            problems.insert(problems.end(), looks.begin(), looks.end());
            for (const std::string& problem : CheckStartupRules(level, project))
                problems.push_back(problem);
            if (!problems.empty())
            {
                std::string message = std::string("the demo level ") + file + " breaks the demo's rules:";
                for (const std::string& problem : problems)
                    message += "\n  " + problem;
                throw std::runtime_error(message);
            }
        }
        if (const std::vector<std::string> loops = CheckStartupLoops(levels, project); !loops.empty())
        {
            std::string message = "the demo's loading screens go round:";
            for (const std::string& loop : loops)
                message += "\n  " + loop;
            throw std::runtime_error(message);
        }
        for (const auto& [file, level] : levels)
            WriteLevelFileTo(mediaDir / "Levels" / file, level);
    }
}
