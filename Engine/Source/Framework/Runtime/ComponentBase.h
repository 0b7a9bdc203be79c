#pragma once
#include <string>

namespace ZEngine
{
    class Application;
}

namespace ZRenderer
{
    class IRenderer;
    class IRendererFactory;
}

namespace App
{
    class LevelRuntime;
    class ProjectRuntime;
    class Runtime;

    // The root of every component and behaviour: its runtime (a level
    // runtime) and what can be reached from it.
    class ComponentBase
    {
    public:
        explicit ComponentBase(Runtime* runtime) : m_ComponentRuntime(runtime) {}
        virtual ~ComponentBase() = default;
        ComponentBase(const ComponentBase&) = delete;
        ComponentBase& operator=(const ComponentBase&) = delete;

        // The owner's name, "/", and the component's class name.
        virtual std::string GetDebugName() const = 0;

        Runtime* GetRuntime() const { return m_ComponentRuntime; }
        ZEngine::Application* GetApplication() const;
        // The project runtime of the component's level runtime; null when the
        // runtime is not a level runtime.
        ProjectRuntime* GetProjectRuntime() const;
        // The project's current level (null while none exists).
        LevelRuntime* GetLevelRuntime() const;
        ZRenderer::IRenderer* GetRenderer() const;
        ZRenderer::IRendererFactory* GetRendererFactory() const;

    private:
        Runtime* m_ComponentRuntime;
    };

    // The class name of a component as the type information reports it.
    std::string GetComponentTypeName(const ComponentBase& component);
}
