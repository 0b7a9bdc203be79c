#include "Framework/FrameworkHooks.h"

#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZLog/Log.h"

#include <exception>
#include <memory>

namespace App
{
    namespace
    {
        // The running project; deleted at process exit if shut-down never ran.
        std::unique_ptr<ProjectRuntime>& TheProject()
        {
            static std::unique_ptr<ProjectRuntime> project;
            return project;
        }
    }

    void InitialiseFramework(ZEngine::Application* application)
    {
        RegisterBehaviours();
        TheProject().reset();
        try
        {
            TheProject() = std::make_unique<ProjectRuntime>(application);
            TheProject()->Start();
        }
        catch (const std::exception& e)
        {
            // A damaged or missing project must not end the game at start:
            // it runs without one (every frame only clears the window) and
            // the log says why.
            TheProject().reset();
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "", std::string("The project was not started: ") + e.what());
        }
    }

    void UpdateFramework(ZEngine::Application* /*application*/, const ZUtil::TimeStep& step)
    {
        if (TheProject())
            TheProject()->Update(step);
    }

    void ShutdownFramework(ZEngine::Application* /*application*/)
    {
        std::unique_ptr<ProjectRuntime> project = std::move(TheProject());
        project.reset();
    }

    ProjectRuntime* GetRunningProject() { return TheProject().get(); }
}
