// The project runtime's levels.
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Entities/ProjectEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZUtil/DataPath.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Utf8.h"

namespace App
{
    void ProjectRuntime::Start()
    {
        if (!m_ProjectEntity)
            return;
        LevelStaticEntity* level =
            FindEntity<LevelStaticEntity>(m_ProjectEntity->GetProperties()->GetEntityId("startLevel"));
        if (!level)
            return;
        std::wstring path;
        try
        {
            // Not path::wstring(): a name that is not UTF-8 must not throw.
            path = ZUtil::FromUtf8(ZUtil::ResolveDataName(GetResourcePath("Media/Levels"), level->GetLevelFileName()).string());
        }
        catch (const ZUtil::InvalidDataException&)
        {
            return; // refused and logged by the resolver
        }
        SwitchLevel(path);
    }

    void ProjectRuntime::DeleteCurrentLevel()
    {
        // The field is cleared first: nothing finds the dying level.
        std::unique_ptr<LevelRuntime> level = std::move(m_CurrentLevel);
        level.reset();
    }

    void ProjectRuntime::SwitchLevel(const std::wstring& /*path*/)
    {
        DeleteCurrentLevel();
        // The level file's content is built by the level runtime's reader;
        // until then a level starts empty.
        m_CurrentLevel = std::make_unique<LevelRuntime>(GetApplication(), this);
        m_CurrentLevel->StartDeferredCalls();
    }
}
