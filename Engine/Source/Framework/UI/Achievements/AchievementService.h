#pragma once
#include "Framework/Runtime/ComponentBase.h"
#include "ZAchievements/IAchievementManager.h"
#include "ZEngine/Application.h"

namespace App
{
    // The application's achievement service; null when it has none.
    inline ZAchievement::IAchievementManager* AchievementService(const ComponentBase& component)
    {
        ZEngine::Application* application = component.GetApplication();
        return application ? application->GetAchievementManager() : nullptr;
    }
}
