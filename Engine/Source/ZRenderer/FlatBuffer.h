#pragma once
#include "ZRenderer/BufferAttributeType.h"
#include "ZRenderer/BufferWrapper.h"
#include "ZRenderer/IRendererFactory.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace ZRenderer
{
    // An index buffer of T: unsigned short (16-bit indices, the usual kind)
    // or unsigned char (8-bit).
    template <class T>
    class FlatBuffer : public BufferWrapper
    {
        static_assert(std::is_same_v<T, unsigned short> || std::is_same_v<T, unsigned char>,
                      "index buffers hold 8-bit or 16-bit indices");

    public:
        static constexpr int32_t IndexType =
            std::is_same_v<T, unsigned short> ? BufferAttributeType::UnsignedShort : BufferAttributeType::UnsignedByte;

        explicit FlatBuffer(BufferHandle handle) : BufferWrapper(std::move(handle)) {}

        // A writable view of every index (read and write mode).
        BufferWriteView Lock() { return LockWrite(BufferAccess::ReadWrite); }
    };

    template <class T>
    std::unique_ptr<FlatBuffer<T>> IRendererFactory::CreateFlatBuffer(uint32_t flags, uint32_t count, int32_t extra)
    {
        std::shared_ptr<IBuffer> buffer(CreateIndexBuffer(flags, FlatBuffer<T>::IndexType, count, extra));
        if (!buffer)
            return nullptr;
        return std::make_unique<FlatBuffer<T>>(BufferHandle{std::move(buffer), {}});
    }
}
