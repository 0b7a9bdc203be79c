#include "Framework/Runtime/ProjectRuntime.h"

#include "Framework/Assets/SoundSetCache.h"
#include "Framework/Assets/SharedAnimationSetData.h"
#include "Framework/Data/ProjectFileFormat.h"
#include "Framework/Input/BufferedJoystickInput.h"
#include "Framework/Input/BufferedKeyboardInput.h"
#include "Framework/Input/BufferedPointerInput.h"
#include "Framework/Input/BufferedTouchpadInput.h"
#include "Framework/Runtime/FadeTask.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/LevelRuntimeTask.h"
#include "ZEngine/Application.h"
#include "ZEngine/TaskManager.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"
#include "ZUtil/Utf8.h"

#include <stdexcept>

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
        const std::wstring path = GetResourcePath(ProjectFileFormat::FileName);
        const std::unique_ptr<ZUtil::BinaryReader> reader = OpenProjectFile(path);
        try
        {
            Construct(*reader);
        }
        catch (const std::exception& e)
        {
            // The reader's own messages ("eof", "count = ...") do not say
            // which file they came from.
            throw std::runtime_error("Cannot read the project file " + ZUtil::ToUtf8(path) + ": " + e.what());
        }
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
        // What is made before a failure here dies in the destructors of the
        // members and of the base (memory objects newest first).
        ReadProject(reader);
        SetUpSamples();
        // Variants are picked by the application's generator, seeded from
        // the clock, so that each run plays them in another order.
        m_SoundSetCache = std::make_unique<SoundSetCache>(
            m_SampleCache, application && application->GetRandomGenerator() ? application->GetRandomGenerator()
                                                                            : &m_SoundRandom);
        if (application)
        {
            m_JoystickInput = std::make_unique<BufferedJoystickInput>(application->GetJoystickObserverRegistry());
            m_KeyboardInput = std::make_unique<BufferedKeyboardInput>(application->GetKeyboardObserverRegistry());
            m_PointerInput = std::make_unique<BufferedPointerInput>(application->GetPointerObserverRegistry());
            m_TouchpadInput = std::make_unique<BufferedTouchpadInput>(application->GetTouchpadObserverRegistry());
        }
        CreateTasks();
        ApplySwitches();
    }

    void ProjectRuntime::CreateTasks()
    {
        ZEngine::Application* application = GetApplication();
        ZEngine::TaskManager* tasks = application ? application->GetTaskManager() : nullptr;
        if (!tasks)
            return;
        // Updated in this order, drawn in the reverse: the fade covers the
        // level.
        m_FadeTask = std::make_shared<FadeTask>(application);
        tasks->AddTask(m_FadeTask);
        m_LevelTask = std::make_shared<LevelRuntimeTask>();
        tasks->AddTask(m_LevelTask);
    }

    ProjectRuntime::~ProjectRuntime()
    {
        // The task manager may hold the fade task a little longer: its
        // callback must not reach this runtime any more.
        if (m_FadeTask)
            m_FadeTask->Cancel();
        if (ZEngine::Application* application = GetApplication())
            if (ZEngine::TaskManager* tasks = application->GetTaskManager())
            {
                tasks->RemoveTask(m_FadeTask);
                if (m_LevelTask)
                    m_LevelTask->SetLevel(nullptr);
                tasks->RemoveTask(m_LevelTask);
            }
        m_SoundSetCache.reset();
        m_GlyphSet.reset();
        DeleteCurrentLevel();
        m_FadeTask.reset();
        m_LevelTask.reset();
        m_TouchpadInput.reset();
        m_PointerInput.reset();
        m_KeyboardInput.reset();
        m_JoystickInput.reset();
        // While this runtime is still whole, so that destructors may ask it:
        // string library, sample cache, texture-group cache, animation
        // cache, remote options, persistent dictionary (uncommitted writes
        // roll back), then the project's entities.
        DeleteMemObjects();
    }
}
