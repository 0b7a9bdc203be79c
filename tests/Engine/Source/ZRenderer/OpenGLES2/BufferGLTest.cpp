// Buffers mirrored into GL buffer objects: target and usage, when the
// mirror is refreshed, and the renderer's binding cache around them.
#include "RendererTestRig.h"

#include "ZRenderer/MakeVertexAttributes.h"
#include "ZRenderer/OpenGLES2/OpenGLES2SimpleBuffer.h"

using namespace ZRenderer;
using ZRenderer::OpenGLES2::OpenGLES2SimpleBuffer;
using RendererTest::Rig;

namespace
{
    // Constructs the GL-backed buffer class directly rather than through the factory, so every
    // test here gets an OpenGLES2SimpleBuffer whatever the flags. It has the attributes of
    // VertexPosUvs and room for count elements.
    std::unique_ptr<OpenGLES2SimpleBuffer> Make(Rig& rig, uint32_t flags, uint32_t count)
    {
        BufferAttributeList attributes;
        MakeVertexAttributes(VertexPosUvs::Format, attributes);
        return std::make_unique<OpenGLES2SimpleBuffer>(&rig.Renderer(), flags, std::move(attributes), count);
    }

    // Asks GL itself rather than the buffer object, so the checks see what GL really holds. It
    // binds behind the renderer's binding cache, which is why callers reset the renderer state
    // afterwards. The value starts at -1 so that a query which writes nothing shows up as a
    // mismatch.
    GLint BufferParameter(GLenum target, GLuint name, GLenum parameter)
    {
        glBindBuffer(target, name);
        GLint value = -1;
        glGetBufferParameteriv(target, parameter, &value);
        glBindBuffer(target, 0);
        return value;
    }
}

TEST(BufferGL, TargetAndUsageFollowTheFlags)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    struct Case
    {
        uint32_t flags;
        GLenum target, usage;
    };
    // Static picks GL_STATIC_DRAW and its absence GL_DYNAMIC_DRAW; IndexData picks the
    // element-array target and VertexData the array target.
    const Case cases[] = {
        {BufferFlags::Static | BufferFlags::VertexData, GL_ARRAY_BUFFER, GL_STATIC_DRAW},
        {BufferFlags::VertexData, GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
        {BufferFlags::IndexData, GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
        {BufferFlags::Static | BufferFlags::IndexData, GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        auto buffer = Make(rig, c.flags, 5);
        EXPECT_EQ(c.target, buffer->GetTarget());
        EXPECT_EQ(c.usage, buffer->GetUsage());
        ASSERT_NE(0u, buffer->GetName());
        EXPECT_EQ(GLint(c.usage), BufferParameter(c.target, buffer->GetName(), GL_BUFFER_USAGE));
        // The GL allocation holds all 5 elements at the full vertex stride.
        EXPECT_EQ(GLint(5 * sizeof(VertexPosUvs)), BufferParameter(c.target, buffer->GetName(), GL_BUFFER_SIZE));
        // The value 3 has bits 0 and 1 set.
        EXPECT_EQ(3u, buffer->GetAttributeMask());
        rig.Renderer().ResetState(); // the checks above bound buffers behind the cache
    }
}

TEST(BufferGL, UploadsOnlyWhatChangedSinceTheLastUpload)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto buffer = Make(rig, BufferFlags::VertexData, 4);
    // The counter records GL calls made from here on; Reset clears it between the steps below.
    FenmoorTest::GLCallCounter gl;
    // A new buffer has no pending change, so this upload issues no GL call at all.
    buffer->Upload();
    EXPECT_EQ(0, gl.Total()) << "nothing changed yet";

    // A write lock marks the data even when nothing is written.
    buffer->LockWrite(BufferAccess::Write);
    buffer->Unlock();
    EXPECT_TRUE(buffer->IsDataChanged());
    buffer->Upload();
    // The second upload finds nothing changed, hence exactly one glBufferSubData for the two
    // calls.
    buffer->Upload();
    EXPECT_EQ(1, gl.Count("glBufferSubData"));
    EXPECT_EQ(0, gl.Count("glBufferData"));
    EXPECT_FALSE(buffer->IsDataChanged());

    // Shrinking within the capacity keeps the GL size: no reallocation and,
    // without a write, no data upload either.
    gl.Reset();
    // 2 elements fit in the existing capacity of 4, so the size flag is set but GL keeps its
    // allocation.
    buffer->Resize(2);
    EXPECT_TRUE(buffer->IsSizeChanged());
    buffer->Upload();
    EXPECT_EQ(0, gl.Count("glBufferData"));
    EXPECT_EQ(0, gl.Count("glBufferSubData"));

    // Growing reallocates the GL buffer and sends the data again.
    gl.Reset();
    // 40 exceeds the capacity, so GL gets a fresh glBufferData followed by one glBufferSubData of
    // the contents.
    buffer->Resize(40);
    buffer->Upload();
    EXPECT_EQ(1, gl.Count("glBufferData"));
    EXPECT_EQ(1, gl.Count("glBufferSubData"));
    // The uploaded size follows the capacity, which may be larger than the 40 requested, not the
    // element count.
    EXPECT_EQ(buffer->GetCapacity() * buffer->GetStride(), buffer->GetUploadedSize());

    // A refused write lock marks nothing.
    auto empty = Make(rig, BufferFlags::VertexData, 0);
    EXPECT_FALSE(empty->LockWrite(BufferAccess::Write).IsValid());
    EXPECT_FALSE(empty->LockAttributeWrite(0, BufferAccess::Write).IsValid());
    EXPECT_FALSE(empty->IsDataChanged());
}

TEST(BufferGL, TheUploadedBytesAreTheClientCopy)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    // The flags ask for index data while the attributes are vertex ones, so the GL object lives on
    // the element-array target, which is read back below.
    auto buffer = Make(rig, BufferFlags::IndexData, 3);
    const BufferWriteView uvs = buffer->LockAttributeWrite("TexCoords", BufferAccess::Write);
    static_cast<b2Vec2*>(uvs.At(2))->Set(0.25f, 0.75f);
    buffer->Unlock();
    buffer->Upload();

    uint32_t offset = 0, stride = 0;
    // For element 2, the offset is its start plus the bytes before TexCoords. With a 16-byte
    // vertex that is 2 * 16 + 8 = 40.
    buffer->GetAttributePointer(2, buffer->FindAttribute("TexCoords"), offset, stride);
    EXPECT_EQ(2 * sizeof(VertexPosUvs) + 8, offset);
    EXPECT_EQ(sizeof(VertexPosUvs), stride);
    float read[2] = {};
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer->GetName());
    // This reads the GL copy rather than the client memory, proving that Upload sent the written
    // floats.
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, offset, sizeof read, read);
    rig.Renderer().ResetState();
    EXPECT_EQ(0.25f, read[0]);
    EXPECT_EQ(0.75f, read[1]);
}

