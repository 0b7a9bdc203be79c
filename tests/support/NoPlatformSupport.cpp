// The platform support of programs that do not link the desktop platform
// layer (engine tests, benchmarks): it opens nothing, leaves nothing and has
// no graphics settings.
#include "ZEngine/IPlatformSupport.h"

namespace
{
    class NoPlatformSupport : public ZEngine::IPlatformSupport
    {
    public:
        void OpenUrl(const std::string&, bool) override {}
        bool CanOpenUrl(const std::string&) override { return false; }
        void SendPlatformCommand(const std::string&) override {}
        bool HasPlatformFeature(const std::string&) override { return false; }
        bool IsPlatformFeatureAllowed(const std::string&) override { return true; }
        void ExitApplication() override {}
        void SetMenuIsExit(bool) override {}
    };
}

namespace ZEngine
{
    std::unique_ptr<IPlatformSupport> CreatePlatformSupport(Application*)
    {
        return std::make_unique<NoPlatformSupport>();
    }
}
