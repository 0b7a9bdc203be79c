#pragma once
#include "DataBuilder/LevelFileWriter.h"
#include "DataBuilder/ProjectFileWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace Fenmoor::DataBuilder
{
    // What a loading screen needs to move on: every "SimpleStartupBehaviour"
    // of the level's layouts has a "nextLevel" that names a level entry of
    // the project (else the game would stay on the loading screen for good).
    // Each breach is one line naming the layout and the value.
    std::vector<std::string> CheckStartupRules(const LevelFileRecord& level, const ProjectRecord& project);

    // That no loading screen leads round to itself: among the levels (file
    // name and level), one whose "SimpleStartupBehaviour" names the entry of
    // its own file, or of a level whose loading screen leads back to it,
    // would switch for ever. One line per level on such a loop, naming the
    // files on the way.
    std::vector<std::string> CheckStartupLoops(const std::vector<std::pair<std::string, LevelFileRecord>>& levels,
                                               const ProjectRecord& project);
}
