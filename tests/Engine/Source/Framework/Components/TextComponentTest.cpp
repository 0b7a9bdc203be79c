// The text component: texts by key or as written, "???" for missing keys,
// font faces and sizes from the data and the string tables, alpha and
// colour calls; with a real application, fonts loaded at the pixel size and
// the text placed in its object's box by the anchor.
#include "ComponentsTestSupport.h"
#include "Framework/Components/TextComponent.h"
#include "Framework/FrameworkHooks.h"
#include "Framework/Settings/StringLibrary.h"
#include "LogCapture.h"
#include "ZEngine/Text/Font.h"
#include "ZEngine/Text/Label.h"
#include "ZEngine/Text/TextBlock.h"
#include "ZEngine/Text/TextLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using App::TextComponent;
namespace DB = Fenmoor::DataBuilder;

namespace
{
    // A record whose properties are the texts of one string table, from key to text.
    DB::ObjectRecord Table(uint64_t id, DB::Properties texts)
    {
        DB::ObjectRecord table;
        table.id = id;
        table.properties = std::move(texts);
        return table;
    }

    // An English string table: SCORE, BIG_9 (a size for the face BIG),
    // TWO_FACES. Tables keep their keys upper-cased.
    DB::ProjectRecord ProjectWithStrings()
    {
        DB::ProjectRecord project;
        // Index 100 names the table that maps languages to tables: "en" goes to table 101, which
        // holds the English texts.
        project.properties = {{"localizationIndex", "100"}};
        project.classes = {Table(100, {{"en", "101"}}),
                           Table(101, {{"SCORE", "Score"}, {"BIG_9", "12"}, {"TWO_FACES", "Vera,DejaVuSans"}})};
        return project;
    }

    class TextComponentTest : public ::testing::Test, public ComponentsTest::LevelFixture
    {
    protected:
        TextComponentTest()
        {
            // English is chosen before any object is read, so every key below resolves in table
            // 101.
            UseProject(ProjectWithStrings());
            project->GetStringLibrary()->ChooseLanguage({"en"});
            sketch.AddLayout(1, {{"width", "1000"}, {"height", "600"}});
            sketch.AddLayer(2, 1);
        }

        // The object must exist, because Instance's result is used unchecked.
        TextComponent* Text(uint64_t id) { return Instance(id)->GetTextComponent(); }

        FenmoorTest::LevelSketch sketch;
    };
}

TEST_F(TextComponentTest, TextsByKeyOrAsWritten)
{
    // Objects added with 3 are the ones that get a text component here; the text is read as a key
    // unless "textDirect" is 1.
    sketch.AddInstance(10, 2, {{"text", "SCORE"}}, 3);
    sketch.AddInstance(11, 2, {{"text", "Score"}, {"textDirect", "1"}}, 3);
    sketch.AddInstance(12, 2, {{"text", "MISSING"}}, 3);
    sketch.AddInstance(13, 2, {}, 3);
    Read(sketch);
    struct Case
    {
        uint64_t id;
        const char* key;
        const char* text;
    };
    for (const Case& c : {Case{10, "SCORE", "Score"}, Case{11, "", "Score"}, Case{12, "MISSING", "???"},
                          Case{13, "", ""}})
    {
        SCOPED_TRACE(c.id);
        ASSERT_NE(Text(c.id), nullptr);
        EXPECT_EQ(Text(c.id)->GetKey(), c.key);
        EXPECT_EQ(Text(c.id)->GetText(), c.text);
    }

    TextComponent* text = Text(10);
    // A direct text drops the key.
    text->SetTextDirect("Direct");
    EXPECT_EQ(text->GetKey(), "");
    text->SetText(""); // the empty key after a direct text clears it
    EXPECT_EQ(text->GetText(), "");
    text->SetText("SCORE");
    text->SetTextDirect("x");
    // After a direct text, the same key set again is looked up again rather than taken as
    // unchanged.
    text->SetText("SCORE");
    EXPECT_EQ(text->GetText(), "Score");
    text->SetText("NOPE");
    EXPECT_EQ(text->GetText(), "???");
}

