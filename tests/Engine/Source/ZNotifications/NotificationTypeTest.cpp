/*
 * TypesToString names the set bits 1, 2, 4, 8 and 16 in that order, joined by |, and ignores all
 * other bits; when none of them is set it gives None. For example, 21 is 1 + 4 + 16, which gives
 * Local|Alert|Sound.
 */
#include "ZNotifications/NotificationType.h"

#include <gtest/gtest.h>

namespace
{
    TEST(NotificationType, TypesToStringNamesTheSetFlagsInOrder)
    {
        const struct { int types; const char* text; } cases[] = {
            {0, "None"},
            {32, "None"},
            {-64, "None"},
            {1, "Local"},
            {33, "Local"},
            {21, "Local|Alert|Sound"},
            {31, "Local|Remote|Alert|Badge|Sound"},
            {-1, "Local|Remote|Alert|Badge|Sound"},
            {24, "Badge|Sound"},
        };
        for (const auto& c : cases)
            EXPECT_EQ(c.text, ZNotification::TypesToString(c.types)) << c.types;
    }
}
