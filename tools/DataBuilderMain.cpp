// fenmoor-databuild OUTPUT_DIR
// Writes the demo data set's binary files below OUTPUT_DIR (the build tree's
// Media folder). Text data such as shader scripts is committed and copied by
// the build; this tool makes only what has to be binary.
//
// fenmoor-databuild --empty-project FILE
// Writes a project as FILE whose one level holds nothing but its layout
// (written as Levels/Empty.plevel beside FILE): a game over it only clears
// the window (for tests of the application shell).
//
// fenmoor-databuild --start-level ID FILE
// Writes the demo's project as FILE, starting at its level of that id (to
// look at one level, say for screenshots).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "DataBuilder/DemoData.h"
#include "DataBuilder/DemoProject.h"
#include "DataBuilder/LevelFileWriter.h"
#include "DataBuilder/ProjectFileWriter.h"

int main(int argc, char** argv)
{
    const bool empty = argc == 3 && std::string(argv[1]) == "--empty-project";
    const bool start = argc == 4 && std::string(argv[1]) == "--start-level";
    if (argc != 2 && !empty && !start)
    {
        std::fprintf(stderr,
                     "usage: fenmoor-databuild OUTPUT_DIR | --empty-project FILE | --start-level ID FILE\n");
        return 2;
    }
    try
    {
        if (empty)
        {
            // The game ends at once without a first level.
            const std::filesystem::path file(argv[2]);
            Fenmoor::DataBuilder::LevelFileRecord level;
            level.layouts.push_back({});
            level.layouts.back().id = 10;
            level.layouts.back().properties = {{"name", "Empty"}};
            std::filesystem::create_directories(file.parent_path() / "Levels");
            Fenmoor::DataBuilder::WriteLevelFileTo(file.parent_path() / "Levels" / "Empty.plevel", level);
            Fenmoor::DataBuilder::ProjectRecord project;
            project.id = 1;
            project.properties = {{"name", "Fenmoor"}, {"startLevel", "500"}};
            project.levels.push_back({});
            project.levels.back().id = 500;
            project.levels.back().levelFile = "Empty.plevel";
            Fenmoor::DataBuilder::WriteProjectFile(file, project);
        }
        else if (start)
        {
            Fenmoor::DataBuilder::ProjectRecord project = Fenmoor::DataBuilder::DemoProject();
            bool known = false;
            for (const auto& level : project.levels)
                known = known || std::to_string(level.id) == argv[2];
            if (!known)
            {
                std::fprintf(stderr, "fenmoor-databuild: the demo has no level %s\n", argv[2]);
                return 2;
            }
            for (auto& property : project.properties)
                if (property.name == "startLevel")
                    property.value = argv[2];
            Fenmoor::DataBuilder::WriteProjectFile(std::filesystem::path(argv[3]), project);
        }
        else
            Fenmoor::DataBuilder::BuildDemoData(std::filesystem::path(argv[1]));
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "fenmoor-databuild: %s\n", e.what());
        return 1;
    }
    return 0;
}
