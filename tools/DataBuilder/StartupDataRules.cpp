#include "DataBuilder/StartupDataRules.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace Fenmoor::DataBuilder
{
    std::vector<std::string> CheckStartupRules(const LevelFileRecord& level, const ProjectRecord& project)
    {
        std::vector<std::string> problems;
        for (const LayoutRecord& layout : level.layouts)
            for (const BehaviourRecord& behaviour : layout.behaviours)
            {
                if (behaviour.name != "SimpleStartupBehaviour")
                    continue;
                const auto next = std::find_if(behaviour.properties.begin(), behaviour.properties.end(),
                                               [](const Property& p) { return p.name == "nextLevel"; });
                const std::string value = next == behaviour.properties.end() ? std::string() : next->value;
                // Read as the engine reads an id: decimal digits only.
                uint64_t id = 0;
                const bool digits = !value.empty() &&
                                    std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
                try
                {
                    if (digits)
                        id = std::stoull(value);
                }
                catch (const std::out_of_range&)
                {
                    id = 0;
                }
                const bool known = id != 0 && std::any_of(project.levels.begin(), project.levels.end(),
                                                          [&](const LevelEntryRecord& entry) { return entry.id == id; });
                if (!known)
                    problems.push_back("layout " + std::to_string(layout.id) + ": the loading screen's \"nextLevel\" (\"" +
                                       value + "\") names no level of the project");
            }
        return problems;
    }
}
