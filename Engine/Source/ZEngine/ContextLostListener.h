#pragma once
#include <cstdint>

namespace ZEngine
{
    class Application;

    // The base of classes that own graphics resources. It keeps nothing and
    // is never notified on this platform: a new OpenGL context reaches the
    // engine through the application's state listeners instead.
    class ContextLostListener
    {
    public:
        ContextLostListener(Application* application, int32_t order)
        {
            (void)application;
            (void)order;
        }
        virtual ~ContextLostListener() = default;
    };
}
