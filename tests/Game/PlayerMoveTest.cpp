// One physics sub-step's movement decision of a player character: walking,
// jumping, turning, the restrictions that kill and those that change how it
// moves.
#include "Game/Behaviours/LevelRestrictions.h"
#include "Game/Behaviours/PlayerMove.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
    // The launch every state carries, close to ComputeLaunchVelocity for 100 up and 200 across at
    // g -500; the rows expect its x as the walking speed too, so a walking row gives direction
    // times 158.11.
    const b2Vec2 Jump(158.11f, 316.23f);

    // Fields it does not set, such as latchedDirection, keep PlayerMoveState's defaults, which is
    // why the noStopping test copies the latch in by hand.
    App::PlayerMoveState State(bool onGround, int32_t direction, bool jumpHeld = false, bool carrying = false)
    {
        App::PlayerMoveState state;
        state.onGround = onGround;
        state.direction = direction;
        state.jumpHeld = jumpHeld;
        state.carrying = carrying;
        // A sideways speed of 40 that no row expects shows that walking replaces x outright, and
        // the downward -25 shows whether falling is kept or cut.
        state.velocity = b2Vec2(40.0f, -25.0f);
        state.jumpVelocity = Jump;
        return state;
    }

    // Compares the key against every one of the Count keys and sets each match; a key not in the
    // table leaves every flag false, so a misspelt row would quietly test no restriction.
    App::RestrictionFlags Only(const char* key)
    {
        App::RestrictionFlags flags;
        for (std::size_t i = 0; i < App::RestrictionFlags::Count; ++i)
            if (std::strcmp(App::RestrictionFlags::Keys()[i], key) == 0)
                flags.At(i) = true;
        return flags;
    }
}

TEST(PlayerMoveTest, WalkingSpeedIsSetOutrightOnTheGroundAndInTheAir)
{
    struct Row
    {
        bool onGround;
        int32_t direction;
        float vx;
        bool turns;
    };
    // On the ground a held direction both sets the speed and turns; in the air the speed is the
    // same but turns stays false, and direction 0 gives exactly 0.
    const Row rows[] = {
        {true, 1, 158.11f, true}, {true, -1, -158.11f, true}, {true, 0, 0.0f, false},
        // Releasing stops at once, in the air too; the air never turns.
        {false, 1, 158.11f, false}, {false, -1, -158.11f, false}, {false, 0, 0.0f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.onGround << " " << row.direction);
        // A null restrictions pointer means no flag applies, so nothing dies and no gravity scale
        // is set.
        const App::PlayerMove move = App::DecidePlayerMove(State(row.onGround, row.direction), nullptr);
        EXPECT_FLOAT_EQ(move.velocity.x, row.vx);
        EXPECT_FLOAT_EQ(move.velocity.y, -25.0f) << "falling goes on";
        EXPECT_EQ(move.turns, row.turns);
        EXPECT_FALSE(move.jumped);
        EXPECT_FALSE(move.diesJumping || move.diesMoving);
        EXPECT_FALSE(move.setsGravityScale);
    }
}

TEST(PlayerMoveTest, AJumpStartsOnlyFromTheGroundAndTheTakeOffCountsAsInTheAir)
{
    App::PlayerMove move = App::DecidePlayerMove(State(true, 1, true), nullptr);
    EXPECT_TRUE(move.jumped);
    EXPECT_FALSE(move.onGround);
    EXPECT_FLOAT_EQ(move.velocity.y, 316.23f);
    EXPECT_FLOAT_EQ(move.velocity.x, 158.11f);
    // Turning is judged by the ground state at the start of the sub-step, even though the jump has
    // already put move.onGround to false.
    EXPECT_TRUE(move.turns) << "it stood on the ground when the sub-step began";

    // Holding the jump in the air changes nothing: y stays at the falling -25.
    move = App::DecidePlayerMove(State(false, 0, true), nullptr);
    EXPECT_FALSE(move.jumped);
    EXPECT_FLOAT_EQ(move.velocity.y, -25.0f);
}

