/*
 * Keeps a count of nested checks and calls OnCheckStateChanged only when it goes from 0 to 1 and
 * from 1 back to 0. CheckScope ties one BeginCheck and one EndCheck to its own lifetime and does
 * nothing for a null checkable.
 */
#include "ZUtil/Checkable.h"
#include "ZUtil/Assert.h"

namespace ZUtil
{
    Checkable::~Checkable()
    {
        // Destroying the object while a check is still open is an assertion failure.
        ZUTIL_ASSERT(m_CheckCount == 0);
    }

    void Checkable::BeginCheck(const std::string&)
    {
        if (++m_CheckCount == 1)
            OnCheckStateChanged();
    }

    void Checkable::EndCheck(const std::string&)
    {
        ZUTIL_ASSERT(m_CheckCount > 0);
        // An unmatched end is only reported: counting below zero would leave
        // every later check unannounced.
        if (m_CheckCount <= 0)
            return;
        if (--m_CheckCount == 0)
            OnCheckStateChanged();
    }

    CheckScope::CheckScope(Checkable* checkable, std::string name)
        : m_Checkable(checkable), m_Name(std::move(name))
    {
        if (m_Checkable != nullptr)
            m_Checkable->BeginCheck(m_Name);
    }

    CheckScope::~CheckScope()
    {
        if (m_Checkable != nullptr)
            m_Checkable->EndCheck(m_Name);
    }
}
