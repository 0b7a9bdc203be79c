#pragma once
#include "Platform/MainWindow.h"
#include "Platform/PlatformSaveData.h"
#include "Platform/VideoModes.h"
#include "Platform/WindowSettings.h"

#include <filesystem>
#include <memory>

namespace ZEngine
{
    class Application;
}

namespace SQLite3
{
    class SQLite3Exception;
}

namespace Fenmoor::Platform
{
    // The desktop platform's process-wide state: the window settings, the
    // video modes, the request to rebuild the window, and the three objects
    // the process owns (the application, the settings store and the window).
    // The main routine, the frame loop and the platform support share it.
    // Main thread only.
    class PlatformSession
    {
    public:
        // The newest session becomes the current one.
        PlatformSession();
        // Destroys what it still owns: the application, then the store, then
        // the window.
        ~PlatformSession();
        PlatformSession(const PlatformSession&) = delete;
        PlatformSession& operator=(const PlatformSession&) = delete;

        // The session the platform support works on; null when none exists.
        static PlatformSession* Current();

        // The settings the window is built from next.
        WindowSettings& Settings() { return m_Settings; }
        const WindowSettings& Settings() const { return m_Settings; }

        // The desktop size as last read; X reports no display changes to the
        // window, so it is read anew whenever the window is (re)built and
        // whenever the video modes are.
        WindowSize GetDesktopSize() const { return m_Desktop; }
        void UpdateDesktopSize();
        // Reads the display's modes (and the desktop size) anew. Slow: only
        // for callers that show the modes.
        VideoModeList UpdateVideoModes();

        // The loop rebuilds the window at the start of its next pass.
        void RequestRebuild() { m_RebuildRequested = true; }
        bool IsRebuildRequested() const { return m_RebuildRequested; }
        // True once per request.
        bool TakeRebuildRequest();

        // Opens the settings store in the data folder and loads the stored
        // settings over the current ones; false when none were stored. A
        // damaged file is set aside and a new store started; a file that
        // cannot be used leaves the session without a store (settings live
        // in memory for the run), with one warning naming the file.
        bool OpenStore(const std::filesystem::path& dataFolder);
        PlatformSaveData* GetStore() const { return m_Store.get(); }

        // Opens the window from the settings, or re-creates it (after reading
        // the desktop size anew); the settings
        // become what the window obtained (the previous ones when the new
        // ones could not be had) and are saved and committed. Afterwards the
        // new context is current and multisampling is enabled in it.
        void CreateMainWindow();
        MainWindow* GetWindow() const { return m_Window.get(); }
        // Installs a window that opens through opener (tests).
        void SetWindow(std::unique_ptr<MainWindow> window) { m_Window = std::move(window); }
        void CloseWindow();

        // Saves the settings and commits, when the store is open. A store
        // that fails here is closed and left for the rest of the run (set
        // aside when it turned out damaged), with one warning.
        void SaveSettings();
        // Makes the pending work of the stores the platform layer owns (the
        // settings store) durable; failures as for SaveSettings. The
        // engine's stores commit their own changes as they make them.
        void CommitStores();

        std::unique_ptr<ZEngine::Application>& Application() { return m_Application; }

        // Lets go of the application, the store and the window without
        // destroying them, for a process that ends at once: nothing may be
        // torn down from inside the application's own update.
        void Abandon();

    private:
        void LeaveStore(const SQLite3::SQLite3Exception& failure);

        WindowSettings m_Settings;
        std::filesystem::path m_StoreFile;
        WindowSize m_Desktop;
        bool m_RebuildRequested = false;
        // Destroyed in reverse: the application while the window's context
        // still exists.
        std::unique_ptr<MainWindow> m_Window;
        std::unique_ptr<PlatformSaveData> m_Store;
        std::unique_ptr<ZEngine::Application> m_Application;
    };
}
