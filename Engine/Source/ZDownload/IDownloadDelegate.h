#pragma once

namespace ZDownload
{
    // Receives one download's body in pieces and then its outcome. A delegate
    // ignores callbacks whose id is not the one StartDownload returned.
    class IDownloadDelegate
    {
    public:
        virtual ~IDownloadDelegate() = default;
        virtual void OnDownloadData(int id, const char* bytes, int size) = 0;
        // The pieces received form the whole body.
        virtual void OnDownloadFinished(int id) = 0;
        // The pieces received are to be discarded.
        virtual void OnDownloadFailed(int id) = 0;
    };
}
