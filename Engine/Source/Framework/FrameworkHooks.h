#pragma once
#include <string>

namespace ZEngine
{
    class Application;
}

namespace ZUtil
{
    class TimeStep;
}

// The three points where the application hands control to the framework.
// The framework library defines them; the application only calls them.
namespace App
{
    // Once, at the end of Application::Initialise, before the state listeners
    // hear that initialisation is done. Starts the project, if there is one.
    void InitialiseFramework(ZEngine::Application* application);
    // Each frame, right after the notification manager's update.
    void UpdateFramework(ZEngine::Application* application, const ZUtil::TimeStep& step);
    // In Application::Shutdown, after the listeners heard of it and before
    // any service is released.
    void ShutdownFramework(ZEngine::Application* application);
}

namespace App
{
    class ProjectRuntime;

    // The project the hooks started; null before, after, or when it failed.
    ProjectRuntime* GetRunningProject();

    // Set by the game before the application is initialised: a project
    // that names no start level then fails to start, as one whose start
    // level cannot be read does. Without it (programs made by tests) such a
    // project starts with no level.
    void RequireStartLevel(bool required);

    // Empty while the game can go on; otherwise why it cannot (the project
    // or its start level could not be read, or a level and the one to go
    // back to could not be built). The program then ends in order with this
    // message and a failure status.
    std::string GetFrameworkFailure();
}
