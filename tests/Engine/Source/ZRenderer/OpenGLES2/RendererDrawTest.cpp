// What reaches the screen: every primitive type, every vertex format,
// indexed draws from GL buffers, client memory and caller memory, and the
// GL draws each primitive type turns into.
#include "RendererTestRig.h"

#include "ZRenderer/CustomBuffer.h"
#include "ZRenderer/Image2D.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/MakeVertexAttributes.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureWrap.h"

using namespace ZRenderer;
using RendererTest::Quad;
using RendererTest::Rgba;
using RendererTest::Rig;

namespace
{
    // Black is zero in every channel, alpha included: what these tests expect of any pixel nothing
    // was drawn on after rig.Clear().
    const Rgba White(255, 255, 255, 255);
    const Rgba Black(0, 0, 0, 0);
    const Rgba Red(255, 0, 0, 255);
    const Rgba Blue(0, 0, 255, 255);

    // lit means the pixel is expected to be White, and unlit means Black.
    struct PixelExpectation
    {
        int x, y;
        bool lit;
    };

    struct PrimitiveCase
    {
        const char* name;
        int32_t type;
        std::vector<b2Vec2> points;
        std::vector<PixelExpectation> pixels;
    };

    // A 2 x 1 texture, red on the left and blue on the right, sampled
    // nearest so each half of a quad shows one texel.
    std::unique_ptr<ITexture2D> RedBlueTexture(Rig& rig)
    {
        // Texel 0 is the left half of the texture and texel 1 the right half, so with nearest
        // filtering a quad spanning the window shows red on its left and blue on its right.
        Image2D<ZUtil::Colour<unsigned char>> image(2, 1);
        image.SetPixel(0, 0, Red);
        image.SetPixel(1, 0, Blue);
        return rig.Factory().CreateTextureFromImage(&image, TextureFormat::RGBA, TextureWrap::Clamp,
                                                    TextureWrap::Clamp, TextureFilter::Nearest,
                                                    TextureFilter::Nearest);
    }
}

TEST(RendererDraw, EveryPrimitiveTypeReachesTheScreen)
{
    FENMOOR_REQUIRE_DISPLAY();
    // Points and lines sit on .5 coordinates, the pixel centres, so each lands on exactly one row
    // or column. The fifth vertex of the lines case has no partner and is left out, which matches
    // the 4-vertex draw in the GL-draw test. The quad vertices go lower-left, lower-right,
    // upper-left, upper-right, while the fan goes round the edge. For the triangles case, (35, 35)
    // is past the edge x + y = 40.
    const PrimitiveCase cases[] = {
        {"points", PrimitiveType::Points, {{10.5f, 10.5f}, {20.5f, 30.5f}}, {{10, 10, true}, {20, 30, true}, {15, 15, false}}},
        {"lines",
         PrimitiveType::Lines,
         {{2, 10.5f}, {30, 10.5f}, {2, 40.5f}, {30, 40.5f}, {50, 50}},
         {{15, 10, true}, {15, 40, true}, {15, 25, false}}},
        {"line strip",
         PrimitiveType::LineStrip,
         {{2, 10.5f}, {30.5f, 10.5f}, {30.5f, 40}},
         {{15, 10, true}, {30, 25, true}, {15, 25, false}}},
        {"triangles", PrimitiveType::Triangles, {{0, 0}, {40, 0}, {0, 40}}, {{5, 5, true}, {35, 35, false}}},
        {"triangle outlines",
         PrimitiveType::TrianglesAsLines,
         {{4.5f, 4.5f}, {40.5f, 4.5f}, {4.5f, 40.5f}},
         {{20, 4, true}, {4, 20, true}, {10, 10, false}}},
        {"triangle strip",
         PrimitiveType::TriangleStrip,
         {{4, 4}, {40, 4}, {4, 40}, {40, 40}},
         {{35, 35, true}, {6, 6, true}, {50, 50, false}}},
        {"triangle fan",
         PrimitiveType::TriangleFan,
         {{4, 4}, {40, 4}, {40, 40}, {4, 40}},
         {{35, 35, true}, {6, 30, true}, {50, 50, false}}},
        {"quads",
         PrimitiveType::Quads,
         {{8, 8}, {24, 8}, {8, 24}, {24, 24}, {40, 40}, {56, 40}, {40, 56}, {56, 56}},
         {{10, 10, true}, {45, 50, true}, {30, 30, false}}},
        {"quad outlines",
         PrimitiveType::QuadsAsLines,
         {{8.5f, 8.5f}, {24.5f, 8.5f}, {8.5f, 24.5f}, {24.5f, 24.5f}},
         {{16, 8, true}, {24, 16, true}, {16, 24, true}, {8, 16, true}, {16, 16, false}}},
    };

    // One rig serves every case, so each case clears the screen first to keep earlier draws from
    // showing.
    Rig rig;
    for (const PrimitiveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.Clear();
        std::vector<VertexPos> vertices;
        for (const b2Vec2& p : c.points)
            vertices.push_back({p});
        auto buffer = rig.Vertices(vertices);
        rig.Draw(c.type, buffer.get());
        for (const PixelExpectation& p : c.pixels)
            EXPECT_PIXEL(rig, p.x, p.y, p.lit ? White : Black);
    }
}

