/*
 * Keeps the desktop platform's shared state and the objects it owns. The newest session is kept in
 * a file-level pointer so that CreatePlatformSupport, which receives no session, can find it; a
 * session must therefore exist before the application initialises. OpenStore loads stored
 * settings, and CreateMainWindow opens the window and saves what it obtained. SaveSettings and
 * CommitStores write through the store and drop it on the first SQLite failure, after which
 * settings live only in memory.
 */
#include "Platform/PlatformSession.h"
#include "Platform/SFMLPlatformSupport.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Settings/PersistentData.h"
#include "SQLite3/SaveDatabaseOpening.h"
#include "ZEngine/Application.h"
#include "ZLog/Log.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/ShownText.h"

#include <epoxy/gl.h>

namespace Fenmoor::Platform
{
    namespace
    {
        // Null before the first session and after the current one is destroyed.
        PlatformSession* g_Current = nullptr;
    }

    PlatformSession::PlatformSession() { g_Current = this; }

    PlatformSession::~PlatformSession()
    {
        // The pointer is cleared only when it is this session, so destroying an older session
        // leaves a newer current one in place.
        if (g_Current == this)
            g_Current = nullptr;
        m_Application.reset();
        m_Store.reset();
        m_Window.reset();
    }

    PlatformSession* PlatformSession::Current() { return g_Current; }

    void PlatformSession::UpdateDesktopSize() { m_Desktop = QueryDesktopSize(); }

    VideoModeList PlatformSession::UpdateVideoModes()
    {
        VideoModeList modes = QueryVideoModes();
        // The desktop size is refreshed as a side effect, so GetDesktopSize agrees with the modes
        // just read.
        m_Desktop = modes.desktop;
        return modes;
    }

    bool PlatformSession::TakeRebuildRequest()
    {
        // The flag is read and cleared together, so a second call answers false until
        // RequestRebuild is called again.
        const bool requested = m_RebuildRequested;
        m_RebuildRequested = false;
        return requested;
    }

    bool PlatformSession::OpenStore(const std::filesystem::path& dataFolder)
    {
        // The old store is closed before the same file is opened again.
        m_Store.reset();
        m_StoreFile = dataFolder / PlatformDataFileName;
        WindowSettings stored;
        bool loaded = false;
        // The first read is part of opening: a store that cannot give its
        // row is treated like one that cannot be opened.
        m_Store = ZEngine::OpenSaveDatabase<PlatformSaveData>(m_StoreFile, [&] {
            auto store = std::make_unique<PlatformSaveData>(dataFolder);
            // stored starts from the current settings so that a missing row leaves them whole.
            // m_Settings itself changes only after opening succeeds.
            stored = m_Settings;
            loaded = store->LoadWindowSettings(stored);
            return store;
        });
        if (loaded)
            m_Settings = stored;
        ZLog::Log::GetInstance()->Write(ZLog::LOG_INFO, "Window",
                                        loaded ? "Stored settings: " + DescribeWindowSettings(m_Settings) + "."
                                               : std::string("No stored settings."));
        return loaded;
    }

    void PlatformSession::LeaveStore(const SQLite3::SQLite3Exception& failure)
    {
        m_Store.reset();
        ZEngine::ReportSaveDatabaseFailure(m_StoreFile, failure);
    }

    void PlatformSession::CreateMainWindow()
    {
        if (!m_Window)
        {
            m_Window = std::make_unique<MainWindow>();
            // The session keeps its own copy of the icon, so a window made later still gets it.
            m_Window->SetIcon(m_Icon);
        }
        UpdateDesktopSize();
        // The settings become what Open obtained, so the saved row records the real window, not
        // the request. When Open throws because no window can be had, m_Settings is unchanged and
        // nothing is saved.
        m_Settings = m_Window->Open(m_Settings, m_Desktop);
        // This must follow Open: each (re)creation brings a fresh context, and only then is it
        // current.
        glEnable(GL_MULTISAMPLE);
        SaveSettings();
    }

    void PlatformSession::SetWindowIcon(std::optional<WindowIconImage> icon)
    {
        m_Icon = std::move(icon);
        if (m_Window)
            m_Window->SetIcon(m_Icon);
    }

    void PlatformSession::CloseWindow()
    {
        if (m_Window)
            m_Window->Close();
    }

    void PlatformSession::SaveSettings()
    {
        // Without a store, the settings are kept only in memory.
        if (!m_Store)
            return;
        try
        {
            m_Store->SaveWindowSettings(m_Settings);
            m_Store->Commit();
        }
        catch (const SQLite3::SQLite3Exception& failure)
        {
            // LeaveStore drops the store, so later saves and commits return early.
            LeaveStore(failure);
        }
    }

    void PlatformSession::CommitStores()
    {
        // The game's own dictionary too: an exit skips the project's teardown.
        if (App::ProjectRuntime* project = App::GetRunningProject())
            if (App::PersistentData* dictionary = project->GetPersistentData())
            {
                try
                {
                    // A failure here is logged only, and the settings store is still committed
                    // below.
                    dictionary->Commit(false);
                }
                catch (const std::exception& failure)
                {
                    ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "PersistentData",
                                                    "The settings were not saved: " +
                                                        ZUtil::ShowMessageInLine(failure.what()));
                }
            }
        if (!m_Store)
            return;
        try
        {
            m_Store->Commit();
        }
        catch (const SQLite3::SQLite3Exception& failure)
        {
            LeaveStore(failure);
        }
    }

    void PlatformSession::Abandon()
    {
        (void)m_Application.release();
        (void)m_Store.release();
        (void)m_Window.release();
    }
}

// The application asks the platform layer for its support while it
// initialises. The factory lives beside the session it binds to: the engine
// library that calls it is linked after this one, and every program with an
// application on this platform uses the session, so this file is always part
// of the link.
namespace ZEngine
{
    std::unique_ptr<IPlatformSupport> CreatePlatformSupport(Application* /*application*/)
    {
        // Throws when no session exists. The support holds a reference to the session, so the
        // session must outlive it.
        Fenmoor::Platform::PlatformSession* session = Fenmoor::Platform::PlatformSession::Current();
        if (session == nullptr)
            throw ZUtil::InvalidOperationException("The desktop platform support needs a platform session.");
        return std::make_unique<SFMLPlatformSupport>(*session);
    }
}
