#pragma once
#include <string>

namespace App
{
    class Entity;

    // An entity as messages about its record name it: its kind ("level
    // entry", "layer", "object"...) and, when the data gives it one, its
    // "name" in quotes (as log lines show data, see ZUtil::ShowDataName); a
    // behaviour by its owner and class.
    std::string DescribeEntity(const Entity& entity);
}
