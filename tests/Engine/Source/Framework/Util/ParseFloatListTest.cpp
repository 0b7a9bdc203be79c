#include "Framework/Util/ParseFloatList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

TEST(ParseFloatListTest, AppendsThePiecesThatReadAsNumbers)
{
    struct Case
    {
        std::string text;
        std::vector<float> expected;
        std::size_t notFinite = 0;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"1.5", {1.5f}},
        {"1,2.5,-3", {1.0f, 2.5f, -3.0f}},
        // Entries that give no finite number are left out, as a single
        // property's do not read; the caller hears how many there were.
        {"1,,x,4", {1.0f, 4.0f}, 2},
        {",", {}, 2},
        {"0,nan,800,inf", {0.0f, 800.0f}, 2},
        {"-inf,NaN", {}, 2},
        {"3e38,-3e38", {3e38f, -3e38f}},
        {"1e39,2,1e2147483648", {2.0f}, 2},
        {"5x,3e-99999999999", {5.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        std::vector<float> out{9.0f};
        EXPECT_EQ(App::ParseFloatList(c.text, out), c.notFinite) << '"' << c.text << '"';
        std::vector<float> expected{9.0f};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected) << '"' << c.text << '"';
    }
}

// Kept in place, an entry that gives no finite number stands where it is
// written, so that lists which pair up by index stay paired; the pieces are
// the entries as written, for messages to name.
TEST(ParseFloatListTest, KeepsEveryEntryInItsPlace)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> pieces;
        std::vector<bool> finite;
    };
    const std::vector<Case> cases = {
        {"0,1e39,1,1,0", {"0", "1e39", "1", "1", "0"}, {true, false, true, true, true}},
        {"x,1", {"x", "1"}, {false, true}},
        {"1,1e2147483648", {"1", "1e2147483648"}, {true, false}},
        {"2,,inf, 3", {"2", "", "inf", " 3"}, {true, false, false, false}},
        {"nan", {"nan"}, {false}},
        {"", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE('"' + c.text + '"');
        std::vector<float> out;
        std::vector<std::string> pieces;
        const std::size_t notFinite = App::ParseFloatList(c.text, out, App::NotFinite::Keep, &pieces);
        EXPECT_EQ(pieces, c.pieces);
        ASSERT_EQ(out.size(), c.finite.size());
        std::size_t expectedNotFinite = 0;
        for (std::size_t i = 0; i < out.size(); ++i)
        {
            EXPECT_EQ(std::isfinite(out[i]), c.finite[i]) << "entry " << i;
            expectedNotFinite += c.finite[i] ? 0 : 1;
        }
        EXPECT_EQ(notFinite, expectedNotFinite);
    }
    std::vector<float> out;
    std::vector<std::string> pieces;
    App::ParseFloatList("0,1e39,300", out, App::NotFinite::Keep, &pieces);
    EXPECT_EQ(out[2], 300.0f) << "later entries keep their places";
    EXPECT_EQ(App::QuoteNotFinite(out, pieces), "\"1e39\"");
    out.clear();
    pieces.clear();
    App::ParseFloatList("a,1,b,c,d,e,f,g", out, App::NotFinite::Keep, &pieces);
    EXPECT_EQ(App::QuoteNotFinite(out, pieces), "\"a\", \"b\", \"c\", \"d\", \"e\", ...");
}
