#include "Framework/FrameworkHooks.h"

// A framework that starts no project: the application runs with no tasks,
// so every frame only clears the window. The entity framework replaces this
// file with the hooks that create, update and delete the project runtime.
namespace App
{
    void InitialiseFramework(ZEngine::Application* /*application*/) {}

    void UpdateFramework(ZEngine::Application* /*application*/, const ZUtil::TimeStep& /*step*/) {}

    void ShutdownFramework(ZEngine::Application* /*application*/) {}
}
