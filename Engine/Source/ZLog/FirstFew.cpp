/*
 * Joins the kept texts: with a and b kept out of 7 counted, List gives "a, b and 5 more".
 */
#include "ZLog/FirstFew.h"

namespace ZLog
{
    std::string FirstFew::List() const
    {
        std::string list;
        for (const std::string& text : m_Texts)
            list += (list.empty() ? "" : ", ") + text;
        if (m_Count > m_Texts.size())
            list += " and " + std::to_string(m_Count - m_Texts.size()) + " more";
        return list;
    }
}
