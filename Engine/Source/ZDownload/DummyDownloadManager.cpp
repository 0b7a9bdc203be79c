/*
 * Supplies the application with a download manager that hands out ids but never fetches anything.
 */
#include "ZDownload/DummyDownloadManager.h"

namespace ZDownload
{
    std::unique_ptr<IDownloadManager> CreateDownloadManager(ZEngine::Application* /*application*/)
    {
        return std::make_unique<DummyDownloadManager>();
    }

    int DummyDownloadManager::StartDownload(const std::string& /*url*/, IDownloadDelegate* /*delegate*/)
    {
        // Post-increment, so the first call returns 1 and each later call returns one more.
        return m_NextId++;
    }
}
