// Data files that are not regular files are refused without waiting on them,
// by the check itself and by every reader that opens files through it; so are
// the small text files the game keeps in the player's folders, read or
// written.
#include "BinaryFixtures.h"
#include "TestFolders.h"
#include "WatchedFifo.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/DataFile.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/TextReader.h"
#include "ZUtil/UserTextFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
    namespace fs = std::filesystem;

    // A bound Unix socket at path, for as long as it lives.
    class BoundSocket
    {
    public:
        explicit BoundSocket(const fs::path& path) : m_Fd(::socket(AF_UNIX, SOCK_STREAM, 0))
        {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string text = path.string();
            if (m_Fd < 0 || text.size() >= sizeof address.sun_path)
                throw std::runtime_error("no socket at " + text);
            text.copy(address.sun_path, text.size());
            if (::bind(m_Fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                throw std::runtime_error("cannot bind " + text);
        }
        ~BoundSocket() { ::close(m_Fd); }

    private:
        int m_Fd;
    };

    // One folder holding a file of each kind a data name can lead to.
    struct Kinds
    {
        fs::path folder = FenmoorTest::MakeTempDir("kinds");
        FenmoorTest::WatchedFifo fifo{folder / "fifo"};
        BoundSocket socket{folder / "socket"};

        Kinds()
        {
            FenmoorTest::WriteGzip(folder / "regular", {"bytes"});
            fs::create_directory(folder / "folder");
            fs::create_symlink("regular", folder / "link-to-regular");
            fs::create_symlink("fifo", folder / "link-to-fifo");
            fs::create_symlink("/dev/zero", folder / "link-to-device");
        }
    };

    struct Case
    {
        const char* name;
        const char* refused; // the reason; null: opens (or is not there)
        bool opens;
    };
    const Case Cases[] = {
        {"regular", nullptr, true},
        {"link-to-regular", nullptr, true},
        {"missing", nullptr, false},
        {"fifo", "not a regular file (a FIFO)", false},
        {"link-to-fifo", "not a regular file (a FIFO)", false},
        {"folder", "not a regular file (a folder)", false},
        {"link-to-device", "not a regular file (a character device)", false},
        {"socket", "not a regular file (a socket)", false},
    };

    TEST(DataFileTest, OnlyRegularFilesOpenAndNothingWaits)
    {
        Kinds kinds;
        for (const Case& c : Cases)
        {
            SCOPED_TRACE(c.name);
            const fs::path path = kinds.folder / c.name;
            std::string refused = "stale";
            const int fd = ZUtil::OpenDataFile(path, refused);
            EXPECT_EQ(fd >= 0, c.opens);
            EXPECT_EQ(refused, c.refused ? c.refused : "");
            if (fd >= 0)
            {
                char byte = 0;
                EXPECT_EQ(::read(fd, &byte, 1), 1) << "an opened file reads";
                ::close(fd);
            }
            EXPECT_EQ(ZUtil::CheckDataFile(path), c.refused ? c.refused : "");
        }
        EXPECT_FALSE(kinds.fifo.ReaderWaited());
    }

    // Each reader that opens a file by its path: a refused file throws one
    // data error naming the file and why; nothing waits on a FIFO.
    TEST(DataFileTest, ReadersRefuseFilesThatAreNotRegularNamingThem)
    {
        Kinds kinds;
        const std::vector<std::pair<const char*, std::function<void(const std::wstring&)>>> readers = {
            {"binary", [](const std::wstring& p) { ZUtil::BinaryReader::OpenFile(p)->ReadInt8(); }},
            {"gzip", [](const std::wstring& p) { ZUtil::BinaryReader::OpenGzipFile(p)->ReadInt8(); }},
            {"text", [](const std::wstring& p) { ZUtil::TextReader::OpenFile(p)->ReadAll(); }},
            {"gzip text", [](const std::wstring& p) { ZUtil::TextReader::OpenGzipFile(p)->ReadAll(); }},
        };
        for (const auto& [readerName, read] : readers)
            for (const Case& c : Cases)
            {
                if (!c.refused)
                    continue;
                SCOPED_TRACE(std::string(readerName) + " " + c.name);
                const fs::path path = kinds.folder / c.name;
                std::optional<std::string> message;
                try
                {
                    read(path.wstring());
                }
                catch (const ZUtil::InvalidDataException& e)
                {
                    message = e.what();
                }
                ASSERT_TRUE(message) << "refused";
                EXPECT_EQ(*message, path.string() + " is " + c.refused);
            }
        EXPECT_EQ(ZUtil::TextReader::OpenGzipFile((kinds.folder / "regular").wstring())->ReadAll(), "bytes");
        EXPECT_FALSE(kinds.fifo.ReaderWaited());
    }

    // A text file of the player's is read whole only when it is a regular
    // file within its bound; anything else is left unread and named.
    TEST(UserTextFileTest, OnlyARegularFileWithinTheBoundIsRead)
    {
        Kinds kinds;
        for (const Case& c : Cases)
        {
            SCOPED_TRACE(c.name);
            const fs::path path = kinds.folder / c.name;
            std::string text = "stale";
            std::string problem = "stale";
            const ZUtil::UserTextRead result = ZUtil::ReadUserTextFile(path, 1024, text, problem);
            if (c.opens)
            {
                EXPECT_EQ(result, ZUtil::UserTextRead::Read);
                EXPECT_EQ(text, FenmoorTest::ReadFile(path));
                EXPECT_EQ(problem, "");
            }
            else
            {
                EXPECT_EQ(result, c.refused ? ZUtil::UserTextRead::Refused : ZUtil::UserTextRead::Missing);
                EXPECT_EQ(problem, c.refused ? path.string() + " is " + c.refused : "");
                EXPECT_EQ(text, "");
            }
        }
        EXPECT_FALSE(kinds.fifo.ReaderWaited());

        const fs::path file = kinds.folder / "bounded";
        for (const std::size_t size : {std::size_t(0), std::size_t(100), std::size_t(101), std::size_t(100000)})
        {
            SCOPED_TRACE(size);
            FenmoorTest::WriteFile(file, std::string(size, 'x'));
            std::string text;
            std::string problem;
            const ZUtil::UserTextRead result = ZUtil::ReadUserTextFile(file, 100, text, problem);
            EXPECT_EQ(result, size <= 100 ? ZUtil::UserTextRead::Read : ZUtil::UserTextRead::Refused);
            EXPECT_EQ(text.size(), size <= 100 ? size : 0);
            EXPECT_EQ(problem, size <= 100 ? ""
                                           : file.string() + " holds " + std::to_string(size) +
                                                 " bytes, more than the 100 it may hold");
        }
    }

    // Writing replaces a regular file's text or makes a missing one; nothing
    // is written into anything else, not even into a FIFO that has a reader.
    TEST(UserTextFileTest, OnlyARegularOrMissingFileIsWritten)
    {
        Kinds kinds;
        // A reader that does not wait, so that a writer could open the FIFO.
        const int reader = ::open(kinds.fifo.GetPath().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        for (const Case& c : Cases)
        {
            SCOPED_TRACE(c.name);
            const fs::path path = kinds.folder / c.name;
            std::string problem = "stale";
            const bool written = ZUtil::WriteUserTextFile(path, "new", problem);
            EXPECT_EQ(written, c.refused == nullptr);
            EXPECT_EQ(problem, c.refused ? path.string() + " is " + c.refused : "");
            if (written)
                EXPECT_EQ(FenmoorTest::ReadFile(path), "new");
        }
        char byte = 0;
        EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing went into the FIFO";
        ::close(reader);
        EXPECT_FALSE(kinds.fifo.ReaderWaited());
    }
}