TEST(RendererDraw, EveryVertexFormatFeedsItsAttributes)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto texture = RedBlueTexture(rig);
    const Rgba green(0, 255, 0, 255);
    // The texture colour is multiplied by the tint: red (255, 0, 0) becomes (128, 0, 0), while
    // blue (0, 0, 255) has nothing to scale in red and stays Blue.
    const Rgba tint(128, 255, 255, 255);
    const Rgba tintedRed(128, 0, 0, 255);

    // The quad covers the whole window. x = 10 falls in the left half, so it samples texel 0, and
    // x = 50 falls in the right half, so it samples texel 1; untextured formats give one colour on
    // both sides.
    auto check = [&](const char* name, auto vertices, bool textured, const Rgba& left, const Rgba& right) {
        SCOPED_TRACE(name);
        rig.Clear();
        rig.Material()->SetTexture(textured ? texture.get() : nullptr);
        auto buffer = rig.Vertices(vertices);
        rig.Draw(PrimitiveType::Quads, buffer.get());
        EXPECT_PIXEL(rig, 10, 32, left);
        EXPECT_PIXEL(rig, 50, 32, right);
    };
    const b2Vec2 p[4] = {{0, 0}, {64, 0}, {0, 64}, {64, 64}};
    const b2Vec2 uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // The three-component formats use the same corners at depth 0.5 and must give the same pixels
    // as the two-component ones.
    auto p3 = [&](int i) { return b2Vec3(p[i].x, p[i].y, 0.5f); };

    check("VertexPos", std::vector<VertexPos>{{p[0]}, {p[1]}, {p[2]}, {p[3]}}, false, White, White);
    check("VertexPosCol", std::vector<VertexPosCol>{{p[0], green}, {p[1], green}, {p[2], green}, {p[3], green}},
          false, green, green);
    check("VertexPosUvs", std::vector<VertexPosUvs>{{p[0], uv[0]}, {p[1], uv[1]}, {p[2], uv[2]}, {p[3], uv[3]}},
          true, Red, Blue);
    check("VertexPosUvsCol",
          std::vector<VertexPosUvsCol>{{p[0], uv[0], tint}, {p[1], uv[1], tint}, {p[2], uv[2], tint},
                                       {p[3], uv[3], tint}},
          true, tintedRed, Blue);
    // Only the first of the four coordinate sets holds real values, so the red and blue halves
    // show that the first set is the one sampled.
    std::vector<VertexPosUvs4> four(4);
    for (int i = 0; i < 4; ++i)
        four[i] = {p[i], {uv[i], b2Vec2(0, 0), b2Vec2(0, 0), b2Vec2(0, 0)}};
    check("VertexPosUvs4", four, true, Red, Blue);
    check("VertexPos3Col", std::vector<VertexPos3Col>{{p3(0), green}, {p3(1), green}, {p3(2), green}, {p3(3), green}},
          false, green, green);
    check("VertexPos3Uvs",
          std::vector<VertexPos3Uvs>{{p3(0), uv[0]}, {p3(1), uv[1]}, {p3(2), uv[2]}, {p3(3), uv[3]}}, true, Red,
          Blue);
    check("VertexPos3UvsCol",
          std::vector<VertexPos3UvsCol>{{p3(0), uv[0], tint}, {p3(1), uv[1], tint}, {p3(2), uv[2], tint},
                                        {p3(3), uv[3], tint}},
          true, tintedRed, Blue);
    // The rig's material is left without a texture for whatever uses it next.
    rig.Material()->SetTexture(nullptr);
}

