#pragma once
// What the asset fuzz targets share: a runtime of their own (without an
// application, so named groups resolve below the working folder, where none
// exist) and a texture loader that parses each texture file completely, the
// way the upload relies on, and makes no texture: no GL is needed.
#include "Framework/Assets/TextureLoader.h"
#include "Framework/Runtime/Runtime.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/OpenGLES2/TextureFile.h"

#include <cstdio>
#include <cstdlib>

namespace AssetFuzz
{
    class FuzzRuntime : public App::Runtime
    {
    public:
        FuzzRuntime() : Runtime(nullptr, nullptr) {}
        ~FuzzRuntime() override { DeleteMemObjects(); }
        // Desktop and keyboard, so that platform filtering is exercised.
        App::PlatformFlags GetPlatformFlags() const override { return App::PlatformFlags::FromValue(0x20001); }
    };

    inline App::TextureLoader ParseOnly()
    {
        return [](ZUtil::BinaryReader& reader) -> std::unique_ptr<ZRenderer::ITexture2D> {
            const auto file = ZRenderer::OpenGLES2::TextureFile::Read(reader);
            if (file.levels.size() != file.header.levelCount)
                std::abort();
            return nullptr;
        };
    }

    // Every refused input is logged to standard output; keep it out of the way.
    inline void QuietLog()
    {
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            return;
    }
}
