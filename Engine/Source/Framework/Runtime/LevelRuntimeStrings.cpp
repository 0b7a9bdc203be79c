#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Settings/StringLibrary.h"

#include <boost/format.hpp>

namespace App
{
    std::string LevelRuntime::GetLocalisedString(const std::string& key, const std::string& defaultText) const
    {
        if (!m_ProjectRuntime)
            return key.empty() ? std::string() : defaultText;
        return m_ProjectRuntime->GetStringLibrary()->Lookup(key, defaultText);
    }

    boost::format LevelRuntime::GetLocalisedFormat(const std::string& key, const std::string& defaultText) const
    {
        boost::format formatter;
        try
        {
            formatter = boost::format(GetLocalisedString(key, defaultText));
        }
        catch (const boost::io::format_error&)
        {
            formatter = boost::format(std::string());
        }
        formatter.exceptions(boost::io::no_error_bits);
        return formatter;
    }

    std::string LevelRuntime::GetLanguageCode() const
    {
        return m_ProjectRuntime ? m_ProjectRuntime->GetStringLibrary()->GetLanguageCode() : std::string();
    }
}
