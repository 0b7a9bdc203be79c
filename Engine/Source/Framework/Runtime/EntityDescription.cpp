/*
 * Builds the short text that names an entity in messages. A behaviour is named by its debug name.
 * Anything else gets a kind word chosen by a chain of type tests, plus its raw data name when that
 * name is not empty.
 */
#include "Framework/Runtime/EntityDescription.h"

#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/LevelStaticEntity.h"
#include "Framework/Entities/ModuleEntity.h"
#include "Framework/Entities/MusicEntity.h"
#include "Framework/Entities/ProjectEntity.h"
#include "Framework/Entities/SampleEntity.h"
#include "Framework/Entities/VoiceEntity.h"
#include "Framework/Runtime/ComponentBase.h"
#include "ZUtil/DataPath.h"

namespace App
{
    namespace
    {
        template <class T>
        bool Is(const Entity& entity)
        {
            // A pointer dynamic_cast yields null rather than throwing when the entity is not a T.
            return dynamic_cast<const T*>(&entity) != nullptr;
        }

        // The first test that succeeds decides, so where one kind derives from another the earlier
        // test wins; an entity that matches none is called "entity".
        const char* KindOf(const Entity& entity)
        {
            if (Is<ProjectEntity>(entity))
                return "project";
            if (Is<ClassEntity>(entity))
                return "class";
            if (Is<LevelStaticEntity>(entity))
                return "level entry";
            if (Is<SampleEntity>(entity))
                return "sample";
            if (Is<MusicEntity>(entity))
                return "music";
            if (Is<VoiceEntity>(entity))
                return "voice";
            if (Is<ModuleEntity>(entity))
                return "module";
            if (Is<LevelLayoutEntity>(entity))
                return "layout";
            if (Is<LevelLayerEntity>(entity))
                return "layer";
            if (Is<InstanceEntity>(entity))
                return "object";
            return "entity";
        }
    }

    std::string DescribeEntity(const Entity& entity)
    {
        // A behaviour's own name is rarely set: its owner and class say more.
        if (const auto* behaviour = dynamic_cast<const ComponentBase*>(&entity))
            return "behaviour '" + ZUtil::ShowDataName(behaviour->GetDebugName()) + "'";
        // The data's own "name", not what a kind makes of it (an object's
        // layer and id): the records are described while they are read.
        const std::string name = entity.Entity::GetName();
        const std::string kind = KindOf(entity);
        // An unnamed layer reads just "layer"; a named one reads "layer '", then its name as
        // ShowDataName shows it, then "'".
        return name.empty() ? kind : kind + " '" + ZUtil::ShowDataName(name) + "'";
    }
}
