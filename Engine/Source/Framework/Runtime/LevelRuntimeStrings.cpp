#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Settings/StringLibrary.h"
#include "ZEngine/Text/TextLimits.h"
#include "ZUtil/FormatCheck.h"

#include <boost/format.hpp>

namespace App
{
    std::string LevelRuntime::GetLocalisedString(const std::string& key, const std::string& defaultText) const
    {
        if (!m_ProjectRuntime)
            return key.empty() ? std::string() : defaultText;
        return m_ProjectRuntime->GetStringLibrary()->Lookup(key, defaultText);
    }

    std::string LevelRuntime::GetLocalisedText(const std::string& key, const std::string& defaultText) const
    {
        if (!m_ProjectRuntime)
            return key.empty() ? std::string() : defaultText;
        return m_ProjectRuntime->GetStringLibrary()->LookupText(key, defaultText);
    }

    std::string LevelRuntime::MakeFormattedText(const std::string& key, const std::string& defaultText,
                                                const std::function<void(boost::format&)>& feed) const
    {
        StringLibrary* library = m_ProjectRuntime ? m_ProjectRuntime->GetStringLibrary() : nullptr;
        // Translations decide the numbers in the directives, which Boost
        // reads without a bound, and may hold forms Boost fails on: the
        // library refuses such a text before Boost sees it. The caller's own
        // default is held to the same rule.
        std::string text;
        if (library)
            text = library->LookupFormat(key, defaultText);
        else if (!key.empty() && ZUtil::CheckFormatText(defaultText).empty())
            text = defaultText;
        // Whatever the check did not foresee that Boost fails on, while it
        // reads the text, is fed or makes the label, costs this label only:
        // one translated text must not end the game.
        std::string shown;
        try
        {
            boost::format format(text);
            format.exceptions(boost::io::no_error_bits);
            feed(format);
            shown = format.str();
        }
        catch (const boost::io::format_error& e)
        {
            if (library)
                library->WarnFormat(key, std::string("does not read as a format (") + e.what() +
                                             "); it shows as empty");
            return std::string();
        }
        catch (const std::exception& e)
        {
            if (library)
                library->WarnFormat(key, std::string("cannot be formatted (") + e.what() + "); it shows as empty");
            return std::string();
        }
        // Cut as a label's text is cut: never inside a character, a markup
        // span or an emoji sequence, which are left out whole.
        const ZEngine::TextPrefix kept = ZEngine::FitTextToByteLimit(shown, ZUtil::MaxFormattedLength);
        if (!kept.whole)
        {
            shown.resize(kept.bytes);
            if (library)
                library->WarnFormat(key, "makes a text longer than " + std::to_string(ZUtil::MaxFormattedLength) +
                                             " bytes; it is cut there");
        }
        return shown;
    }

    std::string LevelRuntime::GetLanguageCode() const
    {
        return m_ProjectRuntime ? m_ProjectRuntime->GetStringLibrary()->GetLanguageCode() : std::string();
    }
}
