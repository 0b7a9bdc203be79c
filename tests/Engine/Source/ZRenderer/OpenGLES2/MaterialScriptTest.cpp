// Building material scripts on Mesa: the preamble, the parameters made from
// uniforms, failures (which build nothing and log why) and upload caching.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "MaterialTestRig.h"
#include "ZLog/Log.h"
#include "LogCapture.h"
#include "ZRenderer/OpenGLES2/StandardMaterialScript.h"

using namespace MaterialTest;
using ZRenderer::OpenGLES2::StandardMaterialScript;
using ZUtil::Colour;
using F = ZRenderer::MaterialBlendFactor::Enum;

namespace
{
    using FenmoorTest::LogCapture;

    // The render-state parameters every script has, with their defaults.
    void ExpectRenderStateParameters(StandardMaterialScript& s, const char* what)
    {
        // Render-state defaults: blending on with source alpha and one minus source alpha,
        // premultiplied alpha on, depth writes and tests off, and depth function Less.
        EXPECT_TRUE(s.FindParameter<bool>("Blend")->GetDefaultValue()) << what;
        EXPECT_EQ(F::SrcAlpha, s.FindParameter<F>("BlendSourceFactor")->GetDefaultValue()) << what;
        EXPECT_EQ(F::OneMinusSrcAlpha, s.FindParameter<F>("BlendDestinationFactor")->GetDefaultValue()) << what;
        EXPECT_TRUE(s.FindParameter<bool>("AutoPremultipliedAlpha")->GetDefaultValue()) << what;
        EXPECT_FALSE(s.FindParameter<bool>("DepthWriteEnabled")->GetDefaultValue()) << what;
        EXPECT_FALSE(s.FindParameter<bool>("DepthTestEnabled")->GetDefaultValue()) << what;
        EXPECT_EQ(ZRenderer::DepthTestFunc::Less,
                  s.FindParameter<ZRenderer::DepthTestFunc::Enum>("DepthTestFunc")->GetDefaultValue())
            << what;
        // These boolean parameters have no uniform behind them, so their location is -1.
        for (const char* name : {"Blend", "AutoPremultipliedAlpha", "DepthWriteEnabled", "DepthTestEnabled"})
            EXPECT_EQ(-1, s.FindParameter<bool>(name)->GetLocation()) << what;
    }

    // Every uniform is read in main, since the GLSL linker may drop uniforms that nothing uses.
    // Z_SHADER_VERTEX selects the stage, so the same text builds both.
    const char* const ManyUniforms = R"(
uniform float u_Time;
uniform float u_X;
uniform float u_;
uniform float notAParameter;
uniform float u_LineWidth;
uniform vec2 u_Offset;
uniform vec3 u_Axis;
uniform vec4 u_Plane;
uniform vec4 u_Colour;
uniform vec4 u_ColourB;
uniform vec4 u_TintColour;
uniform vec4 u_MyColourMix;
uniform mat4 u_M;
uniform mat3 u_N;
uniform int u_I;
uniform sampler2D u_A;
uniform sampler2D u_B;
uniform sampler2D u_C;
#ifdef Z_SHADER_VERTEX
attribute vec4 a_Position;
void main()
{
    float f = u_Time + u_X + u_ + notAParameter + u_LineWidth + float(u_I) + u_N[0].x;
    gl_Position = u_M * a_Position + vec4(u_Offset, f, 0.0) + vec4(u_Axis, 0.0);
}
#else
void main()
{
    gl_FragColor = u_Plane + u_Colour + u_ColourB + u_TintColour + u_MyColourMix +
        texture2D(u_A, vec2(0.0)) + texture2D(u_B, vec2(0.0)) + texture2D(u_C, vec2(0.0));
}
#endif
)";
}

