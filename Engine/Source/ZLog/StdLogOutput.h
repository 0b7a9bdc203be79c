#pragma once
#include "ZLog/LogOutput.h"
#include <iosfwd>

namespace ZLog
{
    // Prints each entry as "[tag] message" (no brackets for an empty tag) and
    // a line feed, flushing every time. On a terminal the entry is coloured by
    // level and the colour is reset after it; redirected output stays plain.
    class StdLogOutput : public LogOutput
    {
    public:
        // Standard output, coloured only when it is a terminal.
        StdLogOutput();
        // Any stream, coloured or not as asked.
        StdLogOutput(std::ostream& stream, bool colour);

        void Write(const LogEntry& entry) override;

    private:
        std::ostream& m_Stream;
        bool m_Colour;
    };
}
