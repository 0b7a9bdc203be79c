/*
 * Looks up the entities that property values and data names refer to, for behaviours; each lookup
 * gives null, or skips the piece, when an id or name refers to nothing.
 */
#include "Framework/Behaviours/BehaviourLookups.h"

#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/Runtime.h"

namespace App
{
    std::size_t ReadClassList(Runtime* runtime, const PropertySet& properties, const std::string& key,
                              std::vector<ClassEntity*>& classes)
    {
        // A missing key gives the empty default, so nothing is appended and 0 is returned.
        const std::string text = properties.GetString(key, std::string());
        if (text.empty())
            return 0;
        std::size_t named = 0;
        std::size_t start = 0;
        while (true)
        {
            // Splits at each comma: for "a,b," the pieces are "a" (0 to 1), "b" (2 to 3) and the
            // empty tail after the last comma; the loop ends on the first piece with no comma
            // after it.
            const std::size_t comma = text.find(',', start);
            const std::size_t end = comma == std::string::npos ? text.size() : comma;
            const EntityId id(text.substr(start, end - start));
            if (ClassEntity* found = FindClass(runtime, id))
            {
                classes.push_back(found);
                ++named;
            }
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        return named;
    }

    ClassEntity* FindClass(Runtime* runtime, const EntityId& id)
    {
        // Tested here so the null id never reaches FindEntity.
        return id.IsNull() ? nullptr : runtime->FindEntity<ClassEntity>(id);
    }

    InstanceEntity* FindInstanceProperty(Runtime* runtime, const PropertySet& properties, const std::string& key)
    {
        const EntityId id = properties.GetEntityId(key);
        if (id.IsNull())
            return nullptr;
        return runtime->FindEntity<InstanceEntity>(id);
    }

    LevelLayerEntity* FindLayerNamed(const LevelRuntime* level, const std::string& name)
    {
        if (!level)
            return nullptr;
        if (LevelLayerEntity* named = level->FindLayerByName(name))
            return named;
        // Keeps overwriting found, so of several layers with that "name" property the last in
        // GetLayers order wins; null entries are skipped.
        LevelLayerEntity* found = nullptr;
        for (LevelLayerEntity* layer : level->GetLayers())
            if (layer && layer->GetProperties()->GetString("name", "") == name)
                found = layer;
        return found;
    }
}
