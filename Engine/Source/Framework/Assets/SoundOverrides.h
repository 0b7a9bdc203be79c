#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"

#include <string>
#include <vector>

namespace App
{
    class SoundSetCache;

    // A behaviour ("SoundOverrides", on any entity) whose properties change
    // sound sets for a cache derived with it: under a set's name, "+name"
    // adds a base name, "-" removes them all, "!name" replaces them with one,
    // and any other text replaces them with that set's name when the
    // project's set of it has samples. It does nothing by itself.
    class SoundOverrides : public BehaviourComponent<Entity>
    {
    public:
        SoundOverrides(Runtime* runtime, Entity* owner, SharedBehaviourData* data);

        // Applies the rule stored under setName to baseNames; project is the
        // project's cache (not the derived cache's parent).
        void ApplyOverride(const std::string& setName, std::vector<std::string>& baseNames,
                           SoundSetCache& project) const;
    };
}
