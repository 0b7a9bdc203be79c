#pragma once
#include "Framework/Entities/RecordEntity.h"

namespace App
{
    // The project's own entity: project-wide properties such as "startLevel".
    class ProjectEntity : public RecordEntity
    {
    public:
        using RecordEntity::RecordEntity;
    };
}
