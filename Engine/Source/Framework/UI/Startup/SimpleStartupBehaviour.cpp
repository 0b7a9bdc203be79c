/*
 * Drives a loading screen. Activation checks that "nextLevel" names a level the project can switch
 * to, and ends the game with the reason if not. After "loadDelay" seconds, Update warms caches a
 * few items per frame: the texture group first, then the animation sets of the preload classes,
 * then the preload fonts. Once that work is done and "changeDelay" seconds have passed since
 * activation, it asks the project to load the next level behind a fade. The class and font queues
 * are taken from the back, so they preload in reverse listing order.
 */
#include "Framework/UI/Startup/SimpleStartupBehaviour.h"

#include "Framework/Assets/TextureGroupCache.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/SharedObjectData.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/UI/DurationProperty.h"
#include "Framework/Util/FontFaceName.h"
#include "Framework/Util/ScaledFontSize.h"
#include "ZEngine/Application.h"
#include "ZEngine/Text/Font.h"
#include "ZLog/FirstFew.h"
#include "ZLog/Log.h"
#include "ZUtil/DataPath.h"
#include "ZUtil/ShownText.h"
#include "ZUtil/FromString.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <exception>

namespace App
{
    namespace
    {
        constexpr const char* Tag = "SimpleStartupBehaviour";
        // Lookups return this marker when a key is absent, so comparing against it tells a real
        // entry from none.
        const char* const Missing = "???";

        void Log(int level, const std::string& message) { ZLog::Log::GetInstance()->Write(level, Tag, message); }
    }

    SimpleStartupBehaviour::SimpleStartupBehaviour(Runtime* runtime, LevelLayoutEntity* owner,
                                                   SharedBehaviourData* data)
        : BehaviourComponent<LevelLayoutEntity>(runtime, owner, data), m_Level(dynamic_cast<LevelRuntime*>(runtime))
    {
        // For a non-level runtime nothing is scheduled, and the screen stays idle for good.
        if (m_Level)
            m_Level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    // Returns -1 when out of range. The negated test also rejects NaN, whose comparisons are all
    // false. An in-range value truncates, e.g. 12.7 pixels gives 12, and anything below
    // MaxFontPixelSize + 1 truncates to at most MaxFontPixelSize.
    int32_t SimpleStartupBehaviour::ComputeFontPixelSize(int32_t size, float uiScale)
    {
        const float pixels = ScaledFontSize(size, uiScale);
        // Checked before the conversion: a float beyond int range has no
        // integer value.
        if (!(pixels >= static_cast<float>(MinFontPixelSize) && pixels < static_cast<float>(MaxFontPixelSize + 1)))
            return -1;
        return static_cast<int32_t>(pixels);
    }

    void SimpleStartupBehaviour::Activate()
    {
        const EntityId nextId = GetEntityIdProperty("nextLevel");
        m_NextLevel = m_Level->FindEntity<LevelStaticEntity>(nextId);
        m_LoadDelay = ReadDuration(*GetProperties(), "loadDelay", 0.5f, MaxDelaySeconds);
        m_ChangeDelay = ReadDuration(*GetProperties(), "changeDelay", 3.0f, MaxDelaySeconds);
        // Both delays are measured from this same start. The level change therefore waits until
        // the later of changeDelay and the end of the preloading.
        m_Elapsed = 0.0f;
        // Registered even when the checks below fail; Update then returns at once because
        // m_NextLevel has been cleared.
        m_Level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false, 1);
        // The next level is this screen's only way on: when it cannot be
        // switched to, the game cannot go on, and ends with the reason
        // rather than wait here for ever.
        ProjectRuntime* project = m_Level->GetProjectRuntime();
        std::string problem;
        if (!m_NextLevel)
            problem = "The loading screen's \"nextLevel\" (" + std::to_string(nextId.GetValue()) +
                      ") names no level of the project.";
        else if (project)
            problem = project->CheckLevel(*m_NextLevel);
        if (!problem.empty())
        {
            // Cleared so Update never touches a level that failed the checks.
            m_NextLevel = nullptr;
            if (project)
                project->EndGame("The loading screen cannot go on: " + problem);
            else
                Log(ZLog::LOG_ERROR, problem);
            return;
        }
        // The queues are built only after the checks pass, because ClassesToPreload and
        // FontsToPreload dereference m_NextLevel.
        m_TextureGroupPending = true;
        m_ClassIds = ClassesToPreload();
        m_Fonts = FontsToPreload();
        m_ChangePending = true;
    }

