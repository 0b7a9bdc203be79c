// fenmoor-e2e-project FILE [startLevel=TEXT] [levelFile=ID:NAME]...
// Writes the demo's project as FILE with the changes given: the project's
// "startLevel" text, or the file name of a level entry. The end-to-end
// scripts damage a copy of the demo this way.
#include "DataBuilder/DemoProject.h"
#include "DataBuilder/ProjectFileWriter.h"

#include <cstdio>
#include <exception>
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
            else
                throw std::runtime_error("unknown change " + change);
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
