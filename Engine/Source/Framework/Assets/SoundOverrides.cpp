/*
 * Applies a rule string, read as a behaviour property keyed by the set's name, to the list of base
 * names that a derived sound set then scans for samples.
 */
#include "Framework/Assets/SoundOverrides.h"

#include "Framework/Assets/SoundSet.h"
#include "Framework/Assets/SoundSetCache.h"

namespace App
{
    SoundOverrides::SoundOverrides(Runtime* runtime, Entity* owner, SharedBehaviourData* data)
        : BehaviourComponent<Entity>(runtime, owner, data)
    {
    }

    void SoundOverrides::ApplyOverride(const std::string& setName, std::vector<std::string>& baseNames,
                                       SoundSetCache& project) const
    {
        // An absent property falls back to the empty string, which leaves baseNames untouched.
        const std::string rule = GetStringProperty(setName, "");
        if (rule.empty())
            return;
        switch (rule[0])
        {
        case '+':
            baseNames.push_back(rule.substr(1));
            break;
        case '-':
            baseNames.clear();
            break;
        case '!':
            baseNames.assign(1, rule.substr(1));
            break;
        // The project's set of that name is consulted, so a name with no samples there leaves the
        // inherited names in place; the lookup may create that set in the project cache.
        default:
            // Another set's name: only one that has samples replaces ours.
            if (!project.GetSoundSet(rule)->IsEmpty())
                baseNames.assign(1, rule);
            break;
        }
    }
}
