// The picture glyphs the project gives text labels: the animations of the
// class "fontGlyphs" names, found by name, the first of a name winning.
#include "DataBuilder/AnimationSetWriter.h"
#include "FrameworkTestSupport.h"
#include "TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace DB = Fenmoor::DataBuilder;

namespace
{
    // A one-frame animation; the third rectangle value is 0.5 for the first "star" and 1 for the
    // second, which is how the test tells them apart.
    DB::AnimationRecord Glyph(uint64_t id, const char* name, std::array<float, 4> rectangle)
    {
        DB::AnimationRecord glyph;
        glyph.id = id;
        glyph.name = name;
        glyph.frames.resize(1);
        glyph.frames[0].rectangle = rectangle;
        return glyph;
    }

    // Without an application resources lie below the working folder.
    class ProjectGlyphsTest : public ::testing::Test
    {
    protected:
        // Writes an animation set of two animations named "star" and one "coin" over a 2x2 solid
        // texture into Media/Anims of a temporary root.
        ProjectGlyphsTest() : m_Previous(std::filesystem::current_path()), m_Root(FenmoorTest::MakeTempDir("glyphs"))
        {
            std::filesystem::create_directories(m_Root / "Media" / "Anims");
            // Resources are looked up from the working folder, so the folder changes to the
            // temporary root for the test's lifetime.
            std::filesystem::current_path(m_Root);
            DB::AnimationSetRecord set;
            set.group = DB::InlineGroup({DB::SolidTexture(2, 2, 255, 255, 0, 255)});
            set.animations = {Glyph(1, "star", {0, 0, 0.5f, 0.5f}), Glyph(2, "star", {0.5f, 0.5f, 1, 1}),
                              Glyph(3, "coin", {0, 0, 1, 1})};
            DB::WriteAnimationSetFile(m_Root / "Media" / "Anims" / "glyphs.anim", set);
        }
        // The previous working folder is restored before the root is removed; the error code keeps
        // a failed removal from throwing in a destructor.
        ~ProjectGlyphsTest() override
        {
            std::filesystem::current_path(m_Previous);
            std::error_code ignored;
            std::filesystem::remove_all(m_Root, ignored);
        }

        std::filesystem::path m_Previous;
        std::filesystem::path m_Root;
    };
}

TEST_F(ProjectGlyphsTest, GlyphsAreFoundByNameTheFirstOfANameWinning)
{
    DB::ProjectRecord record;
    // "fontGlyphs" names class 200, whose animation set holds the glyphs; "fontGlyphModSize"
    // becomes the size factor 1.5.
    record.properties = {{"fontGlyphs", "200"}, {"fontGlyphModSize", "1.5"}};
    DB::ObjectRecord glyphs;
    glyphs.id = 200;
    glyphs.animationSet = "glyphs.anim";
    record.classes = {glyphs};
    const auto project = FenmoorTest::ReadProject(record);
    ZEngine::ILabelGlyphProvider* provider = App::ProjectRuntime::AsLabelGlyphProvider(project.get());
    EXPECT_EQ(provider->GetGlyphSizeFactor(), 1.5f);

    const ZEngine::LabelGlyphInfo star = provider->FindGlyph("star");
    ASSERT_NE(star.placement, nullptr);
    EXPECT_EQ(star.texCoords.GetCount(), 4u);
    // A placement[2] of 0.5 shows the animation with id 1 won over the later one with the same
    // name.
    EXPECT_EQ(star.placement[2], 0.5f) << "the first animation named star";
    EXPECT_NE(provider->FindGlyph("coin").placement, nullptr);
    // Lookups match case, so "Star" is not found; an empty or unknown name gives a null placement
    // and no texture coordinates.
    for (const char* unknown : {"Star", "", "moon"})
    {
        const ZEngine::LabelGlyphInfo none = provider->FindGlyph(unknown);
        EXPECT_EQ(none.placement, nullptr) << unknown;
        EXPECT_EQ(none.texCoords.GetCount(), 0u) << unknown;
    }
}

// Without the "fontGlyphs" property the factor falls back to 2.0 and no texture or glyph exists.
TEST_F(ProjectGlyphsTest, AProjectWithoutGlyphsHasNoneAndTheDefaultSize)
{
    const auto project = FenmoorTest::ReadProject(DB::ProjectRecord());
    EXPECT_EQ(project->GetGlyphSizeFactor(), 2.0f);
    EXPECT_EQ(project->GetGlyphTexture(), nullptr);
    EXPECT_EQ(project->FindGlyph("star").placement, nullptr);
}
