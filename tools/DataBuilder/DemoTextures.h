#pragma once
#include <filesystem>

namespace Fenmoor::DataBuilder
{
    // Writes the demo texture files below mediaDir/"Textures", one for each
    // raw pixel layout the engine draws:
    //   "Checker.tex"    RGBA 64×64, 8-pixel squares of opaque red (255, 0, 0, 255)
    //                    and half-transparent white (255, 255, 255, 128) starting
    //                    with red at the origin; full mip chain, trilinear.
    //   "Gradient.tex"   RGB 32×16, pixel (x, y) = (8x, 16y, 255); nearest.
    //   "Glow.tex"       Alpha 32×32, a soft disc; linear, premultiplied.
    //   "Grey.tex"       Luminance 16×16, every pixel 100.
    //   "GreyAlpha.tex"  LuminanceAlpha 16×16, every pixel (200, 50).
    //   "Badge4444.tex"  RGBA 8×8 in 4-bit channels, every pixel 0xF0F8
    //                    (red 15, green 0, blue 15, alpha 8).
    void BuildDemoTextures(const std::filesystem::path& mediaDir);
}
