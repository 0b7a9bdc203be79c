// Reading the project file.
#include "Framework/Assets/AnimationCache.h"
#include "Framework/Assets/SampleCache.h"
#include "Framework/Assets/SharedAnimationSetData.h"
#include "Framework/Assets/TextureGroupCache.h"
#include "Framework/Assets/TextureLoader.h"
#include "Framework/Data/ProjectFileFormat.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Entities/ModuleEntity.h"
#include "Framework/Entities/MusicEntity.h"
#include "Framework/Entities/ProjectEntity.h"
#include "Framework/Entities/SampleEntity.h"
#include "Framework/Entities/SharedObjectData.h"
#include "Framework/Entities/VoiceEntity.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Settings/PersistentData.h"
#include "Framework/Settings/RemoteOptions.h"
#include "Framework/Settings/StringLibrary.h"
#include "ZEngine/Application.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/OpenGLES2/TextureFile.h"
#include "ZLog/Log.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/DataPath.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/ShownText.h"
#include "ZUtil/Throw.h"
#include "ZUtil/Utf8.h"

#include <cstring>

namespace App
{
    namespace
    {
        // Without a renderer (tools, tests and fuzzing without a window) a
        // texture is read completely, so the reader stays in step, and makes
        // no texture.
        TextureLoader ParseTexturesOnly()
        {
            return [](ZUtil::BinaryReader& reader) -> std::unique_ptr<ZRenderer::ITexture2D> {
                ZRenderer::OpenGLES2::TextureFile::Read(reader);
                return nullptr;
            };
        }
    }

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

        {
            // Of two records with one id, the first keeps it; the second
            // stays in its list (a sample still plays by its name) but no id
            // leads to it.
            RecordScope records(*this, reader.GetSourceName());
            m_ProjectEntity = new ProjectEntity(this, reader);
            m_DefaultClassEntity = new ClassEntity(this);

            ReadList<ClassEntity>(reader);
            ReadList<LevelStaticEntity>(reader);
            m_Samples = ReadList<SampleEntity>(reader);
            ReadList<MusicEntity>(reader);
            ReadList<VoiceEntity>(reader);
            ReadList<ModuleEntity>(reader);
        }
        // Nothing follows the module list.
        reader.CheckEnd();

        // The project's caches, in this order (they die in the reverse):
        // persistent dictionary, remote options, animation cache,
        // texture-group cache, sample cache, string library. The dictionary
        // and the remote options live in the user's data folder, which only
        // an application gives.
        ZEngine::Application* application = GetApplication();
        if (application)
        {
            m_PersistentData = new PersistentData(this);
            m_RemoteOptions = new RemoteOptions(this);
        }
        m_AnimationCache = new AnimationCache(this, nullptr);
        ZRenderer::IRendererFactory* factory = application ? application->GetRendererFactory() : nullptr;
        m_TextureGroupCache = new TextureGroupCache(this, factory ? LoadThroughFactory(*factory) : ParseTexturesOnly());
        m_AnimationCache->SetTextureGroupCache(m_TextureGroupCache);
        m_SampleCache = new SampleCache(this);
        m_StringLibrary = new StringLibrary(this);

        LoadFontGlyphs();
        if (m_PersistentData)
            ApplyLocale();
        else
            m_StringLibrary->ChooseLanguage(application ? application->GetLanguages() : std::vector<std::string>());
    }

    void ProjectRuntime::LoadFontGlyphs()
    {
        if (!m_ProjectEntity)
            return;
        const PropertySet* properties = m_ProjectEntity->GetProperties();
        m_GlyphScale = properties->GetFloat("fontGlyphModSize", 2.0f);
        const EntityId id = properties->GetEntityId("fontGlyphs");
        if (id.IsNull())
            return;
        ClassEntity* glyphs = FindEntity<ClassEntity>(id);
        if (!glyphs || !glyphs->GetSharedObjectData())
            return;
        // The glyphs are a decoration: a set that is refused or cannot be
        // read is logged and the labels show no pictures.
        try
        {
            m_GlyphSet = m_AnimationCache->GetAnimationSetData(
                m_AnimationCache->ResolveSetPath(glyphs->GetSharedObjectData()->GetAnimationSetName()));
        }
        catch (const std::exception& e)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "Framework/ProjectRuntime",
                                            "The picture glyphs were not loaded: " +
                                                ZUtil::ShowMessageInLine(e.what()));
        }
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