TEST(BufferGL, DestroyingABoundBufferClearsTheBindingCache)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto& r = rig.Renderer();
    auto vertices = Make(rig, BufferFlags::VertexData, 4);
    auto indices = Make(rig, BufferFlags::IndexData, 4);
    // Creating each buffer bound it, and the renderer's cache recorded its name.
    EXPECT_EQ(vertices->GetName(), r.GetBoundArrayBuffer());
    EXPECT_EQ(indices->GetName(), r.GetBoundElementArrayBuffer());

    vertices.reset();
    indices.reset();
    // Destruction resets the cached bindings to 0. A stale name left in the cache could match a
    // reused name and wrongly skip the bind below.
    EXPECT_EQ(0u, r.GetBoundArrayBuffer());
    EXPECT_EQ(0u, r.GetBoundElementArrayBuffer());

    // GL may hand the freed names out again; they are bound anew.
    FenmoorTest::GLCallCounter gl;
    auto again = Make(rig, BufferFlags::IndexData, 4);
    // Because the cache reads 0, the new buffer is bound once even if GL handed back the freed
    // name.
    EXPECT_EQ(1, gl.Count("glBindBuffer"));
    EXPECT_EQ(again->GetName(), r.GetBoundElementArrayBuffer());
}

TEST(BufferGL, ABufferMayOutliveItsRenderer)
{
    FENMOOR_REQUIRE_DISPLAY();
    FenmoorTest::GLTestContext gl(16, 16);
    // This is a minimal host whose renderer can be destroyed while the factory and buffer live on.
    class Host : public IRenderHost
    {
    public:
        IRenderer* GetRenderer() const override { return renderer.get(); }
        std::filesystem::path GetResourceDirectory() const override { return FenmoorTest::SourceDir(); }
        b2Vec2 GetScreenSize() const override { return b2Vec2(16, 16); }
        float GetUIScale() const override { return 1.0f; }
        std::unique_ptr<IRenderer> renderer;
    } host;
    ZRenderer::OpenGLES2::RendererFactory factory(&host);
    host.renderer = factory.CreateRenderer();
    auto buffer = factory.CreateIndexBuffer(0, BufferAttributeType::UnsignedShort, 8, 1);
    // The renderer goes first, leaving the buffer without one.
    host.renderer.reset();
    buffer.reset(); // touches no renderer: it is gone
    SUCCEED();
}
