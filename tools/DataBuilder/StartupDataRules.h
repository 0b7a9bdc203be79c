#pragma once
#include "DataBuilder/LevelFileWriter.h"
#include "DataBuilder/ProjectFileWriter.h"

#include <string>
#include <vector>

namespace Fenmoor::DataBuilder
{
    // What a loading screen needs to move on: every "SimpleStartupBehaviour"
    // of the level's layouts has a "nextLevel" that names a level entry of
    // the project (else the game would stay on the loading screen for good).
    // Each breach is one line naming the layout and the value.
    std::vector<std::string> CheckStartupRules(const LevelFileRecord& level, const ProjectRecord& project);
}
