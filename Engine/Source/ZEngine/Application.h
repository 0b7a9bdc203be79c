#pragma once
#include "ZEngine/Text/ITextServices.h"
#include "ZRenderer/IRenderHost.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ZUtil
{
    class Random;
    class TimeStep;
}

namespace ZRenderer
{
    class IRenderer;
    class IRendererFactory;
    class IRenderTarget;
    class FullScreenEffects;
    class RenderTexturePool;
}

namespace ZAudio
{
    class ISoundManager;
    class IMusicManager;
}

namespace ZAchievement { class IAchievementManager; }
namespace ZAds { class IAdsManager; }
namespace ZAnalytics { class IAnalyticsManager; }
namespace ZCloud { class ICloudManager; }
namespace ZNotification { class INotificationManager; }
namespace ZDownload { class IDownloadManager; }
namespace ZSocial { class ISocialManager; }
namespace ZRecording { class IRecordingManager; }
namespace ZVideo { class IVideoManager; }

namespace ZEngine
{
    class ApplicationStateChangeListener;
    class GlyphAtlas;
    class IPlatformSupport;
    class JoystickObserverRegistry;
    class KeyboardObserverRegistry;
    class PointerObserverRegistry;
    class RendererStateListener;
    class RenderTexturePoolListener;
    class SensorAverager;
    class TaskManager;
    class TouchpadObserverRegistry;

    // Owns every engine service for the life of the program and drives them:
    // the platform layer initialises and starts it, forwards window input to
    // it, calls Update and Render once a frame, and finally stops it, shuts it
    // down and deletes it while the OpenGL context still exists. The services
    // exist from Initialise to Shutdown; their getters must not be used
    // outside that span (they answer null). Main thread only.
    //
    // It is the renderer's host and the text services' provider, so the
    // renderer and text libraries need not know this class.
    class Application : public ZRenderer::IRenderHost, public ITextServices
    {
    public:
        // Sets the C locale to "en_US.UTF-8" when the system has it.
        Application();
        // Releases whatever Shutdown has not, in the reverse order of creation.
        ~Application() override;
        Application(const Application&) = delete;
        Application& operator=(const Application&) = delete;

        // Creates every service, starts the framework and tells the state
        // listeners. rendererKind 0 (OpenGL) is the only kind; any other
        // throws ZUtil::NotSupportedException "No renderer system.". Needs a
        // current OpenGL context. Exceptions of the services and of the
        // framework propagate.
        void Initialise(int32_t rendererKind, float width, float height, float scaleFactor,
                        const std::string& platformName, const std::wstring& applicationDirectory,
                        const std::wstring& dataDirectory, const std::wstring& documentsDirectory,
                        const std::vector<std::string>& languages, const std::string& platformTags,
                        bool lowFidelity);
        void Start();
        // One frame's update; input of the frame must already have been
        // forwarded.
        void Update(const ZUtil::TimeStep& step);
        // Draws the frame into the window's back buffer; the platform layer
        // shows it afterwards.
        void Render();
        // After the window was re-created with a new OpenGL context.
        void HandleContextRecreated();
        // Tells the listeners only when the size changed.
        void Resize(float width, float height);
        void Stop();
        // Tells the listeners, shuts the framework down and releases the
        // services; the renderer factory and the random generator go with the
        // destructor.
        void Shutdown();

        void AddStateChangeListener(ApplicationStateChangeListener* listener);
        void RemoveStateChangeListener(ApplicationStateChangeListener* listener);

