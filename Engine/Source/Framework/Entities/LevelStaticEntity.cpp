#include "Framework/Entities/LevelStaticEntity.h"

#include "Framework/Runtime/Runtime.h"
#include "ZEngine/Application.h"
#include "ZLog/Log.h"
#include "ZUtil/BinaryReader.h"

#include <unordered_set>

namespace App
{
    LevelStaticEntity::LevelStaticEntity(Runtime* runtime, ZUtil::BinaryReader& reader) : RecordEntity(runtime, reader)
    {
        reader.ReadString(m_LevelFileName);
        reader.ReadString(m_LoFiLevelFileName);
        reader.ReadString(m_TextureGroupTag);
        reader.ReadString(m_TextureGroupName);
        reader.ReadString(m_LoFiTextureGroupName);
        // Both lists grow as their entries arrive: a corrupt count runs into
        // the end of the data instead of reserving memory the file never fills.
        const int32_t idCount = reader.ReadInt32();
        std::string text;
        // Each class is preloaded once: a list that repeats one (10,000
        // times, say) would keep the loading screen up for a minute.
        std::unordered_set<uint64_t> listed;
        int32_t repeats = 0;
        for (int32_t i = 0; i < idCount; ++i)
        {
            const EntityId id(reader);
            reader.ReadString(text);
            // Entries that carry a string are not class preloads.
            if (!text.empty())
                continue;
            if (listed.insert(id.GetValue()).second)
                m_PreloadEntityIds.push_back(id);
            else
                ++repeats;
        }
        if (repeats > 0)
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            "The level entry " + GetId().ToString() +
                                                " repeats classes of its preload list (" + std::to_string(repeats) +
                                                " repeats); each class is preloaded once.");
        const int32_t fontCount = reader.ReadInt32();
        for (int32_t i = 0; i < fontCount; ++i)
        {
            reader.ReadString(text);
            const int32_t size = reader.ReadInt32();
            m_PreloadFonts.emplace_back(text, size);
        }
    }

    bool LevelStaticEntity::IsLowFidelity() const
    {
        const ZEngine::Application* application = GetRuntime()->GetApplication();
        return application && application->IsLowFidelity();
    }

    std::string LevelStaticEntity::GetLevelFileName() const
    {
        return !m_LoFiLevelFileName.empty() && IsLowFidelity() ? m_LoFiLevelFileName : m_LevelFileName;
    }

    std::string LevelStaticEntity::GetPreloadTextureGroupName() const
    {
        return !m_LoFiTextureGroupName.empty() && IsLowFidelity() ? m_LoFiTextureGroupName : m_TextureGroupName;
    }
}
