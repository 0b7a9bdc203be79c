#pragma once
#include <box2d/b2_draw.h>

#include <memory>

namespace ZRenderer
{
    class IRenderer;
    class IStandardMaterial;
    template <class T>
    class FlatVertexBuffer;
    struct VertexPos;
}

namespace App
{
    // Box2D's debug drawing of a level's world through the renderer: shapes,
    // joints, contact pairs and centres of mass as outlines (line width 2)
    // and translucent fills, in physics units (the world scales the model
    // matrix). A development aid; the simulation never sees it.
    //
    // The material and the vertex buffers are made through the renderer's
    // factory and belong to the drawer, which belongs to its world: they go
    // with the level, before the renderer that made them.
    class PhysicsDebugDrawer : public b2Draw
    {
    public:
        static constexpr uint32 DrawFlags = e_shapeBit | e_jointBit | e_pairBit | e_centerOfMassBit;
        static constexpr float OutlineAlpha = 1.0f;
        static constexpr float FillAlpha = 0.75f;
        static constexpr float LineWidth = 2.0f;
        static constexpr int CircleSegments = 16;

        explicit PhysicsDebugDrawer(ZRenderer::IRenderer* renderer);
        ~PhysicsDebugDrawer() override;

        void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
        void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
        void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;
        void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis, const b2Color& colour) override;
        void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
        void DrawTransform(const b2Transform& transform) override;
        // Box2D's own drawing never asks for points; a point is a dot.
        void DrawPoint(const b2Vec2& point, float size, const b2Color& colour) override;

    private:
        // False when the renderer could not make what drawing needs.
        bool Ready() const { return m_Material && m_Outline && m_Circle; }
        // Copies the points into the outline buffer and closes the loop.
        void FillOutline(const b2Vec2* vertices, int32 count);
        void Draw(int32_t primitive, ZRenderer::FlatVertexBuffer<ZRenderer::VertexPos>* buffer, uint32_t count,
                  const b2Color& colour, float alpha);

        ZRenderer::IRenderer* m_Renderer;
        std::unique_ptr<ZRenderer::IStandardMaterial> m_Material;
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPos>> m_Outline;
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPos>> m_Circle;
    };
}
