#pragma once
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/UI/Pages/IMultiPageController.h"

namespace App
{
    // A layout carries at most one page controller: the first component
    // that is one. Null without a layout or a controller.
    inline IMultiPageController* FindPageController(const LevelLayoutEntity* layout)
    {
        return layout ? layout->FindComponent<IMultiPageController>() : nullptr;
    }
}
