/*
 * Builds the test rig: a session whose settings are loaded from a store in a new temporary data
 * folder, a window made from them, and an engine application initialised to the window's size and
 * started. The destructor stops and shuts that application down. Describe writes settings as the
 * space-separated row that StoredRow returns after reopening the store, and PointerRecorder writes
 * pointer events as text for comparison.
 */
#include "GameRig.h"
#include "Platform/StoresProvenAhead.h"

#include "TestFolders.h"
#include "ZEngine/Application.h"
#include "ZUtil/Utf8.h"

namespace GameTest
{
    using namespace Fenmoor::Platform;

    // Only size, full screen and vsync are set; border and antialiasing keep the values
    // WindowSettings starts with.
    WindowSettings SmallWindow(uint32_t width, uint32_t height)
    {
        WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.fullscreen = false;
        settings.vsync = false;
        return settings;
    }

    void PointerRecorder::OnPointerEvent(int /*slot*/, int phase, int kind, const b2Vec2& position, float /*time*/)
    {
        static const char* const Phases[] = {"up", "down", "move", "cancel"};
        // Phases 0 to 3 are named; any other value is written as its number.
        const std::string name = phase >= 0 && phase < 4 ? Phases[phase] : std::to_string(phase);
        events.push_back(name + " kind " + std::to_string(kind) + " at " + std::to_string(int(position.x)) + "," +
                         std::to_string(int(position.y)));
    }

    std::string Describe(const WindowSettings& s)
    {
        // The booleans print as 0 or 1.
        return std::to_string(s.width) + " " + std::to_string(s.height) + " " + std::to_string(s.fullscreen) + " " +
               std::to_string(s.border) + " " + std::to_string(s.aaLevel) + " " + std::to_string(s.vsync);
    }

    GameRig::GameRig(const WindowSettings& settings, bool proveStoresAhead)
        : m_DataFolder(FenmoorTest::MakeTempDir("data"))
    {
        // Settings first, then the store, so stored values override them; the window is made only
        // after both.
        m_Session.Settings() = settings;
        m_Session.OpenStore(m_DataFolder);
        if (proveStoresAhead)
            Fenmoor::Platform::ProveApplicationStoresAhead(m_DataFolder);
        m_Session.CreateMainWindow();
        auto& app = m_Session.Application();
        app = std::make_unique<ZEngine::Application>();
        // The application is told the size the window actually got.
        const WindowSize size = m_Session.GetWindow()->GetSize();
        const std::wstring program = ZUtil::FromUtf8(FenmoorTest::BuildMediaDir().parent_path().string());
        const std::wstring data = ZUtil::FromUtf8(m_DataFolder.string());
        app->Initialise(0, float(size.width), float(size.height), 1.0f, "Linux", program, data, data, {"en"},
                        ",desktop,keyboard,norate,noads", false);
        app->Start();
    }

    GameRig::~GameRig()
    {
        // Only an application that exists is stopped and then shut down before it is destroyed,
        // while the session and its window still exist.
        if (auto& app = m_Session.Application())
        {
            app->Stop();
            app->Shutdown();
            app.reset();
        }
    }

    std::string GameRig::StoredRow()
    {
        // The store keeps its write transaction open; only a closed one can
        // be read from outside.
        WindowSettings current = m_Session.Settings();
        m_Session.OpenStore(m_DataFolder);
        WindowSettings stored;
        const bool found = m_Session.GetStore()->LoadWindowSettings(stored);
        // Reopening loads the stored settings into the session; putting back the copy keeps this
        // read from changing what the test set.
        m_Session.Settings() = current;
        return found ? Describe(stored) : "none";
    }
}
