#pragma once
#include "Framework/Entities/RecordEntity.h"

#include <string>

namespace App
{
    // A sound sample of the project. The project runtime names it (its
    // "name" property) and resolves its path below "Media/Samples"; the
    // sound manager loads it the first time a load is requested.
    class SampleEntity : public RecordEntity
    {
    public:
        SampleEntity(Runtime* runtime, ZUtil::BinaryReader& reader);

        const std::string& GetFileName() const { return m_FileName; }
        const std::string& GetSampleName() const { return m_SampleName; }
        const std::wstring& GetResolvedPath() const { return m_ResolvedPath; }
        void SetSampleName(const std::string& name) { m_SampleName = name; }
        void SetResolvedPath(const std::wstring& path) { m_ResolvedPath = path; }

        bool IsLoadRequested() const { return m_Wanted; }
        bool IsLoaded() const { return m_Loaded; }
        // Hands the sample to the application's sound manager once; later
        // calls do nothing more. True when the sample is loaded.
        bool RequestLoad();

    private:
        std::string m_FileName;
        std::string m_SampleName;
        std::wstring m_ResolvedPath;
        bool m_Wanted = false;
        bool m_Loaded = false;
    };
}
