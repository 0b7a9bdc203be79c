#pragma once
#include "Framework/Assets/TextureLoader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZRenderer
{
    class ITexture2D;
}

namespace App
{
    // Textures loaded, shared and released together: animation sets and a
    // level's static geometry name their textures by index into one. Held by
    // shared pointer; the textures die with the last holder.
    class TextureGroup
    {
    public:
        // Reads the texture-group file at path (gzip). A foreign signature is
        // refused with InvalidDataException "Supplied file is not a texture
        // group for this platform."; any failure destroys what was read.
        TextureGroup(const TextureLoader& load, const std::wstring& path);
        // The same from a reader at the start of a group file's bytes.
        TextureGroup(const TextureLoader& load, ZUtil::BinaryReader& reader);
        // Reads count texture files inline from the reader (count 0 to the
        // reader's list limit; anything else is refused).
        TextureGroup(const TextureLoader& load, int32_t count, ZUtil::BinaryReader& reader);
        ~TextureGroup();
        TextureGroup(const TextureGroup&) = delete;
        TextureGroup& operator=(const TextureGroup&) = delete;

        // Null for an index outside the group (and for a texture the loader
        // did not make).
        ZRenderer::ITexture2D* GetTexture(int32_t index) const;
        int32_t GetCount() const { return static_cast<int32_t>(m_Textures.size()); }

    private:
        void ReadFile(const TextureLoader& load, ZUtil::BinaryReader& reader);
        void ReadTextures(const TextureLoader& load, int32_t count, ZUtil::BinaryReader& reader);

        std::vector<std::unique_ptr<ZRenderer::ITexture2D>> m_Textures;
    };
}
