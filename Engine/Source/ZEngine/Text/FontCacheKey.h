#pragma once
#include <cstddef>
#include <string>

namespace ZEngine
{
    // The font cache's key: one font per file and pixel size.
    struct FontCacheKey
    {
        FontCacheKey(const std::wstring& path, int pixelSize);

        std::wstring path;
        int pixelSize;
        unsigned flags = 0; // always 0
        std::size_t hash;

        bool operator==(const FontCacheKey& other) const
        {
            return pixelSize == other.pixelSize && flags == other.flags && path == other.path;
        }
    };

    struct FontCacheKeyHash
    {
        std::size_t operator()(const FontCacheKey& key) const { return key.hash; }
    };
}
