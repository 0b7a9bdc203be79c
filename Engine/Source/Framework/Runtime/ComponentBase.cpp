/*
 * Derives everything a component can reach from the one runtime pointer it stores. The application
 * comes from the runtime, the renderer and factory come from the application, and the level comes
 * from the project. Each step returns null when the step before it did.
 */
#include "Framework/Runtime/ComponentBase.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZEngine/Application.h"

#include <boost/core/demangle.hpp>

#include <typeinfo>

namespace App
{
    ZEngine::Application* ComponentBase::GetApplication() const
    {
        return m_ComponentRuntime ? m_ComponentRuntime->GetApplication() : nullptr;
    }

    ProjectRuntime* ComponentBase::GetProjectRuntime() const
    {
        // Only a LevelRuntime knows its project; any other runtime yields null here, and so
        // GetLevelRuntime yields null too.
        const auto* level = dynamic_cast<const LevelRuntime*>(m_ComponentRuntime);
        return level ? level->GetProjectRuntime() : nullptr;
    }

    LevelRuntime* ComponentBase::GetLevelRuntime() const
    {
        ProjectRuntime* project = GetProjectRuntime();
        // This is the project's current level, which need not be the runtime the component was
        // made with.
        return project ? project->GetCurrentLevel() : nullptr;
    }

    ZRenderer::IRenderer* ComponentBase::GetRenderer() const
    {
        ZEngine::Application* application = GetApplication();
        return application ? application->GetRenderer() : nullptr;
    }

    ZRenderer::IRendererFactory* ComponentBase::GetRendererFactory() const
    {
        ZEngine::Application* application = GetApplication();
        return application ? application->GetRendererFactory() : nullptr;
    }

    std::string GetComponentTypeName(const ComponentBase& component)
    {
        return boost::core::demangle(typeid(component).name());
    }
}
