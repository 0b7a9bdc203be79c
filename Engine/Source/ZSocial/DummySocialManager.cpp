/*
 * The factory here always returns a newly made DummySocialManager, owned by the caller.
 */
#include "ZSocial/DummySocialManager.h"

namespace ZSocial
{
    std::unique_ptr<ISocialManager> CreateSocialManager(ZEngine::Application* /*application*/)
    {
        return std::make_unique<DummySocialManager>();
    }
}
