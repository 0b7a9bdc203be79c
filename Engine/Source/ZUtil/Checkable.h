#pragma once
#include <string>

namespace ZUtil
{
    // Counts nested checks and tells the derived class when the first one
    // begins and the last one ends.
    class Checkable
    {
    public:
        virtual ~Checkable();

        void BeginCheck(const std::string& name);
        void EndCheck(const std::string& name);

        int GetCheckCount() const { return m_CheckCount; }

    protected:
        virtual void OnCheckStateChanged() = 0;

    private:
        int m_CheckCount = 0;
    };

    // Begins a check for its lifetime.
    class CheckScope
    {
    public:
        CheckScope(Checkable* checkable, std::string name);
        ~CheckScope();

        CheckScope(const CheckScope&) = delete;
        CheckScope& operator=(const CheckScope&) = delete;

    private:
        Checkable* m_Checkable;
        std::string m_Name;
    };
}
