/*
 * Filesystem helpers for tests. They make unique scratch folders under TMPDIR (or /tmp), return
 * the source tree's path fixed at build time, and read or write whole files in binary mode,
 * throwing std::runtime_error that names the path.
 */
#include "TestFolders.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace FenmoorTest
{
    std::filesystem::path MakeTempDir(const std::string& hint)
    {
        static std::atomic<int> counter{0};
        const char* tmp = std::getenv("TMPDIR");
        std::filesystem::path base = tmp && *tmp ? tmp : "/tmp";
        std::ostringstream name;
        // The process id plus a per-process counter keep names apart across concurrent test
        // processes and repeated calls, e.g. fenmoor-t-4242-0 then fenmoor-t-4242-1.
        name << "fenmoor-" << hint << "-" << ::getpid() << "-" << counter++;
        std::filesystem::path dir = base / name.str();
        // Clears anything left by an earlier process that had the same pid, so the folder comes
        // back empty.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }

    std::filesystem::path SourceDir() { return FENMOOR_SOURCE_DIR; }

    std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot open " + path.string());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void WriteFile(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + path.string());
    }
}