    void SimpleStartupBehaviour::Update(const ZUtil::TimeStep& step)
    {
        if (!m_NextLevel)
            return;
        m_Elapsed += step.GetDelta();
        // No preloading happens during the load delay. The screen can show before any work begins.
        if (m_Elapsed < m_LoadDelay)
            return;
        // At most ItemsPerFrame steps run per frame. Step returns false only once the level change
        // has been requested, which ends this frame's work and every later frame's.
        for (int i = 0; i < ItemsPerFrame; ++i)
            if (!Step())
                return;
    }

    bool SimpleStartupBehaviour::Step()
    {
        if (m_TextureGroupPending)
        {
            PreloadTextureGroup();
            m_TextureGroupPending = false;
            return true;
        }
        if (!m_ClassIds.empty())
        {
            // Taken from the back: the last listed class is preloaded first.
            const EntityId id = m_ClassIds.back();
            m_ClassIds.pop_back();
            PreloadClass(id);
            return true;
        }
        if (!m_Fonts.empty())
        {
            const FontItem font = m_Fonts.back();
            m_Fonts.pop_back();
            PreloadFont(font);
            return true;
        }
        if (!m_ChangePending)
            return false;
        // Example with changeDelay 3: preloading done at 1.2 s waits, one step per frame, until 3
        // s; preloading done at 4 s changes on the next step.
        if (m_Elapsed >= m_ChangeDelay)
        {
            // Cleared before the request, so later frames never ask for the change again.
            m_ChangePending = false;
            // A next level that leads back here, or cannot be built, ends
            // the game: going back would only come here again.
            if (ProjectRuntime* project = m_Level->GetProjectRuntime())
                project->LoadLevelOnward(m_NextLevel, 0.35f, 0.35f, ProjectRuntime::Colour(0.0f, 0.0f, 0.0f, 1.0f));
        }
        // A waiting step still counts as one of the frame's steps.
        return true;
    }

    std::vector<EntityId> SimpleStartupBehaviour::ClassesToPreload() const
    {
        // The classes exist by now (the project is read): an id that names
        // none would only cost a step of the preloading, and a list of a
        // million of them hours.
        std::vector<EntityId> classes;
        ZLog::FirstFew missing;
        for (const EntityId& id : m_NextLevel->GetPreloadEntityIds())
        {
            // Only ids that name a class are queued. Unknown ids are collected for one warning
            // instead of costing a step each.
            if (m_Level->FindEntity<ClassEntity>(id))
                classes.push_back(id);
            else
                missing.Add([&id] { return id.ToString(); });
        }
        if (!missing.Empty())
            Log(ZLog::LOG_WARNING, "The level entry " + m_NextLevel->GetId().ToString() + " lists " +
                                       std::to_string(missing.Count()) +
                                       (missing.Count() == 1 ? " id that names" : " ids that name") +
                                       " no class among its preloads (" + missing.List() +
                                       "); nothing is preloaded for them.");
        return classes;
    }

