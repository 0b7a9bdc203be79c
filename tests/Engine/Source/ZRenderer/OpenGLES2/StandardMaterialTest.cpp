// The standard material's values, the render state it asks for and what its
// apply step uploads, checked against the real standard script on Mesa.
#include <gtest/gtest.h>

#include "MaterialTestRig.h"
#include "TextureFileBytes.h"
#include "ZRenderer/ITexture2D.h"
#include "ZRenderer/OpenGLES2/GLRenderState.h"
#include "ZRenderer/OpenGLES2/StandardMaterial.h"
#include "ZRenderer/OpenGLES2/StandardMaterialScript.h"
#include "ZUtil/BinaryReader.h"

using namespace MaterialTest;
using ZRenderer::OpenGLES2::GLRenderState;
using ZRenderer::OpenGLES2::StandardMaterial;
using ZRenderer::OpenGLES2::StandardMaterialScript;
using ZUtil::Colour;
using F = ZRenderer::MaterialBlendFactor::Enum;
namespace GL = TextureTest::GL;

namespace
{
    // The cast goes to the concrete StandardMaterial so that the tests can call Apply and read the
    // script's program directly.
    std::unique_ptr<StandardMaterial> Material(Rig& rig, bool plain = true)
    {
        return std::unique_ptr<StandardMaterial>(
            static_cast<StandardMaterial*>(rig.Factory().CreateMaterial(plain).release()));
    }

    // Makes a texture of w by h zero-filled RGBA pixels. The premultiplied value goes into the
    // header flag, and 1 marks the texture as premultiplied.
    std::unique_ptr<ZRenderer::ITexture2D> Texture(Rig& rig, uint32_t w, uint32_t h, uint32_t premultiplied)
    {
        TextureTest::Header header = TextureTest::RawHeader(GL::RGBA, w, h);
        header.headerFlag = premultiplied;
        const std::vector<char> bytes = TextureTest::FileBytes(header, {std::vector<char>(size_t(w) * h * 4)});
        auto reader = ZUtil::BinaryReader::FromVector(bytes);
        return rig.Factory().LoadTexture(*reader);
    }

    // Reads the Colour uniform back from the GL program. This is what Apply last uploaded, which
    // can differ from the material's own stored colour.
    Colour<float> UploadedColour(StandardMaterial& material)
    {
        auto* script = static_cast<StandardMaterialScript*>(material.GetScript());
        float v[4] = {};
        glGetUniformfv(script->GetProgram(), script->FindParameter<Colour<float>>("Colour")->GetLocation(), v);
        return Colour<float>(v[0], v[1], v[2], v[3]);
    }
}

TEST(StandardMaterial, FreshMaterialOfTheStandardScript)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    for (bool plain : {true, false})
    {
        auto m = Material(rig, plain);
        // The defaults are the same for both script variants; only the script they point at
        // differs.
        EXPECT_TRUE(m->IsBlendingEnabled());
        EXPECT_EQ(F::SrcAlpha, m->GetBlendSourceFactor());
        EXPECT_EQ(F::OneMinusSrcAlpha, m->GetBlendDestinationFactor());
        EXPECT_EQ(1.0f, m->GetLineWidth());
        EXPECT_FALSE(m->IsDepthWriteEnabled());
        EXPECT_FALSE(m->IsDepthTestEnabled());
        EXPECT_EQ(ZRenderer::DepthTestFunc::Less, m->GetDepthTestFunc());
        EXPECT_TRUE(m->GetAutoPremultipliedAlpha());
        EXPECT_EQ(Colour<float>(1, 1, 1, 1), m->GetColour());
        EXPECT_EQ(nullptr, m->GetTexture());
        EXPECT_EQ(plain ? rig.Factory().GetPlainScript() : rig.Factory().GetBatchableScript(), m->GetScript());
    }
}