TEST(RendererDraw, IndexedDrawsReadEveryKindOfIndexBuffer)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    // Two squares; the index range picks the second one.
    const std::vector<VertexPos> vertices = {{{4, 4}},  {{20, 4}},  {{4, 20}},  {{20, 20}},
                                             {{40, 40}}, {{60, 40}}, {{40, 60}}, {{60, 60}}};
    auto vertexBuffer = rig.Vertices(vertices);
    // Indices 0 to 5 cover the first square and 6 to 11 the second.
    const std::vector<uint16_t> shorts = {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5};
    // The same values narrowed to bytes; all of them fit in 8 bits.
    const std::vector<uint8_t> bytes(shorts.begin(), shorts.end());

    struct Case
    {
        const char* name;
        std::unique_ptr<IBuffer> indices;
    };
    Case cases[] = {
        {"16-bit in a GL buffer", rig.Indices(shorts)},
        {"16-bit in client memory", rig.Indices(shorts, BufferFlags::ClientMemory)},
        {"8-bit in a GL buffer", rig.Indices(bytes)},
        {"8-bit in client memory", rig.Indices(bytes, BufferFlags::ClientMemory)},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.Clear();
        // The index range starts at element 6 and runs to the end, so only the second square is
        // drawn: (10, 10) stays Black and (50, 50) turns White.
        rig.Renderer().Draw(PrimitiveType::Triangles, BufferRange(vertexBuffer.get()),
                            BufferRange(c.indices.get(), 6, BufferRange::AllElements), rig.Material());
        EXPECT_PIXEL(rig, 10, 10, Black);
        EXPECT_PIXEL(rig, 50, 50, White);
    }

    // A GL index buffer changed after its first draw is uploaded again.
    auto& changing = cases[0].indices;
    // Copies the first square's indices over elements 6 to 11, so the same range now draws the
    // first square. White at (10, 10) then shows the GL buffer was uploaded again after Unlock.
    const BufferWriteView view = changing->LockWrite(BufferAccess::Write);
    for (uint16_t i = 0; i < 6; ++i)
        std::memcpy(view.At(6 + i), &shorts[i], sizeof(uint16_t));
    changing->Unlock();
    rig.Clear();
    rig.Renderer().Draw(PrimitiveType::Triangles, BufferRange(vertexBuffer.get()),
                        BufferRange(changing.get(), 6, BufferRange::AllElements), rig.Material());
    EXPECT_PIXEL(rig, 10, 10, White);
    EXPECT_PIXEL(rig, 50, 50, Black);
}

