#pragma once
#include "Framework/Runtime/MemObject.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace App
{
    class ClassEntity;
    class ProjectRuntime;

    // The program's localised texts. They are properties of class entities
    // of the project: the project property "localizationIndex" names an
    // index entity whose properties map language names ("en_us", "en",
    // "default", "standard") to the entity holding that language's texts.
    // Choosing a language merges the best language's table with "default"
    // and "standard"; the first text loaded for a key stays.
    class StringLibrary : public MemObject
    {
    public:
        explicit StringLibrary(ProjectRuntime* runtime);

        // Rebuilds the table from the first locale that has a table (its
        // most specific name first), then "default", then "standard".
        void ChooseLanguage(const std::vector<std::string>& locales);
        // The key's text (keys are held in upper case and compared exactly),
        // else defaultText; an empty key gives "".
        std::string Lookup(const std::string& key, const std::string& defaultText) const;
        std::string GetLanguageCode() const { return m_LanguageCode; }

    private:
        bool TryLocale(const std::string& locale);
        bool LoadLanguage(const std::string& name);

        ProjectRuntime* m_Runtime;
        ClassEntity* m_Index = nullptr;
        std::unordered_map<std::string, std::string> m_Table;
        std::string m_LanguageCode;
    };
}
