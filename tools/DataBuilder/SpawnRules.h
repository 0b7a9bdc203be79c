#pragma once
#include "DataBuilder/ProjectFileWriter.h"

#include <string>
#include <vector>

namespace Fenmoor::DataBuilder
{
    // Spawners ("SpawnChildObjectBehaviour") make an object of their
    // "childClass" when the level starts, and that object's own spawners do
    // the same: a class whose spawners lead back to itself (a class spawning
    // itself, or A spawning B spawning A) would spawn for ever, and the game
    // refuses the spawn that closes the loop. One line per such loop, naming
    // its classes in spawn order from the lowest id ("class 5 -> class 6 ->
    // class 5"). Every platform's value of "childClass" counts.
    std::vector<std::string> CheckSpawnRules(const ProjectRecord& project);
}
