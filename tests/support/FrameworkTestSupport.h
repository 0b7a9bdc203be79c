#pragma once
// What the entity framework's tests share: a bare runtime, projects written
// by the data builder and read from memory, and a real application started
// over a program folder with a project of the test's own.
#include "DataBuilder/LevelFileWriter.h"
#include "DataBuilder/ProjectFileWriter.h"
#include "Framework/Behaviours/BehaviourComponentRegistry.h"
#include "Framework/Behaviours/BehaviourRegistrations.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Runtime/Runtime.h"
#include "GLTestContext.h"
#include "TestFolders.h"
#include "ZEngine/Application.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/BinaryWriter.h"
#include "ZUtil/TimeStep.h"
#include "ZUtil/Utf8.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace FenmoorTest
{
    // A runtime and nothing more, for the flags the test chooses.
    class TestRuntime : public App::Runtime
    {
    public:
        explicit TestRuntime(App::Runtime* parent = nullptr, App::PlatformFlags flags = App::PlatformFlags())
            : Runtime(nullptr, parent), m_Flags(flags)
        {
        }
        ~TestRuntime() override { DeleteMemObjects(); }

        App::PlatformFlags GetPlatformFlags() const override { return m_Flags; }

    private:
        App::PlatformFlags m_Flags;
    };

    // The builder's bytes of one record, read back through a reader.
    template <class WriteFunction>
    std::vector<char> RecordBytes(WriteFunction&& write)
    {
        std::vector<char> bytes;
        {
            const auto out = ZUtil::BinaryWriter::ToVector(bytes);
            write(*out);
            out->Flush();
        }
        return bytes;
    }

    // A project read from the builder's (uncompressed) bytes, without an
    // application: the platform is "windows" alone.
    inline std::unique_ptr<App::ProjectRuntime> ReadProject(const std::vector<char>& bytes)
    {
        const auto reader = ZUtil::BinaryReader::FromVector(bytes);
        return std::make_unique<App::ProjectRuntime>(nullptr, *reader);
    }

    inline std::unique_ptr<App::ProjectRuntime> ReadProject(const Fenmoor::DataBuilder::ProjectRecord& project)
    {
        return ReadProject(Fenmoor::DataBuilder::ProjectBytes(project));
    }

    // The behaviour registry as a test leaves it: the game's own list only.
    class RegistryReset
    {
    public:
        RegistryReset() { Reset(); }
        ~RegistryReset() { Reset(); }

    private:
        static void Reset()
        {
            App::BehaviourComponentRegistry::Get().ClearForTests();
            App::RegisterBehaviours();
        }
    };

    // A program folder holding the build's shaders and fonts and the test's
    // own project, and a real application initialised over it on a real
    // window. The application is shut down before the window closes.
    class ProjectApp
    {
    public:
        explicit ProjectApp(const Fenmoor::DataBuilder::ProjectRecord& project) : m_Program(MakeTempDir("program"))
        {
            std::filesystem::create_directories(m_Program / "Media");
            for (const char* folder : {"Shaders", "Font"})
                std::filesystem::create_directory_symlink(BuildMediaDir() / folder, m_Program / "Media" / folder);
            Fenmoor::DataBuilder::WriteProjectFile(m_Program / "Media" / "project.pgame", project);
        }

        ~ProjectApp()
        {
            if (m_App)
                m_App->Shutdown();
            m_App.reset();
        }

        std::filesystem::path ProgramDir() const { return m_Program; }
        std::filesystem::path DataDir() const { return m_DataDir; }
        // The window of the started application.
        GLTestContext& GL() { return *m_GL; }

        // A level file below "Media/Levels" (created on first use).
        void WriteLevel(const std::string& fileName, const Fenmoor::DataBuilder::LevelFileRecord& level) const
        {
            std::filesystem::create_directories(m_Program / "Media" / "Levels");
            Fenmoor::DataBuilder::WriteLevelFileTo(m_Program / "Media" / "Levels" / fileName, level);
        }

        // One frame of 1/60 s (scaled by timeScale) through the application.
        void Frame(float timeScale = 1.0f)
        {
            const float delta = 1.0f / 60.0f;
            m_App->Update(ZUtil::TimeStep(delta, 1, delta, timeScale));
        }

        ZEngine::Application& App() { return *m_App; }

        // dataDir: the user-data folder (a new one when empty), so that a
        // second start can find what the first one stored.
        // width x height: the window's size in pixels.
        ZEngine::Application& Start(bool lowFidelity = false, const std::string& tags = ",desktop,keyboard",
                                    std::filesystem::path dataDir = {}, unsigned width = 64, unsigned height = 64)
        {
            m_GL = std::make_unique<GLTestContext>(width, height);
            m_App = std::make_unique<ZEngine::Application>();
            if (dataDir.empty())
                dataDir = MakeTempDir("data");
            m_DataDir = dataDir;
            const std::wstring data = ZUtil::FromUtf8(dataDir.string());
            m_App->Initialise(0, static_cast<float>(width), static_cast<float>(height), 1.0f, "Linux",
                              ZUtil::FromUtf8(m_Program.string()), data, data, {"en"}, tags, lowFidelity);
            return *m_App;
        }

    private:
        std::filesystem::path m_Program;
        std::filesystem::path m_DataDir;
        std::unique_ptr<GLTestContext> m_GL;
        std::unique_ptr<ZEngine::Application> m_App;
    };
}
