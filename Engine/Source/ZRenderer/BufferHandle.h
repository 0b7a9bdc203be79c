#pragma once
#include "ZRenderer/IBuffer.h"

#include <memory>

namespace ZRenderer
{
    // How a wrapper refers to the buffer it wraps: the shared owner when set,
    // else the weak reference (for buffers owned elsewhere, which must
    // outlive the wrapper).
    struct BufferHandle
    {
        std::shared_ptr<IBuffer> owner;
        std::weak_ptr<IBuffer> weak;

        IBuffer* Get() const { return owner ? owner.get() : weak.lock().get(); }
    };
}
