#pragma once
#include "DataBuilder/AnimationSetWriter.h"
#include "DataBuilder/TextureGroupWriter.h"

#include <cstdint>
#include <vector>

namespace Fenmoor::DataBuilder
{
    struct Rgba8
    {
        uint8_t r = 0, g = 0, b = 0, a = 255;
    };

    // A small RGBA picture drawn in code, row 0 at the top as one draws;
    // its texture is written bottom row first, as OpenGL reads it.
    class Canvas
    {
    public:
        Canvas(int width, int height);

        int Width() const { return m_Width; }
        int Height() const { return m_Height; }
        Rgba8 At(int x, int y) const;
        // Pixels outside the canvas are left alone.
        void Set(int x, int y, Rgba8 colour);
        // The pixels from (x0, y0) up to, not including, (x1, y1).
        void Fill(int x0, int y0, int x1, int y1, Rgba8 colour);
        // An ellipse centred at (cx, cy), filled.
        void Ellipse(float cx, float cy, float rx, float ry, Rgba8 colour);
        // A triangle, filled.
        void Triangle(float ax, float ay, float bx, float by, float cx, float cy, Rgba8 colour);
        // The opaque pixels of another canvas, at (x, y).
        void Draw(const Canvas& other, int x, int y);
        // Every opaque pixel next to a transparent one (or the edge) becomes outline.
        void Outline(Rgba8 outline);

        // One level, nearest filtering, straight (not premultiplied) alpha.
        TextureRecord Texture() const;

    private:
        int m_Width;
        int m_Height;
        std::vector<Rgba8> m_Pixels;
    };

    // Frames of one object drawn side by side in one texture (texture 0 of
    // the set, which actlets and particles draw from), each frame a cell.
    class Sheet
    {
    public:
        Sheet(int cellWidth, int cellHeight) : m_CellWidth(cellWidth), m_CellHeight(cellHeight) {}

        // Adds a cell; returns its index.
        int Add(const Canvas& cell);
        // The frame showing cell index for ticks ticks, covering the part
        // rectangle (x0, y0, x1, y1) of the object's box. The layout of the
        // sheet follows from its number of cells: ask once all are added.
        FrameRecord Frame(int index, int32_t ticks = 1, std::array<float, 4> rectangle = {0, 0, 1, 1}) const;
        // The whole sheet, its size a power of two each way.
        TextureRecord Texture() const;

    private:
        int Columns() const;
        int SheetWidth() const;
        int SheetHeight() const;

        int m_CellWidth;
        int m_CellHeight;
        std::vector<Canvas> m_Cells;
    };

    // An animation record of frames.
    AnimationRecord Animation(uint64_t id, const char* name, int32_t frameRate, std::vector<FrameRecord> frames);
}
