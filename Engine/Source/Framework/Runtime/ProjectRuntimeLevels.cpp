// The project runtime's levels: requests, the switch itself and what happens
// when a level cannot be built.
#include "Framework/Assets/AnimationCache.h"
#include "Framework/Assets/TextureGroupCache.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Entities/MusicEntity.h"
#include "Framework/Entities/ProjectEntity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/FadeTask.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/LevelRuntimeTask.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZEngine/Text/Font.h"
#include "ZLog/Log.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/DataPath.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/FromString.h"
#include "ZUtil/Throw.h"
#include "ZUtil/Utf8.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

namespace App
{
    namespace
    {
        constexpr const char* Tag = "Framework/ProjectRuntime";

        void Log(int level, const std::string& message) { ZLog::Log::GetInstance()->Write(level, Tag, message); }

        std::unique_ptr<ZUtil::BinaryReader> OpenLevelFile(const std::wstring& path)
        {
            try
            {
                return ZUtil::BinaryReader::OpenGzipFile(path);
            }
            catch (const std::ios_base::failure&)
            {
                ZUtil::Throw<ZUtil::InvalidDataException>(Tag, __LINE__, "Cannot open the level file");
            }
        }
    }

    std::wstring ProjectRuntime::ResolveLevelPath(const std::string& fileName) const
    {
        try
        {
            // Not path::wstring(): a name that is not UTF-8 must not throw.
            return ZUtil::FromUtf8(ZUtil::ResolveDataName(GetResourcePath("Media/Levels"), fileName).string());
        }
        catch (const ZUtil::InvalidDataException&)
        {
            return std::wstring(); // refused and logged by the resolver
        }
    }

    std::wstring ProjectRuntime::StartLevelPath(std::string& problem)
    {
        problem.clear();
        const PropertySet::Value* value =
            m_ProjectEntity ? m_ProjectEntity->GetProperties()->Find("startLevel") : nullptr;
        if (!value)
            return std::wstring();
        unsigned long long id = 0; // read as every id property is
        if (!ZUtil::TryFromString(value->text, id))
        {
            problem = "The project's start level is not a level id";
            return std::wstring();
        }
        const LevelStaticEntity* level = FindEntity<LevelStaticEntity>(EntityId::FromValue(id));
        if (!level)
        {
            problem = "The start level " + std::to_string(id) + " names no level entry";
            return std::wstring();
        }
        const std::wstring path = ResolveLevelPath(level->GetLevelFileName());
        if (path.empty())
            problem = "The start level " + std::to_string(id) + " names a level file that is refused";
        return path;
    }

    void ProjectRuntime::Start()
    {
        std::string problem;
        const std::wstring path = StartLevelPath(problem);
        if (!problem.empty())
            throw std::runtime_error(problem);
        if (path.empty())
            return;
        // Added to the task manager after this, the fade task cancels the
        // fade-in: the first level shows at once. Without its first level
        // the game cannot start: the caller reports the file and the reason
        // (the reader logged its own line already).
        try
        {
            BuildLevel(path, 0.0f, Colour(0.0f, 0.0f, 0.0f, 1.0f));
        }
        catch (const std::exception& e)
        {
            throw std::runtime_error("Cannot load the start level " + ZUtil::ToUtf8(path) + ": " + e.what());
        }
    }

    void ProjectRuntime::LoadLevelById(const EntityId& id, bool instant, float fadeOut, float fadeIn,
                                       const Colour& colour)
    {
        LevelStaticEntity* level = FindEntity<LevelStaticEntity>(id);
        if (!level)
        {
            Log(ZLog::LOG_WARNING, "no such level '" + std::to_string(id.GetValue()) + "'");
            return;
        }
        LoadLevel(level, instant, fadeOut, fadeIn, colour);
    }

    void ProjectRuntime::LoadLevel(LevelStaticEntity* level, bool instant, float fadeOut, float fadeIn,
                                   const Colour& colour)
    {
        const std::wstring path = ResolveLevelPath(level->GetLevelFileName());
        if (!path.empty())
            LoadLevelFile(path, instant, fadeOut, fadeIn, colour);
    }

    void ProjectRuntime::LoadLevelOfLayout(LevelLayoutEntity* layout, bool instant, float fadeOut, float fadeIn,
                                           const Colour& colour)
    {
        const std::wstring path = ResolveLevelPath(layout->GetLevelFileName());
        if (!path.empty())
            LoadLevelFile(path, instant, fadeOut, fadeIn, colour);
    }

