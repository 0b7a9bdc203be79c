/*
 * Maps the level's restriction flags to behaviour properties by position: Keys lists the property
 * names and At lists the matching members in the same order, so Read fills every flag in one loop.
 * Read runs as a deferred set-up call at ReadOrder, and a missing property leaves its flag false.
 */
#include "Game/Behaviours/LevelRestrictions.h"

#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    const std::array<const char*, RestrictionFlags::Count>& RestrictionFlags::Keys()
    {
        // This order and the pointer order in At must match entry for entry. A new flag needs an
        // entry in both lists and a larger Count.
        static const std::array<const char*, Count> keys = {
            "noFall",           "noJump",
            "noJumpLeft",       "noJumpRight",
            "noPickupLeft",     "noPickupRight",
            "noStopping",       "noThrowLeft",
            "noThrowRight",     "noWalkLeft",
            "noWalkRight",      "noJumpWhileCarrying",
            "noJumpLeftWhileCarrying", "noJumpRightWhileCarrying",
            "noWalkLeftWhileCarrying", "noWalkRightWhileCarrying",
            "noPushing",        "noJumpUnlessCarrying",
        };
        return keys;
    }

    bool& RestrictionFlags::At(std::size_t i)
    {
        // The pointers are rebuilt from this object on every call; the const At reaches them
        // through a const_cast of itself.
        bool* flags[Count] = {&noFall,
                              &noJump,
                              &noJumpLeft,
                              &noJumpRight,
                              &noPickupLeft,
                              &noPickupRight,
                              &noStopping,
                              &noThrowLeft,
                              &noThrowRight,
                              &noWalkLeft,
                              &noWalkRight,
                              &noJumpWhileCarrying,
                              &noJumpLeftWhileCarrying,
                              &noJumpRightWhileCarrying,
                              &noWalkLeftWhileCarrying,
                              &noWalkRightWhileCarrying,
                              &noPushing,
                              &noJumpUnlessCarrying};
        return *flags[i];
    }

    LevelRestrictions::LevelRestrictions(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<LevelLayoutEntity>(runtime, owner, data)
    {
        // Under any other runtime Read never runs and every flag stays false.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Read(); }, ReadOrder);
    }

    void LevelRestrictions::Read()
    {
        for (std::size_t i = 0; i < RestrictionFlags::Count; ++i)
            m_Flags.At(i) = GetBoolProperty(RestrictionFlags::Keys()[i], false);
    }
}
