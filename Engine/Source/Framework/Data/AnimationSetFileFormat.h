#pragma once
#include <cstdint>

// Animation sets ("Media/Anims/" + name): gzip-compressed, little-endian,
// strings as an int32 length and the bytes. The engine's reader and the data
// builder's writer both follow this header.
//
//   signature (16 bytes)
//   texture-group reference (TextureGroupFileFormat.h)
//   int32 animation count
//   per animation:
//     id (u64), property set (int32 n x {name, flags (u64), int32 tag, text}),
//     name, platform flags (u64), int32 frame rate (ticks per second),
//     int32 frame count (at most MaxFrameCount), frame count x 56-byte frames
//
//   frame: int32 ticks, int32 texture index (negative: none), four (u, v)
//   float pairs for the corners (x0,y0) (x1,y0) (x0,y1) (x1,y1), and the
//   rectangle x0 y0 x1 y1 as float fractions of the object's box.
namespace App::AnimationSetFileFormat
{
    constexpr uint8_t Signature[16] = {0xA8, 0x60, 0xD1, 0x81, 0x3F, 0x0F, 0x30, 0x4C,
                                       0x88, 0xA7, 0xD7, 0x6B, 0x1A, 0x5D, 0x47, 0x46};

    // The folder below the resources that set names are resolved in.
    constexpr const char* Folder = "Media/Anims";

    constexpr uint32_t FrameSize = 56;
    constexpr uint32_t MaxFrameCount = 0x100000;
}
