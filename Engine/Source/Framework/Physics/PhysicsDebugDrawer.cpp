/*
 * Carries out Box2D's b2Draw callbacks with the renderer. The constructor makes one material, a
 * growable outline buffer for polygons, segments and points, and a unit circle ring of
 * CircleSegments+1 vertices. Circles reuse the ring, placed by a translate and scale pushed on the
 * model stack. Polygons are copied into the outline buffer with the first vertex repeated to close
 * the strip; solid shapes draw a fan at FillAlpha under the outline. When the factory, the
 * material or either buffer is missing, Ready is false and every drawing call returns at once.
 */
#include "Framework/Physics/PhysicsDebugDrawer.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/Colour.h"
#include "ZUtil/IMatrixStack.h"

#include <cmath>

namespace App
{
    namespace
    {
        // Only the starting vertex capacity of the outline buffer; FillOutline resizes it to what
        // each shape needs.
        constexpr uint32_t OutlineStart = 100;
    }

    PhysicsDebugDrawer::PhysicsDebugDrawer(ZRenderer::IRenderer* renderer) : m_Renderer(renderer)
    {
        // The flags are set even without a renderer, so Box2D still calls in, and each call then
        // returns because the drawer is not Ready.
        SetFlags(DrawFlags);
        ZRenderer::IRendererFactory* factory = renderer ? renderer->GetFactory() : nullptr;
        if (!factory)
            return;
        std::unique_ptr<ZRenderer::IMaterial> material = factory->CreateMaterial(false);
        // Only a standard material is kept. Ownership passes from the generic pointer by release
        // then reset, so the material is deleted once; if the cast fails, it is destroyed at the
        // end of this scope and m_Material stays null.
        if (auto* standard = dynamic_cast<ZRenderer::IStandardMaterial*>(material.get()))
        {
            material.release();
            m_Material.reset(standard);
        }
        m_Outline = factory->CreateFlatVertexBuffer<ZRenderer::VertexPos>(ZRenderer::BufferFlags::ClientMemory,
                                                                         OutlineStart, 0);
        m_Circle = factory->CreateFlatVertexBuffer<ZRenderer::VertexPos>(ZRenderer::BufferFlags::ClientMemory,
                                                                        CircleSegments + 1, 0);
        if (!m_Circle)
            return;
        // Resized to the full count before locking, so writing CircleSegments+1 vertices stays
        // inside the buffer.
        m_Circle->Resize(CircleSegments + 1);
        auto* points = static_cast<ZRenderer::VertexPos*>(m_Circle->LockWrite(ZRenderer::BufferAccess::Write).GetData());
        for (int i = 0; i <= CircleSegments; ++i)
        {
            // i % CircleSegments makes the last vertex use angle 0, the same as the first: with 16
            // segments, i=16 gives 0 instead of 2π, closing the ring exactly.
            const float angle = static_cast<float>(i % CircleSegments) * 2.0f * b2_pi / CircleSegments;
            // Radius 1; DrawCircle scales the ring to the real radius.
            points[i].position.Set(std::cos(angle), std::sin(angle));
        }
        m_Circle->Unlock();
    }

    PhysicsDebugDrawer::~PhysicsDebugDrawer() = default;

    void PhysicsDebugDrawer::FillOutline(const b2Vec2* vertices, int32 count)
    {
        // One extra slot for the closing copy of the first vertex: a triangle's 3 vertices become
        // 4.
        m_Outline->Resize(static_cast<uint32_t>(count) + 1);
        auto* points = static_cast<ZRenderer::VertexPos*>(m_Outline->LockWrite(ZRenderer::BufferAccess::Write).GetData());
        for (int32 i = 0; i < count; ++i)
            points[i].position = vertices[i];
        points[count].position = vertices[0];
        m_Outline->Unlock();
    }

