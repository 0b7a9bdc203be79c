/*
 * Root texture interface; its virtual destructor lets derived textures be deleted through it.
 */
#pragma once

namespace ZRenderer
{
    class ITexture
    {
    public:
        virtual ~ITexture() = default;
    };
}
