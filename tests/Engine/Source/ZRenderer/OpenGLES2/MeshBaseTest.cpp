// What every mesh shares: its material handle and its draw call.
#include "RendererTestRig.h"

#include "ZRenderer/IMaterialScript.h"
#include "ZRenderer/MeshBase.h"
#include "ZRenderer/OpenGLES2/StandardMaterialScript.h"
#include "ZUtil/Utf8.h"

using namespace ZRenderer;
using RendererTest::Quad;
using RendererTest::Rig;

namespace
{
    // A mesh that makes its own default material and then a draw call for unindexed quads over the
    // given vertex buffer, so that Draw has something to submit.
    class QuadMesh : public MeshBase
    {
    public:
        QuadMesh(IRenderer* renderer, IBuffer* vertices) : MeshBase(renderer, PrimitiveType::Quads)
        {
            // The draw call takes whatever GetMaterial answers when it is made, and a fresh mesh
            // has none, as the test below shows, so the material has to exist first.
            CreateDefaultMaterial();
            m_DrawCall = renderer->CreateDrawCall(PrimitiveType::Quads, BufferRange(vertices), BufferRange(),
                                                  GetMaterial());
        }
    };
}

// Works through every way a mesh gets a material: none at first, the default standard material,
// one made from a script, cleared by null, and a handle that only weakly refers to another owner.
TEST(MeshBase, OwnsOrSharesItsMaterial)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    MeshBase mesh(&rig.Renderer(), PrimitiveType::Triangles);
    EXPECT_EQ(nullptr, mesh.GetMaterial());
    EXPECT_EQ(nullptr, mesh.GetDrawCall());
    EXPECT_EQ(PrimitiveType::Triangles, mesh.GetPrimitiveType());
    EXPECT_EQ(&rig.Renderer(), mesh.GetRenderer());

    mesh.CreateDefaultMaterial();
    ASSERT_NE(nullptr, mesh.GetMaterial());
    EXPECT_TRUE(
        static_cast<const OpenGLES2::StandardMaterialScript*>(mesh.GetMaterial()->GetScript())->IsBatchable());

    // The script is looked up by the path of the committed standard shader under the source tree,
    // so the material is built from that script rather than the default.
    const auto folder = FenmoorTest::SourceDir() / "Media" / "Shaders" / "StandardMaterialScript.shader";
    IMaterialScript* script = rig.Factory().GetMaterialScript(ZUtil::FromUtf8(folder.string()));
    mesh.CreateMaterial(script);
    ASSERT_NE(nullptr, mesh.GetMaterial());
    EXPECT_EQ(script, mesh.GetMaterial()->GetScript());
    mesh.CreateMaterial(nullptr);
    EXPECT_EQ(nullptr, mesh.GetMaterial());

    // A weakly held material is gone with its owner.
    std::shared_ptr<IStandardMaterial> owner = Rig::Standard(rig.Factory().CreateMaterial(true));
    // The handle's first member is null and the owner goes in as the second, so the mesh keeps no
    // strong reference of its own and GetMaterial follows the owner's lifetime.
    mesh.SetMaterial(MaterialHandle{nullptr, owner});
    EXPECT_EQ(owner.get(), mesh.GetMaterial());
    owner.reset();
    EXPECT_EQ(nullptr, mesh.GetMaterial());
}

TEST(MeshBase, DrawSubmitsItsDrawCall)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto vertices = rig.Vertices(Quad(8, 8, 24, 24));
    QuadMesh mesh(&rig.Renderer(), vertices.get());
    rig.Clear();
    mesh.Draw();
    // Pixel (16, 16) lies inside the quad from 8 to 24, and the default material draws it white.
    EXPECT_PIXEL(rig, 16, 16, RendererTest::Rgba(255, 255, 255, 255));

    MeshBase empty(&rig.Renderer(), PrimitiveType::Quads);
    // The counter is made after the first mesh has drawn, so it sees only what the empty mesh
    // does; a mesh without a draw call must make no GL call at all.
    FenmoorTest::GLCallCounter gl;
    empty.Draw();
    EXPECT_EQ(0, gl.Total());
}