        // Input from the platform layer; times in seconds. Keys and joystick
        // axes use the engine's codes.
        void OnKeyPressed(int32_t keyCode, float time);
        void OnKeyReleased(int32_t keyCode, float time);
        void OnJoystickAxisMoved(int joystick, int32_t axisId, float value, float time);
        void OnJoystickButtonPressed(int joystick, int button, float time);
        void OnJoystickButtonReleased(int joystick, int button, float time);
        // Window coordinates (y down); the registry gets y up.
        void OnPointerPressed(uint32_t id, int kind, float x, float y, float time);
        void OnPointerMoved(uint32_t id, int kind, float x, float y, float time);
        void OnPointerReleased(uint32_t id, int kind, float x, float y, float time);
        void OnPointerCancelled(uint32_t id, int kind, float x, float y, float time);
        void OnPointerScrolled(float delta, float time);
        void CancelAllPointers();
        // The window lost the input focus: the releases of whatever is held
        // would never arrive, so every pointer is cancelled and every key and
        // joystick button still down is released now.
        void OnFocusLost(float time);
        // Touch-pad coordinates, passed on unchanged.
        void OnTouchBegan(uint32_t id, float x, float y, float time);
        void OnTouchMoved(uint32_t id, float x, float y, float time);
        void OnTouchEnded(uint32_t id, float x, float y, float time);
        void OnTouchCancelled(uint32_t id, float x, float y, float time);
        void CancelAllTouches();
        void AddMotionSample(const b2Vec3& sample);
        void AddRotationSample(const b2Vec3& sample);

        ZAudio::ISoundManager* GetSoundManager() const { return m_SoundManager.get(); }
        ZAudio::IMusicManager* GetMusicManager() const { return m_MusicManager.get(); }
        ZAchievement::IAchievementManager* GetAchievementManager() const { return m_AchievementManager.get(); }
        // Replaces the platform's achievement service: tests choose its
        // availability and sign-in, which no desktop service offers.
        void SetAchievementManagerForTests(std::unique_ptr<ZAchievement::IAchievementManager> manager);
        ZAds::IAdsManager* GetAdsManager() const { return m_AdsManager.get(); }
        ZAnalytics::IAnalyticsManager* GetAnalyticsManager() const { return m_AnalyticsManager.get(); }
        ZCloud::ICloudManager* GetCloudManager() const { return m_CloudManager.get(); }
        ZNotification::INotificationManager* GetNotificationManager() const { return m_NotificationManager.get(); }
        ZDownload::IDownloadManager* GetDownloadManager() const { return m_DownloadManager.get(); }
        ZSocial::ISocialManager* GetSocialManager() const { return m_SocialManager.get(); }
        ZRecording::IRecordingManager* GetRecordingManager() const { return m_RecordingManager.get(); }
        ZVideo::IVideoManager* GetVideoManager() const { return m_VideoManager.get(); }
        IPlatformSupport* GetPlatformSupport() const { return m_PlatformSupport.get(); }

        // ITextServices and IRenderHost
        ZRenderer::IRendererFactory* GetRendererFactory() const override { return m_RendererFactory.get(); }
        ZRenderer::IRenderer* GetRenderer() const override { return m_Renderer.get(); }
        ZRenderer::RenderTexturePool* GetRenderTexturePool() const { return m_RenderTexturePool.get(); }
        ZRenderer::FullScreenEffects* GetFullScreenEffects() const { return m_FullScreenEffects.get(); }
        GlyphAtlas* GetGlyphAtlas() const override { return m_GlyphAtlas.get(); }
        TaskManager* GetTaskManager() const { return m_TaskManager.get(); }

        PointerObserverRegistry* GetPointerObserverRegistry() const { return m_PointerRegistry.get(); }
        TouchpadObserverRegistry* GetTouchpadObserverRegistry() const { return m_TouchpadRegistry.get(); }
        KeyboardObserverRegistry* GetKeyboardObserverRegistry() const { return m_KeyboardRegistry.get(); }
        JoystickObserverRegistry* GetJoystickObserverRegistry() const { return m_JoystickRegistry.get(); }
        SensorAverager* GetMotionSensor() const { return m_MotionSensor.get(); }
        SensorAverager* GetRotationSensor() const { return m_RotationSensor.get(); }

        ZUtil::Random* GetRandomGenerator() const { return m_Random.get(); }

        // The program folder; it holds "Media", so it is also the resource
        // folder.
        std::wstring GetApplicationDirectory() const { return m_ApplicationDirectory; }
        std::filesystem::path GetResourceDirectory() const override;
        std::wstring GetDataDirectory() const { return m_DataDirectory; }
        std::wstring GetDocumentsDirectory() const { return m_DocumentsDirectory; }
        std::string GetPlatformName() const { return m_PlatformName; }
        // Comma-separated, each tag preceded by a comma.
        std::string GetPlatformTags() const { return m_PlatformTags; }
        // Most preferred first.
        std::vector<std::string> GetLanguages() const { return m_Languages; }
        b2Vec2 GetScreenSize() const override { return m_ScreenSize; }
        float GetScaleFactor() const { return m_ScaleFactor; }
        float GetUIScale() const override;
        bool IsLowFidelity() const { return m_LowFidelity; }
        // Whether keyboard or controller navigation is in use.
        bool IsKeyboardActive() const { return m_KeyboardActive; }
        void SetKeyboardActive(bool active) { m_KeyboardActive = active; }

