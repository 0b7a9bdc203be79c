// Cameras of the level and the screen they look at.
#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZEngine/Application.h"
#include "ZEngine/ComputeUIScale.h"

namespace App
{
    // Without an application the size is 0 by 0.
    b2Vec2 LevelRuntime::GetScreenSize() const
    {
        const ZEngine::Application* application = Runtime::GetApplication();
        return application ? application->GetScreenSize() : b2Vec2(0.0f, 0.0f);
    }

    // Without an application the scale comes from ComputeUIScale applied to the 0 by 0 size above.
    float LevelRuntime::GetUIScale() const
    {
        const ZEngine::Application* application = Runtime::GetApplication();
        return application ? application->GetUIScale() : ZEngine::ComputeUIScale(GetScreenSize());
    }

    // The camera joins the instance's components only when an instance is given, but it always
    // joins the level's list.
    CameraComponent* LevelRuntime::CreateCameraComponent(InstanceEntity* instance)
    {
        CreationScope scope(this);
        auto* camera = new CameraComponent(this, instance);
        if (instance)
            instance->AddComponent(camera);
        AddComponent(camera);
        return camera;
    }

    // Null when the id finds no InstanceEntity or the instance holds no CameraComponent.
    CameraComponent* LevelRuntime::FindCameraComponent(const EntityId& id)
    {
        const InstanceEntity* instance = FindEntity<InstanceEntity>(id);
        return instance ? instance->FindComponent<CameraComponent>() : nullptr;
    }

    // m_MainLayout is the first layout read, so this is its camera; null before any layout exists.
    CameraComponent* LevelRuntime::GetMainCamera() const { return m_MainLayout ? m_MainLayout->GetCamera() : nullptr; }
}
