// fenmoor-databuild OUTPUT_DIR
// Writes the demo data set's binary files below OUTPUT_DIR (the build tree's
// Media folder). Text data such as shader scripts is committed and copied by
// the build; this tool makes only what has to be binary.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "DataBuilder/DemoData.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: fenmoor-databuild OUTPUT_DIR\n");
        return 2;
    }
    try
    {
        Fenmoor::DataBuilder::BuildDemoData(std::filesystem::path(argv[1]));
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "fenmoor-databuild: %s\n", e.what());
        return 1;
    }
    return 0;
}
