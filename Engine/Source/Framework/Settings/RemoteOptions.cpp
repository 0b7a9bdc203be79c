/*
 * Holds a JSON object of named options, fetched from a project address at most once per local date
 * and cached in a file. Construction loads the cache file, then starts a download if the stored
 * date stamp is not today's. The download callbacks, which may run on another thread, gather bytes
 * under m_Mutex; Update, once per frame, applies a finished body, stamps the date and saves it.
 * m_Options starts as an empty object and is replaced only by a successfully parsed one, so
 * lookups always have an object to read.
 */
#include "Framework/Settings/RemoteOptions.h"

#include "Framework/Entities/ProjectEntity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZDownload/IDownloadManager.h"
#include "ZEngine/Application.h"
#include "ZJson/JsonObject.h"
#include "ZJson/JsonParser.h"
#include "ZJson/JsonWriter.h"
#include "ZLog/Log.h"
#include "ZUtil/ToString.h"
#include "ZUtil/UserTextFile.h"

#include <ctime>
#include <sstream>

namespace App
{
    namespace
    {
        std::string ProjectUrl(ProjectRuntime* project)
        {
            ProjectEntity* entity = project->GetProjectEntity();
            // An empty address when there is no project entity or no "remoteOptions" property;
            // StartDownloadIfNeeded then never downloads.
            return entity ? entity->GetProperties()->GetString("remoteOptions", "") : std::string();
        }

        ZDownload::IDownloadManager* DownloadsOf(ProjectRuntime* project)
        {
            ZEngine::Application* application = project->GetApplication();
            // Null without an application, which also stops any download.
            return application ? application->GetDownloadManager() : nullptr;
        }
    }

