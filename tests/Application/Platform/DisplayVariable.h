#pragma once
// DISPLAY as it was, back when a test that changes it ends: the tests after
// it in the same process need the display.
#include <cstdlib>
#include <optional>
#include <string>

namespace PlatformTest
{
    class DisplayVariable
    {
    public:
        DisplayVariable()
        {
            if (const char* value = std::getenv("DISPLAY"))
                m_Saved = value;
        }
        ~DisplayVariable()
        {
            if (m_Saved)
                setenv("DISPLAY", m_Saved->c_str(), 1);
            else
                unsetenv("DISPLAY");
        }
        DisplayVariable(const DisplayVariable&) = delete;
        DisplayVariable& operator=(const DisplayVariable&) = delete;

    private:
        std::optional<std::string> m_Saved;
    };
}
