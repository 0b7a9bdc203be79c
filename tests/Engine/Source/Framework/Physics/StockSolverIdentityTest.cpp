// Without immovable flags the game's contact solver is Box2D 2.4.1's to the
// bit: the same scene on the game's box2d and on stock Box2D (a separately
// built module) ends in the same state.
#include "Box2DScenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
    using FenmoorTest::Box2DScene;
    using FenmoorTest::Box2DStateFloats;

    constexpr FenmoorBox2DSceneOptions PyramidAndBullet = {20, 1, 1, 0};

    // The first float that differs, as "body n, value k: a vs b"; empty when
    // both states are equal bit for bit.
    std::string FirstDifference(const Box2DScene& a, const Box2DScene& b)
    {
        if (a.BodyCount() != b.BodyCount())
            return "body counts " + std::to_string(a.BodyCount()) + " vs " + std::to_string(b.BodyCount());
        const auto sa = a.State();
        const auto sb = b.State();
        for (int32_t i = 0; i < a.BodyCount() * Box2DStateFloats; ++i)
            if (std::memcmp(&sa[i], &sb[i], sizeof(float)) != 0)
                return "body " + std::to_string(i / Box2DStateFloats) + ", value " + std::to_string(i % Box2DStateFloats)
                    + ": " + std::to_string(sa[i]) + " vs " + std::to_string(sb[i]);
        return {};
    }

    TEST(StockSolverIdentityTest, APyramidHitByABulletEndsBitIdenticalToStock)
    {
        Box2DScene ours(FenmoorTest::OwnBox2DScenes(), PyramidAndBullet);
        Box2DScene stock(FenmoorTest::StockBox2DScenes(), PyramidAndBullet);
        ASSERT_EQ(ours.BodyCount(), 1 + 210 + 1);
        const auto start = ours.State();

        // Compared along the way too, so a difference shows where it began.
        for (int checkpoint = 0; checkpoint < 6; ++checkpoint)
        {
            ours.Step(100);
            stock.Step(100);
            ASSERT_EQ(FirstDifference(ours, stock), "") << "after " << (checkpoint + 1) * 100 << " steps";
        }

        // The scene did what it is for: the bullet struck the pyramid, so
        // contacts, time of impact and the block solver all ran.
        const auto end = ours.State();
        const int32_t bullet = ours.BodyCount() - 1;
        EXPECT_LT(std::fabs(end[bullet * Box2DStateFloats]), 30.0f);
        float moved = 0.0f;
        for (int32_t body = 1; body < bullet; ++body)
            moved = std::fmax(moved, std::hypot(end[body * Box2DStateFloats] - start[body * Box2DStateFloats],
                                                end[body * Box2DStateFloats + 1] - start[body * Box2DStateFloats + 1]));
        EXPECT_GT(moved, 1.0f) << "the bullet missed the pyramid";
    }

    TEST(StockSolverIdentityTest, TheComparisonSeesTheImmovableFlags)
    {
        // Every contact flagged immovable on both sides: the game's solver
        // lets everything fall through everything, stock Box2D ignores the
        // bits. So the two builds are really different code, and the identity
        // above is not the module running the game's solver.
        FenmoorBox2DSceneOptions flagged = PyramidAndBullet;
        flagged.contactFlags = 0xC0;
        Box2DScene ours(FenmoorTest::OwnBox2DScenes(), flagged);
        Box2DScene stock(FenmoorTest::StockBox2DScenes(), flagged);
        Box2DScene stockPlain(FenmoorTest::StockBox2DScenes(), PyramidAndBullet);
        ours.Step(60);
        stock.Step(60);
        stockPlain.Step(60);
        EXPECT_NE(FirstDifference(ours, stock), "");
        EXPECT_EQ(FirstDifference(stock, stockPlain), "");
    }
}
