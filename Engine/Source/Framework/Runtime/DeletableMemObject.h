#pragma once
#include "Framework/Runtime/MemObject.h"

namespace App
{
    // A memory object its holder may delete before the runtime ends; it
    // leaves the runtime's list as it goes.
    class DeletableMemObject : public MemObject
    {
    public:
        explicit DeletableMemObject(Runtime* runtime);
        ~DeletableMemObject() override;

    private:
        Runtime* m_DeletableRuntime;
    };
}
