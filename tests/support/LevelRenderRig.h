#pragma once
// A level drawn by a real application on a real window: levels read from the
// data builder's bytes with the application's running project as parent,
// frames drawn through the level's render pass, pixels read back, and solid
// quads placed in layers' render-node trees as the things a layer draws.
#include "FrameworkTestSupport.h"
#include "LevelSketch.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZEngine/Application.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/IBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/RenderNode.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Colour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace FenmoorTest
{
    using Rgba = ZUtil::Colour<unsigned char>;

    inline std::string ToText(const Rgba& c)
    {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
               std::to_string(c.a) + ")";
    }

    inline b2AABB Box(float left, float bottom, float right, float top)
    {
        b2AABB box;
        box.lowerBound.Set(left, bottom);
        box.upperBound.Set(right, top);
        return box;
    }

    // A solid quad over a box of a layer, drawn by a render node of the
    // layer's tree; it records how often it was drawn.
    class SolidQuad
    {
    public:
        SolidQuad(ZEngine::Application& app, App::LevelLayerEntity* layer, const b2AABB& box, Rgba colour,
                  int32_t order = 0)
            : m_Renderer(*app.GetRenderer())
        {
            const b2Vec2 a = box.lowerBound, b = box.upperBound;
            m_Vertices = {{b2Vec2(a.x, a.y), b2Vec2(0, 0), colour},
                          {b2Vec2(b.x, a.y), b2Vec2(1, 0), colour},
                          {b2Vec2(a.x, b.y), b2Vec2(0, 1), colour},
                          {b2Vec2(b.x, b.y), b2Vec2(1, 1), colour}};
            ZRenderer::IRendererFactory& factory = *app.GetRendererFactory();
            m_Buffer = factory.CreateVertexBuffer(
                ZRenderer::BufferFlags::ClientMemory, ZRenderer::VertexPosUvsCol::Format,
                ZRenderer::BufferReadView(m_Vertices.data(), uint32_t(m_Vertices.size()),
                                          sizeof(ZRenderer::VertexPosUvsCol), sizeof(ZRenderer::VertexPosUvsCol)),
                1);
            std::unique_ptr<ZRenderer::IMaterial> material = factory.CreateMaterial(false);
            m_Material.reset(dynamic_cast<ZRenderer::IStandardMaterial*>(material.release()));
            m_Material->DisableBlending();
            m_Call = m_Renderer.CreateDrawCall(ZRenderer::PrimitiveType::Quads, ZRenderer::BufferRange(m_Buffer.get()),
                                               ZRenderer::BufferRange(), m_Material.get());
            m_Node = std::make_unique<ZRenderer::RenderNode>(layer->GetRenderNodeTree(), box, order);
            m_Node->SetCallback([this](ZRenderer::IRenderer& renderer) {
                ++m_Draws;
                renderer.Submit(m_Call.get());
            });
        }

        ZRenderer::RenderNode& Node() { return *m_Node; }
        int Draws() const { return m_Draws; }

    private:
        ZRenderer::IRenderer& m_Renderer;
        std::vector<ZRenderer::VertexPosUvsCol> m_Vertices;
        std::unique_ptr<ZRenderer::IBuffer> m_Buffer;
        std::unique_ptr<ZRenderer::IStandardMaterial> m_Material;
        std::unique_ptr<ZRenderer::IDrawCall> m_Call;
        std::unique_ptr<ZRenderer::RenderNode> m_Node;
        int m_Draws = 0;
    };

    // The application of a bare project on a 64 x 64 window (UI scale 1).
    // Levels made here die before the application.
    class LevelRenderRig
    {
    public:
        LevelRenderRig() : m_Rig(Fenmoor::DataBuilder::ProjectRecord()) {}
        ~LevelRenderRig() { m_Levels.clear(); }

        ZEngine::Application& Start()
        {
            m_App = &m_Rig.Start();
            return *m_App;
        }
        ZEngine::Application& App() { return *m_App; }
        GLTestContext& GL() { return m_Rig.GL(); }
        // The program folder, whose Media the level's data names resolve in.
        std::filesystem::path ProgramDir() const { return m_Rig.ProgramDir(); }
        ZRenderer::IRenderer& Renderer() { return *m_App->GetRenderer(); }

        // The level of the sketch, its set-up calls run.
        App::LevelRuntime& Load(const LevelSketch& sketch)
        {
            const std::vector<char> bytes = sketch.FileBytes();
            const auto reader = ZUtil::BinaryReader::FromVector(bytes);
            m_Levels.push_back(std::make_unique<App::LevelRuntime>(m_App, App::GetRunningProject(), *reader));
            m_Levels.back()->StartDeferredCalls();
            return *m_Levels.back();
        }

        // One frame of the level alone, as the application frames it.
        void Draw(App::LevelRuntime& level)
        {
            const b2Vec2 size = m_App->GetScreenSize();
            m_App->BeginRender(nullptr, size.x, size.y);
            level.Render(m_App->GetRenderer());
            m_App->EndRender(nullptr);
        }

        Rgba Pixel(int x, int y)
        {
            const std::vector<uint8_t> p = GL().ReadPixels(x, y, 1, 1);
            return Rgba(p[0], p[1], p[2], p[3]);
        }

    private:
        ProjectApp m_Rig;
        ZEngine::Application* m_App = nullptr;
        std::vector<std::unique_ptr<App::LevelRuntime>> m_Levels;
    };

    // A camera object (type 4) at a position on a layer.
    inline void AddCamera(LevelSketch& sketch, uint64_t id, uint64_t layerId, float x, float y,
                          Fenmoor::DataBuilder::Properties extra = {})
    {
        extra.push_back({"x", std::to_string(x)});
        extra.push_back({"y", std::to_string(y)});
        sketch.AddInstance(id, layerId, std::move(extra), 4);
    }
}