        // Targets the render target (null: the screen) with a pixel
        // projection, origin bottom-left and y up, and identity model and
        // view matrices.
        void BeginRender(ZRenderer::IRenderTarget* target, float width, float height);
        // Draws what is batched and ends the renderer's frame.
        void EndRender(ZRenderer::IRenderTarget* target);

    private:
        using ListenerSet = std::set<ApplicationStateChangeListener*,
                                     bool (*)(const ApplicationStateChangeListener*,
                                              const ApplicationStateChangeListener*)>;

        // Calls call(listener) on each listener in order. Listeners
        // removed by an earlier call of the same round are skipped; listeners
        // added during the round hear from the next one.
        template <class TCall>
        void NotifyListeners(TCall&& call);

        ListenerSet m_StateListeners;
        // Listeners removed while a notification runs; the round skips them
        // even when a new listener takes the same address.
        std::vector<const ApplicationStateChangeListener*> m_RemovedDuringNotification;
        int m_NotificationDepth = 0;
        std::unique_ptr<ZUtil::Random> m_Random;
        std::unique_ptr<ZAudio::ISoundManager> m_SoundManager;
        std::unique_ptr<ZAudio::IMusicManager> m_MusicManager;
        std::unique_ptr<ZAchievement::IAchievementManager> m_AchievementManager;
        std::unique_ptr<ZAds::IAdsManager> m_AdsManager;
        std::unique_ptr<ZAnalytics::IAnalyticsManager> m_AnalyticsManager;
        std::unique_ptr<ZCloud::ICloudManager> m_CloudManager;
        std::unique_ptr<ZNotification::INotificationManager> m_NotificationManager;
        std::unique_ptr<ZDownload::IDownloadManager> m_DownloadManager;
        std::unique_ptr<ZSocial::ISocialManager> m_SocialManager;
        std::unique_ptr<ZRecording::IRecordingManager> m_RecordingManager;
        std::unique_ptr<ZVideo::IVideoManager> m_VideoManager;
        std::unique_ptr<IPlatformSupport> m_PlatformSupport;
        std::unique_ptr<ZRenderer::IRendererFactory> m_RendererFactory;
        std::unique_ptr<ZRenderer::IRenderer> m_Renderer;
        // The OpenGL renderer hears of new contexts and sizes through it.
        std::unique_ptr<RendererStateListener> m_RendererListener;
        std::unique_ptr<ZRenderer::RenderTexturePool> m_RenderTexturePool;
        // The pool hears of new screen sizes through it.
        std::unique_ptr<RenderTexturePoolListener> m_RenderTexturePoolListener;
        std::unique_ptr<ZRenderer::FullScreenEffects> m_FullScreenEffects;
        std::unique_ptr<PointerObserverRegistry> m_PointerRegistry;
        std::unique_ptr<TouchpadObserverRegistry> m_TouchpadRegistry;
        std::unique_ptr<KeyboardObserverRegistry> m_KeyboardRegistry;
        std::unique_ptr<JoystickObserverRegistry> m_JoystickRegistry;
        std::unique_ptr<SensorAverager> m_MotionSensor;
        std::unique_ptr<SensorAverager> m_RotationSensor;
        std::unique_ptr<TaskManager> m_TaskManager;
        std::unique_ptr<GlyphAtlas> m_GlyphAtlas;
        bool m_LowFidelity = false;
        bool m_KeyboardActive = false;
        std::wstring m_ApplicationDirectory;
        std::wstring m_DataDirectory;
        std::wstring m_DocumentsDirectory;
        std::string m_PlatformName;
        b2Vec2 m_ScreenSize{0.0f, 0.0f};
        float m_ScaleFactor = 0.0f;
        std::vector<std::string> m_Languages;
        std::string m_PlatformTags;
    };
}
