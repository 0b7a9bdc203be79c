/*
 * Draws small RGBA pictures in code and packs them into textures and animation frames. A Canvas
 * keeps row 0 at the top, clips every read and write to its bounds, and turns into a one-level
 * RGBA texture written bottom row first. A Sheet collects equally sized canvases as cells and
 * places them in a grid whose column count and power-of-two size depend on how many cells it
 * holds. Frame and Texture both use that layout, so a frame's coordinates match the texture only
 * if no cell is added after the frame is taken.
 */
#include "DataBuilder/DemoCanvas.h"

#include "ZRenderer/OpenGLES2/TextureFileFormat.h"

#include <algorithm>
#include <cmath>

namespace Fenmoor::DataBuilder
{
    namespace GL = ZRenderer::OpenGLES2::TextureFileFormat::GL;

    namespace
    {
        // Returns the smallest power of two that is at least n; for example, 96 gives 128, and any
        // n of 1 or less gives 1.
        int PowerOfTwo(int n)
        {
            int p = 1;
            while (p < n)
                p *= 2;
            return p;
        }
    }

    Canvas::Canvas(int width, int height)
        : m_Width(width), m_Height(height), m_Pixels(std::size_t(width) * std::size_t(height), Rgba8{0, 0, 0, 0})
    {
    }

    Rgba8 Canvas::At(int x, int y) const
    {
        // Reads outside the canvas return transparent black, so Outline treats neighbours past the
        // border as transparent.
        if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
            return Rgba8{0, 0, 0, 0};
        return m_Pixels[std::size_t(y) * std::size_t(m_Width) + std::size_t(x)];
    }

    void Canvas::Set(int x, int y, Rgba8 colour)
    {
        if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
            return;
        m_Pixels[std::size_t(y) * std::size_t(m_Width) + std::size_t(x)] = colour;
    }

    void Canvas::Fill(int x0, int y0, int x1, int y1, Rgba8 colour)
    {
        // The loop bounds are clamped to the canvas, so an empty or reversed rectangle draws
        // nothing.
        for (int y = std::max(0, y0); y < std::min(m_Height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(m_Width, x1); ++x)
                Set(x, y, colour);
    }

    void Canvas::Ellipse(float cx, float cy, float rx, float ry, Rgba8 colour)
    {
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x)
            {
                // Each pixel centre is normalised by the radii and tested against the unit circle.
                // For example, with a centre at (4,4) and radii 4, pixel (0,0) gives 0.875² +
                // 0.875² ≈ 1.53 and stays unset.
                const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
                if (dx * dx + dy * dy <= 1.0f)
                    Set(x, y, colour);
            }
    }

