/*
 * Wraps the writing of one output file so that failures in opening, writing or flushing surface as
 * one runtime_error naming the path, while content refusals pass through unchanged.
 */
#include "DataBuilder/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "ZUtil/BinaryWriter.h"

namespace Fenmoor::DataBuilder
{
    void WriteOutputFile(const std::filesystem::path& path, const std::function<void(ZUtil::BinaryWriter&)>& write)
    {
        errno = 0;
        try
        {
            auto out = ZUtil::BinaryWriter::OpenFile(path.wstring());
            write(*out);
            out->Flush();
        }
        catch (const std::invalid_argument&)
        {
            throw;  // a refused content: its own message says what was wrong
        }
        catch (const std::exception& failure)
        {
            // errno was cleared before the attempt, so a nonzero value comes from it; it is read
            // first, before building the message can change it.
            const int error = errno;
            // The engine's exceptions start with the source line that threw.
            std::string what = failure.what();
            // Keeps the text after the last newline. With none, npos + 1 wraps to 0 and nothing is
            // erased.
            what.erase(0, what.find_last_of('\n') + 1);
            std::string message = "cannot write " + path.string() + ": " + what;
            if (error != 0)
                message += std::string(" (") + std::strerror(error) + ")";
            throw std::runtime_error(message);
        }
    }
}
