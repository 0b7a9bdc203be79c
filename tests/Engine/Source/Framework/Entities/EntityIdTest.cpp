// Entity ids: a null id matches nothing, itself included; the order and the
// text are those of the unsigned 64-bit value.
#include "Framework/EntityId.h"
#include "ZUtil/BinaryReader.h"

#include <gtest/gtest.h>

#include <sstream>

using App::EntityId;

TEST(EntityIdTest, Rules)
{
    const EntityId null;
    EXPECT_FALSE(null == null);
    EXPECT_TRUE(null != null);
    EXPECT_FALSE(null == EntityId(0, 0));
    EXPECT_TRUE(EntityId(5, 0) == EntityId(5, 0));
    EXPECT_FALSE(EntityId(1, 0) == EntityId(0, 1));
    EXPECT_TRUE(EntityId(1, 0) < EntityId(0, 1)) << "1 orders before 2^32";
    EXPECT_TRUE(EntityId(0xFFFFFFFFu, 0) < EntityId(0, 1));
    EXPECT_TRUE(EntityId(5, 0) < EntityId(0, 0x80000000u)) << "unsigned order";

    EXPECT_EQ(EntityId(5, 1).ToString(), "4294967301") << "one number, not two halves";
    std::ostringstream text;
    text << EntityId(7, 0);
    EXPECT_EQ(text.str(), "'7'");

    EXPECT_EQ(EntityId("4294967301"), EntityId(5, 1));
    EXPECT_EQ(EntityId("18446744073709551615").GetValue(), ~uint64_t(0));
    EXPECT_TRUE(EntityId("abc").IsNull());
    EXPECT_TRUE(EntityId("-1").IsNull());
    EXPECT_TRUE(EntityId("").IsNull());

    const uint32_t high = 0x12345678u, low = 0x9ABCDEF0u;
    EXPECT_EQ(EntityId(low, high).GetHash(), high ^ (low + (high << 6) + (high >> 2)));

    const char bytes[] = {0x05, 0, 0, 0, 0x01, 0, 0, 0};
    const auto reader = ZUtil::BinaryReader::FromMemory(bytes, sizeof(bytes));
    EXPECT_EQ(EntityId(*reader), EntityId(5, 1)) << "little-endian, low word first";
}
