/*
 * Tests the remote options, which are read from a JSON cache file in their folder, downloaded
 * again at most once for each value the day callback returns, and swapped in only on the next
 * Update after the download finishes. ScriptedDownloads takes the download manager's place: it
 * records each URL and each cancelled id, and lets a test hand a body or a failure to the latest
 * delegate. The cache is stamped with lastDownloadedTime as soon as a download starts. A cache
 * that is not a regular file, or is too long, is left unread with one warning.
 */
#include "Framework/Settings/RemoteOptions.h"
#include "FrameworkTestSupport.h"
#include "ZDownload/IDownloadDelegate.h"
#include "ZDownload/IDownloadManager.h"
#include "LogCapture.h"
#include "WatchedFifo.h"
#include "ZJson/JsonObject.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    using App::RemoteOptions;

    // A download service that records what was asked and lets the test
    // deliver the answer, as a network one would from its own thread.
    class ScriptedDownloads : public ZDownload::IDownloadManager
    {
    public:
        // Only the newest delegate is kept, so Deliver always answers the latest download.
        int StartDownload(const std::string& url, ZDownload::IDownloadDelegate* delegate) override
        {
            urls.push_back(url);
            this->delegate = delegate;
            return ++lastId;
        }
        void CancelDownload(int id) override { cancelled.push_back(id); }

        void Deliver(const std::string& body, bool ok = true)
        {
            // The whole body arrives in one data call, then finish or failure for the same id.
            delegate->OnDownloadData(lastId, body.data(), static_cast<int>(body.size()));
            if (ok)
                delegate->OnDownloadFinished(lastId);
            else
                delegate->OnDownloadFailed(lastId);
        }

        std::vector<std::string> urls;
        std::vector<int> cancelled;
        ZDownload::IDownloadDelegate* delegate = nullptr;
        // Starting at 40 makes the first download id 41, which the cancel test expects.
        int lastId = 40;
    };

    class RemoteOptionsTest : public ::testing::Test
    {
    protected:
        RemoteOptions* Make(const std::string& url)
        {
            // The day callback reads m_Today when it is called, so a test can change the day
            // between Makes.
            return new RemoteOptions(&m_Runtime, m_Folder, url, &m_Downloads, [this] { return m_Today; });
        }
        std::filesystem::path CacheFile() const { return m_Folder / "remote-options.txt"; }

        std::filesystem::path m_Folder = FenmoorTest::MakeTempDir("remote");
        ScriptedDownloads m_Downloads;
        uint64_t m_Today = 20261213;
        FenmoorTest::TestRuntime m_Runtime;  // destroyed first: the options cancel through m_Downloads
    };

    TEST_F(RemoteOptionsTest, NoAddressNoCacheDownloadsNothing)
    {
        // Neither an address nor a cache: nothing is downloaded and no cache file is written.
        RemoteOptions* options = Make("");
        EXPECT_TRUE(m_Downloads.urls.empty());
        EXPECT_FALSE(std::filesystem::exists(CacheFile()));
        EXPECT_EQ(options->GetString("anything", "d"), "d");
    }

    TEST_F(RemoteOptionsTest, DownloadIsStampedWhenItStartsAndOncePerDay)
    {
        Make("https://example.invalid/options.json");
        ASSERT_EQ(m_Downloads.urls, std::vector<std::string>{"https://example.invalid/options.json"});
        // The stamp is written before any answer arrives.
        EXPECT_EQ(FenmoorTest::ReadFile(CacheFile()), "{\"lastDownloadedTime\":\"20261213\"}");

        // Same day, next run: the stamp in the cache holds it back.
        Make("https://example.invalid/options.json");
        EXPECT_EQ(m_Downloads.urls.size(), 1u);
        // Next day: once more.
        m_Today = 20261214;
        Make("https://example.invalid/options.json");
        EXPECT_EQ(m_Downloads.urls.size(), 2u);
    }

    TEST_F(RemoteOptionsTest, FinishedDownloadReplacesAllOptionsOnTheNextUpdate)
    {
        // The cache's stamp is from an earlier day, so a download starts.
        FenmoorTest::WriteFile(CacheFile(), "{\"old\":\"1\",\"lastDownloadedTime\":\"20261201\"}");
        RemoteOptions* options = Make("https://example.invalid/o");
        EXPECT_EQ(options->Get<int>("old", 0), 1);

        m_Downloads.Deliver("{\"speed\":2.5,\"list\":[1,2],\"nested\":{\"a\":\"b\"}}");
        EXPECT_EQ(options->Get<int>("old", 0), 1);  // not before the update
        options->Update();
        // The finished download replaces the whole set, so the old key reads as the default; the
        // day's stamp is kept in the new set.
        EXPECT_EQ(options->Get<int>("old", 0), 0);
        EXPECT_FLOAT_EQ(options->Get<float>("speed", 0.0f), 2.5f);
        EXPECT_EQ(options->Get<unsigned long long>("lastDownloadedTime", 0), 20261213u);
        // Objects and arrays are not text.
        std::string text;
        EXPECT_FALSE(options->TryGetString("nested", text));
        EXPECT_EQ(options->Get<int>("list", 7), 7);
        ASSERT_NE(options->GetObject("nested"), nullptr);
        ASSERT_NE(options->GetArray("list"), nullptr);
        // A key holding an object is not an array.
        EXPECT_EQ(options->GetArray("nested"), nullptr);
        EXPECT_NE(options->Find("speed"), nullptr);
        EXPECT_EQ(options->Find("old"), nullptr);

        // The file holds the new set.
        RemoteOptions* reread = Make("");
        // Without an address, the set is read back from the cache file, so the download was saved
        // there.
        EXPECT_FLOAT_EQ(reread->Get<float>("speed", 0.0f), 2.5f);
        EXPECT_EQ(reread->Find("old"), nullptr);
    }

    TEST_F(RemoteOptionsTest, FailedOrForeignDownloadsChangeNothing)
    {
        FenmoorTest::WriteFile(CacheFile(), "{\"keep\":\"yes\"}");
        RemoteOptions* options = Make("https://example.invalid/o");
        // The content after construction; the comparison at the end proves that nothing rewrote
        // the file.
        const std::string stamped = FenmoorTest::ReadFile(CacheFile());

        // A failed download discards the data it received.
        m_Downloads.Deliver("{\"keep\":\"no\"}", false);
        options->Update();
        EXPECT_EQ(options->GetString("keep", ""), "yes");

        // A callback for another id is ignored; text that is no object too.
        options->OnDownloadFinished(m_Downloads.lastId + 1);
        options->Update();
        EXPECT_EQ(options->GetString("keep", ""), "yes");
        EXPECT_EQ(FenmoorTest::ReadFile(CacheFile()), stamped);
    }

    TEST_F(RemoteOptionsTest, TextThatIsNoObjectIsNotTaken)
    {
        RemoteOptions* options = Make("https://example.invalid/o");
        const std::string stamped = FenmoorTest::ReadFile(CacheFile());
        // An array body is not taken: the stamp set at start stays both in memory and in the file.
        m_Downloads.Deliver("[1,2,3]");
        options->Update();
        EXPECT_EQ(options->Get<unsigned long long>("lastDownloadedTime", 0), 20261213u);
        EXPECT_EQ(FenmoorTest::ReadFile(CacheFile()), stamped);
    }

    TEST_F(RemoteOptionsTest, DownloadInFlightIsCancelledAtTheEnd)
    {
        {
            // Ending the runtime ends the options while download 41 has had no answer, so that
            // download is cancelled.
            FenmoorTest::TestRuntime runtime;
            new RemoteOptions(&runtime, m_Folder, "https://example.invalid/o", &m_Downloads,
                              [this] { return m_Today; });
        }
        EXPECT_EQ(m_Downloads.cancelled, std::vector<int>{41});
    }

    // A cache that is not a regular file, or is longer than any set of
    // options, is left unread with one line; the game goes on with the
    // options it has without it, and its saves never write into a FIFO.
    TEST_F(RemoteOptionsTest, ACacheThatIsNoFileOrTooLongIsNotReadWithOneLine)
    {
        // MaxFileBytes letters plus the JSON around them put the file just over the limit.
        const std::string tooLong = "{\"keep\":\"" + std::string(RemoteOptions::MaxFileBytes, 'x') + "\"}";
        std::optional<FenmoorTest::WatchedFifo> fifo;
        struct Case
        {
            const char* what;
            std::function<void()> make;
            std::string problem;
            bool replaced;  // the day's stamp takes the cache's place
        };
        const Case cases[] = {
            {"a FIFO", [&] { fifo.emplace(CacheFile()); }, " is not a regular file (a FIFO)", false},
            {"a folder", [&] { std::filesystem::create_directory(CacheFile()); }, " is not a regular file (a folder)",
             false},
            {"too long", [&] { FenmoorTest::WriteFile(CacheFile(), tooLong); },
             " holds " + std::to_string(tooLong.size()) + " bytes, more than the 1048576 it may hold", true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            // Each case gets a new folder, which Make and CacheFile read, so files from earlier
            // cases cannot interfere.
            m_Folder = FenmoorTest::MakeTempDir("remote");
            c.make();
            // A reader that does not wait, so that a writer could open the FIFO.
            const int reader = fifo ? ::open(CacheFile().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
            FenmoorTest::LogCapture log;
            RemoteOptions* options = Make("https://example.invalid/o");
            EXPECT_EQ(options->GetString("keep", "default"), "default");
            m_Downloads.Deliver("{\"keep\":\"downloaded\"}");
            options->Update();
            // The download still replaces the options even though the cache went unread.
            EXPECT_EQ(options->GetString("keep", ""), "downloaded");

            ASSERT_EQ(log.Count(ZLog::LOG_WARNING), 1);
            EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "The remote options' cache is not used: " +
                                                            CacheFile().string() + c.problem + ". "));
            if (c.replaced)
                EXPECT_NE(FenmoorTest::ReadFile(CacheFile()).find("downloaded"), std::string::npos);
            if (fifo)
            {
                char byte = 0;
                // A non-blocking read of 0 means no bytes and no writer holding the FIFO open.
                EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing went into the FIFO";
                ::close(reader);
                EXPECT_FALSE(fifo->ReaderWaited());
                fifo.reset();
            }
        }
    }
}
