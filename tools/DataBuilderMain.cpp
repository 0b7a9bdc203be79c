// fenmoor-databuild OUTPUT_DIR
// Writes the demo data set's binary files below OUTPUT_DIR (the build tree's
// Media folder). Text data such as shader scripts is committed and copied by
// the build; this tool makes only what has to be binary.
//
// fenmoor-databuild --empty-project FILE
// Writes a project without levels as FILE: a game over it only clears the
// window (for tests of the application shell).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "DataBuilder/DemoData.h"
#include "DataBuilder/ProjectFileWriter.h"

int main(int argc, char** argv)
{
    const bool empty = argc == 3 && std::string(argv[1]) == "--empty-project";
    if (argc != 2 && !empty)
    {
        std::fprintf(stderr, "usage: fenmoor-databuild OUTPUT_DIR | --empty-project FILE\n");
        return 2;
    }
    try
    {
        if (empty)
        {
            Fenmoor::DataBuilder::ProjectRecord project;
            project.id = 1;
            project.properties = {{"name", "Fenmoor"}};
            Fenmoor::DataBuilder::WriteProjectFile(std::filesystem::path(argv[2]), project);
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