TEST_F(TextComponentTest, AlphaAndColourBecomeBytes)
{
    sketch.AddInstance(10, 2, {{"colour", "rgba(10, 20, 30, 0.5)"}}, 3);
    Read(sketch);
    TextComponent* text = Text(10);
    // Alpha 0.5 is stored as byte 128.
    EXPECT_EQ(text->GetColour(), ZUtil::Colour<unsigned char>(10, 20, 30, 128));
    struct Case
    {
        float alpha;
        unsigned char stored;
    };
    // Alphas above 1 or below 0 clamp to 255 and 0.
    for (const Case& c : {Case{0.5f, 128}, Case{1.0f, 255}, Case{2.0f, 255}, Case{0.0f, 0}, Case{-1.0f, 0}})
    {
        SCOPED_TRACE(c.alpha);
        text->SetAlpha(c.alpha);
        EXPECT_EQ(text->GetColour().a, c.stored);
    }
    text->SetColour(ZUtil::Colour<float>(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(text->GetColour(), ZUtil::Colour<unsigned char>(255, 128, 0, 255));
}

TEST(TextComponentSizes, PixelSizesFollowTheScaleAndNeverDropBelowOne)
{
    struct Case
    {
        int32_t size;
        float scale;
        int32_t pixels;
    };
    // A size or scale at or below zero gives the floor of 1; at scale 1.5, sizes 9 and 10 both
    // give 15 pixels.
    const Case cases[] = {{9, 1.5f, 15}, {9, 2.0f, 18}, {10, 1.5f, 15}, {9, 1.0f, 9}, {7, 1.25f, 8},
                          {0, 1.0f, 1},  {-4, 1.0f, 1}, {9, 0.0f, 1},   {9, -2.0f, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.size) + " at " + std::to_string(c.scale));
        EXPECT_EQ(TextComponent::ComputePixelSize(c.size, c.scale), c.pixels);
    }
}

TEST(TextComponentSizes, FacesAreBareNames)
{
    EXPECT_EQ(TextComponent::SplitFaces("VeraBd").names, std::vector<std::string>{"VeraBd"});
    EXPECT_EQ(TextComponent::SplitFaces("Vera,DejaVuSans").names, (std::vector<std::string>{"Vera", "DejaVuSans"}));
    // Six entries: names with a path separator or "..", an absolute path, and the empty name after
    // the trailing comma make 5 refused, which leaves only "Vera".
    const TextComponent::FontFaces faces = TextComponent::SplitFaces("../../etc/x,Vera,a/b,c\\d,/abs,");
    EXPECT_EQ(faces.names, std::vector<std::string>{"Vera"});
    EXPECT_EQ(faces.refused.Count(), 5u);
    EXPECT_NE(faces.refused.List().find("../../etc/x"), std::string::npos);
    EXPECT_NE(faces.refused.List().find("a/b"), std::string::npos);
    // Six entries are under the limit, so the list is not cut.
    EXPECT_FALSE(faces.cut);
}

// Only the first faces of a list are read: thousands of names would cost a
// look-up each.
TEST(TextComponentSizes, OnlyTheFirstFacesOfALongListAreRead)
{
    std::string sixteen = "F0";
    for (int i = 1; i < 16; ++i)
        sixteen += ",F" + std::to_string(i);
    // 16 names fit exactly; a 17th entry, even an empty one after a trailing comma, sets cut; 5000
    // commas give 5001 empty names, of which the first 16 are read and refused; 15 commas give
    // exactly 16 empty names, refused but not cut.
    const struct
    {
        std::string list;
        std::size_t names;
        std::size_t refused;
        bool cut;
    } cases[] = {
        {sixteen, 16, 0, false},
        {sixteen + ",", 16, 0, true},
        {sixteen + ",F16", 16, 0, true},
        {std::string(5000, ','), 0, 16, true},
        {std::string(15, ','), 0, 16, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list.substr(0, 40));
        const TextComponent::FontFaces faces = TextComponent::SplitFaces(c.list);
        EXPECT_EQ(faces.names.size(), c.names);
        EXPECT_EQ(faces.refused.Count(), c.refused);
        EXPECT_EQ(faces.cut, c.cut);
    }
}

TEST_F(TextComponentTest, SizesFromTheDataAndTheStringTables)
{
    // BIG_9 in the table turns 9 into 12 before the per-language size.
    sketch.AddInstance(10, 2, {{"fontFace", "BIG"}}, 3);
    // With English chosen, "fontSize_en" of 20 wins over "fontSize" of 9.
    sketch.AddInstance(11, 2, {{"fontSize", "9"}, {"fontSize_en", "20"}}, 3);
    // A size of 0 is raised to 1 pixel.
    sketch.AddInstance(12, 2, {{"fontFace", "Vera"}, {"fontSize", "0"}}, 3);
    Read(sketch);
    EXPECT_EQ(Text(10)->GetPixelSize(), 12);
    EXPECT_EQ(Text(11)->GetPixelSize(), 20);
    EXPECT_EQ(Text(12)->GetPixelSize(), 1);
}

// Through a camera of zoom 1.5 the pixel scale is 1.5: odd sizes gain one
// before scaling, up to the largest size the data can give, whose pixel size
// is then held at the largest font.
TEST_F(TextComponentTest, OddSizesAtScaleOneAndAHalfGainOneUpToTheLargestInt)
{
    // The layout's main camera is object 50, added below with zoom 1.5, which sets the pixel
    // scale.
    sketch.layouts.front().properties.push_back({"mainCamera", "50"});
    sketch.AddInstance(50, 2, {{"zoom", "1.5"}}, 4);
    const struct
    {
        uint64_t id;
        const char* size;
        int32_t pixels;
    } cases[] = {{10, "9", 15}, {11, "10", 15}, {12, "2147483647", 65536}, {13, "-2147483647", 1}};
    for (const auto& c : cases)
        sketch.AddInstance(c.id, 2, {{"fontSize", c.size}}, 3);
    Read(sketch);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        ASSERT_NE(Text(c.id), nullptr);
        EXPECT_EQ(Text(c.id)->GetPixelSize(), c.pixels);
    }
}

