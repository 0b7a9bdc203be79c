// Layer switches of a scripted character's script: a box resting on the
// switch from the first sub-step decides, by its class and fixture and by
// the switch's own layer, whether the character's layers change.
#include "AIScene.h"

#include "Framework/Entities/LevelLayerEntity.h"
#include "Game/Behaviours/AICondition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using FenmoorTest::AIScene;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    constexpr uint64_t Bot = 100;
    constexpr uint64_t Switch = 300;
    constexpr uint64_t Box = 301;
    constexpr uint64_t RightClass = 7000;
    constexpr uint64_t WrongClass = 7001;

    // Ids of the character's active layers in order, with 0 standing for a null entry.
    std::vector<uint64_t> ActiveLayerIds(const AIScene& scene)
    {
        std::vector<uint64_t> ids;
        for (const App::LevelLayerEntity* layer : scene.AI(Bot)->GetActiveLayers())
            ids.push_back(layer ? layer->GetId().GetValue() : 0);
        return ids;
    }
}

TEST(AIConditionTest, TheRightSolidClassOnAnActiveSwitchChangesTheCharactersLayers)
{
    // Property values are ids written as decimal strings.
    const std::string initial = std::to_string(AIScene::InitialLayer);
    const std::string second = std::to_string(AIScene::SecondLayer);
    const std::string rightClass = std::to_string(RightClass);
    struct Case
    {
        const char* name;
        uint64_t switchLayer;
        DB::Properties switchProperties;
        uint64_t boxClass;
        bool sensorBox;
        std::vector<uint64_t> expected;
    };
    // Layer is the layer a satisfied switch enables, DisableLayer the one it disables, and
    // TriggerType the class that satisfies it. For example, a RightClass box on the active
    // InitialLayer switch adds SecondLayer. A sensor box, a switch on the inactive ThirdLayer, or
    // Layer equal to DisableLayer each leave only InitialLayer. Without TriggerType, only an
    // object of class 0 satisfies the switch.
    const Case cases[] = {
        {"right class: on", AIScene::InitialLayer, {{"Layer", second}, {"TriggerType", rightClass}}, RightClass,
         false, {AIScene::InitialLayer, AIScene::SecondLayer}},
        {"right class: off", AIScene::InitialLayer, {{"DisableLayer", initial}, {"TriggerType", rightClass}},
         RightClass, false, {}},
        {"wrong class", AIScene::InitialLayer, {{"Layer", second}, {"TriggerType", rightClass}}, WrongClass, false,
         {AIScene::InitialLayer}},
        {"a sensor of the right class", AIScene::InitialLayer, {{"Layer", second}, {"TriggerType", rightClass}},
         RightClass, true, {AIScene::InitialLayer}},
        {"its own layer off", AIScene::ThirdLayer, {{"Layer", second}, {"TriggerType", rightClass}}, RightClass,
         false, {AIScene::InitialLayer}},
        {"Layer = DisableLayer", AIScene::InitialLayer,
         {{"Layer", second}, {"DisableLayer", second}, {"TriggerType", rightClass}}, RightClass, false,
         {AIScene::InitialLayer}},
        {"no TriggerType: objects without a class", AIScene::InitialLayer, {{"Layer", second}}, 0, false,
         {AIScene::InitialLayer, AIScene::SecondLayer}},
        {"no TriggerType, an object of a class", AIScene::InitialLayer, {{"Layer", second}}, RightClass, false,
         {AIScene::InitialLayer}},
    };
    for (const Case& c : cases)
    {
        AIScene scene;
        scene.SetClasses({RightClass, WrongClass});
        // The character is far away at −500, so only the box touches the switch.
        scene.AddCharacter(Bot, -500.0f);
        scene.AddCondition(Switch, c.switchLayer, 300.0f, AIScene::CharacterY, 40.0f, 40.0f, c.switchProperties);
        DB::Properties box;
        // The sensor box has no gravity, so it stays where it is placed without landing.
        if (c.sensorBox)
            box = {{"physicsDetector", "1"}, {"physicsGravityScale", "0"}};
        // Placed 10 above GroundY so it rests on the switch from the first sub-step.
        scene.AddBox(Box, AIScene::Layer, 300.0f, AIScene::GroundY + 10.0f, 20.0f, 20.0f, c.boxClass, box);
        scene.Load(0);
        scene.Update(5);
        EXPECT_EQ(ActiveLayerIds(scene), c.expected) << c.name;
    }
}

TEST(AIConditionTest, ASwitchTurnsOnTheLayerOfTheCommandsTheCharacterTouches)
{
    AIScene scene;
    scene.SetClasses({RightClass});
    scene.AddCharacter(Bot, 100.0f);
    // The strip does nothing until the switch enables SecondLayer.
    scene.AddStrip(200, AIScene::SecondLayer, 0.0f, 600.0f, "Right");
    scene.AddCondition(Switch, AIScene::InitialLayer, 300.0f, AIScene::CharacterY, 40.0f, 40.0f,
                       {{"Layer", std::to_string(AIScene::SecondLayer)}, {"TriggerType", std::to_string(RightClass)}});
    // Dropped onto the switch: it arrives about 47 sub-steps in.
    scene.AddBox(Box, AIScene::Layer, 300.0f, 300.0f, 20.0f, 20.0f, RightClass);
    scene.Load(0);
    App::InstanceEntity* bot = scene.Object(Bot);
    const float start = bot->GetX();
    scene.Update(20);
    // After 20 frames the box has not landed, so the character has not moved.
    EXPECT_NEAR(bot->GetX(), start, 0.01f) << "before the box lands";
    scene.Update(60);
    // After 80 frames in all the box is on the switch, and the character walks more than 40 units.
    EXPECT_GT(bot->GetX(), start + 40.0f) << "after it";
}

TEST(AIConditionTest, WithoutACharacterASwitchDoesNothing)
{
    AIScene scene;
    scene.SetClasses({RightClass});
    scene.AddCondition(Switch, AIScene::InitialLayer, 300.0f, AIScene::CharacterY, 40.0f, 40.0f,
                       {{"Layer", std::to_string(AIScene::SecondLayer)}, {"TriggerType", std::to_string(RightClass)}});
    scene.AddBox(Box, AIScene::Layer, 300.0f, AIScene::GroundY + 10.0f, 20.0f, 20.0f, RightClass);
    scene.Load(0);
    scene.Update(5);
    // With no character, the switch keeps no character but still records SecondLayer as the layer
    // it enabled.
    const auto* condition = scene.Object(Switch)->FindComponent<App::AICondition>();
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->GetCharacter(), nullptr);
    EXPECT_EQ(condition->GetEnabledLayer(), scene.LayerById(AIScene::SecondLayer));
}