    void PhysicsDebugDrawer::Draw(int32_t primitive, ZRenderer::FlatVertexBuffer<ZRenderer::VertexPos>* buffer,
                                  uint32_t count, const b2Color& colour, float alpha)
    {
        // Colour and line width are set before every draw because the one material is shared by
        // all shapes.
        m_Material->SetColour(ZUtil::Colour<float>(colour.r, colour.g, colour.b, alpha));
        m_Material->SetLineWidth(LineWidth);
        m_Renderer->Draw(primitive, ZRenderer::BufferRange(buffer, 0, count), ZRenderer::BufferRange(),
                         m_Material.get());
    }

    void PhysicsDebugDrawer::DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour)
    {
        if (!Ready() || count < 1)
            return;
        FillOutline(vertices, count);
        Draw(ZRenderer::PrimitiveType::LineStrip, m_Outline.get(), static_cast<uint32_t>(count) + 1, colour,
             OutlineAlpha);
    }

    void PhysicsDebugDrawer::DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour)
    {
        if (!Ready() || count < 1)
            return;
        FillOutline(vertices, count);
        // A fan needs at least three vertices, so a two-point shape gets only its outline.
        if (count > 2)
            Draw(ZRenderer::PrimitiveType::TriangleFan, m_Outline.get(), static_cast<uint32_t>(count), colour,
                 FillAlpha);
        // The outline is drawn after the fill so it lies on top.
        Draw(ZRenderer::PrimitiveType::LineStrip, m_Outline.get(), static_cast<uint32_t>(count) + 1, colour,
             OutlineAlpha);
    }

    void PhysicsDebugDrawer::DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour)
    {
        if (!Ready())
            return;
        ZUtil::IMatrixStack& model = m_Renderer->GetModelStack();
        // The push and pop keep the translate and scale local to this circle.
        model.Push();
        model.Translate(centre.x, centre.y, 0.0f);
        model.Scale(radius, radius, 1.0f);
        Draw(ZRenderer::PrimitiveType::LineStrip, m_Circle.get(), CircleSegments + 1, colour, OutlineAlpha);
        model.Pop();
    }

    void PhysicsDebugDrawer::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2&, const b2Color& colour)
    {
        if (!Ready())
            return;
        ZUtil::IMatrixStack& model = m_Renderer->GetModelStack();
        model.Push();
        model.Translate(centre.x, centre.y, 0.0f);
        model.Scale(radius, radius, 1.0f);
        // The fan uses CircleSegments vertices and skips the repeated closing one; the line strip
        // below uses all of them to close the loop.
        Draw(ZRenderer::PrimitiveType::TriangleFan, m_Circle.get(), CircleSegments, colour, FillAlpha);
        Draw(ZRenderer::PrimitiveType::LineStrip, m_Circle.get(), CircleSegments + 1, colour, OutlineAlpha);
        model.Pop();
    }

    void PhysicsDebugDrawer::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour)
    {
        // A segment is a two-vertex polygon, drawn as the strip p1, p2, p1.
        const b2Vec2 points[2] = {p1, p2};
        DrawPolygon(points, 2, colour);
    }

    void PhysicsDebugDrawer::DrawTransform(const b2Transform& transform)
    {
        // The x axis is drawn in red and the y axis in green, each one physics unit long from the
        // origin.
        DrawSegment(transform.p, transform.p + transform.q.GetXAxis(), b2Color(1.0f, 0.0f, 0.0f));
        DrawSegment(transform.p, transform.p + transform.q.GetYAxis(), b2Color(0.0f, 1.0f, 0.0f));
    }

    void PhysicsDebugDrawer::DrawPoint(const b2Vec2& point, float, const b2Color& colour)
    {
        if (!Ready())
            return;
        // FillOutline writes the point and its closing copy, but only the first vertex is drawn;
        // the size Box2D passes is ignored.
        FillOutline(&point, 1);
        Draw(ZRenderer::PrimitiveType::Points, m_Outline.get(), 1, colour, OutlineAlpha);
    }
}