    void Canvas::Triangle(float ax, float ay, float bx, float by, float cx, float cy, Rgba8 colour)
    {
        const auto side = [](float px, float py, float x0, float y0, float x1, float y1) {
            // The sign of this cross product tells which side of the edge from (x0,y0) to (x1,y1)
            // the point lies on.
            return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
        };
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x)
            {
                const float px = x + 0.5f, py = y + 0.5f;
                const float d0 = side(px, py, ax, ay, bx, by), d1 = side(px, py, bx, by, cx, cy),
                            d2 = side(px, py, cx, cy, ax, ay);
                // A pixel is filled unless its centre has both negative and positive sides. That
                // accepts either winding, and it counts centres lying on an edge as inside.
                const bool negative = d0 < 0 || d1 < 0 || d2 < 0;
                const bool positive = d0 > 0 || d1 > 0 || d2 > 0;
                if (!(negative && positive))
                    Set(x, y, colour);
            }
    }

    void Canvas::Draw(const Canvas& other, int x, int y)
    {
        // Only fully transparent pixels are skipped. Partly transparent ones replace the pixel
        // below them without blending.
        for (int j = 0; j < other.m_Height; ++j)
            for (int i = 0; i < other.m_Width; ++i)
                if (other.At(i, j).a > 0)
                    Set(x + i, y + j, other.At(i, j));
    }

    void Canvas::Outline(Rgba8 outline)
    {
        // Tests read the unchanged copy, so outline pixels already set never affect their
        // neighbours and the result does not depend on scan order.
        const Canvas before = *this;
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x)
                if (before.At(x, y).a > 0 &&
                    (before.At(x - 1, y).a == 0 || before.At(x + 1, y).a == 0 || before.At(x, y - 1).a == 0 ||
                     before.At(x, y + 1).a == 0 || x == 0 || y == 0 || x == m_Width - 1 || y == m_Height - 1))
                    Set(x, y, outline);
    }

    TextureRecord Canvas::Texture() const
    {
        TextureRecord texture;
        texture.header.levelCount = 1;
        texture.header.width = uint32_t(m_Width);
        texture.header.height = uint32_t(m_Height);
        texture.header.minFilter = GL::Nearest;
        texture.header.magFilter = GL::Nearest;
        texture.header.glFormat = GL::RGBA;
        texture.header.pixelType = GL::UnsignedByte;
        std::vector<char> bytes;
        bytes.reserve(m_Pixels.size() * 4);
        // Rows are emitted from the bottom up, so texture row 0 is the canvas's lowest row.
        for (int y = m_Height - 1; y >= 0; --y)
            for (int x = 0; x < m_Width; ++x)
            {
                const Rgba8 p = At(x, y);
                for (uint8_t channel : {p.r, p.g, p.b, p.a})
                    bytes.push_back(static_cast<char>(channel));
            }
        texture.levels.push_back(std::move(bytes));
        return texture;
    }

    int Sheet::Add(const Canvas& cell)
    {
        m_Cells.push_back(cell);
        return int(m_Cells.size()) - 1;
    }

    int Sheet::Columns() const
    {
        // Square-ish: as many columns as make the sheet about as wide as tall.
        const int count = std::max<int>(1, int(m_Cells.size()));
        // The column count is ceil(sqrt(count × cellHeight / cellWidth)), and an empty sheet
        // counts as one cell. For example, four 16x16 coin cells give 2 columns and a 32x32 sheet.
        return std::max(1, int(std::ceil(std::sqrt(double(count) * m_CellHeight / m_CellWidth))));
    }

    int Sheet::SheetWidth() const { return PowerOfTwo(Columns() * m_CellWidth); }

    int Sheet::SheetHeight() const
    {
        // This is a ceiling division, so a partly filled last row still counts as a row.
        const int rows = (std::max<int>(1, int(m_Cells.size())) + Columns() - 1) / Columns();
        return PowerOfTwo(rows * m_CellHeight);
    }

    FrameRecord Sheet::Frame(int index, int32_t ticks, std::array<float, 4> rectangle) const
    {
        const int column = index % Columns(), row = index / Columns();
        const float w = float(SheetWidth()), h = float(SheetHeight());
        const float u0 = float(column * m_CellWidth) / w, u1 = float((column + 1) * m_CellWidth) / w;
        // Row 0 of the sheet is its top; texture rows count from the bottom.
        const float v1 = 1.0f - float(row * m_CellHeight) / h, v0 = 1.0f - float((row + 1) * m_CellHeight) / h;
        FrameRecord frame;
        frame.ticks = ticks;
        frame.texture = 0;
        // The order follows FrameRecord's corners: (x0,y0), (x1,y0), (x0,y1), (x1,y1).
        frame.texCoords = {u0, v0, u1, v0, u0, v1, u1, v1};
        frame.rectangle = rectangle;
        return frame;
    }

    TextureRecord Sheet::Texture() const
    {
        // Each cell is drawn at its grid position, and any space the cells do not cover stays
        // transparent.
        Canvas sheet(SheetWidth(), SheetHeight());
        for (std::size_t i = 0; i < m_Cells.size(); ++i)
            sheet.Draw(m_Cells[i], int(i) % Columns() * m_CellWidth, int(i) / Columns() * m_CellHeight);
        return sheet.Texture();
    }

    AnimationRecord Animation(uint64_t id, const char* name, int32_t frameRate, std::vector<FrameRecord> frames)
    {
        AnimationRecord record;
        record.id = id;
        record.name = name;
        record.frameRate = frameRate;
        record.frames = std::move(frames);
        return record;
    }
}
