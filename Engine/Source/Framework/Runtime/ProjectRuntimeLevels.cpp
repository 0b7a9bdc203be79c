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
#include "ZUtil/DataFile.h"
#include "ZUtil/DataPath.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/FromString.h"
#include "ZUtil/ShownText.h"
#include "ZUtil/Throw.h"
#include "ZUtil/Utf8.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace App
{
    namespace
    {
        constexpr const char* Tag = "Framework/ProjectRuntime";

        void Log(int level, const std::string& message) { ZLog::Log::GetInstance()->Write(level, Tag, message); }

        // "The level 601 ("menu.plevel")": the entry and its file, as a
        // line about it names them.
        std::string DescribeLevel(const LevelStaticEntity& level)
        {
            return "The level " + level.GetId().ToString() + " (" + ZUtil::QuoteDataName(level.GetLevelFileName()) + ")";
        }

        std::string CannotSwitch(const LevelStaticEntity& level, const std::string& why)
        {
            return DescribeLevel(level) + " cannot be switched to: " + why + ".";
        }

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

    std::wstring ProjectRuntime::ResolveLevelPath(const std::string& fileName, std::string& refusal) const
    {
        // Checked before the resolver, which would log a refused name without
        // knowing whose it is: the callers say which level it belongs to.
        refusal = ZUtil::CheckDataName(fileName);
        if (!refusal.empty())
            return std::wstring();
        // Not path::wstring(): a name that is not UTF-8 must not throw.
        return ZUtil::FromUtf8(ZUtil::ResolveDataName(GetResourcePath("Media/Levels"), fileName).string());
    }

    std::string ProjectRuntime::CheckLevelFile(const std::string& fileName, std::wstring& path) const
    {
        std::string refusal;
        path = ResolveLevelPath(fileName, refusal);
        if (!refusal.empty())
            return "its file name is refused: " + refusal;
        // A folder opens as a file too, and its first read would fail only
        // after the fade; a FIFO would never open: a level file must be a
        // regular file, checked without waiting on it.
        std::string refused;
        const int fd = ZUtil::OpenDataFile(std::filesystem::u8path(ZUtil::ToUtf8(path)), refused);
        if (fd >= 0)
            ::close(fd);
        if (!refused.empty())
            return "its file is " + refused;
        if (fd < 0)
            return "its file does not open";
        return std::string();
    }

    std::string ProjectRuntime::CheckLevel(const LevelStaticEntity& level) const
    {
        std::wstring path;
        const std::string why = CheckLevelFile(level.GetLevelFileName(), path);
        return why.empty() ? why : CannotSwitch(level, why);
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
        const std::string fileName = level->GetLevelFileName();
        std::string refusal;
        const std::wstring path = ResolveLevelPath(fileName, refusal);
        if (!refusal.empty())
        {
            problem = "The start level " + std::to_string(id) + " names a level file that is refused (" +
                      ZUtil::QuoteDataName(fileName) + ": " + refusal + ")";
            return path;
        }
        // As every level entry is checked before a switch, so that the game's
        // last message names the start level's file and why it is refused (a
        // FIFO, a folder). A file that is not there is left to the reader,
        // which says so.
        const std::string refused = ZUtil::CheckDataFile(std::filesystem::u8path(ZUtil::ToUtf8(path)));
        if (!refused.empty())
        {
            problem = "Cannot load the start level " + ZUtil::ShowDataName(ZUtil::ToUtf8(path)) + ": its file is " +
                      refused;
            return std::wstring();
        }
        return path;
    }

    void ProjectRuntime::Start(bool startLevelRequired)
    {
        std::string problem;
        const std::wstring path = StartLevelPath(problem);
        if (!problem.empty())
            throw std::runtime_error(problem);
        if (path.empty())
        {
            if (startLevelRequired)
                throw std::runtime_error("The project names no start level (\"startLevel\")");
            // Tests may want an empty project; a game would show a black
            // window for good, so it is said.
            Log(ZLog::LOG_WARNING, "The project names no start level (\"startLevel\"): no level is loaded.");
            return;
        }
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

    bool ProjectRuntime::LoadLevelById(const EntityId& id, bool instant, float fadeOut, float fadeIn,
                                       const Colour& colour)
    {
        LevelStaticEntity* level = FindEntity<LevelStaticEntity>(id);
        if (!level)
        {
            Log(ZLog::LOG_WARNING, "no such level '" + std::to_string(id.GetValue()) + "'");
            return false;
        }
        return LoadLevel(level, instant, fadeOut, fadeIn, colour);
    }

    bool ProjectRuntime::LoadLevel(LevelStaticEntity* level, bool instant, float fadeOut, float fadeIn,
                                   const Colour& colour)
    {
        if (!level)
            return false;
        std::wstring path;
        if (const std::string why = CheckLevelFile(level->GetLevelFileName(), path); !why.empty())
        {
            Log(ZLog::LOG_ERROR, CannotSwitch(*level, why));
            return false;
        }
        StartSwitch(path, instant, fadeOut, fadeIn, colour, false);
        return true;
    }

    bool ProjectRuntime::LoadLevelOfLayout(LevelLayoutEntity* layout, bool instant, float fadeOut, float fadeIn,
                                           const Colour& colour)
    {
        if (!layout)
            return false;
        const std::string fileName = layout->GetLevelFileName();
        std::wstring path;
        if (const std::string why = CheckLevelFile(fileName, path); !why.empty())
        {
            Log(ZLog::LOG_ERROR, "The level of layout " + layout->GetId().ToString() + " (" +
                                     ZUtil::QuoteDataName(fileName) + ") cannot be loaded again: " + why + ".");
            return false;
        }
        StartSwitch(path, instant, fadeOut, fadeIn, colour, false);
        return true;
    }

    void ProjectRuntime::LoadLevelFile(const std::wstring& path, bool instant, float fadeOut, float fadeIn,
                                       const Colour& colour)
    {
        StartSwitch(path, instant, fadeOut, fadeIn, colour, false);
    }

    bool ProjectRuntime::LoadLevelOnward(LevelStaticEntity* level, float fadeOut, float fadeIn, const Colour& colour)
    {
        if (!level)
            return false;
        std::wstring path;
        if (const std::string why = CheckLevelFile(level->GetLevelFileName(), path); !why.empty())
        {
            EndGame("The loading screen cannot go on: " + CannotSwitch(*level, why));
            return false;
        }
        const bool itself = path == m_CurrentLevelPath;
        if (itself || std::find(m_OnwardChain.begin(), m_OnwardChain.end(), path) != m_OnwardChain.end())
        {
            EndGame("The loading screen cannot go on: " + DescribeLevel(*level) + " leads back to " +
                    (itself ? "the loading screen itself" : "a loading screen that led here") +
                    ", round and round for ever.");
            return false;
        }
        StartSwitch(path, false, fadeOut, fadeIn, colour, true);
        return true;
    }

    void ProjectRuntime::StartSwitch(const std::wstring& path, bool instant, float fadeOut, float fadeIn,
                                     const Colour& colour, bool onward)
    {
        FadeTask::Callback callback = [this, path, fadeIn, colour, onward] {
            SwitchLevelTo(path, fadeIn, colour, onward);
        };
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
            m_FadeTask->StartFade(clear, clear, 0.0f, 0, 0,
                                  [this, path, clear, onward] { SwitchLevelTo(path, 0.0f, clear, onward); });
            return;
        }
        const Colour transparent(colour.r, colour.g, colour.b, 0.0f);
        m_FadeTask->StartFade(transparent, colour, fadeOut, 0, 1, std::move(callback));
    }

    void ProjectRuntime::SwitchLevel(const std::wstring& path, float fadeIn, const Colour& colour)
    {
        SwitchLevelTo(path, fadeIn, colour, false);
    }

    void ProjectRuntime::SwitchLevelTo(const std::wstring& path, float fadeIn, const Colour& colour, bool onward)
    {
        const std::wstring previous = m_CurrentLevelPath;
        if (onward)
            m_OnwardChain.push_back(previous);
        else
            m_OnwardChain.clear();
        try
        {
            BuildLevel(path, fadeIn, colour);
            return;
        }
        catch (const std::exception& e)
        {
            // Going back would build the loading screen that asks for this
            // level again, and again.
            if (onward)
            {
                EndGame("The level " + ZUtil::ToUtf8(path) + " that the loading screen leads to cannot be loaded: " +
                        ZUtil::ShowMessageInLine(e.what()));
                return;
            }
            Log(ZLog::LOG_ERROR,
                "Cannot load the level " + ZUtil::ToUtf8(path) + ": " + ZUtil::ShowMessageInLine(e.what()));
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
                Log(ZLog::LOG_ERROR, "Cannot load the level " + ZUtil::ToUtf8(fallback) + " either: " +
                                         ZUtil::ShowMessageInLine(e.what()));
            }
        }
        EndGame("The level " + ZUtil::ToUtf8(path) + " cannot be loaded and there is no level to go back to.");
    }

    void ProjectRuntime::EndGame(const std::string& reason)
    {
        if (!m_FatalError.empty())
            return;
        m_FatalError = reason;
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