TEST(MaterialScript, StandardScriptBuildsInBothVariants)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    for (StandardMaterialScript* s : {rig.Factory().GetBatchableScript(), rig.Factory().GetPlainScript()})
    {
        const char* what = s->IsBatchable() ? "batchable" : "plain";
        ASSERT_NE(0u, s->GetProgram()) << what;
        // A built script reports itself as the result, with an empty message.
        EXPECT_EQ(s, s->GetResult().script) << what;
        EXPECT_TRUE(s->GetResult().message.empty()) << what;
        EXPECT_GE(s->FindParameter<Colour<float>>("Colour")->GetLocation(), 0) << what;
        EXPECT_EQ(Colour<float>(1, 1, 1, 1), s->FindParameter<Colour<float>>("Colour")->GetDefaultValue()) << what;
        // The standard Texture parameter is on unit 0, and LineWidth defaults to 1.
        EXPECT_EQ(0, s->FindParameter<ZRenderer::TextureValue>("Texture")->GetUnit()) << what;
        EXPECT_NE(nullptr, s->FindParameter<b2Mat44>("ModelViewProjection")) << what;
        EXPECT_NE(nullptr, s->FindParameter<b2Mat44>("ModelView")) << what;
        EXPECT_NE(nullptr, s->FindParameter<b2Vec4>("ClipPlane")) << what;
        EXPECT_EQ(1.0f, s->FindParameter<float>("LineWidth")->GetDefaultValue()) << what;
        ExpectRenderStateParameters(*s, what);
    }
    EXPECT_TRUE(rig.Factory().GetBatchableScript()->IsBatchable());
    EXPECT_FALSE(rig.Factory().GetPlainScript()->IsBatchable());
}

TEST(MaterialScript, UniformsBecomeParametersOfTheirType)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    // The script is built straight from source text, outside the factory.
    StandardMaterialScript s(&rig.Renderer(), ManyUniforms);
    ASSERT_NE(0u, s.GetProgram());

    // u_Time and u_X become Time and X, with the prefix removed and a default of 0.
    for (const char* name : {"Time", "X"})
    {
        ASSERT_NE(nullptr, s.FindParameter<float>(name)) << name;
        EXPECT_GE(s.FindParameter<float>(name)->GetLocation(), 0) << name;
        EXPECT_EQ(0.0f, s.FindParameter<float>(name)->GetDefaultValue()) << name;
    }
    // The uniform came first: it keeps the name, and the render-state
    // default of 1 is not added.
    ASSERT_NE(nullptr, s.FindParameter<float>("LineWidth"));
    EXPECT_GE(s.FindParameter<float>("LineWidth")->GetLocation(), 0);
    EXPECT_EQ(0.0f, s.FindParameter<float>("LineWidth")->GetDefaultValue());

    EXPECT_NE(nullptr, s.FindParameter<b2Vec2>("Offset"));
    EXPECT_NE(nullptr, s.FindParameter<b2Vec3>("Axis"));
    ASSERT_NE(nullptr, s.FindParameter<b2Vec4>("Plane"));
    // A vec4 parameter defaults with w at 1, and a mat4 defaults with m[15] at 1.
    EXPECT_EQ(1.0f, s.FindParameter<b2Vec4>("Plane")->GetDefaultValue().w);
    // Each of these names contains Colour and becomes a colour parameter, while u_Plane stays a
    // plain vector.
    for (const char* name : {"Colour", "ColourB", "TintColour", "MyColourMix"})
    {
        EXPECT_NE(nullptr, s.FindParameter<Colour<float>>(name)) << name;
        EXPECT_EQ(nullptr, s.FindParameter<b2Vec4>(name)) << name;
    }
    ASSERT_NE(nullptr, s.FindParameter<b2Mat44>("M"));
    EXPECT_EQ(1.0f, s.FindParameter<b2Mat44>("M")->GetDefaultValue().m[15]);

    // Unsupported types, the bare prefix and names without it make nothing.
    EXPECT_EQ(2u, s.GetParameters<b2Mat44>().size() + s.GetParameters<b2Vec3>().size());
    // u_, notAParameter and int u_I make no float parameter.
    EXPECT_EQ(3u, s.GetParameters<float>().size()) << "Time, X and LineWidth only";
    EXPECT_EQ(nullptr, s.FindParameter<float>(""));
    // tAParameter is notAParameter with two characters cut off, so a blind prefix strip would have
    // created it.
    EXPECT_EQ(nullptr, s.FindParameter<float>("tAParameter"));

    // Samplers take units 0, 1, 2, and their uniforms hold them.
    std::set<int> units;
    for (const char* name : {"A", "B", "C"})
    {
        auto* p = s.FindParameter<ZRenderer::TextureValue>(name);
        ASSERT_NE(nullptr, p) << name;
        GLint unit = -1;
        // The unit is read back from the program itself, to show the sampler uniform was set, not
        // just recorded.
        glGetUniformiv(s.GetProgram(), p->GetLocation(), &unit);
        EXPECT_EQ(p->GetUnit(), unit) << name;
        units.insert(p->GetUnit());
    }
    EXPECT_EQ((std::set<int>{0, 1, 2}), units);
    ExpectRenderStateParameters(s, "many uniforms");
}