    void ProjectRuntime::LoadLevelFile(const std::wstring& path, bool instant, float fadeOut, float fadeIn,
                                       const Colour& colour)
    {
        FadeTask::Callback callback = [this, path, fadeIn, colour] { SwitchLevel(path, fadeIn, colour); };
        if (!m_FadeTask)
        {
            // Without an application's tasks nothing fades: switch now.
            callback();
            return;
        }
        if (instant)
        {
            // No fade on either side: the new level shows at once, whatever
            // fade times and colour the request carried.
            const Colour clear(0.0f, 0.0f, 0.0f, 0.0f);
            m_FadeTask->StartFade(clear, clear, 0.0f, 0, 0, [this, path, clear] { SwitchLevel(path, 0.0f, clear); });
            return;
        }
        const Colour transparent(colour.r, colour.g, colour.b, 0.0f);
        m_FadeTask->StartFade(transparent, colour, fadeOut, 0, 1, std::move(callback));
    }

    void ProjectRuntime::SwitchLevel(const std::wstring& path, float fadeIn, const Colour& colour)
    {
        const std::wstring previous = m_CurrentLevelPath;
        try
        {
            BuildLevel(path, fadeIn, colour);
            return;
        }
        catch (const std::exception& e)
        {
            Log(ZLog::LOG_ERROR, "Cannot load the level " + ZUtil::ToUtf8(path) + ": " + e.what());
        }
        // The player is put back where the game still works: the level that
        // was left, else the start level.
        std::vector<std::wstring> fallbacks;
        std::string startProblem;
        for (const std::wstring& candidate : {previous, StartLevelPath(startProblem)})
            if (!candidate.empty() && candidate != path &&
                std::find(fallbacks.begin(), fallbacks.end(), candidate) == fallbacks.end())
                fallbacks.push_back(candidate);
        for (const std::wstring& fallback : fallbacks)
        {
            try
            {
                BuildLevel(fallback, fadeIn, colour);
                return;
            }
            catch (const std::exception& e)
            {
                Log(ZLog::LOG_ERROR, "Cannot load the level " + ZUtil::ToUtf8(fallback) + " either: " + e.what());
            }
        }
        m_FatalError = "The level " + ZUtil::ToUtf8(path) + " cannot be loaded and there is no level to go back to.";
        Log(ZLog::LOG_ERROR, m_FatalError);
    }

    void ProjectRuntime::DeleteCurrentLevel()
    {
        // The fields are cleared first: nothing finds the dying level.
        if (m_LevelTask)
            m_LevelTask->SetLevel(nullptr);
        m_CurrentLevelPath.clear();
        std::unique_ptr<LevelRuntime> level = std::move(m_CurrentLevel);
        level.reset();
    }

    void ProjectRuntime::BuildLevel(const std::wstring& path, float fadeIn, const Colour& colour)
    {
        DeleteCurrentLevel();
        const std::unique_ptr<ZUtil::BinaryReader> reader = OpenLevelFile(path);
        if (m_LowFidelity)
        {
            // The old level's resources go before the new ones load.
            m_AnimationCache->PurgeUnused();
            m_TextureGroupCache->Clear();
            ZEngine::Font::ClearCache();
        }
        m_TextureGroupCache->OnLevelUnloaded();
        {
            auto level = std::make_unique<LevelRuntime>(GetApplication(), this, *reader);
            m_CurrentLevel = std::move(level);
        }
        try
        {
            m_CurrentLevel->StartDeferredCalls();
        }
        catch (...)
        {
            DeleteCurrentLevel();
            throw;
        }
        m_CurrentLevelPath = path;
        if (m_LevelTask)
            m_LevelTask->SetLevel(m_CurrentLevel.get());

        m_AnimationCache->PurgeUnused();
        m_TextureGroupCache->PurgeUnused();
        ZEngine::Font::ReleaseUnused();

        // A level naming no music, or an unknown one, keeps what plays.
        if (LevelLayoutEntity* layout = m_CurrentLevel->GetMainLayout())
            if (MusicEntity* music = FindEntity<MusicEntity>(layout->GetProperties()->GetEntityId("music")))
                PlayMusic(music, -1);

        if (m_FadeTask)
            m_FadeTask->StartFade(colour, Colour(colour.r, colour.g, colour.b, 0.0f), fadeIn, 1, 0, nullptr);
    }
}
