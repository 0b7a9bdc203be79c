/*
 * Implements the batcher as a small state machine. A nesting counter records whether a batch is
 * open, and inside it at most one run, of lines or of triangles, keeps its vertex buffer locked
 * with a raw pointer into that memory. The line and triangle calls open a Scope, so a call made
 * outside a batch draws its own run before it returns, while a call inside one only appends.
 * Switching between lines and triangles ends the open run, which keeps submission order, and a run
 * that fills up is drawn and restarted. Rectangles and caller ranges skip the runs and are drawn
 * from their own buffers.
 */
#include "ZRenderer/DebugPrimitiveBatcher.h"

#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZUtil/Assert.h"

#include <cmath>

namespace ZRenderer
{
    namespace
    {
        // Flag passed to every buffer EnsureResources creates.
        constexpr uint32_t ClientMemory = BufferFlags::ClientMemory;

        // Converts each channel with ChannelToByte, in r, g, b, a order, into the byte colour
        // stored in every line and triangle vertex.
        ZUtil::Colour<unsigned char> ToBytes(const ZUtil::Colour<float>& c)
        {
            return ZUtil::Colour<unsigned char>(ZUtil::ChannelToByte(c.r), ZUtil::ChannelToByte(c.g),
                                                ZUtil::ChannelToByte(c.b), ZUtil::ChannelToByte(c.a));
        }

        // Material colour set before each line or triangle run is drawn.
        const ZUtil::Colour<float> White(1.0f, 1.0f, 1.0f, 1.0f);
    }

    // m_Opened is fixed at construction and is true only when no batch was open, so only the
    // outermost Scope of a call chain calls EndBatch. For example, DrawPolyline's Scope opens the
    // batch, and each inner DrawLine's Scope sees it open and does nothing, so the whole outline
    // becomes one run.
    class DebugPrimitiveBatcher::Scope
    {
    public:
        explicit Scope(DebugPrimitiveBatcher& owner) : m_Owner(owner), m_Opened(!owner.m_BatchEnabled)
        {
            if (m_Opened)
                m_Owner.BeginBatch();
        }
        ~Scope()
        {
            if (m_Opened)
                m_Owner.EndBatch();
        }
        // A copy would call EndBatch a second time for a single BeginBatch.
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DebugPrimitiveBatcher& m_Owner;
        bool m_Opened;
    };

    DebugPrimitiveBatcher::DebugPrimitiveBatcher(IRenderer* renderer) : m_Renderer(renderer) {}

    // A batch still open at destruction has its run's buffer locked; it is unlocked here without
    // being drawn.
    DebugPrimitiveBatcher::~DebugPrimitiveBatcher()
    {
        if (m_LineBatchEnabled && m_LineBuffer)
            m_LineBuffer->Unlock();
        if (m_TriangleBatchEnabled && m_TriangleBuffer)
            m_TriangleBuffer->Unlock();
    }

    // m_Material is set last and serves as the done flag. On any failure the function returns
    // before release(), so the local unique_ptr destroys the material, m_Material stays empty, and
    // the next call starts again from the factory.
    bool DebugPrimitiveBatcher::EnsureResources()
    {
        if (m_Material)
            return true;
        IRendererFactory* factory = m_Renderer != nullptr ? m_Renderer->GetFactory() : nullptr;
        if (factory == nullptr)
            return false;
        std::unique_ptr<IMaterial> material = factory->CreateMaterial(false);
        auto* standard = dynamic_cast<IStandardMaterial*>(material.get());
        if (standard == nullptr)
            return false;
        m_LineBuffer = factory->CreateFlatVertexBuffer<VertexPosCol>(ClientMemory, 2 * MaxLines, 10);
        m_TriangleBuffer = factory->CreateFlatVertexBuffer<VertexPosCol>(ClientMemory, 2 * MaxLines, 10);
        m_RectBuffer = factory->CreateFlatVertexBuffer<VertexPos>(ClientMemory, 8, 100);
        if (!m_LineBuffer || !m_TriangleBuffer || !m_RectBuffer)
            return false;
        // Ownership moves from the IMaterial pointer to the IStandardMaterial one without the
        // object being deleted.
        material.release();
        m_Material.reset(standard);
        return true;
    }

    void DebugPrimitiveBatcher::BeginBatch()
    {
        // Only the step from 0 to 1 turns batching on; deeper calls only count.
        if (++m_Nesting != 1)
            return;
        ZUTIL_ASSERT(!m_BatchEnabled);
        m_BatchEnabled = true;
    }

