#include "Framework/FrameworkHooks.h"

#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZLog/Log.h"
#include "ZUtil/ShownText.h"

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

        std::string& StartFailure()
        {
            static std::string failure;
            return failure;
        }

        bool& StartLevelRequired()
        {
            static bool required = false;
            return required;
        }
    }

    void RequireStartLevel(bool required) { StartLevelRequired() = required; }

    void InitialiseFramework(ZEngine::Application* application)
    {
        RegisterBehaviours();
        TheProject().reset();
        StartFailure().clear();
        try
        {
            TheProject() = std::make_unique<ProjectRuntime>(application);
            TheProject()->Start(StartLevelRequired());
        }
        catch (const std::exception& e)
        {
            // A game without its project or start level has nothing to show:
            // one line in the log, and the program ends in order with the
            // message (not a crash).
            TheProject().reset();
            StartFailure() = std::string("The project was not started: ") + e.what();
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "",
                                            "The project was not started: " + ZUtil::ShowMessageInLine(e.what()));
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

    std::string GetFrameworkFailure()
    {
        if (!StartFailure().empty())
            return StartFailure();
        return TheProject() ? TheProject()->GetFatalError() : std::string();
    }
}
