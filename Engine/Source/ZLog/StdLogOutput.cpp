#include "ZLog/StdLogOutput.h"
#include "ZLog/ConsoleColour.h"
#include <iostream>

namespace ZLog
{
    StdLogOutput::StdLogOutput()
        : StdLogOutput(std::cout, ConsoleColour::IsTerminal(stdout))
    {
    }

    StdLogOutput::StdLogOutput(std::ostream& stream, bool colour)
        : m_Stream(stream), m_Colour(colour)
    {
    }

    void StdLogOutput::Write(const LogEntry& entry)
    {
        if (m_Colour)
            m_Stream << ConsoleColour::ForLevel(entry.level);
        if (!entry.tag.empty())
            m_Stream << '[' << entry.tag << "] ";
        m_Stream << entry.message;
        // The reset goes before the line feed so that it leaves with this
        // entry's flush instead of waiting in the buffer.
        if (m_Colour)
            m_Stream << ConsoleColour::Reset();
        m_Stream << std::endl;
    }
}