    void DebugPrimitiveBatcher::EndBatch()
    {
        // Below zero, the next BeginBatch would leave batching off and every
        // later line would be collected and never drawn.
        ZUTIL_ASSERT(m_Nesting > 0);
        if (m_Nesting <= 0)
            return;
        // Only the step to zero draws. For example, Begin, Begin, End leaves m_Nesting at 1 with
        // everything still collected.
        if (--m_Nesting != 0)
            return;
        ZUTIL_ASSERT(m_BatchEnabled);
        if (m_LineBatchEnabled)
            EndLineBatch();
        if (m_TriangleBatchEnabled)
            EndTriangleBatch();
        m_BatchEnabled = false;
    }

    // Resizing to full capacity each time lets m_LineData cover MaxLines lines. The pointer stays
    // valid only until EndLineBatch unlocks the buffer.
    void DebugPrimitiveBatcher::BeginLineBatch()
    {
        ZUTIL_ASSERT(m_BatchEnabled);
        ZUTIL_ASSERT(!m_LineBatchEnabled);
        ZUTIL_ASSERT(!m_TriangleBatchEnabled);
        m_LineBuffer->Resize(2 * MaxLines);
        m_LineBatchEnabled = true;
        // May be null when the lock yields no data; DrawLine checks this before writing.
        m_LineData = static_cast<VertexPosCol*>(m_LineBuffer->LockWrite(BufferAccess::ReadWrite).GetData());
        m_LineCount = 0;
    }

    void DebugPrimitiveBatcher::EndLineBatch()
    {
        ZUTIL_ASSERT(m_LineBatchEnabled);
        // Unlocks even an empty run. A run of 3 lines draws a range from vertex 0 covering 2 * 3 =
        // 6 vertices.
        m_LineBuffer->Unlock();
        if (m_LineCount != 0)
        {
            // Queued renderer work is drawn first so this run lands on top of it.
            m_Renderer->Flush();
            m_Material->SetColour(White);
            m_Renderer->Draw(PrimitiveType::Lines, BufferRange(m_LineBuffer.get(), 0, 2 * m_LineCount), BufferRange(),
                             m_Material.get());
        }
        m_LineBatchEnabled = false;
        m_LineData = nullptr;
    }

    void DebugPrimitiveBatcher::BeginTriangleBatch()
    {
        ZUTIL_ASSERT(m_BatchEnabled);
        ZUTIL_ASSERT(!m_LineBatchEnabled);
        ZUTIL_ASSERT(!m_TriangleBatchEnabled);
        // Same scheme as lines, with 3 vertices per triangle and capacity for MaxTriangles.
        m_TriangleBuffer->Resize(3 * MaxTriangles);
        m_TriangleBatchEnabled = true;
        m_TriangleData = static_cast<VertexPosCol*>(m_TriangleBuffer->LockWrite(BufferAccess::ReadWrite).GetData());
        m_TriangleCount = 0;
    }

    void DebugPrimitiveBatcher::EndTriangleBatch()
    {
        ZUTIL_ASSERT(m_TriangleBatchEnabled);
        // Unlocks even an empty run. A run of 2 triangles draws 3 * 2 = 6 vertices from index 0.
        m_TriangleBuffer->Unlock();
        if (m_TriangleCount != 0)
        {
            m_Renderer->Flush();
            m_Material->SetColour(White);
            m_Renderer->Draw(PrimitiveType::Triangles, BufferRange(m_TriangleBuffer.get(), 0, 3 * m_TriangleCount),
                             BufferRange(), m_Material.get());
        }
        m_TriangleBatchEnabled = false;
        m_TriangleData = nullptr;
    }

    void DebugPrimitiveBatcher::DrawLine(const b2Vec2& a, const b2Vec2& b, const ZUtil::Colour<float>& colour)
    {
        DrawLine(a, colour, b, colour);
    }

