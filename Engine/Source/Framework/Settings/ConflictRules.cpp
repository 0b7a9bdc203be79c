/*
 * Settles a conflict between a local and a remote setting string by a numbered rule. One rule
 * keeps local, and the typed min and max rules parse both strings and keep the smaller or larger
 * one. The list rule merges two comma-separated lists of unsigned 64-bit numbers, and any other
 * rule keeps remote.
 */
#include "Framework/Settings/ConflictRules.h"

#include "ZUtil/FromString.h"
#include "ZUtil/ToString.h"

#include <set>

namespace App
{
    namespace
    {
        template <class T>
        const std::string& Pick(const std::string& local, const std::string& remote, bool keepSmaller)
        {
            T l{};
            T r{};
            if (!ZUtil::TryFromString(local, l))
                return remote;
            if (!ZUtil::TryFromString(remote, r))
                return local;
            // A side that fails to parse loses, and a tie keeps remote: with keepSmaller, local
            // "3" and remote "7" give "3", while "5" and "5" give remote.
            return (keepSmaller ? l < r : l > r) ? local : remote;
        }

        void AddNumbers(const std::string& list, std::set<unsigned long long>& out)
        {
            std::string::size_type start = 0;
            for (;;)
            {
                const std::string::size_type comma = list.find(',', start);
                unsigned long long number = 0;
                // The last piece, where no comma follows, runs to the end of the string; pieces
                // that do not parse, including empty ones, are skipped.
                if (ZUtil::TryFromString(list.substr(start, comma - start), number))
                    out.insert(number);
                if (comma == std::string::npos)
                    return;
                start = comma + 1;
            }
        }

        std::string Union(const std::string& local, const std::string& remote)
        {
            std::set<unsigned long long> numbers;
            AddNumbers(local, numbers);
            AddNumbers(remote, numbers);
            std::string joined;
            std::string text;
            // The set yields the numbers in ascending order without duplicates, so "5,2" and "2,9"
            // join as "2,5,9".
            for (unsigned long long number : numbers)
            {
                if (!joined.empty())
                    joined += ',';
                ZUtil::ToString(number, text);
                joined += text;
            }
            return joined;
        }
    }

    std::string ResolveConflict(const std::string& local, const std::string& remote, int rule)
    {
        // Odd typed rules keep the smaller value, even ones the larger.
        const bool smaller = rule % 2 == 1;
        switch (rule)
        {
        case OnConflictKeepLocal:
            return local;
        case OnConflictMinInt:
        case OnConflictMaxInt:
            return Pick<int>(local, remote, smaller);
        case OnConflictMinUInt:
        case OnConflictMaxUInt:
            return Pick<unsigned int>(local, remote, smaller);
        case OnConflictMinInt64:
        case OnConflictMaxInt64:
            return Pick<long long>(local, remote, smaller);
        case OnConflictMinUInt64:
        case OnConflictMaxUInt64:
            return Pick<unsigned long long>(local, remote, smaller);
        case OnConflictMinFloat:
        case OnConflictMaxFloat:
            return Pick<float>(local, remote, smaller);
        case OnConflictMinBool:
        case OnConflictMaxBool:
            return Pick<bool>(local, remote, smaller);
        case OnConflictMinDouble:
        case OnConflictMaxDouble:
            return Pick<double>(local, remote, smaller);
        case OnConflictUnionUInt64List:
            return Union(local, remote);
        // Unlisted rule numbers keep the remote value.
        default:
            return remote;
        }
    }
}
