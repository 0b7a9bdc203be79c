// Tag lists become masks; a record applies when the platform's mask holds all
// of its tags, and the greater mask wins.
#include "Framework/Entities/PlatformFlags.h"
#include "ZUtil/BinaryReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using App::PlatformFlags;

namespace
{
    // Gives a mask with only bit n set; n must be below 64 for the shift to be defined.
    uint64_t Bit(int n) { return uint64_t(1) << n; }
}

TEST(PlatformFlagsTest, TagLists)
{
    struct Case
    {
        std::string text;
        uint64_t mask;
    };
    // Empty items from leading, trailing or doubled commas are skipped; a tag must match exactly,
    // with no case folding or trimming, or it adds nothing; googleplus and googleplay give the
    // same bit; an unknown tag is ignored while known ones in the same list still count.
    const std::vector<Case> cases = {
        {",desktop,keyboard", Bit(0) | Bit(17)},
        {"", 0},
        {",", 0},
        {"desktop,,windows,", Bit(0) | Bit(24)},
        {"googleplus", Bit(48)},
        {"googleplay", Bit(48)},
        {"steamworks", Bit(49)},
        {"lofi,tvos,free", Bit(10) | Bit(29) | Bit(45)},
        {"Desktop", 0},
        {"desk", 0},
        {"desktop ", 0},
        {" desktop", 0},
        {"desktop,unknown", Bit(0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformFlags(c.text).GetValue(), c.mask) << '"' << c.text << '"';
}

TEST(PlatformFlagsTest, ContainmentAndOrder)
{
    const PlatformFlags desktopKeyboard(",desktop,keyboard");
    const PlatformFlags desktop("desktop");
    EXPECT_TRUE(desktopKeyboard.Contains(desktop));
    EXPECT_FALSE(desktop.Contains(desktopKeyboard)) << "containment is not symmetric";
    EXPECT_TRUE(desktop.Contains(PlatformFlags())) << "the empty mask applies everywhere";
    // Per the table above, desktop and keyboard are bits 0 and 17 and windows is bit 24, so the
    // single higher bit outranks the two lower ones.
    EXPECT_TRUE(desktopKeyboard < PlatformFlags("windows")) << "the higher bit wins, whatever the count";
    // For this order to hold, the second argument must be the high word: a 1 there outweighs all
    // 32 low bits set.
    EXPECT_TRUE(PlatformFlags(0xFFFFFFFFu, 0) < PlatformFlags(0, 1)) << "high words first";
    // ORing in a raw mask adds bit 17, keyboard, to desktop.
    EXPECT_EQ((desktop | Bit(17)), desktopKeyboard);
    EXPECT_TRUE(PlatformFlags::FromValue(Bit(40)).Contains(PlatformFlags::FromValue(Bit(40))));
    // Bit 32 lies in the upper word, so it is not matched by bit 0 of the lower word.
    EXPECT_FALSE(PlatformFlags::FromValue(Bit(0)).Contains(PlatformFlags::FromValue(Bit(32))));
}

TEST(PlatformFlagsTest, ReadsEightLittleEndianBytes)
{
    const char bytes[] = {0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};
    const auto reader = ZUtil::BinaryReader::FromMemory(bytes, sizeof(bytes));
    PlatformFlags flags;
    // Read consumes eight bytes as one little-endian 64-bit mask.
    flags.Read(*reader);
    EXPECT_EQ(flags, PlatformFlags(",desktop,keyboard"));
}
