#include "DemoData.h"

#include "DataBuilder/DemoAssets.h"
#include "DataBuilder/DemoLevel.h"
#include "DataBuilder/DemoMenu.h"
#include "DataBuilder/DemoProject.h"
#include "DataBuilder/DemoTextures.h"
#include "DataBuilder/WindowIcon.h"

namespace Fenmoor::DataBuilder
{
    void BuildDemoData(const std::filesystem::path& mediaDir)
    {
        std::filesystem::create_directories(mediaDir);
        // Each binary format adds its demo files here as the engine learns it.
        BuildDemoTextures(mediaDir);
        BuildDemoAssets(mediaDir);
        BuildDemoMenuTextures(mediaDir);
        BuildDemoProject(mediaDir);
        BuildDemoLevel(mediaDir);
        BuildWindowIcon(mediaDir);
    }
}
