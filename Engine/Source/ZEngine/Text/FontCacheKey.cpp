/*
 * Computes the key's hash once, at construction, by mixing the pixel size and flags into the
 * path's string hash.
 */
#include "ZEngine/Text/FontCacheKey.h"

#include <functional>

namespace ZEngine
{
    FontCacheKey::FontCacheKey(const std::wstring& p, int size) : path(p), pixelSize(size)
    {
        std::size_t h = std::hash<std::wstring>()(path);
        const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<int>()(pixelSize));
        mix(std::hash<unsigned>()(flags));
        hash = h;
    }
}
