// Reading the level file.
#include "Framework/Assets/TextureGroupCache.h"
#include "Framework/Data/LevelFileFormat.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Level/LevelStaticGeometry.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZEngine/Application.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/OpenGLES2/TextureFile.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace App
{
    namespace
    {
        // Room reserved ahead for the layers: a count read from the file is
        // only trusted as records arrive.
        constexpr int32_t MaxLayersReservedAhead = 256;

        void ReadSignature(ZUtil::BinaryReader& reader, const uint8_t (&expected)[16])
        {
            uint8_t signature[16];
            reader.Read(signature, static_cast<int>(sizeof(signature)));
            if (std::memcmp(signature, expected, sizeof(signature)) != 0)
                ZUtil::Throw<ZUtil::InvalidDataException>("Framework/LevelRuntime", __LINE__,
                                                          "Supplied file is not a level for this platform.");
        }
    }

    // Delegating: once the empty level exists, an exception while reading runs
    // the destructor, which deletes what was read so far.
    LevelRuntime::LevelRuntime(ZEngine::Application* application, ProjectRuntime* projectRuntime,
                               ZUtil::BinaryReader& reader)
        : LevelRuntime(application, projectRuntime)
    {
        ReadLevelFile(reader);
    }

    void LevelRuntime::ReadLevelFile(ZUtil::BinaryReader& reader)
    {
        ReadSignature(reader, LevelFileFormat::Signature);
        // Layouts, layers, objects and their behaviours share the level's
        // ids. Of two records with one id the first keeps it; the second is
        // still built and drawn, but no id leads to it.
        m_SourceName = reader.GetSourceName();
        RecordScope records(*this, m_SourceName);
        CreateSaveStateManager();

        ReadLevelLayoutEntity(reader);
        const bool batch = m_MainLayout->GetProperties()->GetBool("batchDrawCalls", false);
        if (ZEngine::Application* application = Runtime::GetApplication())
            if (ZRenderer::IRenderer* renderer = application->GetRenderer())
                renderer->SetBatching(batch);

        const int32_t layouts = reader.ReadInt32();
        for (int32_t i = 0; i < layouts; ++i)
            ReadLevelLayoutEntity(reader);

        // The world takes its gravity from the main layout, and comes before
        // the timer manager.
        CreateLevelPhysicsWorld();
        CreateLevelTimerManager();

        const int32_t layers = reader.ReadInt32();
        if (layers < 0)
            ZUtil::Throw<ZUtil::InvalidDataException>("Framework/LevelRuntime", __LINE__,
                                                      "Level file: layer count " + std::to_string(layers) +
                                                          " is negative.");
        const std::size_t wanted = m_Layers.size() + static_cast<std::size_t>(std::min(layers, MaxLayersReservedAhead));
        if (wanted > m_Layers.capacity())
            m_Layers.reserve(wanted);
        for (int32_t i = 0; i < layers; ++i)
            ReadLevelLayerEntity(reader);

        ReadLevelStaticGeometry(reader);
        ReadLevelStaticPhysics(reader);

        const int32_t instances = reader.ReadInt32();
        for (int32_t i = 0; i < instances; ++i)
            ReadInstanceEntity(reader);

        // Nothing follows the objects.
        reader.CheckEnd();
    }

    LevelStaticGeometry* LevelRuntime::ReadLevelStaticGeometry(ZUtil::BinaryReader& reader)
    {
        CreationScope scope(this);
        auto* geometry = new LevelStaticGeometry(this, reader);
        if (!m_StaticGeometry)
            m_StaticGeometry = geometry;
        return geometry;
    }

    TextureGroupCache* LevelRuntime::GetTextureGroupCache()
    {
        if (m_ProjectRuntime)
            return m_ProjectRuntime->GetTextureGroupCache();
        if (!m_OwnTextureGroupCache)
            m_OwnTextureGroupCache = new TextureGroupCache(this, [](ZUtil::BinaryReader& reader) {
                ZRenderer::OpenGLES2::TextureFile::Read(reader);
                return std::unique_ptr<ZRenderer::ITexture2D>();
            });
        return m_OwnTextureGroupCache;
    }
}
