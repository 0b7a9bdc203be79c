#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Settings/StringLibrary.h"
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

    boost::format LevelRuntime::GetLocalisedFormat(const std::string& key, const std::string& defaultText) const
    {
        // Translations decide the numbers in the directives, which Boost
        // reads without a bound, and may hold forms Boost fails on: the
        // library refuses such a text before Boost sees it. The caller's own
        // default is held to the same rule.
        std::string text;
        if (m_ProjectRuntime)
            text = m_ProjectRuntime->GetStringLibrary()->LookupFormat(key, defaultText);
        else if (!key.empty() && ZUtil::CheckFormatText(defaultText).empty())
            text = defaultText;
        boost::format formatter;
        try
        {
            formatter = boost::format(text);
        }
        catch (const boost::io::format_error& e)
        {
            if (m_ProjectRuntime)
                m_ProjectRuntime->GetStringLibrary()->WarnFormat(
                    key, std::string("does not read as a format (") + e.what() + "); it shows as empty");
            formatter = boost::format(std::string());
        }
        formatter.exceptions(boost::io::no_error_bits);
        return formatter;
    }

    std::string LevelRuntime::GetFormattedText(const boost::format& format, const std::string& key) const
    {
        std::string text = format.str();
        if (ZUtil::CutFormattedText(text) && m_ProjectRuntime)
            m_ProjectRuntime->GetStringLibrary()->WarnFormat(
                key, "makes a text longer than " + std::to_string(ZUtil::MaxFormattedLength) +
                         " bytes; it is cut there");
        return text;
    }

    std::string LevelRuntime::GetLanguageCode() const
    {
        return m_ProjectRuntime ? m_ProjectRuntime->GetStringLibrary()->GetLanguageCode() : std::string();
    }
}
