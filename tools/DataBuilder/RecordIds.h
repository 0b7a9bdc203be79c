#pragma once
#include "DataBuilder/ProjectFileWriter.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Fenmoor::DataBuilder
{
    // The ids of the records of one file that the engine finds by id
    // together: the project's records, or a level's layouts, layers,
    // objects and their behaviours. Of two records with one id the engine
    // keeps only the first, so no file may hold them.
    class RecordIds
    {
    public:
        // file: what the records belong to, for the message ("the project").
        explicit RecordIds(std::string file) : m_File(std::move(file)) {}

        // Throws std::invalid_argument naming the id and both records when
        // an earlier record has the id. Id 0 is no id and is not checked.
        void Add(uint64_t id, const std::string& record);

    private:
        std::string m_File;
        std::unordered_map<uint64_t, std::string> m_Records;
    };

    // A record as the message names it: its kind and, when its properties
    // give one, its "name".
    std::string DescribeRecord(const std::string& kind, const Properties& properties);
}