    void DebugPrimitiveBatcher::DrawLine(const b2Vec2& a, const ZUtil::Colour<float>& colourA, const b2Vec2& b,
                                         const ZUtil::Colour<float>& colourB)
    {
        // Without the material and buffers, the line is dropped silently.
        if (!EnsureResources())
            return;
        Scope scope(*this);
        // Runs are drawn in order: an open triangle run is drawn first.
        if (m_TriangleBatchEnabled && m_BatchEnabled)
        {
            EndTriangleBatch();
        }
        if (!m_LineBatchEnabled)
            BeginLineBatch();
        // When MaxLines are already stored, the full run is drawn and an empty one begins, so the
        // new line goes to index 0.
        if (m_LineCount >= MaxLines)
        {
            EndLineBatch();
            BeginLineBatch();
        }
        if (m_LineData == nullptr)
            return;
        // Line n takes vertices 2n and 2n + 1.
        VertexPosCol* v = m_LineData + 2 * m_LineCount;
        v[0] = VertexPosCol{a, ToBytes(colourA)};
        v[1] = VertexPosCol{b, ToBytes(colourB)};
        ++m_LineCount;
    }

    void DebugPrimitiveBatcher::DrawTriangle(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c,
                                             const ZUtil::Colour<float>& colour)
    {
        DrawTriangle(a, colour, b, colour, c, colour);
    }

    void DebugPrimitiveBatcher::DrawTriangle(const b2Vec2& a, const ZUtil::Colour<float>& colourA, const b2Vec2& b,
                                             const ZUtil::Colour<float>& colourB, const b2Vec2& c,
                                             const ZUtil::Colour<float>& colourC)
    {
        if (!EnsureResources())
            return;
        Scope scope(*this);
        // An open line run is drawn first, so the two kinds appear in the order they were called.
        if (m_LineBatchEnabled && m_BatchEnabled)
            EndLineBatch();
        if (!m_TriangleBatchEnabled)
            BeginTriangleBatch();
        // When MaxTriangles are already stored, the full run is drawn and a fresh one begins.
        if (m_TriangleCount >= MaxTriangles)
        {
            EndTriangleBatch();
            BeginTriangleBatch();
        }
        if (m_TriangleData == nullptr)
            return;
        // Triangle n takes vertices 3n to 3n + 2.
        VertexPosCol* v = m_TriangleData + 3 * m_TriangleCount;
        v[0] = VertexPosCol{a, ToBytes(colourA)};
        v[1] = VertexPosCol{b, ToBytes(colourB)};
        v[2] = VertexPosCol{c, ToBytes(colourC)};
        ++m_TriangleCount;
    }

    void DebugPrimitiveBatcher::DrawPolyline(const std::vector<b2Vec2>& points, const ZUtil::Colour<float>& colour)
    {
        if (points.size() < 2)
            return;
        Scope scope(*this);
        for (size_t i = 0; i + 1 < points.size(); ++i)
            DrawLine(points[i], points[i + 1], colour);
        DrawLine(points.back(), points.front(), colour);
    }

    void DebugPrimitiveBatcher::DrawPolygon(const std::vector<b2Vec2>& points, const ZUtil::Colour<float>& colour)
    {
        if (points.size() < 3)
            return;
        Scope scope(*this);
        // A fan from points[0]: 5 points give (0,1,2), (0,2,3), (0,3,4), so n - 2 triangles.
        for (size_t i = 1; i + 1 < points.size(); ++i)
            DrawTriangle(points[0], points[i], points[i + 1], colour);
    }

    void DebugPrimitiveBatcher::DrawQuadOutline(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c, const b2Vec2& d,
                                                const ZUtil::Colour<float>& colour)
    {
        // Keeps the four edges in one run when called outside a batch.
        Scope scope(*this);
        DrawLine(a, b, colour);
        DrawLine(b, c, colour);
        DrawLine(c, d, colour);
        DrawLine(d, a, colour);
    }

    void DebugPrimitiveBatcher::DrawQuad(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c, const b2Vec2& d,
                                         const ZUtil::Colour<float>& colour)
    {
        DrawQuad(a, colour, b, colour, c, colour, d, colour);
    }

    void DebugPrimitiveBatcher::DrawQuad(const b2Vec2& a, const ZUtil::Colour<float>& colourA, const b2Vec2& b,
                                         const ZUtil::Colour<float>& colourB, const b2Vec2& c,
                                         const ZUtil::Colour<float>& colourC, const b2Vec2& d,
                                         const ZUtil::Colour<float>& colourD)
    {
        // The triangles share edge c-a, and each corner keeps its own colour in both.
        Scope scope(*this);
        DrawTriangle(a, colourA, b, colourB, c, colourC);
        DrawTriangle(c, colourC, d, colourD, a, colourA);
    }

    void DebugPrimitiveBatcher::DrawCircle(int32_t segments, const b2Vec2& centre, float radius,
                                           const ZUtil::Colour<float>& colour)
    {
        DrawCircle(segments, centre, colour, radius, colour);
    }

