#pragma once
#include "ZDownload/IDownloadManager.h"

namespace ZDownload
{
    // The PC downloads nothing: every download gets a new id (1, 2, ...) and
    // its delegate is never called.
    class DummyDownloadManager : public IDownloadManager
    {
    public:
        int StartDownload(const std::string& url, IDownloadDelegate* delegate) override;
        void CancelDownload(int) override {}

    private:
        int m_NextId = 1;
    };
}
