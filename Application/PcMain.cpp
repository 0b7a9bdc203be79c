#include "PcMain.h"

#include "Platform/CommandLine.h"
#include "Framework/FrameworkHooks.h"
#include "Platform/CrashHandlers.h"
#include "Platform/DisplayCheck.h"
#include "Platform/FrameLoop.h"
#include "Platform/InstanceLock.h"
#include "Platform/PlatformFolders.h"
#include "Platform/PlatformIdentity.h"
#include "Platform/PlatformSession.h"
#include "Platform/PreferredLanguages.h"
#include "Platform/StandardMaterialCheck.h"
#include "Platform/StartupWarmUp.h"
#include "Platform/StoresProvenAhead.h"
#include "Platform/WindowIcon.h"
#include "Platform/XErrorLog.h"
#include "SQLite3/ProvenAhead.h"
#include "ZEngine/Application.h"
#include "ZLog/Log.h"
#include "ZUtil/Utf8.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace Fenmoor
{
    namespace
    {
        std::wstring Wide(const std::filesystem::path& path) { return ZUtil::FromUtf8(path.string()); }

        // FENMOOR_LOG_INPUT=1 logs every input the window hands on.
        bool InputLogRequested()
        {
            const char* value = std::getenv("FENMOOR_LOG_INPUT");
            return value != nullptr && *value != '\0' && std::string(value) != "0";
        }

        // Once, so the window shows the clear colour rather than whatever
        // was in its buffer while the application starts.
        void ShowBlack(sf::RenderWindow& window)
        {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            // Back to GL's initial value, which the renderer's cache assumes.
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            window.display();
        }
    }

    int RunMain(const std::vector<std::string>& arguments)
    {
        using namespace Fenmoor::Platform;

        std::string problem;
        DisplayConnection display = ConnectToDisplay(problem);
        if (!display)
        {
            std::cerr << ProgramName << ": " << problem << " The game needs a running X server." << std::endl;
            return 1;
        }
        InstallXErrorHandler();

        PlatformFolders folders;
        if (!PreparePlatformFolders(ProgramName, folders, problem))
        {
            std::cerr << ProgramName << ": " << problem << std::endl;
            return 1;
        }
        // Before any store is opened: a second copy touches none.
        const InstanceLock instance(folders.data);
        if (!ClaimDataFolder(instance, folders.data))
            return 1;
        StartupWarmUp warmUp;
        warmUp.StartGraphics();

        PlatformSession session;
        session.OpenStore(folders.data);
        // While the graphics driver loads.
        ProveApplicationStoresAhead(folders.data);

        LaunchOptions defaults;
        defaults.window = session.Settings();
        defaults.languages = GetPreferredLanguages();
        const LaunchOptions options = ParseCommandLine(arguments, defaults).options;
        SetFullDump(options.fullDump);
        session.Settings() = options.window;

        session.SetWindowIcon(LoadWindowIcon(WindowIconFile(folders.program)));
        warmUp.FinishGraphics();
        warmUp.StartAudio();
        session.CreateMainWindow();
        display.Close();  // the window has its own connection now
        ShowBlack(session.GetWindow()->GetWindow());
        warmUp.FinishAudio();

        // The game has nothing to show without its first level.
        App::RequireStartLevel(true);
        auto& application = session.Application();
        application = std::make_unique<ZEngine::Application>();
        const WindowSize size = session.GetWindow()->GetSize();
        application->Initialise(0, static_cast<float>(size.width), static_cast<float>(size.height), 1.0f,
                                GetPlatformName(), Wide(folders.program), Wide(folders.data), Wide(folders.documents),
                                options.languages, BuildPlatformTags(options.tablet), false);
        // A proven store the application did not open after all is closed.
        SQLite3::DiscardProvenAhead();
        application->SetKeyboardActive(!options.tablet);
        // A game that cannot go on (no project, a level it cannot build)
        // ends in order with the reason and a failure status, never with a
        // crash report.
        std::string failure = StandardMaterialProblem(*application);
        if (failure.empty())
            failure = App::GetFrameworkFailure();
        else
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "", failure);
        if (failure.empty())
        {
            application->Start();
            FrameLoop loop(session, options.smoothFps, InputLogRequested());
            loop.Run();
            failure = App::GetFrameworkFailure();
            application->Stop();
        }

        application->Shutdown();
        // The owner lets go first, so nothing reaches the application while
        // it is being destroyed.
        std::unique_ptr<ZEngine::Application> finished = std::move(application);
        finished.reset();
        session.CloseWindow();
        ZLog::Log::GetInstance()->Write(ZLog::LOG_INFO, "Window", "Closed.");
        ZLog::Log::GetInstance()->Flush();
        if (!failure.empty())
        {
            std::cerr << ProgramName << ": " << failure << std::endl;
            return 1;
        }
        return 0;
    }
}
