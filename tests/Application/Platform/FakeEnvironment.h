#pragma once
#include "Platform/Environment.h"

#include <map>
#include <string>

// An environment made of the given variables only.
inline Fenmoor::Platform::Environment MakeEnvironment(std::map<std::string, std::string> variables)
{
    return [variables = std::move(variables)](const char* name) {
        const auto found = variables.find(name);
        return found == variables.end() ? std::string() : found->second;
    };
}
