#pragma once
#include "Framework/Runtime/MemObject.h"
#include "ZDownload/IDownloadDelegate.h"
#include "ZUtil/QueryableMixin.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace ZDownload
{
    class IDownloadManager;
}

namespace ZJson
{
    class JsonArray;
    class JsonObject;
    class JsonValue;
}

namespace App
{
    class ProjectRuntime;

    // Named options the project fetches as one JSON object from the address
    // in its property "remoteOptions", at most once per calendar day. The
    // last object is kept in "remote-options.txt" in the user-data folder
    // and read at start-up; "lastDownloadedTime" (local date as yyyymmdd)
    // is stamped when a download starts, so a download that never ends is
    // not retried before the date changes.
    class RemoteOptions : public MemObject,
                          public ZDownload::IDownloadDelegate,
                          public ZUtil::QueryableMixin<RemoteOptions, const std::string&>
    {
    public:
        static constexpr const char* FileName = "remote-options.txt";
        static constexpr const char* LastDownloadedKey = "lastDownloadedTime";
        // The most the cache file may hold: a set of named options is a few
        // kilobytes; a longer file is left unread.
        static constexpr std::size_t MaxFileBytes = 1024 * 1024;

        // Today's local date as year * 10000 + month * 100 + day.
        using DateSource = std::function<uint64_t()>;
        static uint64_t LocalDateNumber();

        explicit RemoteOptions(ProjectRuntime* project);
        // The same over any folder, address, download service (may be null)
        // and calendar.
        RemoteOptions(Runtime* owner, const std::filesystem::path& folder, std::string url,
                      ZDownload::IDownloadManager* downloads, DateSource today);
        ~RemoteOptions() override;

        // Once per frame: takes in a finished download.
        void Update();

        // True with the text when the option holds a text (numbers are texts
        // too); false for objects and arrays.
        bool TryGetString(const std::string& name, std::string& out) const;
        ZJson::JsonArray* GetArray(const std::string& name) const;
        ZJson::JsonObject* GetObject(const std::string& name) const;
        ZJson::JsonValue* Find(const std::string& name) const;

        // Download callbacks; they may come from another thread.
        void OnDownloadData(int id, const char* bytes, int size) override;
        void OnDownloadFinished(int id) override;
        void OnDownloadFailed(int id) override;

    private:
        void LoadFromFile();
        void ApplyJson(const std::string& text, bool stamp, bool save);
        void SaveToFile();
        // One warning for the cache file, at its first problem: a FIFO or
        // a folder under its name, a file too long, one that cannot be read
        // or written.
        void TellFileProblem(const std::string& problem);
        void StartDownloadIfNeeded();
        std::string TodayText() const;

        std::filesystem::path m_File;
        std::string m_Url;
        ZDownload::IDownloadManager* m_Downloads;
        DateSource m_Today;
        std::unique_ptr<ZJson::JsonObject> m_Options;
        bool m_FileProblemTold = false;

        // The download state, shared with the callbacks.
        std::mutex m_Mutex;
        bool m_DownloadComplete = false;
        std::string m_Received;
        int m_DownloadId = 0;
    };
}