TEST(StandardMaterial, AccessorsAndBlendModes)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto m = Material(rig);
    m->SetColour(Colour<float>(1, 0, 0, 1));
    // SetAlpha replaces only the alpha, so the red colour becomes (1, 0, 0, 0.25).
    m->SetAlpha(0.25f);
    EXPECT_EQ(Colour<float>(1, 0, 0, 0.25f), m->GetColour());
    EXPECT_EQ(0.25f, m->GetAlpha());
    EXPECT_EQ(m->GetColour(), m->GetParameter<Colour<float>>("Colour")->Get()) << "accessors share the parameter";

    // Each row gives the expected source and destination factors for SetBlendMode modes 0 to 6 in
    // turn.
    const F modes[7][2] = {{F::One, F::Zero},
                           {F::SrcAlpha, F::OneMinusSrcAlpha},
                           {F::One, F::OneMinusSrcAlpha},
                           {F::One, F::One},
                           {F::SrcAlpha, F::One},
                           {F::Zero, F::SrcColour},
                           {F::OneMinusDstColour, F::OneMinusSrcColour}};
    for (int mode = 0; mode < 7; ++mode)
    {
        // Blending is turned off first, so the check shows that each valid mode turns it back on.
        m->DisableBlending();
        m->SetBlendMode(mode);
        EXPECT_TRUE(m->IsBlendingEnabled()) << "mode " << mode;
        EXPECT_EQ(modes[mode][0], m->GetBlendSourceFactor()) << "mode " << mode;
        EXPECT_EQ(modes[mode][1], m->GetBlendDestinationFactor()) << "mode " << mode;
    }
    // Values outside 0 to 6 leave blending off. They also leave the factors at those of mode 6,
    // which was set last.
    for (int mode : {7, -1})
    {
        m->DisableBlending();
        m->SetBlendMode(mode);
        EXPECT_FALSE(m->IsBlendingEnabled()) << "mode " << mode;
        EXPECT_EQ(modes[6][0], m->GetBlendSourceFactor()) << "mode " << mode;
    }
}

TEST(StandardMaterial, ApplyFillsTheRenderStateRecord)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto flagged = Texture(rig, 2, 2, 1);
    auto straight = Texture(rig, 2, 2, 0);
    struct Case
    {
        const char* what;
        const ZRenderer::ITexture2D* texture;
        bool autoPremultiply;
        F source;
        bool depthWrite, depthTest;
        uint32_t glSource;
        Colour<float> uploaded;
        bool glDepthTest, glDepthWrite;
        uint32_t glDepthFunc;
    };
    const Colour<float> colour(0.5f, 1.0f, 1.0f, 0.5f);
    // The colour's rgb is multiplied by its alpha of 0.5: (0.5, 1, 1) becomes (0.25, 0.5, 0.5).
    // This is uploaded only when the texture is flagged and auto-premultiply is on, and then a
    // SrcAlpha source factor becomes GL_ONE.
    const Colour<float> premultiplied(0.25f, 0.5f, 0.5f, 0.5f);
    const Case cases[] = {
        {"premultiplied texture", flagged.get(), true, F::SrcAlpha, false, false, GL_ONE, premultiplied, false, false, GL_ALWAYS},
        {"straight texture", straight.get(), true, F::SrcAlpha, false, false, GL_SRC_ALPHA, colour, false, false, GL_ALWAYS},
        {"no texture", nullptr, true, F::SrcAlpha, false, false, GL_SRC_ALPHA, colour, false, false, GL_ALWAYS},
        {"switch off", flagged.get(), false, F::SrcAlpha, false, false, GL_SRC_ALPHA, colour, false, false, GL_ALWAYS},
        {"source One stays One", flagged.get(), true, F::One, false, false, GL_ONE, premultiplied, false, false, GL_ALWAYS},
        {"depth write without test", nullptr, true, F::SrcAlpha, true, false, GL_SRC_ALPHA, colour, true, true, GL_ALWAYS},
        {"depth test", nullptr, true, F::SrcAlpha, false, true, GL_SRC_ALPHA, colour, true, false, GL_GREATER},
    };
    for (const Case& c : cases)
    {
        auto m = Material(rig);
        m->SetColour(colour);
        m->SetTexture(c.texture);
        m->SetAutoPremultipliedAlpha(c.autoPremultiply);
        m->SetBlendSourceFactor(c.source);
        // The destination factor, depth function and line width stay the same in every case. They
        // check that these values pass straight into the record.
        m->SetBlendDestinationFactor(F::OneMinusDstAlpha);
        m->SetDepthWriteEnabled(c.depthWrite);
        m->SetDepthTestEnabled(c.depthTest);
        m->SetDepthTestFunc(ZRenderer::DepthTestFunc::Greater);
        m->SetLineWidth(3.0f);
        // The depth columns show the mapping. Depth write without test turns the GL test on with
        // GL_ALWAYS so that every fragment still passes. Depth test alone keeps the material's
        // Greater. Neither one gives GL_ALWAYS with the test off.
        GLRenderState state;
        m->Apply(rig.Renderer(), state);
        EXPECT_TRUE(state.blend) << c.what;
        EXPECT_EQ(c.glSource, state.blendSourceFactor) << c.what;
        EXPECT_EQ(uint32_t(GL_ONE_MINUS_DST_ALPHA), state.blendDestinationFactor) << c.what;
        EXPECT_EQ(c.glDepthTest, state.depthTest) << c.what;
        EXPECT_EQ(c.glDepthWrite, state.depthWrite) << c.what;
        EXPECT_EQ(c.glDepthFunc, state.depthFunc) << c.what;
        EXPECT_EQ(3.0f, state.lineWidth) << c.what;
        EXPECT_EQ(c.uploaded, UploadedColour(*m)) << c.what;
        // Premultiplication changes only what is uploaded; the colour stored in the material is
        // never changed.
        EXPECT_EQ(colour, m->GetColour()) << c.what << ": the material's own value stays";
    }

    auto m = Material(rig);
    m->DisableBlending();
    GLRenderState state;
    m->Apply(rig.Renderer(), state);
    EXPECT_FALSE(state.blend);
}