    void DebugPrimitiveBatcher::DrawCircle(int32_t segments, const b2Vec2& centre,
                                           const ZUtil::Colour<float>& centreColour, float radius,
                                           const ZUtil::Colour<float>& rimColour)
    {
        // Zero or negative segment counts draw nothing.
        if (segments <= 0)
            return;
        Scope scope(*this);
        // clear() keeps the vector's capacity, so repeated circles reuse the same storage.
        m_CirclePoints.clear();
        m_CirclePoints.reserve(static_cast<size_t>(segments) + 1);
        m_CirclePoints.emplace_back(centre.x + radius, centre.y);
        const float step = 6.2831855f / static_cast<float>(segments);
        for (int32_t i = 1; i < segments; ++i)
        {
            const float angle = static_cast<float>(i) * step;
            m_CirclePoints.emplace_back(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
        }
        // The ring ends on an exact copy of the first point. With segments = 4 there are 5 points,
        // the first and last both at (centre.x + radius, centre.y), so the last triangle closes on
        // the start point exactly.
        m_CirclePoints.emplace_back(centre.x + radius, centre.y);
        // Triangle i joins rim points i and i + 1 to the centre; only the centre vertex takes
        // centreColour.
        for (int32_t i = 0; i < segments; ++i)
            DrawTriangle(m_CirclePoints[i], rimColour, m_CirclePoints[i + 1], rimColour, centre, centreColour);
    }

    // Not batched: writes four positions into the small rect buffer and draws them at once with
    // one material colour, leaving any open line or triangle run untouched.
    void DebugPrimitiveBatcher::DrawRectangle(const float rect[4], const ZUtil::Colour<float>& colour, bool outline)
    {
        if (!EnsureResources())
            return;
        const float x0 = rect[0], y0 = rect[1], x1 = rect[2], y1 = rect[3];
        // Corner order depends on the primitive. For rect {0, 0, 2, 1}, the outline order is
        // (0,0), (0,1), (2,0), (2,1) and the filled order is (0,0), (2,0), (0,1), (2,1).
        const b2Vec2 outlineCorners[4] = {{x0, y0}, {x0, y1}, {x1, y0}, {x1, y1}};
        const b2Vec2 filledCorners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        const b2Vec2* corners = outline ? outlineCorners : filledCorners;

        m_RectBuffer->Resize(4);
        const BufferWriteView positions = m_RectBuffer->LockAttributeWrite(VertexFormat::Position2, BufferAccess::Write);
        // If the format has no position attribute, the view is empty and nothing is written.
        for (uint32_t i = 0; i < 4 && positions.IsValid(); ++i)
            *static_cast<b2Vec2*>(positions.At(i)) = corners[i];
        m_RectBuffer->Unlock();

        m_Renderer->Flush();
        m_Material->SetColour(colour);
        m_Renderer->Draw(outline ? PrimitiveType::QuadsAsLines : PrimitiveType::Quads, BufferRange(m_RectBuffer.get()),
                         BufferRange(), m_Material.get());
    }

    void DebugPrimitiveBatcher::DrawRectOutline(const float rect[4], const ZUtil::Colour<float>& colour)
    {
        DrawRectangle(rect, colour, true);
    }

    void DebugPrimitiveBatcher::DrawRect(const float rect[4], const ZUtil::Colour<float>& colour)
    {
        DrawRectangle(rect, colour, false);
    }

    // Draws the caller's vertex range as given, with no index range, after flushing queued work;
    // type selects how the range is drawn.
    void DebugPrimitiveBatcher::DrawOutlines(int32_t type, const BufferRange& vertices,
                                             const ZUtil::Colour<float>& colour)
    {
        if (!EnsureResources())
            return;
        m_Renderer->Flush();
        m_Material->SetColour(colour);
        m_Renderer->Draw(type, vertices, BufferRange(), m_Material.get());
    }

    void DebugPrimitiveBatcher::DrawQuadOutlines(const BufferRange& vertices, const ZUtil::Colour<float>& colour)
    {
        DrawOutlines(PrimitiveType::QuadsAsLines, vertices, colour);
    }

    void DebugPrimitiveBatcher::DrawTriangleOutlines(const BufferRange& vertices, const ZUtil::Colour<float>& colour)
    {
        DrawOutlines(PrimitiveType::TrianglesAsLines, vertices, colour);
    }
}
