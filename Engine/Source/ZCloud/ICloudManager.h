#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZEngine { class Application; }

namespace ZCloud
{
    // Persistent-dictionary entries: a key and its value as text.
    using KeyValueList = std::vector<std::pair<std::string, std::string>>;

    // Shares persistent-dictionary entries through a cloud save service.
    class ICloudManager
    {
    public:
        virtual ~ICloudManager() = default;
        virtual void PushChanges(const KeyValueList& changes) = 0;
        // Appends what the service delivered since the last pull.
        virtual void PullChanges(KeyValueList& changes) = 0;
    };

    // The application is not used.
    std::unique_ptr<ICloudManager> CreateCloudManager(ZEngine::Application* application);
}