    uint64_t RemoteOptions::LocalDateNumber()
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_year counts from 1900 and tm_mon from 0, hence the added 1900 and 1; the month and
        // day each take two decimal places.
        return static_cast<uint64_t>(local.tm_year + 1900) * 10000 + static_cast<uint64_t>(local.tm_mon + 1) * 100 +
               static_cast<uint64_t>(local.tm_mday);
    }

    RemoteOptions::RemoteOptions(ProjectRuntime* project)
        : RemoteOptions(project, std::filesystem::path(project->GetUserDataPath("")), ProjectUrl(project),
                        DownloadsOf(project), &RemoteOptions::LocalDateNumber)
    {
    }

    RemoteOptions::RemoteOptions(Runtime* owner, const std::filesystem::path& folder, std::string url,
                                 ZDownload::IDownloadManager* downloads, DateSource today)
        : MemObject(owner),
          m_File(folder / FileName),
          m_Url(std::move(url)),
          m_Downloads(downloads),
          m_Today(std::move(today)),
          m_Options(std::make_unique<ZJson::JsonObject>())
    {
        // The cache file is read first so that its stored date stamp is seen; otherwise each start
        // would download again.
        LoadFromFile();
        StartDownloadIfNeeded();
    }

    RemoteOptions::~RemoteOptions()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Downloads)
            m_Downloads->CancelDownload(m_DownloadId);
    }

    std::string RemoteOptions::TodayText() const
    {
        std::string text;
        // The cast picks the unsigned long long overload of ZUtil::ToString.
        ZUtil::ToString(static_cast<unsigned long long>(m_Today()), text);
        return text;
    }

    void RemoteOptions::LoadFromFile()
    {
        std::string text;
        std::string problem;
        // Any result other than Read goes to TellFileProblem, which stays silent when problem is
        // empty.
        if (ZUtil::ReadUserTextFile(m_File, MaxFileBytes, text, problem) != ZUtil::UserTextRead::Read)
        {
            // A cache that cannot be read is as good as none.
            TellFileProblem(problem);
            return;
        }
        try
        {
            // The file is applied as it is, with its own stamp, and not written back; a parse that
            // throws leaves the options as they were.
            ApplyJson(text, false, false);
        }
        catch (const std::exception&)
        {
        }
    }

    void RemoteOptions::TellFileProblem(const std::string& problem)
    {
        // At most one warning for the lifetime of this object, and none for an empty problem text.
        if (problem.empty() || m_FileProblemTold)
            return;
        m_FileProblemTold = true;
        ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                        "The remote options' cache is not used: " + problem +
                                            ". Going on with the options the game has without it.");
    }

    void RemoteOptions::ApplyJson(const std::string& text, bool stamp, bool save)
    {
        std::unique_ptr<ZJson::JsonObject> options = ZJson::ParseObject(text);
        // Text that does not parse as an object leaves the previous options in place.
        if (!options)
            return;
        // The downloaded object replaces the whole set, including the stamp written when the
        // download started, so the stamp is put back.
        if (stamp)
            options->Set(LastDownloadedKey, TodayText());
        m_Options = std::move(options);
        if (save)
            SaveToFile();
    }

    void RemoteOptions::SaveToFile()
    {
        if (!m_Options)
            return;
        std::string problem;
        try
        {
            std::ostringstream text;
            ZJson::Write(text, *m_Options);
            // The old cache stays when it cannot be replaced; the options in
            // memory are still good.
            ZUtil::WriteUserTextFile(m_File, text.str(), problem);
        }
        catch (const std::exception&)
        {
        }
        // Outside the try, so a failed write still warns; an exception that left problem empty
        // does not.
        TellFileProblem(problem);
    }

    void RemoteOptions::StartDownloadIfNeeded()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A missing stamp reads as the default 0, which no date number equals.
        const uint64_t stored = Get<unsigned long long>(LastDownloadedKey, 0);
        const uint64_t today = m_Today();
        // Nothing starts when today is already stamped, a download is running, there is no address
        // or there is no download service.
        if (stored == today || m_DownloadId != 0 || m_Url.empty() || !m_Downloads)
            return;
        // Started under the lock, so callbacks from another thread wait until m_DownloadId holds
        // the new id before comparing with it.
        m_DownloadId = m_Downloads->StartDownload(m_Url, this);
        m_DownloadComplete = false;
        m_Received.clear();
        m_Options->Set(LastDownloadedKey, TodayText());
        // Saved at once so that even a restart on the same date does not download again.
        SaveToFile();
    }

    void RemoteOptions::OnDownloadData(int id, const char* bytes, int size)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Bytes for any other id, such as one already finished or failed, are dropped.
        if (id == m_DownloadId && size > 0)
            m_Received.append(bytes, static_cast<std::size_t>(size));
    }

    void RemoteOptions::OnDownloadFinished(int id)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (id != m_DownloadId)
            return;
        // Resetting the id makes later callbacks for it be ignored.
        m_DownloadId = 0;
        m_DownloadComplete = true;
    }

    void RemoteOptions::OnDownloadFailed(int id)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (id != m_DownloadId)
            return;
        m_DownloadId = 0;
        m_DownloadComplete = false;
        // Partial bytes are thrown away; the date stamp stays, so there is no retry before the
        // date changes.
        m_Received.clear();
    }

    void RemoteOptions::Update()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_DownloadComplete)
            return;
        // Parsing and saving happen while holding the lock; when the body does not parse, the
        // options and the file are left as they were, and the body is discarded either way.
        ApplyJson(m_Received, true, true);
        m_DownloadComplete = false;
        m_Received.clear();
    }

    bool RemoteOptions::TryGetString(const std::string& name, std::string& out) const
    {
        return m_Options->TryGetString(name, out);
    }

    ZJson::JsonArray* RemoteOptions::GetArray(const std::string& name) const { return m_Options->GetArray(name); }
    ZJson::JsonObject* RemoteOptions::GetObject(const std::string& name) const { return m_Options->GetObject(name); }
    ZJson::JsonValue* RemoteOptions::Find(const std::string& name) const { return m_Options->Find(name); }
}
