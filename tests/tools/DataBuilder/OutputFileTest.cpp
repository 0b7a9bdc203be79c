// A data file cut short must never count as built: the builder checks its
// final flush and names the file that failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "DataBuilder/DemoData.h"
#include "DataBuilder/OutputFile.h"
#include "TestFolders.h"
#include "ZUtil/BinaryWriter.h"

namespace fs = std::filesystem;
using namespace Fenmoor::DataBuilder;

namespace
{
    // The message of what call throws; empty when it does not throw.
    std::string FailureOf(const std::function<void()>& call)
    {
        try
        {
            call();
        }
        catch (const std::runtime_error& failure)
        {
            return failure.what();
        }
        return "";
    }
}

TEST(OutputFile, AFullDeviceIsAFailureNamingTheFile)
{
    // Small enough to sit in the writer's buffer until the final flush.
    for (size_t size : {size_t(16), size_t(1) << 20})
    {
        SCOPED_TRACE(size);
        const std::string message = FailureOf([&] {
            WriteOutputFile("/dev/full", [&](ZUtil::BinaryWriter& out) {
                out.Write(std::string(size, 'x').data(), static_cast<int>(size));
            });
        });
        EXPECT_EQ("cannot write /dev/full: write failure (No space left on device)", message);
    }

    const fs::path dir = FenmoorTest::MakeTempDir("out");
    WriteOutputFile(dir / "fine.bin", [](ZUtil::BinaryWriter& out) { out.WriteUInt32(7); });
    EXPECT_EQ(std::string("\x07\0\0\0", 4), FenmoorTest::ReadFile(dir / "fine.bin"));
    EXPECT_NE("", FailureOf([&] { WriteOutputFile(dir / "missing" / "x.bin", [](ZUtil::BinaryWriter&) {}); }));
}

TEST(OutputFile, TheDemoDataBuildStopsAtAFileCutShort)
{
    const fs::path media = FenmoorTest::MakeTempDir("media");
    fs::create_directories(media / "Textures");
    fs::create_symlink("/dev/full", media / "Textures" / "Gradient.tex");
    const std::string message = FailureOf([&] { BuildDemoData(media); });
    EXPECT_NE(std::string::npos, message.find((media / "Textures" / "Gradient.tex").string())) << message;
    EXPECT_TRUE(fs::is_symlink(media / "Textures" / "Gradient.tex"));
}