TEST(RendererDraw, VertexRangesAndMasksChooseWhatIsDrawn)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    const Rgba green(0, 255, 0, 255);
    std::vector<VertexPosCol> vertices;
    for (const VertexPos& v : Quad(4, 4, 20, 20))
        vertices.push_back({v.position, green});
    for (const VertexPos& v : Quad(40, 40, 60, 60))
        vertices.push_back({v.position, green});
    auto buffer = rig.Vertices(vertices);

    // The range's first vertex is applied through the attribute pointers.
    rig.Clear();
    // Vertices 4 to 7 are the second square, so only it turns green.
    rig.Renderer().Draw(PrimitiveType::Quads, BufferRange(buffer.get(), 4, 4), BufferRange(), rig.Material());
    EXPECT_PIXEL(rig, 10, 10, Black);
    EXPECT_PIXEL(rig, 50, 50, green);

    // Leaving the colour attribute out of the mask draws the default white.
    rig.Clear();
    // The range still covers all eight vertices; with only the colour left out of the mask, both
    // squares show.
    const BufferRange noColour = BufferRange(buffer.get()).WithoutAttribute(*buffer->FindAttribute("Colour"));
    rig.Renderer().Draw(PrimitiveType::Quads, noColour, BufferRange(), rig.Material());
    EXPECT_PIXEL(rig, 10, 10, White);
    EXPECT_PIXEL(rig, 50, 50, White);
}

TEST(RendererDraw, DrawsStraightFromCallerMemory)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    ASSERT_TRUE(rig.Renderer().SupportsCustomBuffers());
    const b2Vec2 positions[4] = {{8, 8}, {30, 8}, {8, 30}, {30, 30}};
    const Rgba colours[4] = {Red, Red, Red, Red};
    BufferAttributeList attributes;
    MakeVertexAttributes(VertexFormat::Position2 | VertexFormat::Colour, attributes);
    // Positions and colours come from two separate caller arrays, of 8 and 4 bytes per vertex,
    // with no GL buffer in between.
    CustomBuffer buffer(BufferFlags::Static | BufferFlags::VertexData, std::move(attributes),
                        {BufferReadView(positions, 4, 8, 8), BufferReadView(colours, 4, 4, 4)});
    rig.Clear();
    rig.Draw(PrimitiveType::Quads, &buffer);
    EXPECT_PIXEL(rig, 20, 20, Red);
    EXPECT_PIXEL(rig, 40, 40, Black);
    // Drawing reads the caller's memory without leaving the buffer locked.
    EXPECT_FALSE(buffer.IsLocked());
}