namespace
{
    // The same with a real application (UI scale 1, a 64 x 64 window) and
    // the build's fonts.
    class TextDrawingTest : public ::testing::Test
    {
    protected:
        // By default the strings project is used; a derived fixture passes another project.
        TextDrawingTest() : TextDrawingTest(ProjectWithStrings()) {}
        explicit TextDrawingTest(const DB::ProjectRecord& project) : rig(project) {}
        // The level is released first, while the rig's application it was built on still exists.
        ~TextDrawingTest() override { level.reset(); }

        // The application starts first, and then the level is built on it with the running
        // project; Text may be called only after Start.
        void Start(const FenmoorTest::LevelSketch& sketch)
        {
            ZEngine::Application& app = rig.Start();
            level = std::make_unique<App::LevelRuntime>(&app, App::GetRunningProject());
            sketch.ReadInto(*level);
        }

        TextComponent* Text(uint64_t id)
        {
            // Finds the object by id in this level; it must exist, since the result is used
            // unchecked.
            return level->FindEntity<App::InstanceEntity>(App::EntityId::FromValue(id))->GetTextComponent();
        }

        FenmoorTest::RegistryReset registry;
        FenmoorTest::ProjectApp rig;
        std::unique_ptr<App::LevelRuntime> level;
    };
}

TEST_F(TextDrawingTest, AnchorsPlaceTheTextInItsBox)
{
    FENMOOR_REQUIRE_DISPLAY();
    FenmoorTest::LevelSketch sketch;
    sketch.AddLayout(1, {{"width", "64"}, {"height", "64"}});
    sketch.AddLayer(2, 1);
    const DB::Properties box = {{"x", "30"}, {"y", "20"}, {"width", "40"}, {"height", "20"}, {"textDirect", "1"},
                                {"text", "Hi"}};
    // "low" keeps the default anchor (0, 0); "high" sets both anchors to 1.
    DB::Properties low = box, high = box;
    high.push_back({"anchorX", "1"});
    high.push_back({"anchorY", "1"});
    sketch.AddInstance(10, 2, low, 3);
    sketch.AddInstance(11, 2, high, 3);
    Start(sketch);

    TextComponent* text = Text(10);
    ASSERT_NE(text->GetFont(), nullptr);
    ASSERT_NE(text->GetLabel(), nullptr);
    // No size is given, and at UI scale 1 the text comes out at 9 pixels.
    EXPECT_EQ(text->GetPixelSize(), 9);
    // The measured size of the laid-out "Hi"; the bounds below are checked against it rather than
    // against fixed numbers.
    const b2Vec2 size = text->GetLabel()->GetSize();
    ASSERT_GT(size.x, 0.0f);
    // Anchor (0, 0): the text's bottom-left on the box's bottom-left (10, 10).
    const b2AABB a = text->GetTextBounds();
    EXPECT_FLOAT_EQ(a.lowerBound.x, 10.0f);
    EXPECT_FLOAT_EQ(a.lowerBound.y, 10.0f);
    EXPECT_FLOAT_EQ(a.upperBound.x, 10.0f + size.x);
    EXPECT_FLOAT_EQ(a.upperBound.y, 10.0f + size.y);
    // Anchor (1, 1): its top-right on the box's top-right (50, 30).
    const b2AABB b = Text(11)->GetTextBounds();
    EXPECT_FLOAT_EQ(b.upperBound.x, 50.0f);
    EXPECT_FLOAT_EQ(b.upperBound.y, 30.0f);
    EXPECT_FLOAT_EQ(b.lowerBound.x, 50.0f - size.x);
    EXPECT_FLOAT_EQ(b.lowerBound.y, 30.0f - size.y);
}

