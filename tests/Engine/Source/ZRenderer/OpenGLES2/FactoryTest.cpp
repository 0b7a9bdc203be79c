// The renderer factory: the standard scripts, the script cache by path, and
// which kind of buffer each set of creation flags gives.
#include "RendererTestRig.h"

#include "ZRenderer/IMaterialScript.h"
#include "ZRenderer/IRenderTexture.h"
#include "ZRenderer/OpenGLES2/OpenGLES2Buffer.h"
#include "ZRenderer/OpenGLES2/StandardMaterialScript.h"
#include "ZRenderer/SimpleRenderBuffer.h"
#include "ZRenderer/TextureFilter.h"
#include "ZRenderer/TextureFormat.h"
#include "ZRenderer/TextureWrap.h"
#include "ZUtil/Utf8.h"

#include <cstring>

using namespace ZRenderer;
using ZRenderer::OpenGLES2::OpenGLES2Buffer;
using ZRenderer::OpenGLES2::StandardMaterialScript;
using RendererTest::Quad;
using RendererTest::Rgba;
using RendererTest::Rig;

namespace
{
    // GetMaterialScript takes a wide path, so the narrow path is converted through UTF-8.
    std::wstring Wide(const std::filesystem::path& path) { return ZUtil::FromUtf8(path.string()); }

    // A folder holding a copy of the standard shader.
    std::filesystem::path ScriptFolder()
    {
        const auto dir = FenmoorTest::MakeTempDir("scripts");
        std::filesystem::copy_file(FenmoorTest::SourceDir() / "Media" / "Shaders" / "StandardMaterialScript.shader",
                                   dir / "Standard.shader");
        return dir;
    }

    // This also accepts null, so a failed CreateMaterial reaches the ASSERT as null instead of
    // crashing.
    const StandardMaterialScript* ScriptOf(IMaterial* material)
    {
        return material != nullptr ? dynamic_cast<const StandardMaterialScript*>(material->GetScript()) : nullptr;
    }
}

TEST(Factory, BuildsTheTwoStandardScriptsWithTheRenderer)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto& factory = rig.Factory();
    EXPECT_EQ(0, factory.GetRendererKind());
    EXPECT_TRUE(factory.SupportsRenderTextures());
    EXPECT_TRUE(factory.SupportsShaderEffects());

    // The argument asks for the plain variant: false gives the batchable material and true the
    // plain one.
    auto batchable = factory.CreateMaterial(false);
    auto plain = factory.CreateMaterial(true);
    ASSERT_NE(nullptr, ScriptOf(batchable.get()));
    ASSERT_NE(nullptr, ScriptOf(plain.get()));
    // The two variants use separate scripts, each with its own linked program.
    EXPECT_NE(ScriptOf(batchable.get()), ScriptOf(plain.get()));
    EXPECT_TRUE(ScriptOf(batchable.get())->IsBatchable());
    EXPECT_FALSE(ScriptOf(plain.get())->IsBatchable());
    EXPECT_NE(0u, ScriptOf(batchable.get())->GetProgram());
    EXPECT_NE(0u, ScriptOf(plain.get())->GetProgram());
    // The switch must be off once both scripts are built, so later script builds do not get the
    // preamble.
    EXPECT_FALSE(StandardMaterialScript::HaxDefine()) << "the preamble switch is off again";
    EXPECT_NE(nullptr, dynamic_cast<IStandardMaterial*>(batchable.get()));
}

TEST(Factory, MakesNoMaterialBeforeTheRendererExists)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    // A second factory on the same host has not created a renderer, so it has no standard scripts
    // to make materials from.
    ZRenderer::OpenGLES2::RendererFactory fresh(&rig);
    EXPECT_EQ(nullptr, fresh.CreateMaterial(false));
    EXPECT_EQ(nullptr, fresh.CreateMaterial(true));
    EXPECT_EQ(nullptr, rig.Factory().CreateStandardMaterial(nullptr));
}

