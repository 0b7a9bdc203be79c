#pragma once
#include "ZRenderer/BufferWrapper.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/VertexFormat.h"
#include "ZRenderer/VertexTypes.h"

#include <memory>

namespace ZRenderer
{
    // A vertex buffer of T (one of the structures of VertexTypes.h) with
    // typed access by VertexFormat bit. The bit lookups hide the base's
    // attribute-pointer locks; reach those through an IBuffer reference.
    template <class T>
    class FlatVertexBuffer : public BufferWrapper
    {
    public:
        static constexpr uint32_t Format = T::Format;

        explicit FlatVertexBuffer(BufferHandle handle) : BufferWrapper(std::move(handle)) {}

        using BufferWrapper::FindAttribute;

        // Null when the bit is not part of T's format.
        const IBufferAttribute* FindAttribute(uint32_t bit) const
        {
            if (bit == 0 || (Format & bit) != bit)
                return nullptr;
            return BufferWrapper::FindAttribute(GetVertexAttributeName(bit));
        }

        // These hide the base's locks by name and index on purpose: a typed
        // buffer is locked by format bit, and an index overload beside a bit
        // overload would quietly take plain integer constants.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
        // mode: BufferAccess::Write or ReadWrite. The empty view when the bit
        // finds no attribute.
        BufferWriteView LockAttributeWrite(uint32_t bit, int32_t mode)
        {
            const IBufferAttribute* attribute = FindAttribute(bit);
            return attribute != nullptr ? BufferWrapper::LockAttributeWrite(attribute, mode) : BufferWriteView();
        }

        BufferReadView LockAttributeRead(uint32_t bit)
        {
            const IBufferAttribute* attribute = FindAttribute(bit);
            return attribute != nullptr ? BufferWrapper::LockAttributeRead(attribute) : BufferReadView();
        }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    };

    template <class T>
    std::unique_ptr<FlatVertexBuffer<T>> IRendererFactory::CreateFlatVertexBuffer(uint32_t flags, uint32_t count,
                                                                                 int32_t extra)
    {
        std::shared_ptr<IBuffer> buffer(CreateVertexBuffer(flags, T::Format, count, extra));
        if (!buffer)
            return nullptr;
        return std::make_unique<FlatVertexBuffer<T>>(BufferHandle{std::move(buffer), {}});
    }
}
