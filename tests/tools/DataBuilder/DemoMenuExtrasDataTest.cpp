// The main menu's extras as data: they keep to the ids they are given, every
// reference between them names something they wrote, their drawn objects
// pass the look rules, their texts are keyed as the string library finds
// them, and a menu they cannot find is refused by name.
#include "DataBuilder/DemoAssets.h"
#include "DataBuilder/DemoLookRules.h"
#include "DataBuilder/DemoMenuExtras.h"
#include "DataBuilder/DemoUi.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <stdexcept>
#include <string>

namespace
{
    namespace DB = Fenmoor::DataBuilder;

    // Ids of the bare menu screen, its layer and its camera; First is where the extras' own id
    // range begins.
    constexpr uint64_t Menu = 20, MenuLayer = 21, MenuCamera = 22, First = 3000;

    // A main layout 10 with input and screen-manager behaviours, plus one Menu screen whose
    // layout, layer and camera take the three constants above.
    DB::LevelFileRecord MenuLevel()
    {
        DB::LevelFileRecord level;
        DB::LayoutRecord main;
        main.id = 10;
        main.behaviours = {DB::Behaviour(11, "InputHelper"), DB::Behaviour(12, "UiScreenManager")};
        level.layouts.push_back(main);
        DB::AddScreen(level, Menu, MenuLayer, MenuCamera, "Menu", {}, {});
        return level;
    }

    // Half-open range: with First at 3000, ids from 3000 up to but not including 3000 +
    // DemoMenuExtrasIdCount belong to the extras.
    bool IsExtras(uint64_t id) { return id >= First && id < First + DB::DemoMenuExtrasIdCount; }

    // The ids the record holds (entities and behaviours) that the bare menu
    // level did not.
    std::multiset<uint64_t> NewIds(const DB::LevelFileRecord& level)
    {
        std::multiset<uint64_t> ids;
        // all takes every behaviour of a new layout or instance; on older layouts only
        // extras-range ids and any UiEdgeScreenContainer are counted, so such a container added
        // with a wrong id still fails the range check.
        const auto behaviours = [&](const std::vector<DB::BehaviourRecord>& list, bool all) {
            for (const DB::BehaviourRecord& behaviour : list)
                if (all || IsExtras(behaviour.id) || behaviour.name == "UiEdgeScreenContainer")
                    ids.insert(behaviour.id);
        };
        for (const DB::LayoutRecord& layout : level.layouts)
        {
            // Layout 10 and the Menu layout existed before the extras ran.
            const bool mine = layout.id != 10 && layout.id != Menu;
            if (mine)
                ids.insert(layout.id);
            behaviours(layout.behaviours, mine);
        }
        for (const DB::LayerRecord& layer : level.layers)
            if (layer.id != MenuLayer)
                ids.insert(layer.id);
        for (const DB::InstanceRecord& instance : level.instances)
            if (instance.object.id != MenuCamera)
            {
                ids.insert(instance.object.id);
                behaviours(instance.object.behaviours, true);
            }
        return ids;
    }
}

TEST(DemoMenuExtrasDataTest, EveryIdIsFromTheRangeGivenAndUsedOnce)
{
    DB::LevelFileRecord level = MenuLevel();
    DB::AddDemoMenuExtras(level, {Menu, MenuLayer, First});
    // A multiset, so a reused id shows up as a count above one.
    const std::multiset<uint64_t> ids = NewIds(level);
    // Keeps the check from passing trivially when few or no ids were added.
    EXPECT_GT(ids.size(), 20u);
    for (uint64_t id : ids)
    {
        EXPECT_TRUE(IsExtras(id)) << id;
        // Every counted id must fall in the extras range and appear exactly once.
        EXPECT_EQ(ids.count(id), 1u) << id;
    }
}

