/*
 * Checks a built level against the rules for how its drawn objects look, returning one text line
 * per breach and an empty list when every rule holds. CheckLookRules gathers the classes the
 * level's behaviours spawn and checks each on its own, then checks each placed instance merged
 * with its project class through Drawn, whose lookups try the instance's own record before the
 * class's. Check works out from an object's type and behaviours which animations its animation set
 * must hold, using the name lists below and the ids IdOf reads. CheckBackdrops then compares the
 * depth of each screen-filling object with the rest of its layer. Nothing is changed; problems
 * only grows.
 */
#include "DataBuilder/DemoLookRules.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        // Check requires these names in the set of any object carrying the paired behaviour; an
        // object with both "Player" and "GrabbableBlock" must hold both lists.
        const char* const PlayerAnimations[] = {"idle", "run", "jump", "idlehold", "runhold", "grab", "throw"};
        const char* const CrateAnimations[] = {"idle", "push"};
        // What the screens' objects show in each state: a button's plate, a
        // toggle's (on and off), a page indicator's dot.
        const char* const ButtonAnimations[] = {"up", "down", "disabled"};
        const char* const ToggleAnimations[] = {"upOn", "upOff", "downOn", "downOff", "disabledOn", "disabledOff"};
        const char* const PageDotAnimations[] = {"on", "off"};

        // Returns the first property of that name, so a later duplicate is never seen; nullopt
        // when none matches, which callers tell apart from an empty value.
        std::optional<std::string> Find(const Properties& properties, const std::string& name)
        {
            for (const Property& property : properties)
                if (property.name == name)
                    return property.value;
            return std::nullopt;
        }

        // Reads a decimal id, giving 0 for a missing or empty text and for any text with
        // characters after the digits: "12" gives 12, while "12a" stops at 'a' and gives 0.
        // Because 0 also means none here, an explicit "0" and an unreadable id come out the same.
        uint64_t IdOf(const std::optional<std::string>& text)
        {
            if (!text || text->empty())
                return 0;
            char* end = nullptr;
            const unsigned long long value = std::strtoull(text->c_str(), &end, 10);
            return end && *end == '\0' ? uint64_t(value) : 0;
        }

        // An object as drawn: its own record over its class's.
        struct Drawn
        {
            // The instance's own record, which must outlive this view; classRecord is null for an
            // object without a class and for a class checked on its own.
            const ObjectRecord& own;
            const ObjectRecord* classRecord;

            std::optional<std::string> Property(const std::string& name) const
            {
                // Own record first, so an instance's value shadows its class's; a null class
                // pointer is skipped.
                for (const ObjectRecord* record : {&own, classRecord})
                    if (record)
                        if (auto value = Find(record->properties, name))
                            return value;
                return std::nullopt;
            }
            bool Has(const std::string& behaviour) const
            {
                // A behaviour on the class counts for every instance of it.
                for (const ObjectRecord* record : {&own, classRecord})
                    if (record)
                        for (const BehaviourRecord& b : record->behaviours)
                            if (b.name == behaviour)
                                return true;
                return false;
            }
            std::vector<const BehaviourRecord*> All(const std::string& behaviour) const
            {
                std::vector<const BehaviourRecord*> found;
                // Collects matches from both records, own first; the same behaviour on both
                // instance and class is returned twice, and each copy is checked.
                for (const ObjectRecord* record : {&own, classRecord})
                    if (record)
                        for (const BehaviourRecord& b : record->behaviours)
                            if (b.name == behaviour)
                                found.push_back(&b);
                return found;
            }
            // A typeId of 0 on the instance means inherit and takes the class's; with no class the
            // 0 stays, and Check then treats the object as not drawn unless it is tiled.
            uint64_t Type() const { return own.typeId != 0 || !classRecord ? own.typeId : classRecord->typeId; }
            std::string Set() const
            {
                // Same rule as Type: an empty own set name falls back to the class's, and stays
                // empty when there is no class.
                return !own.animationSet.empty() || !classRecord ? own.animationSet : classRecord->animationSet;
            }
        };

        // Linear search by name; of duplicate names the first wins. The pointer refers into sets
        // and stays valid only while sets is unchanged.
        const AnimationSetRecord* FindSet(const std::vector<std::pair<std::string, AnimationSetRecord>>& sets,
                                          const std::string& name)
        {
            for (const auto& [setName, set] : sets)
                if (setName == name)
                    return &set;
            return nullptr;
        }

        bool HasName(const AnimationSetRecord& set, const std::string& name)
        {
            for (const AnimationRecord& animation : set.animations)
                if (animation.name == name)
                    return true;
            return false;
        }

        bool HasId(const AnimationSetRecord& set, uint64_t id)
        {
            for (const AnimationRecord& animation : set.animations)
                if (animation.id == id)
                    return true;
            return false;
        }

        // Adds to problems every rule the object breaks; label, which ends in ": ", begins each
        // line. A missing or unknown set ends the check at once, because every later rule needs a
        // set to look in.
        void Check(const Drawn& object, const std::string& label,
                   const std::vector<std::pair<std::string, AnimationSetRecord>>& sets,
                   std::vector<std::string>& problems)
        {
            const uint64_t type = object.Type();
            const bool tiled = object.Has("TiledSpriteComponent");
            // Sprites (1), particle effects (5) and actlet grids (7) need a look; text (3) is not
            // held to these rules, though IsDrawn below counts it.
            const bool drawn = type == 1 || type == 5 || type == 7 || tiled;
            if (!drawn)
                return;
            const std::string setName = object.Set();
            if (setName.empty())
            {
                problems.push_back(label + "is drawn but has no look (animation set)");
                return;
            }
            const AnimationSetRecord* set = FindSet(sets, setName);
            if (!set)
            {
                problems.push_back(label + "has the look \"" + setName + "\", which the demo does not have");
                return;
            }
            // need adds one line per missing name and carries on, so one object can produce
            // several lines.
            const auto need = [&](const char* name, const char* why) {
                if (!HasName(*set, name))
                    problems.push_back(label + "lacks the animation \"" + name + "\" its " + why + " chooses");
            };
            const bool player = object.Has("Player"), crate = object.Has("GrabbableBlock");
            if (player)
                for (const char* name : PlayerAnimations)
                    need(name, "\"Player\"");
            if (crate)
                for (const char* name : CrateAnimations)
                    need(name, "\"GrabbableBlock\"");
            if (object.Has("UiButtonBehaviour"))
                for (const char* name : ButtonAnimations)
                    need(name, "\"UiButtonBehaviour\"");
            if (object.Has("UiToggleButtonBehaviour"))
                for (const char* name : ToggleAnimations)
                    need(name, "\"UiToggleButtonBehaviour\"");
            if (object.Has("UiPageIndicator"))
                for (const char* name : PageDotAnimations)
                    need(name, "\"UiPageIndicator\"");
            // Player and crate objects choose their animations by name, so only other sprites and
            // grids, plus every tiled object, are held to their default id. With no
            // "defaultAnimation", IdOf gives 0, and the set must then hold an animation of id 0.
            if (((type == 1 || type == 7) && !player && !crate) || tiled)
            {
                const uint64_t id = IdOf(object.Property("defaultAnimation"));
                if (!HasId(*set, id))
                    problems.push_back(label + "shows its default animation (id " + std::to_string(id) +
                                       "), which its look lacks");
            }
            if (type == 5)
            {
                // Particle kinds may sit on both the instance and its class, and all of them are
                // checked. An id of 0 is always reported, even when the set has an animation of id
                // 0.
                const auto kinds = object.All("ParticleDefSettings");
                if (kinds.empty())
                    problems.push_back(label + "is a particle effect without a particle kind");
                for (const BehaviourRecord* kind : kinds)
                {
                    const uint64_t id = IdOf(Find(kind->properties, "animation"));
                    if (id == 0 || !HasId(*set, id))
                        problems.push_back(label + "has a particle kind whose animation (id " + std::to_string(id) +
                                           ") is not in its look: its particles would die unseen");
                }
            }
        }
    }

    namespace
    {
        // An object's drawing depth: its "z", 1 when it gives none (as the
        // game reads it).
        long Z(const ObjectRecord& object)
        {
            // A z that does not start with digits makes strtol return 0, not the default 1.
            const std::optional<std::string> z = Find(object.properties, "z");
            return z ? std::strtol(z->c_str(), nullptr, 10) : 1;
        }

        // Sprites, texts, particle effects and actlet grids.
        bool IsDrawn(const InstanceRecord& instance)
        {
            // Reads only the instance's own typeId, not its class's, unlike Check.
            const uint64_t type = instance.object.typeId;
            return type == 1 || type == 3 || type == 5 || type == 7;
        }

        // Compares every fitted, drawn instance with every other drawn instance of its layer, and
        // any whose z is not above the backdrop's yields one line: a backdrop at z 0 beside a
        // sprite at z 0 is reported, a backdrop at z -1 under a sprite at z 0 is not. Only the
        // instances' own behaviours and z are read.
        void CheckBackdrops(const LevelFileRecord& level, std::vector<std::string>& problems)
        {
            for (const InstanceRecord& backdrop : level.instances)
            {
                const bool fitted = std::any_of(backdrop.object.behaviours.begin(), backdrop.object.behaviours.end(),
                                                [](const BehaviourRecord& b) { return b.name == "FitScreenBehaviour"; });
                if (!fitted || !IsDrawn(backdrop))
                    continue;
                for (const InstanceRecord& other : level.instances)
                    if (&other != &backdrop && IsDrawn(other) && other.layerId == backdrop.layerId &&
                        Z(other.object) <= Z(backdrop.object))
                        problems.push_back("object " + std::to_string(backdrop.object.id) +
                                           " is stretched over the window but not below object " +
                                           std::to_string(other.object.id) + " of its layer (z " +
                                           std::to_string(Z(backdrop.object)) + " against " +
                                           std::to_string(Z(other.object)) + ")");
            }
        }
    }

    // Classes come first, then instances, then backdrops, and problems lists its lines in that
    // order.
    std::vector<std::string> CheckLookRules(const LevelFileRecord& level, const ProjectRecord& project,
                                            const std::vector<std::pair<std::string, AnimationSetRecord>>& sets)
    {
        std::vector<std::string> problems;
        // Classes the level's behaviours make objects of while it runs.
        std::vector<uint64_t> made;
        // Any behaviour property named "effect" or "childClass" holding a nonzero id marks that
        // class as spawned; ids may repeat, which only lengthens the search below.
        for (const InstanceRecord& instance : level.instances)
            for (const BehaviourRecord& behaviour : instance.object.behaviours)
                for (const char* key : {"effect", "childClass"})
                    if (const uint64_t id = IdOf(Find(behaviour.properties, key)))
                        made.push_back(id);
        // The corners of the keyboard focus's highlight.
        for (const LayoutRecord& layout : level.layouts)
            for (const BehaviourRecord& behaviour : layout.behaviours)
                if (behaviour.name == "InputHelper")
                    if (const uint64_t id = IdOf(Find(behaviour.properties, "cornerClass")))
                        made.push_back(id);
        // Each project class whose id was gathered is checked once, alone with no instance over
        // it; gathered ids that name no class are ignored.
        for (const ObjectRecord& record : project.classes)
            if (std::find(made.begin(), made.end(), record.id) != made.end())
            {
                const std::string name = Find(record.properties, "name").value_or("");
                Check(Drawn{record, nullptr}, "class " + std::to_string(record.id) + " (\"" + name + "\"): ", sets,
                      problems);
            }
        for (const InstanceRecord& instance : level.instances)
        {
            // A classId of 0 leaves classRecord null; when two classes share the id, the later one
            // is used, because the loop does not stop at the first.
            const ObjectRecord* classRecord = nullptr;
            for (const ObjectRecord& record : project.classes)
                if (instance.object.classId != 0 && record.id == instance.object.classId)
                    classRecord = &record;
            const Drawn object{instance.object, classRecord};
            // When the instance has no name of its own, the name comes from its class.
            const std::string name = object.Property("name").value_or("");
            Check(object, "object " + std::to_string(instance.object.id) + " (\"" + name + "\"): ", sets, problems);
        }
        CheckBackdrops(level, problems);
        return problems;
    }
}
