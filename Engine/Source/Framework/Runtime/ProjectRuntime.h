#pragma once
#include "Framework/Runtime/Runtime.h"

#include <memory>
#include <string>
#include <vector>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class ClassEntity;
    class LevelRuntime;
    class PersistentData;
    class ProjectEntity;
    class RemoteOptions;
    class SampleCache;
    class SampleEntity;
    class AnimationCache;
    class StringLibrary;
    class TextureGroupCache;

    // The root of the running game: it reads the project file, owns the
    // project-wide entities and caches, and owns the current level.
    //
    // The class is spread over several files by concern: construction and
    // teardown (ProjectRuntime.cpp), reading the project file
    // (ProjectRuntimeRead.cpp) and levels (ProjectRuntimeLevels.cpp).
    class ProjectRuntime : public Runtime
    {
    public:
        // Reads "/Media/project.pgame" below the application's resources.
        explicit ProjectRuntime(ZEngine::Application* application);
        // Reads the project from reader (the application may be null: the
        // platform is then "windows" alone, in full fidelity, without sound).
        ProjectRuntime(ZEngine::Application* application, ZUtil::BinaryReader& reader);
        ~ProjectRuntime() override;

        PlatformFlags GetPlatformFlags() const override { return m_PlatformFlags; }
        bool IsLowFidelity() const { return m_LowFidelity; }

        // Switches to the level the project property "startLevel" names;
        // nothing happens when it names no level entry.
        void Start();
        // Once per frame, from the framework hook.
        void Update(const ZUtil::TimeStep& step);

        ProjectEntity* GetProjectEntity() const { return m_ProjectEntity; }
        // The class of objects that have none.
        ClassEntity* GetDefaultClassEntity() const { return m_DefaultClassEntity; }
        SampleCache* GetSampleCache() const { return m_SampleCache; }
        LevelRuntime* GetCurrentLevel() const { return m_CurrentLevel.get(); }
        // The localised texts (ProjectRuntimeStrings.cpp): made on first use,
        // with the language chosen from the application's language list.
        StringLibrary* GetStringLibrary();
        // Both exist only with an application, which gives the user-data
        // folder they live in.
        PersistentData* GetPersistentData() const { return m_PersistentData; }
        RemoteOptions* GetRemoteOptions() const { return m_RemoteOptions; }

        // A commit changed the persistent dictionary: its values are due to
        // be pushed to cloud storage.
        void MarkCloudSyncPending() { m_CloudSyncPending = true; }
        bool IsCloudSyncPending() const { return m_CloudSyncPending; }

        // The texture groups of levels and animation sets
        // (ProjectRuntimeAssets.cpp): made on first use, loading through the
        // application's renderer factory; without one textures are only
        // parsed.
        TextureGroupCache* GetTextureGroupCache();
        // The animation sets of levels, over the texture-group cache; made on
        // first use.
        AnimationCache* GetAnimationCache();

    private:
        void Construct(ZUtil::BinaryReader& reader);
        void ReadProject(ZUtil::BinaryReader& reader);
        template <class T>
        std::vector<T*> ReadList(ZUtil::BinaryReader& reader);
        void SetUpSamples();
        void DeleteCurrentLevel();
        void SwitchLevel(const std::wstring& path);

        PlatformFlags m_PlatformFlags;
        ProjectEntity* m_ProjectEntity = nullptr;
        SampleCache* m_SampleCache = nullptr;
        PersistentData* m_PersistentData = nullptr;
        RemoteOptions* m_RemoteOptions = nullptr;
        ClassEntity* m_DefaultClassEntity = nullptr;
        // The project's samples in file order (the runtime owns them).
        std::vector<SampleEntity*> m_Samples;
        std::unique_ptr<LevelRuntime> m_CurrentLevel;
        bool m_LowFidelity = false;
        StringLibrary* m_StringLibrary = nullptr;
        bool m_CloudSyncPending = false;
        TextureGroupCache* m_TextureGroupCache = nullptr;
        AnimationCache* m_AnimationCache = nullptr;
    };
}
