#pragma once
#include "Framework/Runtime/MemObject.h"

#include <map>
#include <string>

namespace App
{
    class SampleEntity;

    // The project's sound samples by name (exact, case-sensitive). Adding a
    // sample asks it to load; of two samples with the same name the one
    // added last is found.
    class SampleCache : public MemObject
    {
    public:
        explicit SampleCache(Runtime* runtime) : MemObject(runtime) {}

        // The sample's RequestLoad result.
        bool AddSample(SampleEntity* sample);
        // Null for an unknown name.
        SampleEntity* FindSample(const std::string& name) const;

    private:
        std::map<std::string, SampleEntity*> m_Samples;
    };
}