TEST(DemoMenuExtrasDataTest, ReferencesNameWhatTheExtrasWroteAndTheMenusCamera)
{
    DB::LevelFileRecord level = MenuLevel();
    DB::AddDemoMenuExtras(level, {Menu, MenuLayer, First});
    // Ids are stored as strings because property values are compared as text.
    std::set<std::string> known;
    for (const DB::LayoutRecord& layout : level.layouts)
        known.insert(std::to_string(layout.id));
    for (const DB::InstanceRecord& instance : level.instances)
        known.insert(std::to_string(instance.object.id));
    const std::set<std::string> referenceKeys = {"leftScreen", "focusFromLeft", "initialFocus", "parent",
                                                 "caption", "mainCamera"};
    int references = 0;
    const auto check = [&](const DB::Properties& properties) {
        for (const DB::Property& property : properties)
            if (referenceKeys.count(property.name))
            {
                ++references;
                EXPECT_TRUE(known.count(property.value)) << property.name << " " << property.value;
            }
    };
    for (const DB::LayoutRecord& layout : level.layouts)
    {
        check(layout.properties);
        for (const DB::BehaviourRecord& behaviour : layout.behaviours)
            check(behaviour.properties);
    }
    for (const DB::InstanceRecord& instance : level.instances)
        for (const DB::BehaviourRecord& behaviour : instance.object.behaviours)
            check(behaviour.properties);
    // At least ten references keep the check from passing with nothing looked at.
    EXPECT_GE(references, 10);

    // The frame the corners hang on is seen through the menu's camera.
    bool frameLayout = false;
    // The frame layout's id is First plus the FrameLayout offset; its mainCamera must be "22", the
    // MenuCamera id as text.
    for (const DB::LayoutRecord& layout : level.layouts)
        if (layout.id == First + DB::DemoMenuExtrasIds::FrameLayout)
            for (const DB::Property& property : layout.properties)
                frameLayout = frameLayout || (property.name == "mainCamera" && property.value == "22");
    EXPECT_TRUE(frameLayout);
}

TEST(DemoMenuExtrasDataTest, DrawnObjectsPassTheLookRules)
{
    DB::LevelFileRecord level = MenuLevel();
    DB::AddDemoMenuExtras(level, {Menu, MenuLayer, First});
    DB::ProjectRecord project;
    // AddDemoUiClasses supplies the classes that the extras' objects may take their looks from.
    DB::AddDemoUiClasses(project);
    EXPECT_EQ(DB::CheckLookRules(level, project, DB::DemoAnimationSets()), std::vector<std::string>{});
}

TEST(DemoMenuExtrasDataTest, TextsAreKeyedInUpperCaseOnceAndWordedInBothLanguages)
{
    std::set<std::string> keys;
    bool signIn = false, signOut = false;
    for (const DB::DemoString& text : DB::DemoMenuExtrasStrings())
    {
        const std::string key = text.key;
        // insert().second is false on a duplicate key, so a duplicate fails and names that key.
        EXPECT_TRUE(keys.insert(key).second) << key;
        for (char c : key)
            EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << key;
        EXPECT_NE(std::string(text.en), "") << key;
        EXPECT_NE(std::string(text.de), "") << key;
        signIn = signIn || key == "SIGN_IN";
        signOut = signOut || key == "SIGN_OUT";
    }
    EXPECT_TRUE(signIn && signOut) << "the log-in/out caption's keys";
    EXPECT_TRUE(keys.count("EXTRAS_WEBSITE_URL"));
}

TEST(DemoMenuExtrasDataTest, AMenuThatIsNotThereIsRefusedByName)
{
    struct Case
    {
        DB::DemoMenuExtrasPlace place;
        bool cameraless;
        const char* named;
    };
    // Each case expects std::invalid_argument whose message contains named; reaching ADD_FAILURE
    // means the place was accepted.
    const Case cases[] = {
        {{99, MenuLayer, First}, false, "layout 99"},
        {{Menu, 98, First}, false, "layer 98"},
        {{Menu, 15, First}, false, "layer 15"}, // a layer of another layout
        {{Menu, MenuLayer, First}, true, "names no camera"},
    };
    for (const Case& c : cases)
    {
        DB::LevelFileRecord level = MenuLevel();
        DB::LayerRecord other;
        other.id = 15;
        other.layoutId = 10;
        // Layer 15 belongs to layout 10, so naming it as the menu's layer must be refused even
        // though the layer exists.
        level.layers.push_back(other);
        if (c.cameraless)
            level.layouts[1].properties.clear();
        try
        {
            DB::AddDemoMenuExtras(level, c.place);
            ADD_FAILURE() << "accepted: " << c.named;
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}
