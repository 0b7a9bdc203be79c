#pragma once
#include <box2d/b2_math.h>

#include <cstdint>

namespace ZEngine
{
    class Application;

    // Something that reacts to the application's life cycle or to a new
    // OpenGL context or screen size. It is registered with its application
    // (when given one) from the end of this base's constructor to the start of
    // its destructor. The application notifies listeners in ascending order of
    // their keys; equal keys go in ascending order of the objects' addresses.
    class ApplicationStateChangeListener
    {
    public:
        ApplicationStateChangeListener(Application* application, int32_t order);
        virtual ~ApplicationStateChangeListener();
        ApplicationStateChangeListener(const ApplicationStateChangeListener&) = delete;
        ApplicationStateChangeListener& operator=(const ApplicationStateChangeListener&) = delete;

        // After every service exists and the framework has started.
        virtual void OnApplicationInitialised() {}
        virtual void OnApplicationStart() {}
        virtual void OnApplicationStop() {}
        // Before the framework shuts down and any service is released.
        virtual void OnApplicationShutdown() {}
        // After the renderer has forgotten the state of the old context.
        virtual void OnContextRecreated() {}
        // Only when the size really changed.
        virtual void OnScreenResized(const b2Vec2& size) { (void)size; }

        // Null once the application is gone (or when none was given).
        Application* GetApplication() const { return m_Application; }
        int32_t GetOrder() const { return m_Order; }

        // The application's ordering: smaller key first, then lower address.
        static bool CompareOrder(const ApplicationStateChangeListener* a, const ApplicationStateChangeListener* b);

    private:
        // The application detaches listeners that outlive it.
        friend class Application;

        Application* m_Application;
        int32_t m_Order;
    };
}
