// fenmoor-e2e-project FILE [startLevel=TEXT] [noStartLevel] [levelFile=ID:NAME] [string=KEY=TEXT]
//                     [looseLevel=PATH] [startupText=SIZE:FACE:TEXT] [startupHold]...
// Writes the demo's project as FILE with the changes given: the project's
// "startLevel" text (or none at all), the file name of a level entry, or the
// text of a string key in every language's table; looseLevel writes
// the demo's first level as PATH with records the game can only warn about
// (a layer naming a missing layout, a tile set naming a missing layer, a
// quad of vertices that are not numbers), all out of sight. startupText
// writes the start-up level (in the Levels folder beside FILE) with its
// Loading text replaced by TEXT in face FACE (the demo's font when empty) at
// SIZE; startupHold writes it (with the demo's text, unless startupText is
// given too) so that it stays on screen for ten minutes, preloading nothing,
// rather than pass on to the menu: a script can look at it and measure what
// the screen alone costs. The end-to-end
// scripts damage a copy of the demo this way.
#include "DataBuilder/DemoLevel.h"
#include "DataBuilder/DemoProject.h"
#include "DataBuilder/DemoStartup.h"
#include "DataBuilder/DemoStrings.h"
#include "DataBuilder/ProjectFileWriter.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: fenmoor-e2e-project FILE [startLevel=TEXT] [levelFile=ID:NAME]...\n");
        return 2;
    }
    try
    {
        Fenmoor::DataBuilder::ProjectRecord project = Fenmoor::DataBuilder::DemoProject();
        std::optional<Fenmoor::DataBuilder::DemoStartupLoading> startupText;
        bool startupHold = false;
        for (int i = 2; i < argc; ++i)
        {
            const std::string change = argv[i];
            const std::string startLevel = "startLevel=", levelFile = "levelFile=";
            if (change.rfind(startLevel, 0) == 0)
            {
                for (auto& property : project.properties)
                    if (property.name == "startLevel")
                        property.value = change.substr(startLevel.size());
            }
            else if (change == "noStartLevel")
            {
                auto& properties = project.properties;
                properties.erase(std::remove_if(properties.begin(), properties.end(),
                                                [](const auto& property) { return property.name == "startLevel"; }),
                                 properties.end());
            }
            else if (change.rfind(levelFile, 0) == 0)
            {
                const std::string what = change.substr(levelFile.size());
                const std::size_t colon = what.find(':');
                const uint64_t id = std::stoull(what.substr(0, colon));
                bool found = false;
                for (auto& level : project.levels)
                    if (level.id == id)
                    {
                        level.levelFile = what.substr(colon + 1);
                        found = true;
                    }
                if (colon == std::string::npos || !found)
                    throw std::runtime_error("no level entry " + what);
            }
            else if (change.rfind("string=", 0) == 0)
            {
                const std::string what = change.substr(std::string("string=").size());
                const std::size_t equals = what.find('=');
                if (equals == std::string::npos)
                    throw std::runtime_error("no text for the string " + what);
                const std::string key = what.substr(0, equals);
                for (auto& table : project.classes)
                {
                    if (table.id != Fenmoor::DataBuilder::DemoEnglishClass &&
                        table.id != Fenmoor::DataBuilder::DemoGermanClass)
                        continue;
                    auto& properties = table.properties;
                    properties.erase(std::remove_if(properties.begin(), properties.end(),
                                                    [&key](const auto& property) { return property.name == key; }),
                                     properties.end());
                    properties.push_back({key, what.substr(equals + 1)});
                }
            }
            else if (change.rfind("looseLevel=", 0) == 0)
            {
                Fenmoor::DataBuilder::LevelFileRecord level = Fenmoor::DataBuilder::DemoLevel();
                level.layers.back().layoutId = 77;
                auto& geometry = level.staticGeometry;
                Fenmoor::DataBuilder::TileSetRecord lost;
                lost.layerId = 999;
                lost.quadCount = 1;
                lost.firstQuad = static_cast<uint32_t>(geometry.vertices.size() / 4);
                geometry.tileSets.push_back(lost);
                for (int i = 0; i < 4; ++i)
                {
                    Fenmoor::DataBuilder::StaticVertex vertex;
                    vertex.x = std::nanf("");
                    geometry.vertices.push_back(vertex);
                }
                Fenmoor::DataBuilder::WriteLevelFileTo(change.substr(std::string("looseLevel=").size()), level);
            }
            else if (change.rfind("startupText=", 0) == 0)
            {
                const std::string what = change.substr(std::string("startupText=").size());
                const std::size_t sizeEnd = what.find(':');
                const std::size_t faceEnd = sizeEnd == std::string::npos ? sizeEnd : what.find(':', sizeEnd + 1);
                if (faceEnd == std::string::npos)
                    throw std::runtime_error("startupText is SIZE:FACE:TEXT, not " + what);
                startupText = Fenmoor::DataBuilder::DemoStartupLoading{
                    what.substr(faceEnd + 1), std::stoi(what.substr(0, sizeEnd)),
                    what.substr(sizeEnd + 1, faceEnd - sizeEnd - 1)};
            }
            else if (change == "startupHold")
                startupHold = true;
            else
                throw std::runtime_error("unknown change " + change);
        }
        if (startupText || startupHold)
        {
            Fenmoor::DataBuilder::LevelFileRecord level = startupText
                                                              ? Fenmoor::DataBuilder::DemoStartupLevel(*startupText)
                                                              : Fenmoor::DataBuilder::DemoStartupLevel();
            if (startupHold)
                for (auto& layout : level.layouts)
                    for (auto& behaviour : layout.behaviours)
                        if (behaviour.name == "SimpleStartupBehaviour")
                        {
                            behaviour.properties.push_back({"loadDelay", "600"});
                            behaviour.properties.push_back({"changeDelay", "600"});
                        }
            std::string file;
            for (const auto& entry : project.levels)
                if (entry.id == Fenmoor::DataBuilder::DemoStartupLevelId)
                    file = entry.levelFile;
            Fenmoor::DataBuilder::WriteLevelFileTo(std::filesystem::path(argv[1]).parent_path() / "Levels" / file,
                                                   level);
        }
        Fenmoor::DataBuilder::WriteProjectFile(argv[1], project);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "fenmoor-e2e-project: %s\n", e.what());
        return 1;
    }
    return 0;
}
