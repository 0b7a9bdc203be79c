#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayoutEntity.h"

#include <array>
#include <cstddef>

namespace App
{
    // The moves a level takes away from its player characters, as flags in
    // the order the level data lists them. Each flag is the behaviour
    // property of the same name.
    struct RestrictionFlags
    {
        static constexpr std::size_t Count = 18;
        // The property keys, in flag order.
        static const std::array<const char*, Count>& Keys();

        bool noFall = false;
        bool noJump = false;
        bool noJumpLeft = false;
        bool noJumpRight = false;
        bool noPickupLeft = false;
        bool noPickupRight = false;
        bool noStopping = false;
        bool noThrowLeft = false;
        bool noThrowRight = false;
        bool noWalkLeft = false;
        bool noWalkRight = false;
        bool noJumpWhileCarrying = false;
        bool noJumpLeftWhileCarrying = false;
        bool noJumpRightWhileCarrying = false;
        bool noWalkLeftWhileCarrying = false;
        bool noWalkRightWhileCarrying = false;
        bool noPushing = false;
        bool noJumpUnlessCarrying = false;

        // Flag i in key order (i < Count).
        bool& At(std::size_t i);
        bool At(std::size_t i) const { return const_cast<RestrictionFlags&>(*this).At(i); }
    };

    // "LevelRestrictions", on a layout: the level's restriction flags. They
    // are read in a set-up call at key -1, before the characters (key 0) look
    // them up, and never change afterwards. Only the level's first such
    // behaviour counts (LevelRuntime::GetComponent).
    class LevelRestrictions : public BehaviourComponent<LevelLayoutEntity>
    {
    public:
        static constexpr int32_t ReadOrder = -1;

        LevelRestrictions(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data);

        const RestrictionFlags& GetFlags() const { return m_Flags; }

        bool IsNoFall() const { return m_Flags.noFall; }
        bool IsNoJump() const { return m_Flags.noJump; }
        bool IsNoJumpLeft() const { return m_Flags.noJumpLeft; }
        bool IsNoJumpRight() const { return m_Flags.noJumpRight; }
        bool IsNoPickupLeft() const { return m_Flags.noPickupLeft; }
        bool IsNoPickupRight() const { return m_Flags.noPickupRight; }
        bool IsNoStopping() const { return m_Flags.noStopping; }
        bool IsNoThrowLeft() const { return m_Flags.noThrowLeft; }
        bool IsNoThrowRight() const { return m_Flags.noThrowRight; }
        bool IsNoWalkLeft() const { return m_Flags.noWalkLeft; }
        bool IsNoWalkRight() const { return m_Flags.noWalkRight; }
        bool IsNoJumpWhileCarrying() const { return m_Flags.noJumpWhileCarrying; }
        bool IsNoJumpLeftWhileCarrying() const { return m_Flags.noJumpLeftWhileCarrying; }
        bool IsNoJumpRightWhileCarrying() const { return m_Flags.noJumpRightWhileCarrying; }
        bool IsNoWalkLeftWhileCarrying() const { return m_Flags.noWalkLeftWhileCarrying; }
        bool IsNoWalkRightWhileCarrying() const { return m_Flags.noWalkRightWhileCarrying; }
        bool IsNoPushing() const { return m_Flags.noPushing; }
        bool IsNoJumpUnlessCarrying() const { return m_Flags.noJumpUnlessCarrying; }

    private:
        void Read();

        RestrictionFlags m_Flags;
    };
}
