#pragma once
#include "Framework/Runtime/Runtime.h"
#include "ZEngine/Text/ILabelGlyphProvider.h"
#include "ZUtil/Colour.h"
#include "ZUtil/Random.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class AnimationCache;
    class BufferedJoystickInput;
    class BufferedKeyboardInput;
    class BufferedPointerInput;
    class BufferedTouchpadInput;
    class ClassEntity;
    class FadeTask;
    class LevelLayoutEntity;
    class LevelRuntime;
    class LevelRuntimeTask;
    class LevelStaticEntity;
    class MusicEntity;
    class PersistentData;
    class ProjectEntity;
    class RemoteOptions;
    class SampleCache;
    class SampleEntity;
    class SharedAnimationSetData;
    class SoundSetCache;
    class StringLibrary;
    class TextureGroupCache;

    // The root of the running game: it reads the project file, owns the
    // project-wide entities, caches and settings, the buffered inputs and the
    // two tasks of every frame (the fade task, then the level task), and owns
    // the current level. Levels are switched only through it: the screen
    // fades out, the level is replaced in the fade's callback, and the screen
    // fades back in. It also provides the picture glyphs of text labels.
    //
    // The class is spread over several files by concern: construction and
    // teardown (ProjectRuntime.cpp), reading the project file
    // (ProjectRuntimeRead.cpp), levels (ProjectRuntimeLevels.cpp), settings,
    // music and cloud storage (ProjectRuntimeSettings.cpp), glyphs
    // (ProjectRuntimeGlyphs.cpp).
    class ProjectRuntime : public Runtime, public ZEngine::ILabelGlyphProvider
    {
    public:
        using Colour = ZUtil::Colour<float>;

        // Reads "/Media/project.pgame" below the application's resources.
        explicit ProjectRuntime(ZEngine::Application* application);
        // Reads the project from reader (the application may be null: the
        // platform is then "windows" alone, in full fidelity, without sound,
        // settings, inputs or tasks).
        ProjectRuntime(ZEngine::Application* application, ZUtil::BinaryReader& reader);
        ~ProjectRuntime() override;

        PlatformFlags GetPlatformFlags() const override { return m_PlatformFlags; }
        bool IsLowFidelity() const { return m_LowFidelity; }

        // Builds the level the project property "startLevel" names, without
        // a fade. A project whose property is no level id, names no level
        // entry or a file name the resolver refuses, whose level file is not
        // a regular file, or whose level cannot be built, throws (the game cannot start). So does a project
        // without the property when a start level is required (a game would
        // show a black window for good); otherwise it makes no level and
        // says so in a warning (a runtime made by a test may start empty).
        void Start(bool startLevelRequired = false);
        // Once per frame, from the framework hook: remote options and cloud
        // storage.
        void Update(const ZUtil::TimeStep& step);

        // Level switching (ProjectRuntimeLevels.cpp). Each request fades the
        // screen out over fadeOut seconds to colour (instant: no fade),
        // switches, and fades in over fadeIn seconds; of the requests made
        // before the fade task's next update only the last one switches.
        // Whether the level can be switched to is known before anything
        // fades: when it cannot (CheckLevel), one line says why and the
        // request returns false without starting anything, so that the
        // caller can leave its screen as it was.
        bool LoadLevelById(const EntityId& id, bool instant, float fadeOut, float fadeIn, const Colour& colour);
        bool LoadLevel(LevelStaticEntity* level, bool instant, float fadeOut, float fadeIn, const Colour& colour);
        // Restarts the level of that layout.
        bool LoadLevelOfLayout(LevelLayoutEntity* layout, bool instant, float fadeOut, float fadeIn,
                               const Colour& colour);
        void LoadLevelFile(const std::wstring& path, bool instant, float fadeOut, float fadeIn, const Colour& colour);
        // A loading screen's way on: the level it leads to is the only one
        // it can go to, and going back would only lead here again. So when
        // the level cannot be switched to, leads back to this or an earlier
        // loading screen of the same chain, or cannot be built, the game
        // cannot go on (EndGame) instead of falling back. False when no
        // switch was started.
        bool LoadLevelOnward(LevelStaticEntity* level, float fadeOut, float fadeIn, const Colour& colour);
        // Empty when the entry's level can be switched to; otherwise the one
        // line that says why, naming the entry and its file: the file name is
        // refused by the data-name resolver, or no such file opens. A file
        // that opens may still fail to build: the switch handles that.
        std::string CheckLevel(const LevelStaticEntity& level) const;
        // Replaces the current level by the one the file holds and starts
        // the fade-in. A level that cannot be built is logged; the previous
        // level (else the start level) is built again. When that fails too
        // the game cannot go on: GetFatalError says why.
        void SwitchLevel(const std::wstring& path, float fadeIn, const Colour& colour);
        // The game cannot go on: the reason is logged as an error and kept
        // for GetFatalError (the first reason stays), after which the frame
        // loop ends the program with it.
        void EndGame(const std::string& reason);
        // Empty while the game can go on.
        const std::string& GetFatalError() const { return m_FatalError; }

        // The music playing from now on (null: none); the one already
        // playing is not restarted. Nothing without a music manager.
        void PlayMusic(MusicEntity* music, int32_t loop);
        MusicEntity* GetMusicPlaying() const { return m_MusicPlaying; }

        // Settings (ProjectRuntimeSettings.cpp), kept in the persistent
        // dictionary. Music and sound are the managers' switches; the caller
        // of their setters commits.
        bool IsMusicEnabled() const;
        bool IsSoundEnabled() const;
        void SetMusicEnabled(bool enabled);
        void SetSoundEnabled(bool enabled);
        bool IsCloudEnabled() const { return m_CloudEnabled; }
        void SetCloudEnabled(bool enabled);
        // A comma-separated list of language names (empty: the
        // application's); committed and applied at once.
        void SetLocaleOverride(const std::string& locales);
        // Chooses the string library's language from the override, else the
        // application's languages.
        void ApplyLocale();

        ProjectEntity* GetProjectEntity() const { return m_ProjectEntity; }
        // The class of objects that have none.
        ClassEntity* GetDefaultClassEntity() const { return m_DefaultClassEntity; }
        SampleCache* GetSampleCache() const { return m_SampleCache; }
        SoundSetCache* GetSoundSetCache() const { return m_SoundSetCache.get(); }
        LevelRuntime* GetCurrentLevel() const { return m_CurrentLevel.get(); }
        StringLibrary* GetStringLibrary() const { return m_StringLibrary; }
        // Both exist only with an application, which gives the user-data
        // folder they live in.
        PersistentData* GetPersistentData() const { return m_PersistentData; }
        RemoteOptions* GetRemoteOptions() const { return m_RemoteOptions; }
        // The texture groups of levels and animation sets, loading through
        // the application's renderer factory; without one textures are only
        // parsed.
        TextureGroupCache* GetTextureGroupCache() const { return m_TextureGroupCache; }
        // The animation sets of levels, over the texture-group cache.
        AnimationCache* GetAnimationCache() const { return m_AnimationCache; }
        // Null without an application.
        BufferedJoystickInput* GetJoystickInput() const { return m_JoystickInput.get(); }
        BufferedKeyboardInput* GetKeyboardInput() const { return m_KeyboardInput.get(); }
        BufferedPointerInput* GetPointerInput() const { return m_PointerInput.get(); }
        BufferedTouchpadInput* GetTouchpadInput() const { return m_TouchpadInput.get(); }
        FadeTask* GetFadeTask() const { return m_FadeTask.get(); }

        // A commit changed the persistent dictionary: its values are due to
        // be pushed to cloud storage.
        void MarkCloudSyncPending() { m_CloudSyncPending = true; }
        bool IsCloudSyncPending() const { return m_CloudSyncPending; }
        uint64_t GetCloudPushCount() const { return m_CloudPushCount; }

        // Picture glyphs (ProjectRuntimeGlyphs.cpp): the animations of the
        // class the project property "fontGlyphs" names, by name; the first
        // of a name wins.
        static ZEngine::ILabelGlyphProvider* AsLabelGlyphProvider(ProjectRuntime* project) { return project; }
        float GetGlyphSizeFactor() override { return m_GlyphScale; }
        ZRenderer::ITexture2D* GetGlyphTexture() override;
        ZEngine::LabelGlyphInfo FindGlyph(const std::string& name) override;

    private:
        void Construct(ZUtil::BinaryReader& reader);
        void ReadProject(ZUtil::BinaryReader& reader);
        template <class T>
        std::vector<T*> ReadList(ZUtil::BinaryReader& reader);
        void SetUpSamples();
        void LoadFontGlyphs();
        void CreateTasks();
        void ApplySwitches();
        void SyncCloud();
        void DeleteCurrentLevel();
        // The level file's path; empty, with the reason in refusal, when the
        // data-name resolver refuses the name (not logged: the callers say
        // which level it was).
        std::wstring ResolveLevelPath(const std::string& fileName, std::string& refusal) const;
        // Empty when the file name passes the resolver and the file opens;
        // otherwise why not. The resolved path goes to path.
        std::string CheckLevelFile(const std::string& fileName, std::wstring& path) const;
        // The switch itself, run by the fade task; an onward switch (a
        // loading screen's) that fails ends the game instead of falling back.
        void SwitchLevelTo(const std::wstring& path, float fadeIn, const Colour& colour, bool onward);
        void StartSwitch(const std::wstring& path, bool instant, float fadeOut, float fadeIn, const Colour& colour,
                         bool onward);
        // The start level's file; empty when the project names none, or
        // (with the reason in problem) when it names none that can be read.
        std::wstring StartLevelPath(std::string& problem);
        // Builds the level and starts the fade-in; throws what the file's
        // reading threw, leaving no level.
        void BuildLevel(const std::wstring& path, float fadeIn, const Colour& colour);

        PlatformFlags m_PlatformFlags;
        ProjectEntity* m_ProjectEntity = nullptr;
        PersistentData* m_PersistentData = nullptr;
        RemoteOptions* m_RemoteOptions = nullptr;
        AnimationCache* m_AnimationCache = nullptr;
        TextureGroupCache* m_TextureGroupCache = nullptr;
        SampleCache* m_SampleCache = nullptr;
        StringLibrary* m_StringLibrary = nullptr;
        ClassEntity* m_DefaultClassEntity = nullptr;
        std::unique_ptr<BufferedJoystickInput> m_JoystickInput;
        std::unique_ptr<BufferedKeyboardInput> m_KeyboardInput;
        std::unique_ptr<BufferedPointerInput> m_PointerInput;
        std::unique_ptr<BufferedTouchpadInput> m_TouchpadInput;
        std::shared_ptr<FadeTask> m_FadeTask;
        std::shared_ptr<LevelRuntimeTask> m_LevelTask;
        std::unique_ptr<LevelRuntime> m_CurrentLevel;
        // The file the current level came from: built again when the next
        // one cannot be.
        std::wstring m_CurrentLevelPath;
        // The loading screens left through onward switches since the last
        // other switch: one of them coming round again is an endless loop.
        std::vector<std::wstring> m_OnwardChain;
        bool m_LowFidelity = false;
        MusicEntity* m_MusicPlaying = nullptr;
        uint64_t m_CloudPushCount = 0;
        bool m_CloudEnabled = false;
        bool m_CloudSyncPending = true;
        float m_GlyphScale = 2.0f;
        boost::shared_ptr<SharedAnimationSetData> m_GlyphSet;
        // The project's samples in file order (the runtime owns them).
        std::vector<SampleEntity*> m_Samples;
        // The sound sets' generator when there is no application (tools and
        // tests that read a project alone).
        ZUtil::Random m_SoundRandom;
        std::unique_ptr<SoundSetCache> m_SoundSetCache;
        std::string m_FatalError;
    };
}
