#pragma once
#include <memory>
#include <string>

namespace ZEngine { class Application; }

namespace ZDownload
{
    class IDownloadDelegate;

    class IDownloadManager
    {
    public:
        virtual ~IDownloadManager() = default;
        // Returns the id the delegate's callbacks will carry.
        virtual int StartDownload(const std::string& url, IDownloadDelegate* delegate) = 0;
        virtual void CancelDownload(int id) = 0;
    };

    // The application is not used.
    std::unique_ptr<IDownloadManager> CreateDownloadManager(ZEngine::Application* application);
}