TEST_F(TextDrawingTest, MultilineTextsWrapAtTheBoxWidthAndFacesFallBack)
{
    FENMOOR_REQUIRE_DISPLAY();
    FenmoorTest::LevelSketch sketch;
    sketch.AddLayout(1, {{"width", "64"}, {"height", "64"}});
    sketch.AddLayer(2, 1);
    // "TWO_FACES" is a key here, read from the table as "Vera,DejaVuSans".
    sketch.AddInstance(10, 2,
                       {{"width", "40"}, {"multiline", "1"}, {"textDirect", "1"}, {"text", "one two three four"},
                        {"fontFace", "TWO_FACES"}, {"fontSize", "10"}},
                       3);
    // The first face, "Missing", cannot be loaded, so the second, Vera, is used.
    sketch.AddInstance(11, 2, {{"fontFace", "Missing,Vera"}, {"text", "SCORE"}}, 3);
    FenmoorTest::LogCapture log;
    Start(sketch);

    TextComponent* block = Text(10);
    ASSERT_NE(block->GetTextBlock(), nullptr);
    // A multiline text gets a text block instead of a label.
    EXPECT_EQ(block->GetLabel(), nullptr);
    EXPECT_LE(block->GetTextBlock()->GetSize().x, 40.0f);
    // Taller than one line height means at least two lines.
    EXPECT_GT(block->GetTextBlock()->GetSize().y, block->GetFont()->GetLineHeight()) << "wrapped";

    // A face that cannot be loaded is skipped with a warning.
    EXPECT_NE(Text(11)->GetFont(), nullptr);
    EXPECT_TRUE(log.Contains("Missing"));
}

namespace
{
    // The lines the log shows for its entries: a line feed in a message
    // starts another.
    std::size_t ShownLines(const FenmoorTest::LogCapture& log)
    {
        std::size_t lines = 0;
        for (const ZLog::LogEntry& entry : log.entries)
            lines += 1 + static_cast<std::size_t>(std::count(entry.message.begin(), entry.message.end(), '\n'));
        return lines;
    }

    std::size_t EntriesAbout(const FenmoorTest::LogCapture& log, const std::string& text)
    {
        std::size_t entries = 0;
        // Counts each entry that mentions the text once, however often the text appears in it.
        for (const ZLog::LogEntry& entry : log.entries)
            entries += entry.message.find(text) != std::string::npos ? 1 : 0;
        return entries;
    }
}

