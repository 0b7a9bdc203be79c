#pragma once
#include "Framework/Entities/RecordEntity.h"

#include <string>
#include <utility>
#include <vector>

namespace App
{
    // The project's entry for one level: its file (with an optional variant
    // for low fidelity) and what a loading screen preloads before switching
    // to it (a texture group, classes whose animation sets load, fonts).
    class LevelStaticEntity : public RecordEntity
    {
    public:
        using PreloadFont = std::pair<std::string, int32_t>;

        LevelStaticEntity(Runtime* runtime, ZUtil::BinaryReader& reader);

        // The lo-fi file when there is one and the application runs in low
        // fidelity.
        std::string GetLevelFileName() const;
        std::string GetPreloadTextureGroupTag() const { return m_TextureGroupTag; }
        std::string GetPreloadTextureGroupName() const;
        // Each id once, in the order of its first appearance.
        const std::vector<EntityId>& GetPreloadEntityIds() const { return m_PreloadEntityIds; }
        const std::vector<PreloadFont>& GetPreloadFonts() const { return m_PreloadFonts; }

    private:
        bool IsLowFidelity() const;

        std::string m_LevelFileName;
        std::string m_LoFiLevelFileName;
        std::string m_TextureGroupTag;
        std::string m_TextureGroupName;
        std::string m_LoFiTextureGroupName;
        std::vector<EntityId> m_PreloadEntityIds;
        std::vector<PreloadFont> m_PreloadFonts;
    };
}
