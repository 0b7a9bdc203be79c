/*
 * Builds one table of localised texts from class entities: the project's "localizationIndex" names
 * an index class whose properties map language names to text-table classes. ChooseLanguage clears
 * the table, loads the first locale that yields any table, then adds "default" and "standard".
 * Since emplace never replaces a key, the first table loaded wins for each key, and keys are
 * stored upper-cased. Each warning is given once, tracked by the sets of warned languages, missing
 * keys and format keys.
 */
#include "Framework/Settings/StringLibrary.h"

#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/ProjectEntity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZLog/Log.h"
#include "ZUtil/DataPath.h"
#include "ZUtil/FormatCheck.h"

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

        void Warn(const std::string& message) { ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "", message); }

        std::string Quoted(const std::string& text) { return ZUtil::QuoteDataName(text); }
    }

    StringLibrary::StringLibrary(ProjectRuntime* runtime) : MemObject(runtime), m_Runtime(runtime)
    {
        const ProjectEntity* project = runtime->GetProjectEntity();
        // Without the property m_Index stays null, and every lookup falls back to its default
        // text.
        const PropertySet::Value* index = project ? project->GetProperties()->Find("localizationIndex") : nullptr;
        if (!index)
            return;
        m_Index = runtime->FindEntity<ClassEntity>(project->GetProperties()->GetEntityId("localizationIndex"));
        if (!m_Index)
            Warn("The project gives \"localizationIndex\" as " + Quoted(index->text) +
                 ", which names no class; there are no localised texts and every text shows its default.");
    }

    void StringLibrary::ChooseLanguage(const std::vector<std::string>& locales)
    {
        // Emptied first so that texts of an earlier choice do not mix with the new one.
        m_Table.clear();
        m_LanguageCode.clear();
        if (!m_Index)
            return;
        for (const std::string& locale : locales)
            if (TryLocale(locale))
                break;
        // Loaded after the locale, these fill only keys the locale's tables left out.
        LoadLanguage("default");
        LoadLanguage("standard");
        // A LANG_CODE text in the tables replaces the code taken from the locale name; without one
        // the name stays.
        m_LanguageCode = Lookup("LANG_CODE", m_LanguageCode);
    }

    bool StringLibrary::TryLocale(const std::string& locale)
    {
        // Starts with one empty piece; "en-US" splits into "en" and "US", and the loop below tries
        // "en_us" and then "en".
        std::vector<std::string> pieces(1);
        for (char c : locale)
        {
            if (c == '_' || c == '-')
                pieces.emplace_back();
            else
                pieces.back() += c;
        }
        bool loaded = false;
        // Goes on after a success, so the less specific table fills gaps while the more specific
        // one keeps its texts; m_LanguageCode takes the first name that loaded.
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
        // The index holds other properties too ("name"): only the entry of
        // a language that is asked for is a table's id.
        const PropertySet::Value* given = m_Index->GetProperties()->Find(name);
        if (!given)
            return false;
        const ClassEntity* table = m_Runtime->FindEntity<ClassEntity>(m_Index->GetProperties()->GetEntityId(name));
        if (!table)
        {
            // insert reports true only the first time a name is seen, which limits each language
            // to one warning.
            if (m_WarnedLanguages.insert(name).second)
                Warn("The string index (class " + std::to_string(m_Index->GetId().GetValue()) +
                     ") gives the language " + Quoted(name) + " as " + Quoted(given->text) +
                     ", which names no class; that language has no texts.");
            return false;
        }
        for (const auto& entry : table->GetProperties()->GetValues())
            m_Table.emplace(AsciiUpper(entry.first), entry.second.text);
        return true;
    }

    std::string StringLibrary::Lookup(const std::string& key, const std::string& defaultText) const
    {
        // An empty key gives empty text, not the default.
        if (key.empty())
            return std::string();
        // The key is matched as given and not upper-cased, so only an upper-case key can find a
        // stored text.
        const auto found = m_Table.find(key);
        return found != m_Table.end() ? found->second : defaultText;
    }

    std::string StringLibrary::LookupText(const std::string& key, const std::string& defaultText)
    {
        if (key.empty())
            return std::string();
        const auto found = m_Table.find(key);
        if (found != m_Table.end())
            return found->second;
        // No warning when there is no index at all, and one warning per missing key otherwise.
        if (m_Index && m_WarnedMissing.insert(key).second)
        {
            const std::string language = m_LanguageCode.empty() ? "" : " (language " + Quoted(m_LanguageCode) + ")";
            Warn("The string table" + language + " has no text for " + Quoted(key) + "; " + Quoted(defaultText) +
                 " is shown.");
        }
        return defaultText;
    }

    std::string StringLibrary::LookupFormat(const std::string& key, const std::string& defaultText)
    {
        std::string text = LookupText(key, defaultText);
        // An empty refusal means the text is accepted as a format.
        const std::string refusal = ZUtil::CheckFormatText(text);
        if (refusal.empty())
            return text;
        WarnFormat(key, "is refused as a format (" + refusal + "); it shows as empty");
        // A refused format yields empty text rather than the looked-up or default text.
        return std::string();
    }

    void StringLibrary::WarnFormat(const std::string& key, const std::string& what)
    {
        // Each key is warned about once, whatever the reason.
        if (m_WarnedFormats.insert(key).second)
            Warn("The text of " + Quoted(key) + " " + what + ".");
    }
}
