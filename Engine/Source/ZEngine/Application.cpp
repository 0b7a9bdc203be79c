/*
 * Owns the engine's services and runs the application's lifecycle. Initialise creates the platform
 * managers, then the renderer and the parts built on it, then the framework, and finally notifies
 * the state listeners. Start, Update, Render, Stop and Shutdown follow in that order; Shutdown
 * releases members in an order that lets each still reach what it uses while it goes. Platform
 * input arrives through the On… methods and is forwarded to the input registries; pointer y values
 * are mirrored against the screen height. State listeners sit in an ordered set and are called
 * through NotifyListeners, which copes with listeners being added or removed while a notification
 * runs.
 */
#include "ZEngine/Application.h"

#include "Framework/FrameworkHooks.h"
#include "ZAchievements/IAchievementManager.h"
#include "ZAds/IAdsManager.h"
#include "ZAnalytics/IAnalyticsManager.h"
#include "ZAudio/IMusicManager.h"
#include "ZAudio/ISoundManager.h"
#include "ZCloud/ICloudManager.h"
#include "ZDownload/IDownloadManager.h"
#include "ZEngine/ApplicationStateChangeListener.h"
#include "ZEngine/ComputeUIScale.h"
#include "ZEngine/IPlatformSupport.h"
#include "ZEngine/Input/JoystickObserverRegistry.h"
#include "ZEngine/Input/KeyboardObserverRegistry.h"
#include "ZEngine/Input/PointerObserverRegistry.h"
#include "ZEngine/Input/SensorAverager.h"
#include "ZEngine/Input/TouchpadObserverRegistry.h"
#include "ZEngine/RenderTexturePoolListener.h"
#include "ZEngine/RendererStateListener.h"
#include "ZEngine/TaskManager.h"
#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/GlyphAtlas.h"
#include "ZLog/Log.h"
#include "ZNotifications/INotificationManager.h"
#include "ZRecording/IRecordingManager.h"
#include "ZRenderer/FullScreenEffects.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/OpenGLES2/Renderer.h"
#include "ZRenderer/OpenGLES2/RendererFactory.h"
#include "ZRenderer/RenderTexturePool.h"
#include "ZSocial/ISocialManager.h"
#include "ZUtil/Colour.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/IMatrixStack.h"
#include "ZUtil/Random.h"
#include "ZUtil/Throw.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"
#include "ZVideo/IVideoManager.h"

#include <algorithm>
#include <clocale>
#include <ctime>

namespace ZEngine
{
    namespace
    {
        // Source tag passed to Throw for errors raised in this file.
        const char* const SourceName = "ZEngine/Application";

        // Each lifecycle step ends with this, so whatever the step logged is flushed before
        // control returns to the platform.
        void FlushLog() { ZLog::Log::GetInstance()->Flush(); }
    }

    // CompareOrder decides the order in which notifications reach listeners. setlocale changes the
    // C locale for the whole process, not just this object.
    Application::Application() : m_StateListeners(&ApplicationStateChangeListener::CompareOrder)
    {
        std::setlocale(LC_ALL, "en_US.UTF-8");
    }

    // After Shutdown, m_GlyphAtlas is already null and the cache already cleared, so this clear
    // runs only for an application destroyed without Shutdown.
    Application::~Application()
    {
        // Listeners that outlive the application must not reach back into it.
        for (ApplicationStateChangeListener* listener : m_StateListeners)
            listener->m_Application = nullptr;
        // Cached fonts keep glyph records on the atlas's pages.
        if (m_GlyphAtlas)
            Font::ClearCache();
        // The members go in the reverse order of their declaration.
    }

    // Calls call on each listener registered when the round began, in set order. The snapshot
    // keeps the loop valid while listeners add or remove listeners. A listener added mid-round
    // waits for the next notification, and one removed mid-round is skipped.
    template <class TCall>
    void Application::NotifyListeners(TCall&& call)
    {
        const std::vector<ApplicationStateChangeListener*> round(m_StateListeners.begin(), m_StateListeners.end());
        // Counts nesting, so a notification started from inside a listener shares the removed
        // list. The list is cleared only when the outermost round ends, including when a call
        // throws.
        struct Depth
        {
            Application& app;
            explicit Depth(Application& a) : app(a) { ++app.m_NotificationDepth; }
            ~Depth()
            {
                if (--app.m_NotificationDepth == 0)
                    app.m_RemovedDuringNotification.clear();
            }
        } depth(*this);
        for (ApplicationStateChangeListener* listener : round)
        {
            // Re-read on each pass, so removals made by earlier listeners in this round, or by
            // nested rounds, are seen.
            const auto& removed = m_RemovedDuringNotification;
            if (std::find(removed.begin(), removed.end(), listener) == removed.end())
                call(*listener);
        }
    }

