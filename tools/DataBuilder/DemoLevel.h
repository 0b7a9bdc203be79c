#pragma once
#include "DataBuilder/DemoUi.h"
#include "DataBuilder/LevelFileWriter.h"

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Fenmoor::DataBuilder
{
    // The demo's levels in the order they are played, each leading to the
    // next: level 1 ("Levels/Demo.plevel") by walking off its right edge,
    // level 2 ("Levels/Demo2.plevel") through its exit door, then the end
    // ("Levels/End.plevel"). Level 2's exit leads to DemoLevelAfter2
    // (level 3), level 3's right edge to level 4, level 4's exit door to the
    // end.
    constexpr uint64_t DemoLevel1Id = 500;
    constexpr uint64_t DemoLevel2Id = 501;
    constexpr uint64_t DemoEndLevelId = 599;
    constexpr uint64_t DemoLevel3Id = 502;
    constexpr uint64_t DemoLevelAfter2 = DemoLevel3Id;
    constexpr uint64_t DemoLevel4Id = 503;

    // Every level's area: its main layout, to which its play layers are
    // cut and across which they scroll (the right edge, x 650, is the way
    // on to the next level where a level has one).
    constexpr float DemoLevelWidth = 650.0f;
    constexpr float DemoLevelHeight = 400.0f;
    // The camera looks this far above the user's character: below it, so
    // that the view shows what lies below the ledges the character stands
    // on (the view stays inside the level all the same).
    constexpr float DemoCameraBelowHero = -100.0f;
    // The classes of the crates and of the characters.
    constexpr uint64_t DemoCrateClass = 100;
    constexpr uint64_t DemoCharacterClass = 101;

    // Adds the four corners of an axis-aligned quad of static geometry in
    // the renderer's order: bottom left, bottom right, top left, top right;
    // uv: the texture's left, bottom, right and top.
    void AddDemoQuad(std::vector<StaticVertex>& vertices, float x0, float y0, float x1, float y1,
                     std::array<float, 4> uv = {0, 0, 1, 1});

    // The demo's first level: main layout 10 (the level's area, batched
    // drawing, main camera 900, the input helper) with layers 98 "Sky" and
    // 99 "Hills" (parallax: half the camera's speed), 100 "Back" and 101
    // "Front"; a tiled floor; the camera (instance 900) following the
    // character. The player character (instance DemoHeroId, a 32 x 32
    // sprite with the animation set "Hero", "Player" and "PlayerUserInput")
    // stands on the floor at DemoHeroStartX, left of a step and, further
    // right, a low wall; the floor's chain runs over both and up the
    // floor's left end. Walking on past x 650 leads to level 2. The level
    // opens under the title screen (AddDemoTitle).
    LevelFileRecord DemoLevel();

    struct DemoBlock
    {
        float left, right, top; // each stands on the floor (y 32) unless said
    };
    constexpr DemoBlock DemoStep{200.0f, 300.0f, 56.0f};
    constexpr DemoBlock DemoWall{350.0f, 366.0f, 80.0f};
    // Beyond the low wall a high wall no jump from the floor clears: the
    // way on is over the crate DemoPushCrateId (a pushable, grabbable 32 x 32
    // "GrabbableBlock" of the look "Crate" standing on the floor at
    // DemoPushCrateX), pushed to it.
    constexpr DemoBlock DemoHighWall{600.0f, 620.0f, 132.0f};
    constexpr uint64_t DemoPushCrateId = 1010;
    constexpr float DemoPushCrateX = 500.0f;
    constexpr uint64_t DemoHeroId = 800;
    constexpr float DemoHeroStartX = 80.0f;

    // The second level, at night, playing music 900: the character starts at DemoHero2StartX
    // on a high ledge (top DemoHighFloorY); a spike pit (DemoPit, deadly up
    // to DemoPitDeathTop: a death door DemoSpikesId) separates it from a
    // second high ledge with a fake exit door at its end (DemoFakeDoor,
    // standing on the ledge, DemoFakeDoorId) leading to DemoLevelAfter2.
    // Beyond it a low step (DemoLowStep: standing there is below y 120,
    // which arms the door) from which a jump back left reaches the door;
    // then the floor. The door looks shut (DemoFakeDoorLookId + 2, over its
    // open look DemoFakeDoorLookId) until it is armed: the shut look dies
    // with an unseen pick-up (DemoFakeDoorArmingId) that a character
    // touches only below y 120.
    LevelFileRecord DemoLevel2();
    constexpr float DemoHighFloorY = 160.0f;
    constexpr float DemoHero2StartX = 60.0f;
    constexpr DemoBlock DemoPit{200.0f, 280.0f, 44.0f}; // top: the spikes drawn
    constexpr float DemoPitDeathTop = 140.0f;
    constexpr DemoBlock DemoFakeDoor{392.0f, 408.0f, 208.0f};
    constexpr DemoBlock DemoLowStep{420.0f, 550.0f, 96.0f};
    constexpr uint64_t DemoSpikesId = 1100;
    constexpr uint64_t DemoFakeDoorId = 1110;
    constexpr uint64_t DemoFakeDoorLookId = 1130;
    constexpr uint64_t DemoFakeDoorArmingId = 1140;
    // Past the pit, on the second ledge, a wall no jump from the ledge
    // clears; the crate DemoThrowCrateId, on the first ledge at
    // DemoThrowCrateX, thrown over the pit from its edge, drops beside the
    // wall and is the step up.
    constexpr DemoBlock DemoGapWall{330.0f, 346.0f, 260.0f}; // stands on the ledge
    constexpr uint64_t DemoThrowCrateId = 1120;
    constexpr float DemoThrowCrateX = 130.0f;

    // The third level ("Levels/Demo3.plevel"), at dusk: a helper (instance
    // DemoHelperId, "Player" and "AICharacter", the look "Helper") scripted on
    // two layers. On "InitialAI" it walks right, picks up the crate
    // (DemoCrateId) lying ahead, waits, jumps and throws it against a
    // barrier (DemoBarrier: a "PhysicsFilter" that passes characters, class
    // DemoCharacterClass, and stops crates) in front of a wall (DemoHelperWall)
    // too high for the user's jump alone. The crate landing at the barrier's
    // foot meets a layer switch that turns the helper's script to the layer
    // "Back home", where it walks left, to meet (and change places with) the
    // user coming right once. From the crate the user clears the wall and
    // walks off the right edge to level 4.
    LevelFileRecord DemoLevel3();
    constexpr uint64_t DemoHelperId = 1300;
    constexpr uint64_t DemoCrateId = 1310;
    constexpr float DemoHero3StartX = 30.0f;
    constexpr float DemoHelperStartX = 80.0f;
    constexpr DemoBlock DemoBarrier{412.0f, 420.0f, 200.0f};
    constexpr DemoBlock DemoHelperWall{480.0f, 496.0f, 122.0f};

    // The fourth level ("Levels/Demo4.plevel", "Treasure"), in golden
    // light and flat, with a layout of "LevelRestrictions" that restricts
    // nothing.
    // The character (class DemoCharacterClass) starts at DemoHero4StartX
    // wearing a hat (DemoHatId: a "ChildTransformBehaviour" following it
    // and dying with it, with an "ExplodeOnDeathBehaviour" bursting the
    // class DemoBurstClass). Left of it, on the floor, the spikes
    // (DemoSpikes4: a "DeadlyBehaviour" for characters and a death "Door").
    // Rightwards at walking height three coins (DemoCoinIds,
    // "CollectibleObjectBehaviour"), an enemy to jump (DemoEnemy: a
    // "KillableEnemyBehaviour", as an obstacle), a grid of three coin cells
    // (DemoCoinGridId, "CollectibleObjectGroupBehaviour"), all sharing one
    // sparkle (class DemoSparkleClass); a butterfly floating above with
    // "SquashStretchBehaviour" and "EmptyBehaviour" (DemoDecorationId), an
    // unseen "AIBase" marker (DemoMarkerId), and the exit door (DemoExitDoor,
    // DemoExitDoorId, drawn open by DemoExitDoorLookId) leading to the end,
    // on which a "SpawnChildObjectBehaviour" sets a lamp (class
    // DemoLampClass).
    LevelFileRecord DemoLevel4();
    constexpr float DemoHero4StartX = 210.0f;
    constexpr DemoBlock DemoSpikes4{150.0f, 166.0f, 56.0f};
    constexpr uint64_t DemoSpikes4Id = 1500;
    constexpr uint64_t DemoCoinIds[] = {1510, 1512, 1514};
    constexpr float DemoCoinXs[] = {250.0f, 280.0f, 310.0f};
    constexpr DemoBlock DemoEnemy{330.0f, 354.0f, 56.0f};
    constexpr uint64_t DemoEnemyId = 1520;
    constexpr uint64_t DemoCoinGridId = 1530;
    constexpr DemoBlock DemoCoinGrid{450.0f, 546.0f, 64.0f}; // cells 32 x 32 on the floor
    constexpr uint64_t DemoHatId = 1540;
    constexpr float DemoHatAboveHero = 16.0f; // its centre above the character's, on its head
    constexpr uint64_t DemoDecorationId = 1550;
    constexpr uint64_t DemoMarkerId = 1560;
    constexpr DemoBlock DemoExitDoor{584.0f, 604.0f, 80.0f};
    constexpr uint64_t DemoExitDoorId = 1570;
    constexpr uint64_t DemoExitDoorLookId = 1580;
    constexpr uint64_t DemoSparkleClass = 310;
    constexpr uint64_t DemoBurstClass = 311;
    constexpr uint64_t DemoLampClass = 312;

    // The end: the first level's colours, a closing text (instance
    // DemoClosingTextId) and below it where to go, on a screen over the
    // level that pauses nothing: the character stands
    // there; its exit command (Escape) takes it through the start-up level
    // to the menu, the right edge back to the first level, and the button
    // DemoEndMenuButtonId (labelled DemoEndMenuString) straight to the menu.
    LevelFileRecord DemoEndLevel();
    constexpr uint64_t DemoClosingTextId = 1200;
    constexpr DemoString DemoClosingString{"END_THANKS", "Thank you for playing Fenmoor",
                                           "Danke, dass du Fenmoor gespielt hast"};
    constexpr uint64_t DemoPlayAgainTextId = 1202;
    constexpr DemoString DemoPlayAgainString{"END_WHERE_NEXT", "Escape: the menu. Walk on to the right: play again",
                                             "Escape: zum Men\xC3\xBC. Nach rechts weiter: noch einmal spielen"};
    constexpr uint64_t DemoEndMenuButtonId = 1210;
    constexpr DemoString DemoEndMenuString{"MENU", "Menu", "Men\xC3\xBC"};

    // The seven by file name, in the order they are played: the start-up
    // level, the menu, the four levels and the end.
    std::vector<std::pair<std::string, LevelFileRecord>> DemoLevels();

    // Writes the seven below mediaDir; throws when one breaks the player
    // rules (CheckPlayerRules) or the look rules (CheckLookRules).
    void BuildDemoLevel(const std::filesystem::path& mediaDir);
}
