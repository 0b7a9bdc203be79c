/*
 * Checks a level's placed objects against the rules that player characters and crates need,
 * collecting one message per breach instead of stopping at the first. Each instance is seen
 * through an ObjectView, which falls back to its project class for properties, behaviours and
 * type. Rules that depend on the whole level are settled after the loop: the grab range matters
 * only where crates exist, and the user-input checks need every object seen. PlayerBody holds the
 * required body properties, shared by the check and by PlayerBodyProperties, which builds a
 * conforming set.
 */
#include "DataBuilder/PlayerDataRules.h"

#include <cstdlib>
#include <optional>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        // An object's view of its own record and its class's.
        struct ObjectView
        {
            const ObjectRecord& own;
            // Null when there is no project, classId is 0, or no class has that id.
            const ObjectRecord* classRecord;

            // The object's own record is searched first, so its entry wins over the class's.
            // Within a record, the first match wins.
            std::optional<std::string> FindProperty(const std::string& name) const
            {
                for (const ObjectRecord* record : {&own, classRecord})
                    if (record)
                        for (const Property& property : record->properties)
                            if (property.name == name)
                                return property.value;
                return std::nullopt;
            }

            const BehaviourRecord* FindBehaviour(const std::string& name) const
            {
                for (const ObjectRecord* record : {&own, classRecord})
                    if (record)
                        for (const BehaviourRecord& behaviour : record->behaviours)
                            if (behaviour.name == name)
                                return &behaviour;
                return nullptr;
            }

            // A typeId of 0 on the object means the class's is taken: own 0 with class 1 gives 1,
            // while own 3 gives 3.
            uint64_t TypeId() const { return own.typeId != 0 || !classRecord ? own.typeId : classRecord->typeId; }
        };

        const ObjectRecord* FindClass(const ProjectRecord* project, uint64_t classId)
        {
            if (project && classId != 0)
                for (const ObjectRecord& record : project->classes)
                    if (record.id == classId)
                        return &record;
            return nullptr;
        }

        std::optional<std::string> Find(const Properties& properties, const std::string& name)
        {
            for (const Property& property : properties)
                if (property.name == name)
                    return property.value;
            return std::nullopt;
        }

        // True only when the whole text parses as a number above 0: "2.5" passes, while "3px" and
        // "0" fail.
        bool IsPositive(const std::optional<std::string>& text)
        {
            if (!text || text->empty())
                return false;
            char* end = nullptr;
            const double value = std::strtod(text->c_str(), &end);
            return end && *end == '\0' && value > 0.0;
        }

        // Absent or unparsable text gives fallback, so a missing physicsWidth scales by 1.
        double Number(const std::optional<std::string>& text, double fallback)
        {
            if (!text || text->empty())
                return fallback;
            char* end = nullptr;
            const double value = std::strtod(text->c_str(), &end);
            return end && *end == '\0' ? value : fallback;
        }

        // A crate's face strips stop 10 short of each corner: a body half
        // size of 10 or less leaves a strip of no length.
        void CheckCrate(const ObjectView& object, const std::string& name, std::vector<std::string>& problems)
        {
            if (object.TypeId() != 1)
                problems.push_back(name + "a crate is a sprite (type 1)");
            // An empty "physics" counts as missing.
            if (object.FindProperty("physics").value_or("").empty() ||
                object.FindProperty("physicsType").value_or("") != "Dynamic")
                problems.push_back(name + "a crate has a body: \"physics\" and \"physicsType\" \"Dynamic\"");
            const char* axes[][4] = {{"width", "physicsWidth", "physicsTrimWidth", "half width"},
                                     {"height", "physicsHeight", "physicsTrimHeight", "half height"}};
            for (const auto& axis : axes)
            {
                // Half extent = size / 2 × physics scale − trim. E.g. width 40 with no scale or
                // trim gives 20, which passes; width 20 gives exactly 10, which fails.
                const double half = Number(object.FindProperty(axis[0]), 0.0) * 0.5 *
                                        Number(object.FindProperty(axis[1]), 1.0) -
                                    Number(object.FindProperty(axis[2]), 0.0);
                // Written as a negation so that a NaN half also fails.
                if (!(half > 10.0))
                    problems.push_back(name + "a crate's body " + axis[3] + " must be above 10");
            }
        }
    }

    std::vector<std::string> CheckPlayerRules(const LevelFileRecord& level, const ProjectRecord* project)
    {
        std::vector<std::string> problems;
        bool userInput = false;
        bool firstPlayerIsUsers = false;
        bool playerSeen = false;
        bool crates = false;
        std::vector<std::string> reachless;
        for (const InstanceRecord& instance : level.instances)
        {
            const ObjectView object{instance.object, FindClass(project, instance.object.classId)};
            const BehaviourRecord* player = object.FindBehaviour("Player");
            const bool users = object.FindBehaviour("PlayerUserInput") != nullptr;
            userInput = userInput || users;
            // Crates are checked whether or not the object is also a player.
            if (object.FindBehaviour("GrabbableBlock"))
            {
                crates = true;
                CheckCrate(object, "object " + std::to_string(instance.object.id) + ": ", problems);
            }
            if (!player)
                continue;
            // Only the first Player decides whether the user's character comes first; later
            // players do not change it.
            if (!playerSeen)
                firstPlayerIsUsers = users;
            playerSeen = true;

            const std::string name = "object " + std::to_string(instance.object.id) + ": ";
            if (object.TypeId() != 1)
                problems.push_back(name + "a player character is a sprite (type 1)");
            // Each body property must match exactly as text, so "0.0" for friction fails.
            for (const Property& wanted : PlayerBody())
                if (object.FindProperty(wanted.name).value_or("") != wanted.value)
                    problems.push_back(name + "\"" + wanted.name + "\" must be \"" + wanted.value + "\"");
            for (const char* key : {"jumpHeight", "maxJumpWidth"})
                if (!IsPositive(Find(player->properties, key)))
                    problems.push_back(name + "the Player's \"" + key + "\" must be positive");
            // A missing grab range matters only if the level has a crate, which may come after
            // this player, so these messages wait in reachless.
            if (!IsPositive(Find(player->properties, "grabRange")))
                reachless.push_back(name + "the Player's \"grabRange\" must be positive where there are crates");
        }
        if (crates)
            problems.insert(problems.end(), reachless.begin(), reachless.end());
        if (userInput)
        {
            bool helper = false;
            // Only the first layout, the main one, is searched for an InputHelper.
            if (!level.layouts.empty())
                for (const BehaviourRecord& behaviour : level.layouts.front().behaviours)
                    helper = helper || behaviour.name == "InputHelper";
            if (!helper)
                problems.push_back("the main layout has no \"InputHelper\" for the user's input");
            // With user input but no Player at all, only the helper rule applies.
            if (playerSeen && !firstPlayerIsUsers)
                problems.push_back("the user's character (with \"PlayerUserInput\") is not the first \"Player\"");
        }
        return problems;
    }

    const Properties& PlayerBody()
    {
        // A function-local static, built once on first call and shared by every caller.
        static const Properties body = {{"physics", "Box"},
                                        {"physicsType", "Dynamic"},
                                        {"physicsFriction", "0"},
                                        {"physicsRestitution", "0"},
                                        {"physicsRotationFixed", "1"},
                                        {"physicsAllowSleep", "0"}};
        return body;
    }

    Properties PlayerBodyProperties(float x, float y, Properties more)
    {
        Properties properties = {{"x", std::to_string(x)}, {"y", std::to_string(y)}};
        properties.insert(properties.end(), more.begin(), more.end());
        // Body properties follow more, so a first-match lookup by name, as the checks here do,
        // finds more's entry if both set the same name.
        properties.insert(properties.end(), PlayerBody().begin(), PlayerBody().end());
        return properties;
    }
}