TEST(StandardMaterial, ApplySetsMatricesClipPlaneAndInverseTextureSize)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto m = Material(rig);
    GLRenderState state;
    // Without a texture the inverse size is 1/16 on each axis, and the clip plane has x 0 and w 1.
    m->Apply(rig.Renderer(), state);
    const b2Vec2 inv = m->GetParameter<b2Vec2>("TextureInvSize")->Get();
    EXPECT_EQ(0.0625f, inv.x);
    EXPECT_EQ(0.0625f, inv.y);
    const b2Vec4 off = m->GetParameter<b2Vec4>("ClipPlane")->Get();
    EXPECT_EQ(0.0f, off.x);
    EXPECT_EQ(1.0f, off.w);

    // The inverses are 1/256 = 0.00390625 and 1/128 = 0.0078125.
    auto texture = Texture(rig, 256, 128, 0);
    m->SetTexture(texture.get());
    rig.Renderer().GetModelStack().Translate(2.0f, 3.0f, 0.0f);
    // The plane (0, 1, 0, -5) keeps y - 5 >= 0 in model space. With the model moved up by 3 it
    // becomes y - 8 in eye space, so w is -8.
    rig.Renderer().SetClipRect(0, 0.0f, 1.0f, 0.0f, -5.0f);
    m->Apply(rig.Renderer(), state);
    const b2Vec2 inv2 = m->GetParameter<b2Vec2>("TextureInvSize")->Get();
    EXPECT_EQ(0.00390625f, inv2.x);
    EXPECT_EQ(0.0078125f, inv2.y);
    const b2Vec4 plane = m->GetParameter<b2Vec4>("ClipPlane")->Get();
    EXPECT_EQ(0.0f, plane.x);
    EXPECT_EQ(1.0f, plane.y);
    EXPECT_EQ(-8.0f, plane.w) << "the plane in eye space: y - 5 in a model moved up by 3";
    // Element 13 holds the y translation of 3 in both the model and model-view matrices, since the
    // view adds no offset.
    EXPECT_EQ(3.0f, m->GetParameter<b2Mat44>("Model")->Get().m[13]);
    EXPECT_EQ(3.0f, m->GetParameter<b2Mat44>("ModelView")->Get().m[13]);
    const b2Mat44& mvp = m->GetParameter<b2Mat44>("ModelViewProjection")->Get();
    // The scale 2/64 comes from the rig's orthographic projection of 0 to 64 across the window.
    EXPECT_FLOAT_EQ(2.0f / 64.0f, mvp.m[0]) << "the window's orthographic projection";
    rig.Renderer().DisableClip(0);
}

