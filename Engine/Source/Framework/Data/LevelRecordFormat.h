#pragma once

// The records of a level file's layouts, layers and instances
// (little-endian; strings as an int32 length and the bytes). The engine's
// entity readers and the data builder's writers both follow this header.
//
//   layout    id (u64), property set, level file name, lo-fi level file
//             name, int32 n x shared behaviour data
//   layer     id (u64), property set, layout id (u64),
//             int32 n x shared behaviour data
//   instance  shared object data, layer id (u64)
//
//   property set, shared object data and shared behaviour data as in the
//   project file (ProjectFileFormat.h). The level file's own signature and
//   block order belong with the level file's reader.