    // Must run before any other lifecycle or input method, because those dereference the members
    // created here without checking them.
    void Application::Initialise(int32_t rendererKind, float width, float height, float scaleFactor,
                                 const std::string& platformName, const std::wstring& applicationDirectory,
                                 const std::wstring& dataDirectory, const std::wstring& documentsDirectory,
                                 const std::vector<std::string>& languages, const std::string& platformTags,
                                 bool lowFidelity)
    {
        // Seeded from the calendar time, so separate runs usually get different sequences.
        m_Random = std::make_unique<ZUtil::Random>(static_cast<uint32_t>(std::time(nullptr)));

        m_PlatformName = platformName;
        m_ApplicationDirectory = applicationDirectory;
        m_DataDirectory = dataDirectory;
        m_DocumentsDirectory = documentsDirectory;
        m_ScreenSize = b2Vec2(width, height);
        m_ScaleFactor = scaleFactor;
        m_Languages = languages;
        m_PlatformTags = platformTags;
        // Appended to the comma-separated tags: "pc" becomes "pc,lofi".
        if (lowFidelity)
            m_PlatformTags += ",lofi";
        m_LowFidelity = lowFidelity;
        m_KeyboardActive = false;

        // The managers are created before the renderer, so they already exist if renderer creation
        // throws below.
        m_SoundManager = ZAudio::CreateSoundManager(this);
        m_MusicManager = ZAudio::CreateMusicManager(this);
        m_AchievementManager =
            ZAchievement::CreateAchievementManager(this, std::filesystem::path(ZUtil::ToUtf8(m_DataDirectory)));
        m_AdsManager = ZAds::CreateAdsManager(this);
        m_AnalyticsManager = ZAnalytics::CreateAnalyticsManager(this);
        m_CloudManager = ZCloud::CreateCloudManager(this);
        m_NotificationManager = ZNotification::CreateNotificationManager(this);
        m_DownloadManager = ZDownload::CreateDownloadManager(this);
        m_SocialManager = ZSocial::CreateSocialManager(this);
        m_RecordingManager = ZRecording::CreateRecordingManager(this);
        m_VideoManager = ZVideo::CreateVideoManager(this);
        m_PlatformSupport = CreatePlatformSupport(this);

        // Only kind 0 is supported, which is the OpenGL ES 2 renderer built below.
        if (rendererKind != 0)
            ZUtil::Throw<ZUtil::NotSupportedException>(SourceName, __LINE__, "No renderer system.");

        auto factory = std::make_unique<ZRenderer::OpenGLES2::RendererFactory>(this);
        auto renderer = factory->CreateRenderer();
        // RendererStateListener needs the concrete renderer. The raw pointer stays valid after the
        // move, because moving a unique_ptr does not move the object it owns.
        auto* glRenderer = static_cast<ZRenderer::OpenGLES2::Renderer*>(renderer.get());
        m_RendererFactory = std::move(factory);
        m_Renderer = std::move(renderer);
        m_Renderer->CreateDefaultResources();
        m_RendererListener = std::make_unique<RendererStateListener>(this, glRenderer);

        // The pool needs the renderer and the effects need the pool, so they are built in this
        // order and released in the reverse order in Shutdown.
        m_RenderTexturePool = std::make_unique<ZRenderer::RenderTexturePool>(*m_Renderer);
        m_RenderTexturePoolListener = std::make_unique<RenderTexturePoolListener>(this, m_RenderTexturePool.get());
        m_FullScreenEffects = std::make_unique<ZRenderer::FullScreenEffects>(*this, *m_RenderTexturePool);
        m_PointerRegistry = std::make_unique<PointerObserverRegistry>();
        m_TouchpadRegistry = std::make_unique<TouchpadObserverRegistry>();
        m_KeyboardRegistry = std::make_unique<KeyboardObserverRegistry>();
        m_JoystickRegistry = std::make_unique<JoystickObserverRegistry>();
        m_MotionSensor = std::make_unique<SensorAverager>();
        m_RotationSensor = std::make_unique<SensorAverager>();
        m_TaskManager = std::make_unique<TaskManager>();
        m_GlyphAtlas = std::make_unique<GlyphAtlas>(this);

        // Runs after every member exists. Listeners registered before the notification below,
        // including any the framework adds here, receive OnApplicationInitialised.
        App::InitialiseFramework(this);

        NotifyListeners([](ApplicationStateChangeListener& l) { l.OnApplicationInitialised(); });
        FlushLog();
    }

    void Application::Start()
    {
        NotifyListeners([](ApplicationStateChangeListener& l) { l.OnApplicationStart(); });
        FlushLog();
    }

