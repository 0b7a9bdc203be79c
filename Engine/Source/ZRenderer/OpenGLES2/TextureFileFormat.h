#pragma once
// The texture file as it is stored: shared by the engine's reader and the data
// builder's writer, so it depends on nothing but the standard library.
//
//   offset  size  field
//        0    16  kind signature
//       16    40  TextureFileHeader (ten little-endian 32-bit values)
//       56     …  per level: a 32-bit byte count, then that many bytes
//
// Level i is max(1, width >> i) × max(1, height >> i) pixels. The GL values
// in the header are those of OpenGL itself; they are repeated here because
// the file stores them and the writer has no OpenGL.
#include <array>
#include <cstdint>

namespace ZRenderer::OpenGLES2::TextureFileFormat
{
    constexpr std::array<unsigned char, 16> Signature = {
        0xDA, 0xDA, 0xBB, 0xD9, 0x7A, 0xED, 0xF4, 0x4B,
        0x9C, 0x91, 0xB4, 0x4F, 0xFA, 0x4B, 0x84, 0xD1};

    constexpr unsigned HeaderSize = 40;

    struct Header
    {
        uint32_t compressed = 0;  // non-zero: levels are in a compressed GL format
        uint32_t reserved = 0;
        uint32_t levelCount = 0;
        uint32_t headerFlag = 0;  // non-zero: pixels carry premultiplied alpha
        uint32_t width = 0;       // of level 0
        uint32_t height = 0;
        uint32_t magFilter = 0;   // GL filter value
        uint32_t minFilter = 0;   // GL filter value, possibly with mipmapping
        uint32_t glFormat = 0;    // raw: internal and pixel format; else the compressed format
        uint32_t pixelType = 0;   // raw levels only
    };

    // OpenGL values that appear in the header.
    namespace GL
    {
        constexpr uint32_t Byte = 0x1400;
        constexpr uint32_t UnsignedByte = 0x1401;
        constexpr uint32_t Short = 0x1402;
        constexpr uint32_t UnsignedShort = 0x1403;
        constexpr uint32_t Int = 0x1404;
        constexpr uint32_t UnsignedInt = 0x1405;
        constexpr uint32_t Float = 0x1406;
        constexpr uint32_t HalfFloat = 0x140B;
        constexpr uint32_t UnsignedShort4444 = 0x8033;
        constexpr uint32_t UnsignedShort5551 = 0x8034;
        constexpr uint32_t UnsignedShort565 = 0x8363;

        constexpr uint32_t Alpha = 0x1906;
        constexpr uint32_t RGB = 0x1907;
        constexpr uint32_t RGBA = 0x1908;
        constexpr uint32_t Luminance = 0x1909;
        constexpr uint32_t LuminanceAlpha = 0x190A;

        constexpr uint32_t Nearest = 0x2600;
        constexpr uint32_t Linear = 0x2601;
        constexpr uint32_t NearestMipmapNearest = 0x2700;
        constexpr uint32_t LinearMipmapNearest = 0x2701;
        constexpr uint32_t NearestMipmapLinear = 0x2702;
        constexpr uint32_t LinearMipmapLinear = 0x2703;
    }

    constexpr uint32_t LevelExtent(uint32_t extent, uint32_t level)
    {
        const uint32_t e = level < 32 ? extent >> level : 0;
        return e > 0 ? e : 1;
    }

    // Bytes one pixel of a raw level takes for a (format, pixel type) pair
    // that OpenGL accepts for uploads; 0 for any other pair, whose size
    // cannot be known and which is therefore refused.
    constexpr uint32_t RawBytesPerPixel(uint32_t format, uint32_t type)
    {
        uint32_t components = 0;
        switch (format)
        {
        case GL::Alpha: case GL::Luminance: components = 1; break;
        case GL::LuminanceAlpha: components = 2; break;
        case GL::RGB: components = 3; break;
        case GL::RGBA: components = 4; break;
        default: return 0;
        }
        switch (type)
        {
        case GL::Byte: case GL::UnsignedByte: return components;
        case GL::Short: case GL::UnsignedShort: case GL::HalfFloat: return 2 * components;
        case GL::Int: case GL::UnsignedInt: case GL::Float: return 4 * components;
        case GL::UnsignedShort565: return format == GL::RGB ? 2 : 0;
        case GL::UnsignedShort4444: case GL::UnsignedShort5551: return format == GL::RGBA ? 2 : 0;
        default: return 0;
        }
    }

    // Bytes a raw level needs with rows packed to 1-byte alignment (the way
    // the engine uploads); 0 when the pixel layout is not one of the above.
    constexpr uint64_t RawLevelSize(const Header& h, uint32_t level)
    {
        return uint64_t(LevelExtent(h.width, level)) * LevelExtent(h.height, level) *
               RawBytesPerPixel(h.glFormat, h.pixelType);
    }
}