TEST(Factory, AMissingStandardShaderGivesMaterialsThatDrawNothing)
{
    FENMOOR_REQUIRE_DISPLAY();
    FenmoorTest::GLTestContext gl(32, 32);
    // A host of its own whose resource folder has no "Media".
    class Host : public IRenderHost
    {
    public:
        IRenderer* GetRenderer() const override { return renderer.get(); }
        std::filesystem::path GetResourceDirectory() const override { return folder; }
        b2Vec2 GetScreenSize() const override { return b2Vec2(32, 32); }
        float GetUIScale() const override { return 1.0f; }
        // A new empty folder, so no shader can be found beneath it.
        std::filesystem::path folder = FenmoorTest::MakeTempDir("empty");
        std::unique_ptr<IRenderer> renderer;
    } host;
    ZRenderer::OpenGLES2::RendererFactory factory(&host);
    host.renderer = factory.CreateRenderer();
    host.renderer->CreateDefaultResources();
    host.renderer->SetRenderTarget(nullptr);
    host.renderer->SetOrthographic(0, 32, 0, 32, -1, 1);
    auto material = factory.CreateMaterial(true);
    ASSERT_NE(nullptr, ScriptOf(material.get()));
    // A script object exists, but with program 0, because there was no source to compile.
    EXPECT_EQ(0u, ScriptOf(material.get())->GetProgram());

    const std::vector<VertexPos> quad = Quad(0, 0, 32, 32);
    auto buffer = factory.CreateVertexBuffer(0, VertexPos::Format,
                                             BufferReadView(quad.data(), 4, sizeof(VertexPos), sizeof(VertexPos)), 1);
    host.renderer->Clear(ClearFlags::Colour, ZUtil::Colour<float>(0, 0, 1, 1), 1.0f);
    host.renderer->Draw(PrimitiveType::Quads, BufferRange(buffer.get()), BufferRange(), material.get());
    const auto pixel = gl.ReadPixels(16, 16, 1, 1);
    // The full-window quad left the blue clear untouched, so the material drew nothing.
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 255, 255}), pixel);
    // The material is released before the renderer.
    material.reset();
    host.renderer.reset();
}

TEST(Factory, CachesScriptsByTheirExactPath)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto& factory = rig.Factory();
    const auto folder = ScriptFolder();
    const std::wstring path = Wide(folder / "Standard.shader");

    IMaterialScript* first = factory.GetMaterialScript(path);
    ASSERT_NE(nullptr, first);
    // The same path gives back the same cached script.
    EXPECT_EQ(first, factory.GetMaterialScript(path));
    // Another spelling of the same file is another entry.
    IMaterialScript* other = factory.GetMaterialScript(Wide(folder / "." / "Standard.shader"));
    ASSERT_NE(nullptr, other);
    EXPECT_NE(first, other);

    auto material = factory.CreateStandardMaterial(first);
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(first, material->GetScript());
    material.reset();

    // A failed request is remembered: the file appearing later is not read.
    const std::wstring missing = Wide(folder / "Later.shader");
    EXPECT_EQ(nullptr, factory.GetMaterialScript(missing));
    std::filesystem::copy_file(folder / "Standard.shader", folder / "Later.shader");
    // The failed lookup is cached, so the file copied in meanwhile is not read.
    EXPECT_EQ(nullptr, factory.GetMaterialScript(missing));

    factory.ClearMaterialScriptCache();
    // Clearing the cache drops the remembered failure, and the file now loads.
    EXPECT_NE(nullptr, factory.GetMaterialScript(missing));
}

TEST(Factory, BuildsScriptsFromTextAndReportsFailure)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    MaterialScriptResult result;
    // Any non-null pointer will do here, so the test can see that a failed build resets the field.
    result.script = reinterpret_cast<IMaterialScript*>(&result);
    EXPECT_EQ(nullptr, rig.Factory().CreateMaterialScript("", result));
    EXPECT_EQ(nullptr, result.script);
    // The empty source fails with an empty message.
    EXPECT_EQ("", result.message);

    const std::string source =
        FenmoorTest::ReadFile(FenmoorTest::SourceDir() / "Media" / "Shaders" / "StandardMaterialScript.shader");
    auto script = rig.Factory().CreateMaterialScript(source, result);
    ASSERT_NE(nullptr, script);
    // On success, the result points at the very script that was returned.
    EXPECT_EQ(script.get(), result.script);
}

TEST(Factory, ChoosesTheBufferKindByItsFlags)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto& factory = rig.Factory();
    struct Case
    {
        const char* name;
        bool index;
        uint32_t flags;
        bool glBuffer;
        uint32_t reportedFlags;
    };
    // Flags 1 means static and 4 means client memory. The reported flags add 16 for vertex buffers
    // and 32 for index buffers, so static vertex 1 reports 17. Client memory alone gives a buffer
    // without a GL object, but an index buffer that is static as well still gets one.
    const Case cases[] = {
        {"vertex, static", false, 1, true, 17},
        {"vertex, client memory", false, 4, false, 20},
        {"vertex, static in client memory", false, 5, false, 21},
        {"vertex, dynamic", false, 0, true, 16},
        {"index, static", true, 1, true, 33},
        {"index, client memory", true, 4, false, 36},
        {"index, static with client memory", true, 5, true, 37},
        {"index, dynamic", true, 0, true, 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto buffer = c.index ? factory.CreateIndexBuffer(c.flags, BufferAttributeType::UnsignedShort, 6, 1)
                              : factory.CreateVertexBuffer(c.flags, VertexPosUvsCol::Format, 6, 1);
        ASSERT_NE(nullptr, buffer);
        EXPECT_EQ(c.glBuffer, dynamic_cast<OpenGLES2Buffer*>(buffer.get()) != nullptr);
        EXPECT_EQ(c.reportedFlags, buffer->GetFlags());
        EXPECT_EQ(6u, buffer->GetCount());
        // Every kind of buffer reports read-write access.
        EXPECT_EQ(BufferAccess::ReadWrite, buffer->GetAccess());
        if (c.index)
        {
            ASSERT_EQ(1u, buffer->GetAttributeCount());
            EXPECT_EQ("VertexIndex", buffer->GetAttribute(0)->GetName());
            EXPECT_EQ(BufferAttributeType::UnsignedShort, buffer->GetAttribute(0)->GetType());
        }
        else
        {
            EXPECT_EQ(3u, buffer->GetAttributeCount());
            EXPECT_EQ(sizeof(VertexPosUvsCol), buffer->GetStride());
        }
    }

    // Attribute types 2 and -1 give no index buffer, and type 2 with data fails the same way. Type
    // 0 gives unsigned bytes.
    EXPECT_EQ(nullptr, factory.CreateIndexBuffer(0, 2, 10, 1));
    EXPECT_EQ(nullptr, factory.CreateIndexBuffer(0, -1, 10, 1));
    const uint32_t words[2] = {1, 2};
    EXPECT_EQ(nullptr, factory.CreateIndexBuffer(0, 2, BufferReadView(words, 2, 4, 4), 1));
    EXPECT_EQ(BufferAttributeType::UnsignedByte,
              factory.CreateIndexBuffer(0, 0, 3, 1)->GetAttribute(0)->GetType());
}

