// Entity ids: a null id matches nothing, itself included; the order and the
// text are those of the unsigned 64-bit value.
#include "Framework/EntityId.h"
#include "ZUtil/BinaryReader.h"
#include "ZUtil/FromString.h"
#include "ZUtil/LexicalCast.h"

#include <gtest/gtest.h>

#include <sstream>

using App::EntityId;

TEST(EntityIdTest, Rules)
{
    // A default-constructed id is null.
    const EntityId null;
    EXPECT_FALSE(null == null);
    EXPECT_TRUE(null != null);
    // Although a null id's text is "0", it does not equal EntityId(0, 0).
    EXPECT_FALSE(null == EntityId(0, 0));
    EXPECT_TRUE(EntityId(5, 0) == EntityId(5, 0));
    EXPECT_FALSE(EntityId(1, 0) == EntityId(0, 1));
    // The constructor takes the low word first: EntityId(1, 0) is 1 and EntityId(0, 1) is 2^32.
    EXPECT_TRUE(EntityId(1, 0) < EntityId(0, 1)) << "1 orders before 2^32";
    EXPECT_TRUE(EntityId(0xFFFFFFFFu, 0) < EntityId(0, 1));
    EXPECT_TRUE(EntityId(5, 0) < EntityId(0, 0x80000000u)) << "unsigned order";

    // 5 + 1 × 4294967296 = 4294967301.
    EXPECT_EQ(EntityId(5, 1).ToString(), "4294967301") << "one number, not two halves";
    std::ostringstream text;
    text << EntityId(7, 0);
    // The stream form quotes the number.
    EXPECT_EQ(text.str(), "'7'");

    EXPECT_EQ(EntityId("4294967301"), EntityId(5, 1));
    EXPECT_EQ(EntityId("18446744073709551615").GetValue(), ~uint64_t(0));
    EXPECT_TRUE(EntityId("abc").IsNull());
    // Text with a sign gives a null id rather than a wrapped value.
    EXPECT_TRUE(EntityId("-1").IsNull());
    EXPECT_TRUE(EntityId("").IsNull());

    const uint32_t high = 0x12345678u, low = 0x9ABCDEF0u;
    EXPECT_EQ(EntityId(low, high).GetHash(), high ^ (low + (high << 6) + (high >> 2)));

    // Low word 5 comes first, then high word 1.
    const char bytes[] = {0x05, 0, 0, 0, 0x01, 0, 0, 0};
    const auto reader = ZUtil::BinaryReader::FromMemory(bytes, sizeof(bytes));
    EXPECT_EQ(EntityId(*reader), EntityId(5, 1)) << "little-endian, low word first";
}

// The text conversions live beside the id; ZUtil's generic readers and
// writers, which properties, settings and the dictionary go through, reach
// them.
TEST(EntityIdTest, ReadAndWrittenAsItsUnsigned64BitTextThroughTheGenericConversions)
{
    // Starts from a non-null id so that each overwrite can be seen.
    EntityId id(1, 1);
    ASSERT_TRUE(ZUtil::TryFromString("18446744073709551615", id));
    EXPECT_EQ(id.GetLow(), 0xFFFFFFFFu);
    EXPECT_EQ(id.GetHigh(), 0xFFFFFFFFu);
    ASSERT_TRUE(ZUtil::TryFromString("4294967301", id)); // 2^32 + 5
    EXPECT_EQ(id, EntityId(5, 1));
    EXPECT_FALSE(ZUtil::TryFromString("-1", id));
    // 2^64, one past the largest 64-bit value, does not read.
    EXPECT_FALSE(ZUtil::TryFromString("18446744073709551616", id));
    EXPECT_EQ(id.GetValue(), 4294967301ULL) << "unchanged by text that does not read";
    EXPECT_EQ(ZUtil::FromStringOrDefault("x", EntityId(7, 0)), EntityId(7, 0));
    EXPECT_EQ(ZUtil::LexicalCast<EntityId>("12"), EntityId(12, 0));

    EXPECT_EQ(ZUtil::LexicalCast<std::string>(EntityId(5, 1)), "4294967301");
    EXPECT_EQ(ZUtil::LexicalCast<std::string>(EntityId()), "0");
}
