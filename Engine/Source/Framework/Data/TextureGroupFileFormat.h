#pragma once
#include <cstdint>

// Texture groups: gzip-compressed, little-endian, strings as an int32 length
// and the bytes. The engine's reader and the data builder's writer both
// follow this header.
//
// A group file ("Media/Texture Groups/" + name):
//   signature (16 bytes)
//   int32 count
//   count texture files, one after another (the texture file format)
//
// A reference to a group, inside animation sets and levels:
//   int32 n
//   n = -1: string tag (not used by the cache), string group name
//   otherwise: n texture files, a group of that file alone
namespace App::TextureGroupFileFormat
{
    constexpr uint8_t Signature[16] = {0x05, 0x76, 0xE4, 0xB0, 0x87, 0x56, 0xC9, 0x49,
                                       0xAF, 0x0B, 0xED, 0xDF, 0x39, 0x5B, 0x9D, 0x0B};

    // The folder below the resources that group names are resolved in.
    constexpr const char* Folder = "Media/Texture Groups";

    // The reference's n for a named, shared group.
    constexpr int32_t SharedReference = -1;
}
