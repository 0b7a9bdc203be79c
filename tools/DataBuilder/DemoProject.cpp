#include "DataBuilder/DemoProject.h"

namespace Fenmoor::DataBuilder
{
    ProjectRecord DemoProject()
    {
        ProjectRecord project;
        project.id = 1;
        project.properties = {{"name", "Fenmoor"}};
        ObjectRecord crate;
        crate.id = 100;
        crate.properties = {{"name", "Crate"}};
        crate.typeId = 1;
        project.classes.push_back(crate);
        return project;
    }

    void BuildDemoProject(const std::filesystem::path& mediaDir)
    {
        WriteProjectFile(mediaDir / "project.pgame", DemoProject());
    }
}
