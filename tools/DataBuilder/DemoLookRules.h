#pragma once
#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/LevelFileWriter.h"
#include "DataBuilder/ProjectFileWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace Fenmoor::DataBuilder
{
    // What every drawn object of a level needs so that it is seen in every
    // state its behaviours put it in; each breach is one line naming the
    // object (or class) and the rule:
    // - an object drawn by a sprite (type 1), a particle effect (type 5),
    //   an actlet grid (type 7) or a "TiledSpriteComponent" has a look (an
    //   animation set), and that look is one of sets;
    // - a "Player" finds the seven animations it chooses in its look
    //   ("idle", "run", "jump", "idlehold", "runhold", "grab", "throw"), a
    //   "GrabbableBlock" its "idle" and "push", a "UiButtonBehaviour" its
    //   "up", "down" and "disabled", a "UiToggleButtonBehaviour" its "upOn",
    //   "upOff", "downOn", "downOff", "disabledOn" and "disabledOff", a
    //   "UiPageIndicator" its "on" and "off";
    // - any other sprite, actlet grid or tiled strip has its default
    //   animation (the one "defaultAnimation" names, else the one of id 0);
    // - every particle kind ("ParticleDefSettings") names by "animation" an
    //   animation of its effect's look, without which its particles die
    //   unseen;
    // - an object stretched over the window ("FitScreenBehaviour") has a z
    //   below every other object of its layer: objects of equal z are drawn
    //   in an order that may differ from one run to the next, so a backdrop
    //   of the same z may hide what stands on it.
    // An object is checked with its class of project (its own records
    // first), and so is each class the level's behaviours make objects of
    // ("effect", "childClass", the input helper's "cornerClass").
    std::vector<std::string> CheckLookRules(const LevelFileRecord& level, const ProjectRecord& project,
                                            const std::vector<std::pair<std::string, AnimationSetRecord>>& sets);
}
