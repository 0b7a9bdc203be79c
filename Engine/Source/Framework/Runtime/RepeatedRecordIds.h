#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace App
{
    class Entity;

    // The records of one file that repeat an id an earlier record holds,
    // gathered while the file is read so that they make one warning however
    // many there are: a project that lists one class 20,000 times would
    // otherwise write 20,000 lines. The warning gives the count and names
    // the first few ids with their first two records.
    class RepeatedRecordIds
    {
    public:
        // The first few distinct ids are named in the warning, as many of
        // them as keep it within MaxNamingBytes (the first always): each
        // names two records, whose data names may be a few hundred bytes.
        static constexpr std::size_t NamedIds = 3;
        static constexpr std::size_t MaxNamingBytes = 640;

        // repeat is left out of lookups because holder has its id already.
        void Add(uint64_t id, const Entity& holder, const Entity& repeat);
        // Writes the warning for what was added, if anything, and starts
        // afresh; source names the file.
        void Report(const std::string& source);

    private:
        struct NamedId
        {
            uint64_t id;
            std::string holder;
            std::string firstRepeat;
            std::size_t repeats;
        };

        // The warning's text (empty when nothing was added).
        std::string Describe(const std::string& source) const;

        std::vector<NamedId> m_Named;
        std::unordered_set<uint64_t> m_Ids;
        std::size_t m_Repeats = 0;
    };
}
