#pragma once
#include "DataBuilder/LevelFileWriter.h"
#include "DataBuilder/ProjectFileWriter.h"

#include <string>
#include <vector>

namespace Fenmoor::DataBuilder
{
    // What a level's player characters need to play as designed; each
    // breach is one line naming the object and the rule:
    // - an object with a "Player" is a sprite (type 1) whose body is a
    //   "Box", "Dynamic", with "physicsFriction" 0 (its walking speed is set
    //   anew every step, into a wall too, and the friction of that push
    //   holds it on the wall: a jump from there stops a few units up),
    //   "physicsRestitution" 0 (else every landing rebounds),
    //   "physicsRotationFixed" 1 and "physicsAllowSleep" 0;
    // - its "jumpHeight" and "maxJumpWidth" are positive;
    // - a level with a "PlayerUserInput" has an "InputHelper" on its main
    //   layout, and the user's character is the first "Player" of the level
    //   (the one the level's lookups find);
    // - a crate (an object with a "GrabbableBlock") is a sprite with a
    //   dynamic body whose half width and half height are above 10, and in
    //   a level with crates every "Player" has a positive "grabRange".
    // Properties and behaviours of an object's class (from project, when
    // given) count as the object's own where it has none of that name.
    std::vector<std::string> CheckPlayerRules(const LevelFileRecord& level, const ProjectRecord* project = nullptr);

    // The body a player character needs by the rules above.
    const Properties& PlayerBody();

    // A player character's object properties: "x" and "y", then more (its
    // size, say), then its body.
    Properties PlayerBodyProperties(float x, float y, Properties more = {});
}
