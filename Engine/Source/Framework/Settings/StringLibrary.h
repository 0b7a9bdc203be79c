#pragma once
#include "Framework/Runtime/MemObject.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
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
    //
    // An index that names no class is said when the library is made, an
    // index entry that names no class once, when its language is first
    // loaded. A project without "localizationIndex" has no texts and says
    // nothing.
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
        // As Lookup, for a text the player is shown: when the project has a
        // string table, a key it lacks is said once (per key, for as long as
        // the library lives), not at every lookup.
        std::string LookupText(const std::string& key, const std::string& defaultText);
        // As LookupText, for a text that becomes a format: one that
        // ZUtil::CheckFormatText refuses gives the empty text, said once per
        // key.
        std::string LookupFormat(const std::string& key, const std::string& defaultText);
        // Says once per key (the same once as LookupFormat's refusals) that
        // the key's format failed: Boost did not read it or failed to make
        // its label, or what it made was cut.
        void WarnFormat(const std::string& key, const std::string& what);
        std::string GetLanguageCode() const { return m_LanguageCode; }

    private:
        bool TryLocale(const std::string& locale);
        bool LoadLanguage(const std::string& name);

        ProjectRuntime* m_Runtime;
        ClassEntity* m_Index = nullptr;
        std::unordered_map<std::string, std::string> m_Table;
        std::string m_LanguageCode;
        // Languages whose entry was said to name no class, keys already said
        // to be missing, and keys whose format was refused.
        std::unordered_set<std::string> m_WarnedLanguages;
        std::unordered_set<std::string> m_WarnedMissing;
        std::unordered_set<std::string> m_WarnedFormats;
    };
}