// Faces refused or missing, and a list cut short, make one line for each
// text, however long the list; a screen resize, which loads the faces again,
// says nothing more.
TEST_F(TextDrawingTest, ALongListOfFacesThatCannotBeUsedMakesOneLinePerText)
{
    FENMOOR_REQUIRE_DISPLAY();
    FenmoorTest::LevelSketch sketch;
    sketch.AddLayout(1, {{"width", "64"}, {"height", "64"}});
    sketch.AddLayer(2, 1);
    // 2000 names, far more than the 16 that are read.
    std::string missing = "NoFace0";
    for (int i = 1; i < 2000; ++i)
        missing += ",NoFace" + std::to_string(i);
    sketch.AddInstance(10, 2, {{"fontFace", missing}, {"textDirect", "1"}, {"text", "a"}}, 3);
    // 5000 commas make 5001 empty names.
    sketch.AddInstance(11, 2, {{"fontFace", std::string(5000, ',')}, {"textDirect", "1"}, {"text", "b"}}, 3);
    // A key that holds a quote cannot end the quotes around it.
    sketch.AddInstance(12, 2, {{"fontFace", "Gone,Vera"}, {"text", "SC\"ORE"}}, 3);
    FenmoorTest::LogCapture log;
    Start(sketch);
    // A resize loads the faces again, and the counts below still expect one entry per object, so
    // the second load logs nothing new.
    level->OnScreenResized(b2Vec2(128.0f, 96.0f));

    EXPECT_EQ(Text(10)->GetFont(), nullptr);
    EXPECT_EQ(Text(11)->GetFont(), nullptr);
    EXPECT_NE(Text(12)->GetFont(), nullptr);
    EXPECT_EQ(EntriesAbout(log, "The text of object 10 "), 1u);
    EXPECT_EQ(EntriesAbout(log, "The text of object 11 "), 1u);
    EXPECT_EQ(EntriesAbout(log, "The text of object 12 "), 1u);
    // All three warnings together stay under 10 lines.
    EXPECT_LT(ShownLines(log), 10u);
    // Five failures are listed by name, and the rest of the 16 read are counted as "11 more".
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING,
                             "The text of object 10 cannot use 16 font faces (\"NoFace0\": no such font file, "
                             "\"NoFace1\": no such font file, \"NoFace2\": no such font file, \"NoFace3\": no such "
                             "font file, \"NoFace4\": no such font file and 11 more), and reads only the first 16 "
                             "faces of its \"fontFace\" list; it has no font and is not drawn."));
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "The text of object 11 cannot use 16 font faces (\"\": the name is "
                                                "empty, \"\": the name is empty"));
    // The quote in the key is written as \x22.
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "The text of object 12 (string \"SC\\x22ORE\") cannot use 1 font "
                                                "face (\"Gone\": no such font file)."));
}

namespace
{
    // The project's strings with one as long as a string in the data may be:
    // a megabyte of short lines.
    DB::ProjectRecord ProjectWithHugeString()
    {
        DB::ProjectRecord project = ProjectWithStrings();
        std::string lines;
        // 520000 lines of two bytes each make 1040000 bytes, the same length as object 11's direct
        // text.
        for (int i = 0; i < 520000; ++i)
            lines += "a\n";
        // classes[1] is table 101, the English one, so "HUGE" becomes a key.
        project.classes[1].properties.push_back({"HUGE", lines});
        return project;
    }

    class HugeTextDrawingTest : public TextDrawingTest
    {
    protected:
        HugeTextDrawingTest() : TextDrawingTest(ProjectWithHugeString()) {}
    };
}

TEST_F(HugeTextDrawingTest, TextsBeyondTheLimitsAreCutAndReportedByTheirObject)
{
    FENMOOR_REQUIRE_DISPLAY();
    FenmoorTest::LevelSketch sketch;
    sketch.AddLayout(1, {{"width", "64"}, {"height", "64"}});
    sketch.AddLayer(2, 1);
    sketch.AddInstance(10, 2, {{"width", "40"}, {"multiline", "1"}, {"text", "HUGE"}}, 3);
    sketch.AddInstance(11, 2, {{"textDirect", "1"}, {"text", std::string(1040000, 'x')}}, 3);
    FenmoorTest::LogCapture log;
    Start(sketch);

    const ZEngine::TextBlock* block = Text(10)->GetTextBlock();
    ASSERT_NE(block, nullptr);
    // The 520000 lines are cut to MaxTextLines.
    EXPECT_EQ(block->GetLineCount(), ZEngine::MaxTextLines);
    const ZEngine::Label* label = Text(11)->GetLabel();
    ASSERT_NE(label, nullptr);
    // The 1040000 characters are cut to MaxTextCharacters.
    EXPECT_EQ(label->GetLaidOutText().characters.size(), std::size_t(ZEngine::MaxTextCharacters));
    // Rendering after the cut must not warn again: the count below allows one warning per text.
    Text(10)->Render(*rig.App().GetRenderer());
    Text(11)->Render(*rig.App().GetRenderer());

    int cuts = 0;
    for (const ZLog::LogEntry& entry : log.entries)
        cuts += entry.message.find(" has more than ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(cuts, 2) << "one warning for each text";
    // The quoted text begins with its line feeds written as \x0a.
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "The text of object 10 (string \"HUGE\") (\"a\\x0aa\\x0a"));
    EXPECT_TRUE(log.Contains(ZLog::LOG_WARNING, "The text of object 11 (\"xxx"));
}