    std::vector<SimpleStartupBehaviour::FontItem> SimpleStartupBehaviour::FontsToPreload() const
    {
        // Read once; every font in the list is scaled by the same factor.
        const float uiScale = m_Level->GetUIScale();
        std::vector<FontItem> fonts;
        ZLog::FirstFew badSizes;
        ZLog::FirstFew badFaces;
        for (const LevelStaticEntity::PreloadFont& font : m_NextLevel->GetPreloadFonts())
        {
            const std::string& name = font.first;
            // The string library may give each language its own face and size.
            std::string face = m_Level->GetLocalisedString(name, Missing);
            // Without a localised entry, the preload name itself is used as the face.
            if (face == Missing)
                face = name;
            int32_t size = font.second;
            // The size key is the name, an underscore and the listed size, e.g. "Title" with size
            // 24 looks up "Title_24". A value that does not parse keeps 24.
            const std::string localisedSize = m_Level->GetLocalisedString(name + "_" + std::to_string(size), Missing);
            if (localisedSize != Missing)
                size = ZUtil::FromStringOrDefault<int>(localisedSize, size);

            const int32_t pixelSize = ComputeFontPixelSize(size, uiScale);
            // A size outside the pixel range is logged with the others and skipped.
            if (pixelSize < 0)
            {
                badSizes.Add([&] { return ZUtil::QuoteDataName(name) + " of size " + std::to_string(size); });
                continue;
            }
            // An empty result means the face is accepted. A refused face is logged and skipped,
            // not loaded.
            const std::string refusal = CheckFontFaceName(face);
            if (!refusal.empty())
            {
                badFaces.Add([&] {
                    return ZUtil::QuoteDataName(name) + " (face " + ZUtil::QuoteDataName(face) + ": " + refusal + ")";
                });
                continue;
            }
            fonts.push_back({name, face, pixelSize});
        }
        const std::string entry = "The level entry " + m_NextLevel->GetId().ToString();
        if (!badSizes.Empty())
        {
            const bool one = badSizes.Count() == 1;
            Log(ZLog::LOG_WARNING, entry + " lists " + std::to_string(badSizes.Count()) +
                                       (one ? " font that is not preloaded: its pixel size is"
                                            : " fonts that are not preloaded: their pixel sizes are") +
                                       " outside " + std::to_string(MinFontPixelSize) + " to " +
                                       std::to_string(MaxFontPixelSize) + " (" + badSizes.List() + ").");
        }
        if (!badFaces.Empty())
            Log(ZLog::LOG_WARNING, entry + " lists " + std::to_string(badFaces.Count()) +
                                       (badFaces.Count() == 1 ? " font whose face is" : " fonts whose faces are") +
                                       " refused; not preloaded: " + badFaces.List() + ".");
        return fonts;
    }

    void SimpleStartupBehaviour::PreloadTextureGroup()
    {
        const std::string tag = m_NextLevel->GetPreloadTextureGroupTag();
        const std::string name = m_NextLevel->GetPreloadTextureGroupName();
        // A level with no texture group configured skips this step; Step still counts it as done.
        if (tag.empty() || name.empty())
            return;
        TextureGroupCache* cache = m_Level->GetTextureGroupCache();
        try
        {
            // The single slot keeps it until the next level's own read finds it.
            boost::shared_ptr<TextureGroup> group;
            cache->GetTextureGroup(group, tag, name, true);
        }
        catch (const std::exception& e)
        {
            // Reported where it was found; the level loads it (or not) itself.
            Log(ZLog::LOG_WARNING, "A texture group could not be preloaded: " + ZUtil::ShowMessageInLine(e.what()));
        }
    }

    void SimpleStartupBehaviour::PreloadClass(const EntityId& id)
    {
        const ClassEntity* classEntity = m_Level->FindEntity<ClassEntity>(id);
        // Looked up again by id; a class with no shared object data preloads nothing.
        const SharedObjectData* data = classEntity ? classEntity->GetSharedObjectData() : nullptr;
        if (data)
            m_Level->LoadAnimationSet(data->GetAnimationSetName());
    }

    void SimpleStartupBehaviour::PreloadFont(const FontItem& font)
    {
        ZEngine::Application* application = static_cast<Runtime*>(m_Level)->GetApplication();
        if (!application)
            return;
        // The face is resolved under "Media/Font" with ".ttf" appended, e.g. face "Title" gives
        // "Title.ttf" there.
        const std::filesystem::path folder(ZUtil::ToUtf8(m_Level->GetResourcePath("Media/Font")));
        const std::filesystem::path path = ZUtil::ResolveDataName(folder, font.face + ".ttf");
        try
        {
            // The font cache keeps it for the next level's texts.
            ZEngine::Font::Get(application, ZUtil::FromUtf8(path.string()), font.pixelSize);
        }
        catch (const std::exception& e)
        {
            // A failed font is only logged. The remaining preloads and the level change go on.
            Log(ZLog::LOG_WARNING,
                "The font " + ZUtil::QuoteDataName(font.name) +
                    " could not be preloaded: " + ZUtil::ShowMessageInLine(e.what()));
        }
    }
}
