#pragma once
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/VertexTypes.h"
#include "ZUtil/Colour.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ZRenderer
{
    class IRenderer;

    // Draws coloured lines, triangles, circles, polygons and rectangles for
    // debugging overlays without the caller building buffers. Lines and
    // triangles are collected while a batch is open (BeginBatch/EndBatch,
    // which nest) and drawn one call per run when it closes; a drawing call
    // outside a batch opens its own and is drawn before it returns.
    // Rectangles and caller-supplied ranges are drawn at once. Everything
    // the renderer's batcher still holds is drawn first, so the overlay
    // lands on top of what was submitted before it.
    //
    // Buffers and material are made on first use through the renderer's
    // factory and belong to this object.
    class DebugPrimitiveBatcher
    {
    public:
        static constexpr uint32_t MaxLines = 1000;
        static constexpr uint32_t MaxTriangles = 1000;

        explicit DebugPrimitiveBatcher(IRenderer* renderer);
        ~DebugPrimitiveBatcher();

        DebugPrimitiveBatcher(const DebugPrimitiveBatcher&) = delete;
        DebugPrimitiveBatcher& operator=(const DebugPrimitiveBatcher&) = delete;

        void BeginBatch();
        // An EndBatch without its BeginBatch is reported and ignored.
        void EndBatch();
        bool IsBatchEnabled() const { return m_BatchEnabled; }

        void DrawLine(const b2Vec2& a, const b2Vec2& b, const ZUtil::Colour<float>& colour);
        void DrawLine(const b2Vec2& a, const ZUtil::Colour<float>& colourA, const b2Vec2& b,
                      const ZUtil::Colour<float>& colourB);
        void DrawTriangle(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c, const ZUtil::Colour<float>& colour);
        void DrawTriangle(const b2Vec2& a, const ZUtil::Colour<float>& colourA, const b2Vec2& b,
                          const ZUtil::Colour<float>& colourB, const b2Vec2& c, const ZUtil::Colour<float>& colourC);
        // A closed outline: nothing for fewer than 2 points.
        void DrawPolyline(const std::vector<b2Vec2>& points, const ZUtil::Colour<float>& colour);
        // A filled fan from the first point: nothing for fewer than 3 points.
        void DrawPolygon(const std::vector<b2Vec2>& points, const ZUtil::Colour<float>& colour);
        void DrawQuadOutline(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c, const b2Vec2& d,
                             const ZUtil::Colour<float>& colour);
        // Triangles (a, b, c) and (c, d, a).
        void DrawQuad(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c, const b2Vec2& d,
                      const ZUtil::Colour<float>& colour);
        void DrawQuad(const b2Vec2& a, const ZUtil::Colour<float>& colourA, const b2Vec2& b,
                      const ZUtil::Colour<float>& colourB, const b2Vec2& c, const ZUtil::Colour<float>& colourC,
                      const b2Vec2& d, const ZUtil::Colour<float>& colourD);
        // A disc of `segments` triangles sharing the centre.
        void DrawCircle(int32_t segments, const b2Vec2& centre, float radius, const ZUtil::Colour<float>& colour);
        void DrawCircle(int32_t segments, const b2Vec2& centre, const ZUtil::Colour<float>& centreColour, float radius,
                        const ZUtil::Colour<float>& rimColour);

        // rect: x0, y0, x1, y1. Drawn at once.
        void DrawRectOutline(const float rect[4], const ZUtil::Colour<float>& colour);
        void DrawRect(const float rect[4], const ZUtil::Colour<float>& colour);
        // The range's quads or triangles outlined, drawn at once.
        void DrawQuadOutlines(const BufferRange& vertices, const ZUtil::Colour<float>& colour);
        void DrawTriangleOutlines(const BufferRange& vertices, const ZUtil::Colour<float>& colour);

    private:
        // Opens a batch for one drawing call when none is open.
        class Scope;

        bool EnsureResources();
        void BeginLineBatch();
        void EndLineBatch();
        void BeginTriangleBatch();
        void EndTriangleBatch();
        void DrawRectangle(const float rect[4], const ZUtil::Colour<float>& colour, bool outline);
        void DrawOutlines(int32_t type, const BufferRange& vertices, const ZUtil::Colour<float>& colour);

        IRenderer* m_Renderer;
        int32_t m_Nesting = 0;
        bool m_BatchEnabled = false;
        bool m_LineBatchEnabled = false;
        bool m_TriangleBatchEnabled = false;
        uint32_t m_LineCount = 0;
        uint32_t m_TriangleCount = 0;
        VertexPosCol* m_LineData = nullptr;
        VertexPosCol* m_TriangleData = nullptr;

        std::unique_ptr<FlatVertexBuffer<VertexPosCol>> m_LineBuffer;
        std::unique_ptr<FlatVertexBuffer<VertexPosCol>> m_TriangleBuffer;
        std::unique_ptr<FlatVertexBuffer<VertexPos>> m_RectBuffer;
        std::unique_ptr<IStandardMaterial> m_Material;
        std::vector<b2Vec2> m_CirclePoints;
    };
}