TEST(MaterialScript, ScriptsThatDoNotBuildHaveOnlyRenderStateAndLogWhy)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    struct Case
    {
        const char* what;
        const char* source;
        const char* logged;
    };
    // Empty text fails at the vertex stage first, and a varying mismatch only shows at link time.
    const Case cases[] = {
        {"empty text", "", "vertex stage does not compile"},
        {"syntax error in the fragment stage",
         "uniform vec4 u_Colour;\n#ifdef Z_SHADER_VERTEX\nvoid main() { gl_Position = u_Colour; }\n#else\n"
         "void main() { gl_FragColor = u_Colour +; }\n#endif\n",
         "fragment stage does not compile"},
        {"undeclared name in the vertex stage", "void main() { gl_Position = nothing; }\n",
         "vertex stage does not compile"},
        {"varying read but never written",
         "varying vec4 v_Lost;\nuniform vec4 u_Colour;\n#ifdef Z_SHADER_VERTEX\nvoid main() { gl_Position = u_Colour; }\n"
         "#else\nvarying vec4 v_Other;\nvoid main() { gl_FragColor = v_Other; }\n#endif\n",
         "does not link"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        StandardMaterialScript s(&rig.Renderer(), c.source);
        EXPECT_EQ(0u, s.GetProgram()) << c.what;
        // A failed build has no result script and an empty message; the reason goes to the log
        // instead.
        EXPECT_EQ(nullptr, s.GetResult().script) << c.what;
        EXPECT_TRUE(s.GetResult().message.empty()) << c.what;
        EXPECT_TRUE(s.GetParameters<Colour<float>>().empty()) << c.what;
        // Only the render-state LineWidth is left, with the other render-state parameters as
        // usual.
        EXPECT_EQ(1u, s.GetParameters<float>().size()) << c.what << ": LineWidth only";
        ExpectRenderStateParameters(s, c.what);
        const bool found = std::any_of(log.entries.begin(), log.entries.end(), [&](const ZLog::LogEntry& e) {
            // The search is for an entry at level 3 whose message contains the expected phrase.
            return e.level == 3 && e.message.find(c.logged) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.what;
    }
}

TEST(MaterialScript, CompilerMessagesCountTheScriptsOwnLines)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    LogCapture log;
    // The error is on the script's third line, after two comment lines.
    StandardMaterialScript s(&rig.Renderer(), "// one\n// two\nvoid main() { gl_Position = ; }\n");
    ASSERT_EQ(0u, s.GetProgram());
    ASSERT_FALSE(log.entries.empty());
    // Mesa writes "<source string>:<line>(<column>)": the preamble's
    // "#line 0 1" makes the script source string 1, its third line line 3.
    EXPECT_NE(std::string::npos, log.entries.front().message.find("1:3(")) << log.entries.front().message;
}

TEST(MaterialScript, PreambleDefinesTheEngineSymbolsAndZHaxOnlyWhenAsked)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    // This source fails with #error unless the version is 120, the three engine symbols are
    // defined, exactly one stage symbol is defined, and Z_HAX is defined.
    const char* const source = R"(
#if __VERSION__ != 120 || !defined(Z_GL_OPENGL) || !defined(Z_SL_OPENGLES) || !defined(Z_RENDERER_OPENGLES2)
#error preamble
#endif
#if defined(Z_SHADER_VERTEX) == defined(Z_SHADER_FRAGMENT)
#error stage
#endif
#ifndef Z_HAX
#error not the batchable variant
#endif
#ifdef Z_SHADER_VERTEX
void main() { gl_Position = vec4(0.0); }
#else
void main() { gl_FragColor = vec4(1.0); }
#endif
)";
    // HaxDefine is off by default, so without Z_HAX the build fails.
    ASSERT_FALSE(StandardMaterialScript::HaxDefine());
    EXPECT_EQ(0u, StandardMaterialScript(&rig.Renderer(), source).GetProgram());
    // The static flag is read when a script is built, and it is cleared right away so that later
    // scripts build without Z_HAX.
    StandardMaterialScript::HaxDefine() = true;
    StandardMaterialScript hax(&rig.Renderer(), source);
    StandardMaterialScript::HaxDefine() = false;
    EXPECT_NE(0u, hax.GetProgram());
}

