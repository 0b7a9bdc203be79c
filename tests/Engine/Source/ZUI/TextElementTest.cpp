/*
 * Checks that UILabel and UITextBlock wrap an engine Label or TextBlock. Each wants its text's
 * size plus its padding on both sides, and places the text at its alignment point inside the
 * padded box. A text provider is asked on every Update, but the text is laid out again only when
 * it changes. A text block wraps to the width it is granted. The fixture opens the OpenGL rig and
 * an 18-pixel font for each test. The first test builds its elements without text objects, so it
 * uses neither.
 */
#include "ZUITestSupport.h"

#include "ZEngine/Text/Label.h"
#include "ZEngine/Text/TextBlock.h"
#include "ZUI/UILabel.h"
#include "ZUI/UITextBlock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ZUI;
using ZUITest::Frame;

namespace
{
    // Sets the position first and then the size, each through the element's own setter, as a
    // layout pass would.
    void Place(UIElement& element, float x, float y, float w, float h)
    {
        element.SetX(x);
        element.SetY(y);
        element.SetWidth(w);
        element.SetHeight(h);
    }

    class TextElementTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // Checked before the rig is built, because the rig drives the real OpenGL back end.
            FENMOOR_REQUIRE_DISPLAY();
            gl = std::make_unique<ZUITest::GLRig>();
            font = gl->Font(18);
        }
        void TearDown() override
        {
            // The font comes from the rig (gl->Font), so it is dropped first, while the rig still
            // exists.
            font.reset();
            gl.reset();
        }

        std::unique_ptr<ZEngine::Label> MakeLabel(const std::string& text)
        {
            // A label bound to the rig and the fixture's font; the arguments after the font are
            // passed as they stand, and the text is set before the element takes it over.
            auto label = std::make_unique<ZEngine::Label>(gl.get(), font, 1.0f, true);
            label->SetText(text);
            return label;
        }

        std::unique_ptr<ZUITest::GLRig> gl;
        std::shared_ptr<ZEngine::Font> font;
    };
}

// Without a text object, padding 3 gives a desired size of 3 + 3 = 6 each way; Update and
// Render(nullptr) must not reach the missing text, and a provider set afterwards is never asked.
TEST(UILabelTest, WithoutALabelItDesiresItsPaddingAndDrawsNothing)
{
    UILabel label(std::unique_ptr<ZEngine::Label>{});
    UITextBlock block(nullptr);
    // Both element types run through the same checks through their common StandardUIWidget base.
    for (StandardUIWidget* element : {static_cast<StandardUIWidget*>(&label), static_cast<StandardUIWidget*>(&block)})
    {
        element->SetPadding(3);
        float w = 0, h = 0;
        element->GetDesiredSize(w, h);
        EXPECT_FLOAT_EQ(w, 6);
        EXPECT_FLOAT_EQ(h, 6);
        Place(*element, 0, 0, 50, 20);
        element->Update(Frame());
        element->Render(nullptr);
    }
    int asked = 0;
    label.SetTextProvider([&] {
        ++asked;
        return std::string("x");
    });
    label.Update(Frame());
    EXPECT_EQ(asked, 0);
    // The provider does not create a label: the element still holds none.
    EXPECT_EQ(label.GetLabel(), nullptr);
}

// Worked numbers: padding 5 and a box at (20, 30) of 200 by 40. Align x 0 gives 20 + 5 = 25, align
// y 0.5 gives 30 + 40 / 2 = 50, and align x 1 gives 20 + 200 - 5 = 215.
TEST_F(TextElementTest, ALabelDesiresItsTextAndSitsAtTheAlignmentPoint)
{
    auto owned = MakeLabel("Play");
    ZEngine::Label* raw = owned.get();
    // The element takes ownership of the released pointer; raw stays usable only while the element
    // lives.
    UILabel element(owned.release());
    ASSERT_EQ(element.GetLabel(), raw);
    element.SetPadding(5);
    element.SetAlignX(0.0f);
    element.SetAlignY(0.5f);
    // The label's own anchor uses the same fractions, so its position is the alignment point
    // itself.
    raw->SetAnchor(0.0f, 0.5f);
    const b2Vec2 size = raw->GetSize();
    ASSERT_GT(size.x, 0.0f);
    float w = 0, h = 0;
    element.GetDesiredSize(w, h);
    // Desired size is the text's size plus 5 on each side, so 10 in all.
    EXPECT_FLOAT_EQ(w, size.x + 10);
    EXPECT_FLOAT_EQ(h, size.y + 10);

    Place(element, 20, 30, 200, 40);
    element.Update(Frame());
    EXPECT_FLOAT_EQ(raw->GetPosition().x, 25);
    EXPECT_FLOAT_EQ(raw->GetPosition().y, 50);
    element.SetAlignX(1.0f);
    element.Update(Frame());
    EXPECT_FLOAT_EQ(raw->GetPosition().x, 215);
}

