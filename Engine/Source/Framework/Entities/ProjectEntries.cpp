// The project's sound and module entries: an id, properties and their file.
#include "Framework/Entities/ModuleEntity.h"
#include "Framework/Entities/MusicEntity.h"
#include "Framework/Entities/SampleEntity.h"
#include "Framework/Entities/VoiceEntity.h"
#include "Framework/Runtime/Runtime.h"
#include "ZAudio/ISoundManager.h"
#include "ZEngine/Application.h"
#include "ZUtil/BinaryReader.h"

namespace App
{
    // Each kind lets RecordEntity read the id and the property set first, then reads its own
    // fields in the record's byte order. Reordering these reads would shift every later field.
    ModuleEntity::ModuleEntity(Runtime* runtime, ZUtil::BinaryReader& reader) : RecordEntity(runtime, reader)
    {
        reader.ReadString(m_ModuleString);
    }

    MusicEntity::MusicEntity(Runtime* runtime, ZUtil::BinaryReader& reader) : RecordEntity(runtime, reader)
    {
        reader.ReadString(m_FileName);
    }

    VoiceEntity::VoiceEntity(Runtime* runtime, ZUtil::BinaryReader& reader) : RecordEntity(runtime, reader)
    {
        reader.ReadString(m_FileName);
        // The float must be consumed so that the next record starts at the right byte.
        m_UnusedValue = reader.ReadFloat();
    }

    SampleEntity::SampleEntity(Runtime* runtime, ZUtil::BinaryReader& reader) : RecordEntity(runtime, reader)
    {
        reader.ReadString(m_FileName);
    }

    bool SampleEntity::RequestLoad()
    {
        // The request is noted even when no sound manager exists, so IsLoadRequested can be true
        // while IsLoaded stays false.
        m_Wanted = true;
        if (!m_Loaded)
        {
            ZEngine::Application* application = GetRuntime()->GetApplication();
            ZAudio::ISoundManager* sounds = application ? application->GetSoundManager() : nullptr;
            if (sounds)
            {
                // Loads whatever name and path the setters last gave. The setters must therefore
                // run before the first request.
                sounds->LoadSound(m_SampleName, m_ResolvedPath);
                m_Loaded = true;
            }
        }
        // Without an application or sound manager this returns false, and a later call tries
        // again.
        return m_Loaded;
    }
}
