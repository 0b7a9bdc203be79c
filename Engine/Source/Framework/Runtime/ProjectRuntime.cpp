#include "Framework/Runtime/ProjectRuntime.h"

#include "Framework/Data/ProjectFileFormat.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZEngine/Application.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"
#include "ZUtil/Utf8.h"

namespace App
{
    namespace
    {
        std::unique_ptr<ZUtil::BinaryReader> OpenProjectFile(const std::wstring& path)
        {
            try
            {
                return ZUtil::BinaryReader::OpenGzipFile(path);
            }
            catch (const std::ios_base::failure&)
            {
                ZUtil::Throw<ZUtil::InvalidDataException>("Framework/ProjectRuntime", __LINE__,
                                                          "Cannot open the project file " + ZUtil::ToUtf8(path));
            }
        }
    }

    ProjectRuntime::ProjectRuntime(ZEngine::Application* application) : Runtime(application, nullptr)
    {
        const std::unique_ptr<ZUtil::BinaryReader> reader =
            OpenProjectFile(GetResourcePath(ProjectFileFormat::FileName));
        Construct(*reader);
    }

    ProjectRuntime::ProjectRuntime(ZEngine::Application* application, ZUtil::BinaryReader& reader)
        : Runtime(application, nullptr)
    {
        Construct(reader);
    }

    void ProjectRuntime::Construct(ZUtil::BinaryReader& reader)
    {
        ZEngine::Application* application = GetApplication();
        m_PlatformFlags = PlatformFlags::FromTagName("windows");
        if (application)
        {
            m_PlatformFlags |= PlatformFlags(application->GetPlatformTags());
            m_LowFidelity = application->IsLowFidelity();
        }
        ReadProject(reader);
        SetUpSamples();
    }

    ProjectRuntime::~ProjectRuntime()
    {
        DeleteCurrentLevel();
        // While this runtime is still whole, so that destructors may ask it.
        DeleteMemObjects();
    }

    void ProjectRuntime::Update(const ZUtil::TimeStep& /*step*/) {}
}
