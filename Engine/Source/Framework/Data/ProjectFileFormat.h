#pragma once
#include <cstdint>

// The project file ("/Media/project.pgame"): gzip-compressed, little-endian,
// strings as an int32 length and the bytes. The engine's reader and the data
// builder's writer both follow this header.
//
//   signature (16 bytes)
//   project entity: id (u64), property set
//   six lists, each an int32 count (0 or less: no records) and the records:
//     classes      shared object data
//     level entries id, property set, level file, lo-fi level file,
//                  texture-group tag, texture-group name, lo-fi texture-group
//                  name, int32 n x {id, string}, int32 n x {font face, int32 size}
//     samples      id, property set, file name
//     music        id, property set, file name
//     voices       id, property set, file name, float
//     modules      id, property set, module string
//
//   property set: int32 n x {name, flags (u64), int32 tag, value text}
//   shared object data: id, property set, class id, type id, animation set,
//     lo-fi animation set, int32, float angle in degrees,
//     int32 n x shared behaviour data {id, property set, name, string}
namespace App::ProjectFileFormat
{
    constexpr uint8_t Signature[16] = {0x49, 0xED, 0xD5, 0xF7, 0x2B, 0x4E, 0x7B, 0x45,
                                       0xAD, 0x7D, 0x51, 0x00, 0xDC, 0x53, 0x65, 0x34};

    constexpr const char* FileName = "/Media/project.pgame";
}
