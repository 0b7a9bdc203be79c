/*
 * Tests the download manager that CreateDownloadManager returns for a null argument. Each manager
 * numbers its own downloads from 1, and a cancel does not give its id back. No call reaches the
 * delegate.
 */
#include "ZDownload/DummyDownloadManager.h"
#include "ZDownload/IDownloadDelegate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
    class RecordingDelegate : public ZDownload::IDownloadDelegate
    {
    public:
        MOCK_METHOD(void, OnDownloadData, (int id, const char* bytes, int size), (override));
        MOCK_METHOD(void, OnDownloadFinished, (int id), (override));
        MOCK_METHOD(void, OnDownloadFailed, (int id), (override));
    };

    TEST(DummyDownloadManager, NumbersDownloadsFromOneAndNeverCallsTheDelegate)
    {
        // Any call to one of the three mocked methods fails a strict mock, so this catches any
        // call to the delegate.
        testing::StrictMock<RecordingDelegate> delegate;
        auto downloads = ZDownload::CreateDownloadManager(nullptr);
        EXPECT_EQ(1, downloads->StartDownload("https://example.invalid/remote-options.txt", &delegate));
        EXPECT_EQ(2, downloads->StartDownload("https://example.invalid/other", &delegate));
        downloads->CancelDownload(1);
        EXPECT_EQ(3, downloads->StartDownload("", nullptr));
        // A fresh manager (a new run) starts again at 1.
        EXPECT_EQ(1, ZDownload::CreateDownloadManager(nullptr)->StartDownload("x", &delegate));
    }
}