    void Application::Update(const ZUtil::TimeStep& step)
    {
        // The notification manager and the framework step before any task runs in this frame.
        m_NotificationManager->Update(step);
        App::UpdateFramework(this, step);
        m_MotionSensor->Update(step);
        m_RotationSensor->Update(step);
        // Input of the frame arrived before this update: the pre-updates show
        // it to the buffered inputs before any task reads them, the
        // post-updates close the frame after every task has.
        m_PointerRegistry->PreUpdate(step);
        m_TouchpadRegistry->PreUpdate(step);
        m_TaskManager->Update(step);
        // Joystick and keyboard update after the tasks have run, whereas pointer and touchpad are
        // also prepared before them.
        m_JoystickRegistry->Update(step);
        m_KeyboardRegistry->Update(step);
        m_PointerRegistry->PostUpdate(step);
        m_TouchpadRegistry->PostUpdate(step);
        FlushLog();
    }

    // Draws to the screen (null target) at screen size. It clears to opaque black with depth 1,
    // lets the tasks draw, then ends the frame.
    void Application::Render()
    {
        BeginRender(nullptr, m_ScreenSize.x, m_ScreenSize.y);
        m_Renderer->Clear(ZRenderer::ClearFlags::Colour | ZRenderer::ClearFlags::Depth,
                          ZUtil::Colour<float>(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
        m_TaskManager->Render(m_Renderer.get());
        EndRender(nullptr);
    }

    // The projection maps x over 0..width and y over 0..height with depth -100..100. Both matrix
    // stacks are reset, so nothing from an earlier pass carries over.
    void Application::BeginRender(ZRenderer::IRenderTarget* target, float width, float height)
    {
        m_Renderer->SetRenderTarget(target);
        m_Renderer->SetOrthographic(0.0f, width, 0.0f, height, -100.0f, 100.0f);
        m_Renderer->GetModelStack().LoadIdentity();
        m_Renderer->GetViewStack().LoadIdentity();
    }

    // The target is ignored. Resetting the effect passes here means each render starts with none
    // active.
    void Application::EndRender(ZRenderer::IRenderTarget* /*target*/)
    {
        m_Renderer->Flush();
        m_Renderer->DiscardBuffers(ZRenderer::ClearFlags::Depth);
        m_Renderer->EndFrame(0);
        m_FullScreenEffects->ResetPasses();
    }

    void Application::HandleContextRecreated()
    {
        // Renderer state is reset before listeners hear of the new context, so they rebuild
        // against a clean renderer.
        m_Renderer->ResetState();
        NotifyListeners([](ApplicationStateChangeListener& l) { l.OnContextRecreated(); });
        FlushLog();
    }

    void Application::Resize(float width, float height)
    {
        // An unchanged size is ignored, so listeners hear only real changes.
        if (width == m_ScreenSize.x && height == m_ScreenSize.y)
            return;
        m_ScreenSize = b2Vec2(width, height);
        // A copy, so every listener in this round receives the same size even if one of them
        // resizes again.
        const b2Vec2 size = m_ScreenSize;
        NotifyListeners([&size](ApplicationStateChangeListener& l) { l.OnScreenResized(size); });
    }

    void Application::Stop()
    {
        NotifyListeners([](ApplicationStateChangeListener& l) { l.OnApplicationStop(); });
        FlushLog();
    }

    void Application::Shutdown()
    {
        // Listeners hear of shutdown while every service still exists; the framework shuts down
        // next.
        NotifyListeners([](ApplicationStateChangeListener& l) { l.OnApplicationShutdown(); });
        App::ShutdownFramework(this);

        // Cached fonts keep glyph records on the atlas's pages; a later
        // application must not be handed them.
        Font::ClearCache();
        m_GlyphAtlas.reset();
        m_TaskManager.reset();
        m_MotionSensor.reset();
        m_RotationSensor.reset();
        m_JoystickRegistry.reset();
        m_KeyboardRegistry.reset();
        m_PointerRegistry.reset();
        m_TouchpadRegistry.reset();
        // Both reach into the renderer as they go (a running capture is ended,
        // pooled textures are checked against the screen size), so they go
        // before it, the effects first: they return captures to the pool.
        m_FullScreenEffects.reset();
        m_RenderTexturePoolListener.reset();
        m_RenderTexturePool.reset();
        m_RendererListener.reset();
        m_Renderer.reset();
        // The platform managers are released after the renderer, with the sound manager last.
        m_PlatformSupport.reset();
        m_DownloadManager.reset();
        m_CloudManager.reset();
        m_NotificationManager.reset();
        m_SocialManager.reset();
        m_RecordingManager.reset();
        m_VideoManager.reset();
        m_AnalyticsManager.reset();
        m_AdsManager.reset();
        m_AchievementManager.reset();
        m_MusicManager.reset();
        m_SoundManager.reset();
    }

    // A listener added during a notification is not called until the next round, because the
    // running round works on a snapshot.
    void Application::AddStateChangeListener(ApplicationStateChangeListener* listener)
    {
        m_StateListeners.insert(listener);
    }

    void Application::RemoveStateChangeListener(ApplicationStateChangeListener* listener)
    {
        m_StateListeners.erase(listener);
        // A listener removed mid-notification is also recorded, so the running round skips it; the
        // record is dropped when the outermost round ends.
        if (m_NotificationDepth > 0)
            m_RemovedDuringNotification.push_back(listener);
    }

    void Application::OnKeyPressed(int32_t keyCode, float time) { m_KeyboardRegistry->OnKeyPressed(keyCode, time); }

    void Application::OnKeyReleased(int32_t keyCode, float time) { m_KeyboardRegistry->OnKeyReleased(keyCode, time); }

    void Application::OnJoystickAxisMoved(int joystick, int32_t axisId, float value, float time)
    {
        m_JoystickRegistry->OnAxisMoved(joystick, axisId, value, time);
    }

    void Application::OnJoystickButtonPressed(int joystick, int button, float time)
    {
        m_JoystickRegistry->OnButtonPressed(joystick, button, time);
    }

    void Application::OnJoystickButtonReleased(int joystick, int button, float time)
    {
        m_JoystickRegistry->OnButtonReleased(joystick, button, time);
    }

    void Application::OnPointerPressed(uint32_t id, int kind, float x, float y, float time)
    {
        // y is mirrored against the screen height: on a 768-high screen, y 0 becomes 768 and y 700
        // becomes 68.
        m_PointerRegistry->OnPointerDown(id, kind, b2Vec2(x, m_ScreenSize.y - y), time);
    }

    void Application::OnPointerMoved(uint32_t id, int kind, float x, float y, float time)
    {
        m_PointerRegistry->OnPointerMove(id, kind, b2Vec2(x, m_ScreenSize.y - y), time);
    }

    void Application::OnPointerReleased(uint32_t id, int kind, float x, float y, float time)
    {
        m_PointerRegistry->OnPointerUp(id, kind, b2Vec2(x, m_ScreenSize.y - y), time);
    }

    void Application::OnPointerCancelled(uint32_t id, int kind, float x, float y, float time)
    {
        m_PointerRegistry->OnPointerCancel(id, kind, b2Vec2(x, m_ScreenSize.y - y), time);
    }

    void Application::OnPointerScrolled(float delta, float time) { m_PointerRegistry->OnScroll(delta, time); }

    void Application::CancelAllPointers() { m_PointerRegistry->CancelAll(); }

    // Cancels every pointer and releases every key and joystick button, so no input stays held
    // while focus is away.
    void Application::OnFocusLost(float time)
    {
        CancelAllPointers();
        m_KeyboardRegistry->ReleaseAll(time);
        m_JoystickRegistry->ReleaseAll(time);
    }

    void Application::OnTouchBegan(uint32_t id, float x, float y, float time)
    {
        // Touch positions pass through unchanged, unlike pointer positions.
        m_TouchpadRegistry->OnTouchBegan(id, b2Vec2(x, y), time);
    }

    void Application::OnTouchMoved(uint32_t id, float x, float y, float time)
    {
        m_TouchpadRegistry->OnTouchMoved(id, b2Vec2(x, y), time);
    }

    void Application::OnTouchEnded(uint32_t id, float x, float y, float time)
    {
        m_TouchpadRegistry->OnTouchEnded(id, b2Vec2(x, y), time);
    }

    void Application::OnTouchCancelled(uint32_t id, float x, float y, float time)
    {
        m_TouchpadRegistry->OnTouchCancelled(id, b2Vec2(x, y), time);
    }

    void Application::CancelAllTouches() { m_TouchpadRegistry->CancelAll(); }

    void Application::AddMotionSample(const b2Vec3& sample) { m_MotionSensor->AddSample(sample); }

    void Application::AddRotationSample(const b2Vec3& sample) { m_RotationSensor->AddSample(sample); }

    std::filesystem::path Application::GetResourceDirectory() const
    {
        // The application directory, converted from its wide string to a path through UTF-8.
        return std::filesystem::path(ZUtil::ToUtf8(m_ApplicationDirectory));
    }

    // Computed from the current screen size, so it follows every Resize.
    float Application::GetUIScale() const { return ComputeUIScale(m_ScreenSize); }
}

namespace ZEngine
{
    // Replaces the manager made in Initialise; the previous one is destroyed by this assignment.
    void Application::SetAchievementManagerForTests(std::unique_ptr<ZAchievement::IAchievementManager> manager)
    {
        m_AchievementManager = std::move(manager);
    }
}
