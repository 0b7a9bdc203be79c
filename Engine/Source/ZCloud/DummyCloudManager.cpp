/*
 * Supplies the application with a cloud manager that stores and delivers nothing.
 */
#include "ZCloud/DummyCloudManager.h"

namespace ZCloud
{
    std::unique_ptr<ICloudManager> CreateCloudManager(ZEngine::Application* /*application*/)
    {
        return std::make_unique<DummyCloudManager>();
    }
}
