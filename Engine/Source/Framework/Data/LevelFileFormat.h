#pragma once
#include <cstdint>

// The level file ("Media/Levels/" + name): gzip-compressed, little-endian,
// strings as an int32 length and the bytes. The engine's reader and the data
// builder's writer both follow this header.
//
//   signature (16 bytes)
//   main layout record                      (LevelRecordFormat.h)
//   int32 n x layout record                 (n <= 0: none)
//   int32 n x layer record
//   static geometry:
//     signature (16 bytes)
//     texture-group reference               (TextureGroupFileFormat.h)
//     int32 reserved, int32 position offset, int32 reserved,
//     int32 uv offset, int32 reserved, int32 colour offset,
//     int32 stride, int32 vertex byte count, the vertex bytes
//       (vertex i at i x stride: position 2 floats, uv 2 floats,
//        colour 4 bytes, each at its offset)
//     int32 n x tile set {u64 layer id, int32 draw order, int32 always blend,
//                         int32 texture index, int32 quad count,
//                         4 floats bounds (min x, min y, max x, max y),
//                         u32 first quad}
//   static collision shapes:
//     signature (16 bytes)
//     int32 n x {int32 type, u64 body id, int32 loop, int32 points,
//                points x 2 int32}
//   int32 n x instance record
//
// Nothing follows. The physics world and the timer manager are not stored;
// the level makes them between the layouts and the layers.
namespace App::LevelFileFormat
{
    constexpr uint8_t Signature[16] = {0xB4, 0x59, 0x77, 0xA9, 0xA4, 0xA9, 0xAC, 0x48,
                                       0x91, 0x4C, 0x49, 0xC6, 0x91, 0xB3, 0x01, 0x6E};
    constexpr uint8_t StaticGeometrySignature[16] = {0xD5, 0xEE, 0x91, 0x8F, 0x62, 0x28, 0xE1, 0x47,
                                                     0xBF, 0xC7, 0x70, 0x7A, 0x08, 0x8F, 0x4E, 0x80};
    constexpr uint8_t StaticCollisionSignature[16] = {0xAB, 0x37, 0xD2, 0xEC, 0xB6, 0x12, 0xF2, 0x40,
                                                      0xBE, 0x43, 0xD9, 0xE2, 0x9E, 0x56, 0x0A, 0x24};

    // Bytes of one vertex attribute inside a vertex.
    constexpr int32_t PositionBytes = 8;
    constexpr int32_t UvBytes = 8;
    constexpr int32_t ColourBytes = 4;

    constexpr const char* Folder = "Media/Levels";
}
