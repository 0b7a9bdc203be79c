// Reading the project file.
#include "Framework/Assets/SampleCache.h"
#include "Framework/Data/ProjectFileFormat.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Entities/ModuleEntity.h"
#include "Framework/Entities/MusicEntity.h"
#include "Framework/Entities/ProjectEntity.h"
#include "Framework/Entities/SampleEntity.h"
#include "Framework/Entities/VoiceEntity.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Settings/PersistentData.h"
#include "Framework/Settings/RemoteOptions.h"
#include "ZEngine/Application.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/DataPath.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"
#include "ZUtil/Utf8.h"

#include <cstring>

namespace App
{
    template <class T>
    std::vector<T*> ProjectRuntime::ReadList(ZUtil::BinaryReader& reader)
    {
        // The runtime owns each entity as it is made; a count beyond the data
        // ends in the reader's end-of-file error.
        std::vector<T*> read;
        const int32_t count = reader.ReadInt32();
        for (int32_t i = 0; i < count; ++i)
            read.push_back(new T(this, reader));
        return read;
    }

    void ProjectRuntime::ReadProject(ZUtil::BinaryReader& reader)
    {
        uint8_t signature[sizeof(ProjectFileFormat::Signature)];
        reader.Read(signature, static_cast<int>(sizeof(signature)));
        if (std::memcmp(signature, ProjectFileFormat::Signature, sizeof(signature)) != 0)
            ZUtil::Throw<ZUtil::InvalidDataException>("Framework/ProjectRuntime", __LINE__,
                                                      "Supplied file is not a project for this platform.");

        m_ProjectEntity = new ProjectEntity(this, reader);
        m_DefaultClassEntity = new ClassEntity(this);

        ReadList<ClassEntity>(reader);
        ReadList<LevelStaticEntity>(reader);
        m_Samples = ReadList<SampleEntity>(reader);
        ReadList<MusicEntity>(reader);
        ReadList<VoiceEntity>(reader);
        ReadList<ModuleEntity>(reader);

        // The project's caches, in this order: persistent dictionary, remote
        // options, animation cache, texture-group cache, sample cache, string
        // library.
        if (GetApplication())
        {
            m_PersistentData = new PersistentData(this);
            m_RemoteOptions = new RemoteOptions(this);
        }
        m_SampleCache = new SampleCache(this);
    }

    void ProjectRuntime::SetUpSamples()
    {
        ZEngine::Application* application = GetApplication();
        if (!application || !application->GetSoundManager())
            return;
        // In file order, so that of two samples with one name the later one
        // is the one the cache keeps.
        const std::filesystem::path folder(GetResourcePath("Media/Samples"));
        for (SampleEntity* sample : m_Samples)
        {
            sample->SetSampleName(sample->GetProperties()->GetString("name", ""));
            try
            {
                // Not path::wstring(): a name that is not UTF-8 must not throw.
                sample->SetResolvedPath(ZUtil::FromUtf8(ZUtil::ResolveDataName(folder, sample->GetFileName()).string()));
            }
            catch (const ZUtil::InvalidDataException&)
            {
                // Refused and logged by the resolver; the sample stays unknown
                // to the cache and the rest of the project still plays.
                continue;
            }
            m_SampleCache->AddSample(sample);
        }
    }
}
