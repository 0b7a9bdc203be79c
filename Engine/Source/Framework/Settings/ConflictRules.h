#pragma once
#include <string>

namespace App
{
    // How a local value L and a value R that came back from cloud storage
    // merge into one; stored as an int beside each key. Any value not named
    // here (-1 for keys that arrived from the cloud) keeps R.
    enum OnConflict : int
    {
        OnConflictKeepLocal = 0,
        OnConflictMinInt = 1,
        OnConflictMaxInt = 2,
        OnConflictMinUInt = 3,
        OnConflictMaxUInt = 4,
        OnConflictMinInt64 = 5,
        OnConflictMaxInt64 = 6,
        OnConflictMinUInt64 = 7,
        OnConflictMaxUInt64 = 8,
        OnConflictMinFloat = 9,
        OnConflictMaxFloat = 10,
        OnConflictMinBool = 11,
        OnConflictMaxBool = 12,
        OnConflictMinDouble = 13,
        OnConflictMaxDouble = 14,
        // Both comma-separated lists of unsigned 64-bit numbers: their union.
        OnConflictUnionUInt64List = 101,
        OnConflictKeepRemote = -1
    };

    // The merged text. For the typed rules it is always one of the two
    // inputs unchanged: R when L does not read as the rule's type, L when R
    // does not, else L only when it is strictly beyond R in the rule's
    // direction. The list union is written in ascending order, "," between.
    std::string ResolveConflict(const std::string& local, const std::string& remote, int rule);
}
