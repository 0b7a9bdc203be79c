#include "Framework/Settings/StringLibrary.h"

#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/ProjectEntity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/ProjectRuntime.h"

namespace App
{
    namespace
    {
        // Locale parts and keys are ASCII; other bytes (UTF-8) stay as they are.
        std::string AsciiUpper(std::string text)
        {
            for (char& c : text)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            return text;
        }

        std::string AsciiLower(std::string text)
        {
            for (char& c : text)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            return text;
        }
    }

    StringLibrary::StringLibrary(ProjectRuntime* runtime) : MemObject(runtime), m_Runtime(runtime)
    {
        if (const ProjectEntity* project = runtime->GetProjectEntity())
            m_Index = runtime->FindEntity<ClassEntity>(project->GetProperties()->GetEntityId("localizationIndex"));
    }

    void StringLibrary::ChooseLanguage(const std::vector<std::string>& locales)
    {
        m_Table.clear();
        m_LanguageCode.clear();
        if (!m_Index)
            return;
        for (const std::string& locale : locales)
            if (TryLocale(locale))
                break;
        LoadLanguage("default");
        LoadLanguage("standard");
        m_LanguageCode = Lookup("LANG_CODE", m_LanguageCode);
    }

    bool StringLibrary::TryLocale(const std::string& locale)
    {
        std::vector<std::string> pieces(1);
        for (char c : locale)
        {
            if (c == '_' || c == '-')
                pieces.emplace_back();
            else
                pieces.back() += c;
        }
        bool loaded = false;
        for (std::size_t n = pieces.size(); n >= 1; --n)
        {
            std::string name = pieces[0];
            for (std::size_t i = 1; i < n; ++i)
                name += "_" + pieces[i];
            name = AsciiLower(name);
            if (LoadLanguage(name))
            {
                loaded = true;
                if (m_LanguageCode.empty())
                    m_LanguageCode = name;
            }
        }
        return loaded;
    }

    bool StringLibrary::LoadLanguage(const std::string& name)
    {
        const EntityId id = m_Index->GetProperties()->GetEntityId(name);
        if (id.IsNull())
            return false;
        const ClassEntity* table = m_Runtime->FindEntity<ClassEntity>(id);
        if (!table)
            return false;
        for (const auto& entry : table->GetProperties()->GetValues())
            m_Table.emplace(AsciiUpper(entry.first), entry.second.text);
        return true;
    }

    std::string StringLibrary::Lookup(const std::string& key, const std::string& defaultText) const
    {
        if (key.empty())
            return std::string();
        const auto found = m_Table.find(key);
        return found != m_Table.end() ? found->second : defaultText;
    }
}
