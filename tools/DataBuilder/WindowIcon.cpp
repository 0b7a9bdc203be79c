/*
 * Renders the window icon procedurally. Scene gives a colour for any point of the picture in pixel
 * units, and DrawWindowIcon samples it at each pixel centre, adds a rim and cuts a round alpha
 * mask. BuildWindowIcon stores the result as a one-level, linearly filtered RGBA texture file.
 * Coverage turns signed distances into blend weights from 0 to 1 throughout.
 */
#include "DataBuilder/WindowIcon.h"

#include <algorithm>
#include <cmath>

#include "DataBuilder/TextureFileWriter.h"

namespace Fenmoor::DataBuilder
{
    namespace GL = ZRenderer::OpenGLES2::TextureFileFormat::GL;

    namespace
    {
        struct Colour
        {
            float r, g, b;
        };

        Colour Mix(Colour a, Colour b, float t)
        {
            return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
        }

        // How much of a shape whose edge is distance away (negative inside)
        // covers the pixel: a one-pixel ramp keeps edges smooth.
        float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

        Colour Scene(float x, float y)
        {
            const Colour skyTop{22, 34, 66}, skyLow{58, 82, 104};
            const Colour water{24, 58, 72}, shine{150, 170, 150};
            const Colour moon{238, 232, 196}, reed{176, 158, 82};

            // The water line ripples by 1.5 pixels around row 40, and the sky blends from its top
            // colour to its low colour down to it.
            const float waterLine = 40.0f + 1.5f * std::sin(x * 0.35f);
            Colour colour = Mix(skyTop, skyLow, std::clamp(y / waterLine, 0.0f, 1.0f));
            // Signed distance to a disc of radius 7 at (41, 19); Coverage is 1 half a pixel inside
            // and 0 half a pixel outside.
            colour = Mix(colour, moon, Coverage(std::hypot(x - 41.0f, y - 19.0f) - 7.0f));
            const float below = Coverage(waterLine - y);
            Colour pool = water;
            // The moon's reflection: broken streaks under it.
            if (std::fabs(x - 41.0f) < 5.0f - (y - waterLine) * 0.2f && static_cast<int>(y) % 3 == 0)
                pool = Mix(water, shine, 0.6f);
            // below is 1 under the water line, so there the pool colour replaces the sky and moon.
            colour = Mix(colour, pool, below);
            // Three reeds: thin stems leaning a little, each with a head.
            const float stems[3][3] = {{17.0f, 14.0f, 0.12f}, {24.0f, 20.0f, -0.08f}, {30.0f, 24.0f, 0.05f}};
            for (const auto& stem : stems)
            {
                const float top = stem[1];
                // A stem spans from 4 pixels above its top down to row 50.
                if (y < top - 4.0f || y > 50.0f)
                    continue;
                // The centre shifts by the stem's slope for each row above row 50; for example,
                // the first stem at row 30 sits at 17 + 20 × 0.12 = 19.4.
                const float centre = stem[0] + (50.0f - y) * stem[2];
                colour = Mix(colour, reed, Coverage(std::fabs(x - centre) - 0.7f));
                // The head is an ellipse around (centre, top), reaching 4.8 pixels up and down and
                // 2.2 times less sideways.
                if (y < top + 5.0f)
                    colour = Mix(colour, Mix(reed, Colour{110, 80, 40}, 0.5f),
                                 Coverage(std::hypot((x - centre) * 2.2f, y - top) * 0.5f - 2.4f));
            }
            return colour;
        }
    }

    std::vector<char> DrawWindowIcon()
    {
        const uint32_t n = WindowIconExtent;
        // The radius leaves a one-pixel margin: 31 for 64.
        const float radius = n * 0.5f - 1.0f;
        std::vector<char> pixels;
        pixels.reserve(size_t(n) * n * 4);
        for (uint32_t y = 0; y < n; ++y)
            for (uint32_t x = 0; x < n; ++x)
            {
                const float px = x + 0.5f, py = y + 0.5f;
                const float distance = std::hypot(px - n * 0.5f, py - n * 0.5f);
                Colour colour = Scene(px, py);
                // A light rim around the badge.
                colour = Mix(colour, Colour{210, 214, 190}, Coverage(std::fabs(distance - (radius - 1.0f)) - 0.8f));
                // Alpha falls from 1 to 0 across the badge's edge, and the rim sits one pixel
                // inside that edge.
                const float alpha = Coverage(distance - radius);
                for (float channel : {colour.r, colour.g, colour.b, alpha * 255.0f})
                    pixels.push_back(static_cast<char>(static_cast<int>(std::lround(std::clamp(channel, 0.0f, 255.0f)))));
            }
        return pixels;
    }

    void BuildWindowIcon(const std::filesystem::path& mediaDir)
    {
        TextureHeader header;
        header.levelCount = 1;
        header.width = WindowIconExtent;
        header.height = WindowIconExtent;
        header.minFilter = GL::Linear;
        header.magFilter = GL::Linear;
        header.glFormat = GL::RGBA;
        header.pixelType = GL::UnsignedByte;
        WriteTextureFile(mediaDir / "Icon.tex", header, {DrawWindowIcon()});
    }
}
