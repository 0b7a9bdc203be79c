/*
 * Finds spawn loops among the project's classes. The child classes named by each class's spawners
 * form a graph, and a depth-first walk from every class reports each cycle that returns to that
 * class. The walk only passes through classes of higher id than its start, so each loop is
 * reported once, from its lowest class. The current path is kept in spawn order for the message.
 */
#include "DataBuilder/SpawnRules.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <set>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        // The classes the object's spawners name, each once, in id order.
        std::set<uint64_t> ChildClasses(const ObjectRecord& object)
        {
            std::set<uint64_t> children;
            for (const BehaviourRecord& behaviour : object.behaviours)
                if (behaviour.name == "SpawnChildObjectBehaviour")
                    for (const Property& property : behaviour.properties)
                        if (property.name == "childClass")
                        {
                            char* end = nullptr;
                            // Leading text that reads as a number is not enough: end must reach
                            // the terminator, so "12a" is skipped, and so is a value reading as 0.
                            const unsigned long long id = std::strtoull(property.value.c_str(), &end, 10);
                            if (end && *end == '\0' && id != 0)
                                children.insert(id);
                        }
            return children;
        }
    }

    std::vector<std::string> CheckSpawnRules(const ProjectRecord& project)
    {
        std::map<uint64_t, std::set<uint64_t>> spawns;
        // Every class gets an entry, even one with no spawners, so the map's order gives the
        // starts in ascending id.
        for (const ObjectRecord& record : project.classes)
            spawns[record.id] = ChildClasses(record);

        // Each loop is found once, from its lowest class: the search from a
        // class only walks classes of higher ids.
        std::vector<std::string> problems;
        for (const auto& entry : spawns)
        {
            const uint64_t start = entry.first;
            std::vector<uint64_t> path{start};
            std::set<uint64_t> onPath{start};
            std::function<void(uint64_t)> walk = [&](uint64_t from) {
                const auto found = spawns.find(from);
                if (found == spawns.end())
                    return;
                for (const uint64_t child : found->second)
                {
                    if (child == start)
                    {
                        std::string line;
                        for (const uint64_t id : path)
                            line += "class " + std::to_string(id) + " -> ";
                        problems.push_back(line + "class " + std::to_string(start) +
                                           ": the spawners of these classes spawn each other for ever");
                    }
                    else if (child > start && onPath.insert(child).second)
                    {
                        path.push_back(child);
                        walk(child);
                        path.pop_back();
                        onPath.erase(child);
                    }
                }
            };
            walk(start);
        }
        return problems;
    }
}
