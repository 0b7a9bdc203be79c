/*
 * Checks the loading screens ("SimpleStartupBehaviour" on layouts) of levels. CheckStartupRules
 * requires each "nextLevel" to name a project level entry. CheckStartupLoops follows those
 * automatic switches between level files and finds levels that come back to their own file. Both
 * go through ForEachLoadingScreen, which parses "nextLevel" with NextLevelId, so an unreadable
 * value becomes id 0, which both checks treat as naming no entry.
 */
#include "DataBuilder/StartupDataRules.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>

namespace Fenmoor::DataBuilder
{
    namespace
    {
        // The loading screen's "nextLevel", read as the engine reads an id:
        // decimal digits only; 0 when it does not read.
        uint64_t NextLevelId(const BehaviourRecord& behaviour, std::string& value)
        {
            const auto next = std::find_if(behaviour.properties.begin(), behaviour.properties.end(),
                                           [](const Property& p) { return p.name == "nextLevel"; });
            // A missing property reads as the empty string, which the digits test turns into id 0
            // and the message shows as "".
            value = next == behaviour.properties.end() ? std::string() : next->value;
            const bool digits = !value.empty() &&
                                std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
            try
            {
                // stoull throws out_of_range for more than uint64_t holds, for example twenty
                // nines; that also becomes 0.
                return digits ? std::stoull(value) : 0;
            }
            catch (const std::out_of_range&)
            {
                return 0;
            }
        }

        // visit(layout, id, value) for each loading screen of the
        // level, with its "nextLevel" as NextLevelId reads it.
        template <typename Visit>
        void ForEachLoadingScreen(const LevelFileRecord& level, Visit visit)
        {
            for (const LayoutRecord& layout : level.layouts)
                for (const BehaviourRecord& behaviour : layout.behaviours)
                    if (behaviour.name == "SimpleStartupBehaviour")
                    {
                        std::string value;
                        const uint64_t id = NextLevelId(behaviour, value);
                        visit(layout, id, value);
                    }
        }

        // The level files the level's loading screens switch to on their own
        // (either fidelity's file of each entry they name).
        std::set<std::string> OnwardFiles(const LevelFileRecord& level, const ProjectRecord& project)
        {
            std::set<std::string> files;
            ForEachLoadingScreen(level, [&](const LayoutRecord&, uint64_t id, const std::string&) {
                // Every entry with the id contributes, so entries sharing an id add all their
                // files; an entry's empty file names are skipped.
                for (const LevelEntryRecord& entry : project.levels)
                    if (id != 0 && entry.id == id)
                        for (const std::string* file : {&entry.levelFile, &entry.loFiLevelFile})
                            if (!file->empty())
                                files.insert(*file);
            });
            return files;
        }
    }

    std::vector<std::string> CheckStartupRules(const LevelFileRecord& level, const ProjectRecord& project)
    {
        std::vector<std::string> problems;
        ForEachLoadingScreen(level, [&](const LayoutRecord& layout, uint64_t id, const std::string& value) {
            const bool known = id != 0 && std::any_of(project.levels.begin(), project.levels.end(),
                                                      [&](const LevelEntryRecord& entry) { return entry.id == id; });
            if (!known)
                problems.push_back("layout " + std::to_string(layout.id) + ": the loading screen's \"nextLevel\" (\"" +
                                   value + "\") names no level of the project");
        });
        return problems;
    }

    std::vector<std::string> CheckStartupLoops(const std::vector<std::pair<std::string, LevelFileRecord>>& levels,
                                               const ProjectRecord& project)
    {
        std::map<std::string, std::set<std::string>> onward;
        for (const auto& [file, level] : levels)
            onward[file] = OnwardFiles(level, project);

        std::vector<std::string> problems;
        for (const auto& [file, level] : levels)
        {
            // Breadth first from the level along automatic switches, with the
            // way each file was reached, until the level comes round again.
            std::map<std::string, std::string> cameFrom;
            std::vector<std::string> queue = {file};
            bool loops = false;
            std::string last;
            // queue also serves as the list of files in the order they were visited, indexed by i
            // rather than popped; the search stops at the first edge back to file.
            for (std::size_t i = 0; i < queue.size() && !loops; ++i)
            {
                const auto edges = onward.find(queue[i]);
                if (edges == onward.end())
                    continue; // a file not built here: no loading screen of ours
                for (const std::string& next : edges->second)
                {
                    if (next == file)
                    {
                        loops = true;
                        last = queue[i];
                        break;
                    }
                    // cameFrom keeps only the first parent of each file, which in breadth-first
                    // order lies on a shortest way. The start file is never inserted, because an
                    // edge to it ends the search first.
                    if (cameFrom.emplace(next, queue[i]).second)
                        queue.push_back(next);
                }
            }
            if (!loops)
                continue;
            std::vector<std::string> way = {file};
            // Walks the parents back from the last file before the loop closes, inserting each
            // just after the start. For a -> b -> c -> a, last is c and cameFrom gives c then b,
            // so way becomes a, b, c, a. A level that switches to its own file has last equal to
            // file and gives a -> a.
            for (std::string at = last; at != file; at = cameFrom[at])
                way.insert(way.begin() + 1, at);
            way.push_back(file);
            std::string shown;
            for (const std::string& step : way)
                shown += (shown.empty() ? "" : " -> ") + step;
            // Each level on a loop finds that loop from its own start, so a loop of three files
            // yields three lines.
            problems.push_back(file + ": its loading screen leads back to it (" + shown + "), for ever");
        }
        return problems;
    }
}