TEST(RendererDraw, PrimitiveTypesBecomeTheseGLDraws)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto points = [&](size_t n) {
        // Only the number of vertices matters in these cases; the positions just differ from one
        // another.
        std::vector<VertexPos> v(n);
        for (size_t i = 0; i < n; ++i)
            v[i].position.Set(float(i), float(i % 3));
        return rig.Vertices(v);
    };
    auto fiveIndices = rig.Indices(std::vector<uint16_t>{0, 1, 2, 3, 4});
    struct Case
    {
        const char* name;
        int32_t type;
        size_t vertices;
        bool indexed;
        const char* function; // null: nothing reaches GL
        GLenum mode;
        int count;
    };
    // Quads become indexed triangles at 6 indices per whole quad: 5 vertices give 1 quad and 6
    // indices. 7 vertices give 2 triangles, whose outlines are 3 edges * 2 indices * 2 = 12. 8
    // vertices give 2 quads, 4 edges * 2 * 2 = 16 for outlines. Plain lists drop leftover
    // vertices: 5 lines use 4 and 7 triangles use 6. Too few vertices, indexed quads of either
    // kind, and unknown types reach no GL draw at all.
    const Case cases[] = {
        {"5 vertices as quads: one quad", PrimitiveType::Quads, 5, false, "glDrawElements", GL_TRIANGLES, 6},
        {"7 vertices as triangle outlines", PrimitiveType::TrianglesAsLines, 7, false, "glDrawElements", GL_LINES, 12},
        {"8 vertices as quad outlines", PrimitiveType::QuadsAsLines, 8, false, "glDrawElements", GL_LINES, 16},
        {"5 vertices as lines", PrimitiveType::Lines, 5, false, "glDrawArrays", GL_LINES, 4},
        {"7 vertices as triangles", PrimitiveType::Triangles, 7, false, "glDrawArrays", GL_TRIANGLES, 6},
        {"5 indexed lines", PrimitiveType::Lines, 5, true, "glDrawElements", GL_LINES, 5},
        {"3 vertices as quads", PrimitiveType::Quads, 3, false, nullptr, 0, 0},
        {"2 vertices as triangles", PrimitiveType::Triangles, 2, false, nullptr, 0, 0},
        {"1 vertex as a line strip", PrimitiveType::LineStrip, 1, false, nullptr, 0, 0},
        {"indexed quads", PrimitiveType::Quads, 8, true, nullptr, 0, 0},
        {"indexed quad outlines", PrimitiveType::QuadsAsLines, 8, true, nullptr, 0, 0},
        {"an unknown type", 9, 8, false, nullptr, 0, 0},
        {"a negative type", -1, 8, false, nullptr, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto buffer = points(c.vertices);
        // The counter is made after the buffer, so uploading the buffer is not counted as part of
        // the draw.
        FenmoorTest::GLCallCounter gl;
        rig.Draw(c.type, buffer.get(), c.indexed ? fiveIndices.get() : nullptr);
        if (c.function == nullptr)
        {
            EXPECT_TRUE(gl.Draws().empty());
            continue;
        }
        ASSERT_EQ(1u, gl.Draws().size());
        EXPECT_EQ(c.function, gl.Draws()[0].function);
        EXPECT_EQ(c.mode, gl.Draws()[0].mode);
        EXPECT_EQ(c.count, gl.Draws()[0].count);
    }

    // Nothing to draw with: no buffer, no material, an empty range.
    auto buffer = points(4);
    FenmoorTest::GLCallCounter gl;
    // No vertex buffer at all.
    rig.Renderer().Draw(PrimitiveType::Triangles, BufferRange(), BufferRange(), rig.Material());
    rig.Renderer().Draw(PrimitiveType::Triangles, BufferRange(buffer.get()), BufferRange(), nullptr);
    // The range starts at vertex 4 of a 4-vertex buffer, so it is empty.
    rig.Renderer().Draw(PrimitiveType::Triangles, BufferRange(buffer.get(), 4), BufferRange(), rig.Material());
    // A start of 9 lies past the end of the buffer.
    rig.Renderer().Draw(PrimitiveType::Quads, BufferRange(buffer.get(), 9), BufferRange(), rig.Material());
    // Total counts every GL call, so these draws must not even set state.
    EXPECT_EQ(0, gl.Total());
}

TEST(RendererDraw, QuadsBeyondTheReachOfSixteenBitIndicesAreDrawnInPieces)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    // 16384 quads fill the lower left corner; quad 16385 sits alone at the
    // upper right. Wrapped indices would draw it over the first quad.
    const uint32_t quads = 16385;
    std::vector<VertexPos> vertices;
    // 16385 quads * 4 = 65540 vertices, past 65535, the largest 16-bit index.
    vertices.reserve(quads * 4);
    for (uint32_t q = 0; q + 1 < quads; ++q)
        for (const VertexPos& v : Quad(0, 0, 16, 16))
            vertices.push_back(v);
    for (const VertexPos& v : Quad(40, 40, 60, 60))
        vertices.push_back(v);
    auto buffer = rig.Vertices(vertices);

    rig.Clear();
    FenmoorTest::GLCallCounter gl;
    rig.Draw(PrimitiveType::Quads, buffer.get());
    // The first 16384 quads use vertices 0 to 65535, every one reachable by a 16-bit index, so
    // they go in one draw of 16384 * 6 = 98304 indices; the last quad needs a second draw of 6.
    ASSERT_EQ(2u, gl.Draws().size());
    EXPECT_EQ(16384 * 6, gl.Draws()[0].count);
    EXPECT_EQ(6, gl.Draws()[1].count);
    EXPECT_PIXEL(rig, 8, 8, White);
    // White at (50, 50) shows the last quad was drawn in its own place rather than wrapped onto
    // vertex 0.
    EXPECT_PIXEL(rig, 50, 50, White);
}