// The provider count traced: one call when it is set, one on the first Update, and ten more, so
// 12. The layout count rises only on the one real change, from "Score 1" to "Score 2".
TEST_F(TextElementTest, AProviderIsAskedEveryUpdateAndTheSameTextLaysNothingOutAgain)
{
    UILabel element(MakeLabel(""));
    ZEngine::Label* label = element.GetLabel();
    std::string score = "Score 1";
    int asked = 0;
    element.SetTextProvider([&] {
        ++asked;
        return score;
    });
    // Taken at once when set.
    EXPECT_EQ(label->GetText(), "Score 1");
    // The baseline after the first text, which was laid out when the provider was set.
    const unsigned layouts = label->GetLayoutCount();

    score = "Score 2";
    // Changing the captured string does nothing until the next Update asks again.
    EXPECT_EQ(label->GetText(), "Score 1");
    Place(element, 0, 0, 100, 20);
    element.Update(Frame());
    EXPECT_EQ(label->GetText(), "Score 2");
    EXPECT_EQ(label->GetLayoutCount(), layouts + 1);

    for (int i = 0; i < 10; ++i)
        element.Update(Frame());
    // Ten updates that return the same text add no layout.
    EXPECT_EQ(label->GetLayoutCount(), layouts + 1);
    EXPECT_EQ(asked, 12);

    // The same for a text block.
    UITextBlock block(std::make_unique<ZEngine::TextBlock>(gl.get(), font, 1.0f));
    block.SetTextProvider([&] { return score; });
    Place(block, 0, 0, 200, 20);
    block.Update(Frame());
    // Baseline taken after the first update, so the ten repeats that follow must add nothing.
    const unsigned blockLayouts = block.GetTextBlock()->GetLayoutCount();
    for (int i = 0; i < 10; ++i)
        block.Update(Frame());
    EXPECT_EQ(block.GetTextBlock()->GetLayoutCount(), blockLayouts);
    score = "Score 3";
    block.Update(Frame());
    EXPECT_EQ(block.GetTextBlock()->GetText(), "Score 3");
}

// Padding 4 takes 8 from the granted width. At 120 the sentence needs more than two lines; at 1200
// it fits on one.
TEST_F(TextElementTest, ATextBlockWrapsToTheWidthItIsGranted)
{
    auto text = std::make_unique<ZEngine::TextBlock>(gl.get(), font, 1.0f);
    text->SetText("The quick brown fox jumps over the lazy dog, twice over and once more.");
    UITextBlock block(std::move(text));
    block.SetPadding(4);

    // Grants a width, updates, and checks that each line fits inside width minus 8 and that the
    // height is the block's height plus 8; returns the line count.
    auto linesAt = [&](float width) {
        Place(block, 0, 0, width, 100);
        block.Update(Frame());
        float w = 0, h = 0;
        block.GetDesiredSize(w, h);
        // The desired width follows the granted width from the next measure on.
        EXPECT_FLOAT_EQ(w, width);
        const ZEngine::TextBlock& b = *block.GetTextBlock();
        for (unsigned i = 0; i < b.GetLineCount(); ++i)
            EXPECT_LE(b.GetLine(i).GetSize().x, width - 8 + 0.01f) << "line " << i;
        EXPECT_FLOAT_EQ(h, b.GetSize().y + 8);
        return b.GetLineCount();
    };
    const unsigned narrow = linesAt(120);
    const unsigned wide = linesAt(1200);
    EXPECT_GT(narrow, 2u);
    EXPECT_EQ(wide, 1u);
}