TEST(Factory, FillsBuffersFromData)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto& factory = rig.Factory();
    const std::vector<VertexPosCol> vertices = {{b2Vec2(1, 2), Rgba(1, 2, 3, 4)}, {b2Vec2(5, 6), Rgba(7, 8, 9, 10)}};
    auto vertexBuffer = factory.CreateVertexBuffer(
        0, VertexPosCol::Format, BufferReadView(vertices.data(), 2, sizeof(VertexPosCol), sizeof(VertexPosCol)), 1);
    // The bytes read back are the ones passed in.
    EXPECT_EQ(0, std::memcmp(vertices.data(), vertexBuffer->LockRead().GetData(), sizeof(VertexPosCol) * 2));
    vertexBuffer->Unlock();
    EXPECT_TRUE(vertexBuffer->IsResizable());

    const std::vector<uint8_t> indices = {3, 1, 2};
    // Flags 4 with type 0: three one-byte indices in client memory.
    auto indexBuffer = factory.CreateIndexBuffer(4, 0, BufferReadView(indices.data(), 3, 1, 1), 1);
    EXPECT_EQ(0, std::memcmp(indices.data(), indexBuffer->LockRead().GetData(), 3));
    indexBuffer->Unlock();

    // Data whose elements do not fit leaves the new buffer zeroed.
    const std::vector<VertexPosUvs4> wide(2);
    auto misfit = factory.CreateVertexBuffer(
        0, VertexPosCol::Format, BufferReadView(wide.data(), 2, sizeof(VertexPosUvs4), sizeof(VertexPosUvs4)), 1);
    ASSERT_EQ(2u, misfit->GetCount());
    const auto* bytes = static_cast<const uint8_t*>(misfit->LockRead().GetData());
    EXPECT_TRUE(std::all_of(bytes, bytes + 2 * sizeof(VertexPosCol), [](uint8_t b) { return b == 0; }));
    misfit->Unlock();
}

TEST(Factory, MakesTexturesAndTargets)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto& factory = rig.Factory();
    // A null image gives no texture, and render-buffer kind 0 gives no render buffer.
    EXPECT_EQ(nullptr, factory.CreateTextureFromImage(nullptr, TextureFormat::RGBA, 0, 0, 0, 0));
    EXPECT_EQ(nullptr, factory.CreateRenderBuffer(0, 16, 16));

    auto texture = factory.CreateRenderTexture(32, 16, 16, TextureFormat::RGB, TextureWrap::Repeat,
                                               TextureWrap::Clamp, TextureFilter::Linear, TextureFilter::Nearest);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(32u, texture->GetWidth());
    EXPECT_EQ(16u, texture->GetHeight());
    EXPECT_EQ(TextureFormat::RGB, texture->GetFormat());
    EXPECT_EQ(TextureWrap::Repeat, texture->GetWrapS());
    // The later of the two filter arguments becomes the magnification filter.
    EXPECT_EQ(TextureFilter::Nearest, texture->GetMagFilter());

    SimpleRenderBuffer depth(RenderBufferKind::ScreenDepth, 32, 16, 16, 2);
    // The target reports exactly the colour and depth buffers it was given, and takes its width of
    // 32 from them.
    auto target = factory.CreateRenderTarget(texture->GetColourBuffer(), &depth);
    EXPECT_EQ(texture->GetColourBuffer(), target->GetColourBuffer());
    EXPECT_EQ(&depth, target->GetDepthBuffer());
    EXPECT_EQ(32, target->GetWidth());
}