TEST(MaterialScript, UploadsOnlyWhatTheProgramDoesNotHoldYet)
{
    FENMOOR_REQUIRE_DISPLAY();
    Rig rig;
    StandardMaterialScript s(&rig.Renderer(), ManyUniforms);
    ASSERT_NE(0u, s.GetProgram());
    // glUniform writes to the program in use, so the program is bound first.
    rig.Renderer().UseProgram(s.GetProgram());
    auto* time = s.GetScriptParameter<float>("Time");
    auto* m = s.GetScriptParameter<b2Mat44>("M");
    auto* plane = s.GetScriptParameter<b2Vec4>("Plane");

    FenmoorTest::GLCallCounter calls;
    time->Upload(rig.Renderer(), 0.0f);
    plane->Upload(rig.Renderer(), b2Vec4(0, 0, 0, 0));
    m->Upload(rig.Renderer(), b2Mat44());
    // Zero values match what a freshly linked program holds, so no upload is sent.
    EXPECT_EQ(0, calls.CountPrefix("glUniform")) << "a new program's uniforms hold zeros";

    time->Upload(rig.Renderer(), 1.5f);
    time->Upload(rig.Renderer(), 1.5f);
    m->Upload(rig.Renderer(), b2Mat44::Identity());
    m->Upload(rig.Renderer(), b2Mat44::Identity());
    // Repeating the same value sends it only once: one call for the float and one for the matrix.
    EXPECT_EQ(1, calls.Count("glUniform1f"));
    EXPECT_EQ(1, calls.Count("glUniformMatrix4fv"));
    GLfloat v = 0;
    glGetUniformfv(s.GetProgram(), time->GetLocation(), &v);
    EXPECT_EQ(1.5f, v);

    time->Upload(rig.Renderer(), std::nanf(""));
    time->Upload(rig.Renderer(), std::nanf(""));
    // Both NaN uploads are sent, so the earlier single glUniform1f grows to 3.
    EXPECT_EQ(3, calls.Count("glUniform1f")) << "NaN never equals what was sent";

    // A name the program lacks: a parameter without a uniform, the same one
    // on every lookup, whose uploads reach nothing.
    auto* missing = s.GetScriptParameter<float>("Missing");
    EXPECT_EQ(-1, missing->GetLocation());
    EXPECT_EQ(missing, s.GetScriptParameter<float>("Missing"));
    EXPECT_EQ(missing, s.GetParameter<float>("Missing"));
    calls.Reset();
    missing->Upload(rig.Renderer(), 7.0f);
    EXPECT_EQ(0, calls.Total());

    auto* unnamed = s.GetScriptParameter<float>("");
    // An empty name gets the placeholder name shown, but it is entered in no lookup map.
    EXPECT_EQ("ERROR: Unnamed", unnamed->GetName());
    EXPECT_EQ(nullptr, s.FindParameter<float>("ERROR: Unnamed")) << "entered in no map";
}
