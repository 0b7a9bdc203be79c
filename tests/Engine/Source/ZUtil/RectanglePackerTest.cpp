#include "ZUtil/RectanglePacker.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace
{
    struct Step
    {
        int32_t w, h;
        bool ok;
        int32_t x, y;
    };

    void PackAll(ZUtil::RectanglePacker& packer, const std::vector<Step>& steps)
    {
        int index = 0;
        for (const Step& s : steps)
        {
            int32_t x = -1, y = -1;
            EXPECT_EQ(packer.Pack(s.w, s.h, x, y), s.ok) << "step " << index;
            if (s.ok)
            {
                EXPECT_EQ(std::make_pair(x, y), std::make_pair(s.x, s.y)) << "step " << index;
            }
            ++index;
        }
    }
}

TEST(RectanglePacker, FillsRowsFromTheTopLeft)
{
    ZUtil::RectanglePacker packer(1024, 1024);
    for (int i = 0; i < 102; ++i)
    {
        int32_t x, y;
        ASSERT_TRUE(packer.Pack(10, 20, x, y));
        EXPECT_EQ(x, 10 * i);
        EXPECT_EQ(y, 0);
    }
    PackAll(packer, {{10, 20, true, 0, 20}});
}

TEST(RectanglePacker, RowsAreAsTallAsTheirTallestRectangle)
{
    ZUtil::RectanglePacker packer(30, 100);
    PackAll(packer, {
                    {10, 20, true, 0, 0},
                    {10, 30, true, 10, 0},
                    {10, 20, true, 20, 0}, // exactly fills the row: stays in it
                    {5, 5, true, 0, 30},   // the row was 30 high
                    {26, 5, true, 0, 35},  // does not fit after the 5: new row
                });
}

TEST(RectanglePacker, RefusesWhatDoesNotFitAndNeverGoesBack)
{
    ZUtil::RectanglePacker packer(100, 50);
    PackAll(packer, {
                    {101, 1, false, 0, 0}, // wider than the area: nothing changes
                    {1, 51, false, 0, 0},
                    {60, 40, true, 0, 0},
                    {50, 20, false, 0, 0}, // needs a new row, too little height left
                    {30, 10, true, 0, 40}, // the old row stays closed
                    {70, 10, true, 30, 40},
                    {1, 1, false, 0, 0},
                });
}

TEST(RectanglePacker, NegativeOrHugeSizesAreRefused)
{
    ZUtil::RectanglePacker packer(INT_MAX, INT_MAX);
    PackAll(packer, {
                    {INT_MAX - 5, 10, true, 0, 0},
                    {-20, 10, false, 0, 0}, // would move the cursor back over placed space
                    {10, -1, false, 0, 0},
                    {10, 10, true, 0, 10},  // no overflow in cursor + width
                });
}