TEST(StandardMaterial, UnchangedValuesAreNotUploadedAgainAcrossMaterials)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto a = Material(rig);
    auto b = Material(rig);
    GLRenderState state;
    // After this first apply the program holds white, the current matrices and the clip plane.
    // Later applies are compared against these.
    a->Apply(rig.Renderer(), state); // settles the matrices and colour once
    FenmoorTest::GLCallCounter calls;
    a->Apply(rig.Renderer(), state);
    // b uses the same plain script and holds the same values, so switching materials alone uploads
    // nothing.
    b->Apply(rig.Renderer(), state);
    EXPECT_EQ(0, calls.CountPrefix("glUniform")) << "same colour, matrices and plane as last uploaded";
    EXPECT_EQ(0, calls.Count("glUseProgram")) << "program already current";

    b->SetColour(Colour<float>(0, 1, 0, 1));
    for (int i = 0; i < 3; ++i)
    {
        a->Apply(rig.Renderer(), state);
        b->Apply(rig.Renderer(), state);
    }
    // The program last received white, so the first switch back to white
    // costs nothing; each later switch uploads.
    EXPECT_EQ(5, calls.Count("glUniform4f")) << "different colours upload on every switch";
    // The earlier applies uploaded no matrices, so the count of matrix uploads comes only from
    // this apply after the translation.
    rig.Renderer().GetModelStack().Translate(1, 0, 0);
    a->Apply(rig.Renderer(), state);
    EXPECT_EQ(2, calls.Count("glUniformMatrix4fv")) << "model-view-projection and model-view changed";
}

TEST(StandardMaterial, NamesTheScriptLacksKeepValuesWithoutEffect)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    auto m = Material(rig);
    // A name the script lacks still gets a parameter, starting at 0. The value set on it is kept
    // and the same pointer is returned on later lookups.
    auto* p = m->GetParameter<float>("Wobble");
    EXPECT_EQ(0.0f, p->Get());
    p->Set(2.5f);
    EXPECT_EQ(p, m->GetParameter<float>("Wobble"));
    EXPECT_EQ(2.5f, m->GetParameter<float>("Wobble")->Get());
    // The same name with another type gives a separate parameter.
    EXPECT_NE(static_cast<void*>(m->GetParameter<b2Vec2>("Wobble")), static_cast<void*>(p)) << "one name per type";
    auto* script = static_cast<StandardMaterialScript*>(m->GetScript());
    // Location -1 means the script has no uniform for it, and Apply uploads nothing for it.
    EXPECT_EQ(-1, script->FindParameter<float>("Wobble")->GetLocation());
    FenmoorTest::GLCallCounter calls;
    GLRenderState state;
    m->Apply(rig.Renderer(), state);
    EXPECT_EQ(0, calls.Count("glUniform1f"));
}

TEST(StandardMaterial, MaterialOfAScriptThatDidNotBuildDrawsNothing)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    // The source does not compile, so the script's program is 0.
    StandardMaterialScript broken(&rig.Renderer(), "this is not GLSL");
    ASSERT_EQ(0u, broken.GetProgram());
    StandardMaterial m(&broken);
    m.SetDepthWriteEnabled(true);
    FenmoorTest::GLCallCounter calls;
    GLRenderState state;
    m.Apply(rig.Renderer(), state);
    // Apply still fills in the render state record but never makes the program current.
    EXPECT_TRUE(state.depthWrite) << "the record is still filled";
    EXPECT_EQ(0, calls.Count("glUseProgram"));

    m.SetColour(Colour<float>(1, 0, 0, 1));
    m.DisableBlending();
    rig.Clear();
    // A full-window opaque red quad still leaves the cleared black at the centre, so nothing was
    // drawn.
    rig.DrawQuad(&m, 0, 0, 64, 64);
    EXPECT_EQ(0, rig.Pixel(32, 32)[0]);
}
