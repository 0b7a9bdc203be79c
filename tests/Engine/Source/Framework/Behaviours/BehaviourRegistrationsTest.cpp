// The game's registration list: every line names a known behaviour with the
// owner kind it belongs on, and registering the list registers every line.
#include "FrameworkTestSupport.h"
#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
    using Kind = App::BehaviourOwnerKind;

    // The behaviours data may name, and the entity each belongs on.
    const std::map<std::string, Kind>& KnownBehaviours()
    {
        // Built once on first call. A name placed in two lists keeps the kind of the later list,
        // because each assignment overwrites the map entry.
        static const std::map<std::string, Kind> known = [] {
            std::map<std::string, Kind> table;
            for (const char* name :
                 {"OnlyOnMetalBehaviour", "ReflectionShader", "RefractAndReflectShader", "TiledSpriteComponent",
                  "WavyReflectionShader", "AIBase", "AICharacter", "AICondition", "AITrigger", "ChildTransformBehaviour",
                  "CollectibleObjectBehaviour", "CollectibleObjectGroupBehaviour", "DeadlyBehaviour", "Door",
                  "EmptyBehaviour", "ExplodeOnDeathBehaviour", "GrabbableBlock", "KillableEnemyBehaviour",
                  "PhysicsFilter", "Player", "PlayerUserInput", "SpawnChildObjectBehaviour", "SquashStretchBehaviour",
                  "UiAnaloguePageTransform", "UiAnchor", "UiEdgeScreenFade", "UiEdgeScreenMoveButton", "UiPageButton",
                  "UiPageButtonFocusControl", "UiPageIndicator", "UiScreenPopBehaviour", "UiScreenPushBehaviour",
                  "UiScreenSwapBehaviour", "UiSpecialPopPushBehaviour", "UiTabButtonBehaviour", "FitScreenBehaviour",
                  "ToggleCloudSyncBehaviour", "ToggleMusicBehaviour", "ToggleSoundBehaviour",
                  "UiAchievementLogInOutBehaviour", "UiButtonBehaviour", "UiButtonScaleBehaviour",
                  "UiButtonShadeBehaviour", "UiButtonSoundBehaviour", "UiControlsKeyBehaviour", "UiControlsKeyButton",
                  "UiExitGameBehaviour", "UiFlairBehaviour", "UiGraphicsAaModeButton", "UiGraphicsApplyButton",
                  "UiGraphicsResolutionButton", "UiGraphicsVsyncModeButton", "UiGraphicsWindowModeButton",
                  "UiLanguageChangeButton", "UiLoadLevelBehaviour", "UiOpenUrlBehaviour", "UiShowAchievementsButton",
                  "UiShowLeaderboardsButton", "UiToggleButtonBehaviour", "UiToggleButtonSoundBehaviour"})
                table[name] = Kind::Instance;
            for (const char* name :
                 {"LevelRestrictions", "InputHelper", "SimpleStartupBehaviour", "UiAnalogueMultiPageController",
                  "UiEdgeScreen", "UiEdgeScreenContainer", "UiInitialScreenBehaviour", "UiMultiPageController",
                  "UiScreenBehaviour", "UiScreenLayoutMoveAnimation", "UiScreenManager", "UiScreenMenuIsExit",
                  "UiTabController"})
                table[name] = Kind::Layout;
            for (const char* name :
                 {"DeviceRotationParallaxEffect", "LayerMaterialBehaviour", "UiPage", "UiPageFade", "UiPageMove",
                  "UiScreenLayerFadeAnimation", "UiScreenLayerMoveAnimation", "UiVerticalScrollLayer"})
                table[name] = Kind::Layer;
            table["SoundOverrides"] = Kind::Any;
            return table;
        }();
        return known;
    }
}

TEST(BehaviourRegistrationsTest, EveryLineIsKnownAndRegisteredWithItsOwnerKind)
{
    // The lists hold 60 instance, 13 layout, 8 layer and 1 any-owner names, 82 in all. A size
    // below 82 means a name was repeated and collapsed in the map, which would hide a changed
    // owner kind.
    ASSERT_EQ(KnownBehaviours().size(), 82u);
    // Each test starts from the registry state the reset sets up. The lookups below rely on every
    // listed line already being registered at that point.
    FenmoorTest::RegistryReset reset;
    // Counts how often each name appears, so a name that is listed twice is reported on its second
    // appearance.
    std::map<std::string, int> seen;
    for (const App::BehaviourRegistration& line : App::GetBehaviourRegistrations())
    {
        SCOPED_TRACE(line.name);
        EXPECT_EQ(++seen[line.name], 1) << "listed twice";
        const auto known = KnownBehaviours().find(line.name);
        // A fatal assertion inside the loop ends the whole test. Any lines after an unknown name
        // go unchecked until it is fixed.
        ASSERT_NE(known, KnownBehaviours().end()) << "not a behaviour the data may name";
        // On a mismatch, the streamed kind name shows which kind the line declared.
        EXPECT_EQ(line.ownerKind, known->second) << App::GetOwnerKindName(line.ownerKind);
        // The line must be registered, and its factory must report the same owner kind as the
        // line. Agreeing with the table alone is not enough.
        const App::BehaviourComponentFactory* factory = App::BehaviourComponentRegistry::Get().Find(line.name);
        ASSERT_NE(factory, nullptr);
        EXPECT_EQ(factory->GetOwnerKind(), line.ownerKind);
    }
    // Registering again changes nothing.
    const std::size_t count = App::BehaviourComponentRegistry::Get().GetCount();
    App::RegisterBehaviours();
    EXPECT_EQ(App::BehaviourComponentRegistry::Get().GetCount(), count);
    // These names belong to helper classes and must never be creatable from data, even after the
    // list has been registered twice.
    for (const char* internal : {"SpacingBehaviour", "SimpleRefreshBehaviour", "UiButtonBase"})
        EXPECT_EQ(App::BehaviourComponentRegistry::Get().Find(internal), nullptr) << internal;
}

// The other way round: every name data may use is registered, on its kind.
TEST(BehaviourRegistrationsTest, EveryNameDataMayUseIsRegisteredWithItsOwnerKind)
{
    FenmoorTest::RegistryReset reset;
    // Walks the map in name order, checking the reverse direction. A known name missing from the
    // registration list fails here, while the first test catches lines not in the table.
    for (const auto& [name, kind] : KnownBehaviours())
    {
        SCOPED_TRACE(name);
        const App::BehaviourComponentFactory* factory = App::BehaviourComponentRegistry::Get().Find(name);
        ASSERT_NE(factory, nullptr) << "not registered";
        EXPECT_EQ(factory->GetOwnerKind(), kind) << App::GetOwnerKindName(factory->GetOwnerKind());
    }
}