TEST(PlayerMoveTest, EachKillingRestrictionKillsExactlyInItsCase)
{
    struct Row
    {
        const char* flag;
        bool onGround, jumpHeld, carrying;
        int32_t direction;
        bool diesJumping, diesMoving;
    };
    // Each row sets a single flag, so a death can only come from that flag; the two death fields
    // tell jumping deaths from moving deaths.
    const Row rows[] = {
        {"noJump", true, true, false, 0, true, false},
        {"noJump", true, false, false, 1, false, false},
        {"noJump", false, true, false, 0, false, false},
        {"noJumpWhileCarrying", true, true, true, 0, true, false},
        {"noJumpWhileCarrying", true, true, false, 0, false, false},
        {"noJumpUnlessCarrying", true, true, false, 0, true, false},
        {"noJumpUnlessCarrying", true, true, true, 0, false, false},
        {"noWalkLeft", true, false, false, -1, false, true},
        {"noWalkLeft", true, false, false, 1, false, false},
        {"noWalkLeft", false, false, false, -1, false, false},
        // The take-off sub-step is already in the air.
        {"noWalkLeft", true, true, false, -1, false, false},
        {"noWalkRight", true, false, false, 1, false, true},
        {"noWalkRight", true, false, false, -1, false, false},
        {"noJumpLeft", false, false, false, -1, false, true},
        {"noJumpLeft", true, true, false, -1, false, true},
        {"noJumpLeft", true, false, false, -1, false, false},
        {"noJumpLeft", false, false, false, 0, false, false},
        {"noJumpRight", false, false, false, 1, false, true},
        {"noJumpRight", false, false, false, -1, false, false},
        {"noWalkLeftWhileCarrying", true, false, true, -1, false, true},
        {"noWalkLeftWhileCarrying", true, false, false, -1, false, false},
        {"noWalkRightWhileCarrying", true, false, true, 1, false, true},
        {"noJumpLeftWhileCarrying", false, false, true, -1, false, true},
        {"noJumpLeftWhileCarrying", false, false, false, -1, false, false},
        {"noJumpRightWhileCarrying", false, false, true, 1, false, true},
        {"noJumpRightWhileCarrying", true, false, true, 1, false, false},
        // Flags the step does not test: grabbing, throwing, pushing.
        {"noPickupLeft", true, false, false, -1, false, false},
        {"noThrowRight", true, true, true, 1, false, false},
        {"noPushing", true, false, false, 1, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.flag << " ground " << row.onGround << " jump " << row.jumpHeld
                                        << " carrying " << row.carrying << " dir " << row.direction);
        // Built fresh per row, so no flag from an earlier row carries over.
        const App::RestrictionFlags flags = Only(row.flag);
        const App::PlayerMove move =
            App::DecidePlayerMove(State(row.onGround, row.direction, row.jumpHeld, row.carrying), &flags);
        EXPECT_EQ(move.diesJumping, row.diesJumping);
        EXPECT_EQ(move.diesMoving, row.diesMoving);
        // Death does not stop the sub-step: the move is made all the same.
        EXPECT_EQ(move.jumped, row.onGround && row.jumpHeld);
        // Direction times the walking speed: -1 gives -158.11, 0 gives 0, whether or not the move
        // kills.
        EXPECT_FLOAT_EQ(move.velocity.x, static_cast<float>(row.direction) * Jump.x);
    }
}

TEST(PlayerMoveTest, NoStoppingLatchesTheFirstDirectionWalked)
{
    // Standing with no direction (first call) leaves the latch at 0 and the speed at 0; only a
    // real direction latches.
    const App::RestrictionFlags flags = Only("noStopping");
    App::PlayerMoveState state = State(true, 0);
    App::PlayerMove move = App::DecidePlayerMove(state, &flags);
    EXPECT_EQ(move.latchedDirection, 0) << "standing still until a direction is given";
    EXPECT_FLOAT_EQ(move.velocity.x, 0.0f);

    state.direction = -1;
    move = App::DecidePlayerMove(state, &flags);
    EXPECT_EQ(move.latchedDirection, -1);

    // Released, then the other way: the latched direction wins.
    for (int32_t input : {0, 1})
    {
        // State rebuilds everything, so the latch from the last move must be copied in or
        // noStopping would see no latch; with -1 latched, inputs 0 and 1 both still walk left at
        // -158.11.
        state = State(false, input);
        state.latchedDirection = move.latchedDirection;
        move = App::DecidePlayerMove(state, &flags);
        EXPECT_EQ(move.direction, -1);
        EXPECT_FLOAT_EQ(move.velocity.x, -Jump.x);
    }
}

TEST(PlayerMoveTest, NoFallHoversAndLetsGravityActOnlyWhileRising)
{
    const App::RestrictionFlags flags = Only("noFall");
    struct Row
    {
        float vy;
        bool jumpHeld;
        float expectedVy, gravityScale;
    };
    // Falling (-25) or still (0) is stopped and gravity turned off, so it hovers; rising at 30
    // keeps that speed with gravity scale 1; a jump from the ground sets Jump.y and gravity back
    // to 1.
    const Row rows[] = {
        {-25.0f, false, 0.0f, 0.0f},
        {0.0f, false, 0.0f, 0.0f},
        {30.0f, false, 30.0f, 1.0f},
        {-25.0f, true, Jump.y, 1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.vy << " " << row.jumpHeld);
        App::PlayerMoveState state = State(true, 0, row.jumpHeld);
        state.velocity.y = row.vy;
        const App::PlayerMove move = App::DecidePlayerMove(state, &flags);
        // Under noFall every sub-step sets the gravity scale, whichever row it is.
        EXPECT_TRUE(move.setsGravityScale);
        EXPECT_FLOAT_EQ(move.velocity.y, row.expectedVy);
        EXPECT_FLOAT_EQ(move.gravityScale, row.gravityScale);
    }
}
