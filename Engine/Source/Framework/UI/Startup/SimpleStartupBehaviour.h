#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelStaticEntity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class LevelLayoutEntity;
    class LevelRuntime;

    // Runs a loading screen ("SimpleStartupBehaviour", on a layout): after
    // "loadDelay" seconds it preloads, at most four items a frame, what the
    // level entry "nextLevel" asks to have ready (its texture group, the
    // animation sets of its classes, its fonts at their screen sizes), and
    // once "changeDelay" seconds have passed and everything is loaded it
    // switches to that level through a short fade to black. The delays are
    // at most ten minutes (longer or negative ones are refused with a
    // warning, and the defaults used). The next level is the screen's only
    // way on: when it names no level, cannot be switched to or built, or
    // leads back to this screen, the game cannot go on and ends with the
    // reason (ProjectRuntime::EndGame) instead of trying again for ever.
    // What the entry lists is checked when the screen starts, and what is
    // refused takes no step of the preloading: ids that name no class, and
    // fonts whose pixel size is out of range or whose face is refused, each
    // kind in one warning naming the entry, the count and the first few.
    class SimpleStartupBehaviour : public BehaviourComponent<LevelLayoutEntity>
    {
    public:
        static constexpr int ItemsPerFrame = 4;
        // Pixel sizes a preloaded font may have; the rest are data errors.
        static constexpr int32_t MinFontPixelSize = 1;
        static constexpr int32_t MaxFontPixelSize = 1024;

        SimpleStartupBehaviour(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data);

        // Seconds since activation, as the frames' scaled steps added up.
        float GetElapsed() const { return m_Elapsed; }
        bool IsChangePending() const { return m_ChangePending; }

        // The pixel size a font of that size is preloaded at under uiScale
        // (an odd size at scale 1.5 is made even first, so the pixel size is
        // whole).
        static int32_t ComputeFontPixelSize(int32_t size, float uiScale);

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);
        // One item of preloading, or the switch; false when there is nothing
        // left to do in this frame.
        bool Step();
        // A font of the entry as it is preloaded: the face the string
        // library gives it and its pixel size at the UI scale.
        struct FontItem
        {
            std::string name;
            std::string face;
            int32_t pixelSize;
        };

        // The work lists, from what the next level's entry lists.
        std::vector<EntityId> ClassesToPreload() const;
        std::vector<FontItem> FontsToPreload() const;
        void PreloadTextureGroup();
        void PreloadClass(const EntityId& id);
        void PreloadFont(const FontItem& font);

        LevelRuntime* m_Level;
        LevelStaticEntity* m_NextLevel = nullptr;
        float m_LoadDelay = 0.5f;
        float m_ChangeDelay = 3.0f;
        float m_Elapsed = 0.0f;
        bool m_TextureGroupPending = false;
        std::vector<EntityId> m_ClassIds;
        std::vector<FontItem> m_Fonts;
        bool m_ChangePending = false;
    };
}
