#pragma once
// Per-contact flags of the game's own, kept in the bits of b2Contact::m_flags
// that Box2D leaves free. "Immovable" makes one body of a contact infinitely
// heavy in that contact alone: the contact solver (ContactSolver.cpp) zeroes
// that body's inverse mass and inertia for the contact, so the body neither
// receives impulses nor position corrections from it. The bits live in the
// contact until cleared or until the contact ends; a new contact starts with
// both clear (Box2D's constructor assigns m_flags whole).
#include <box2d/b2_contact.h>

#include <cstdint>

namespace App
{
    namespace ContactFlags
    {
        constexpr uint32_t ImmovableA = 0x40;
        constexpr uint32_t ImmovableB = 0x80;

        // The immovable bit of fixture A's body when sideA, else of fixture B's.
        constexpr uint32_t Immovable(bool sideA) { return sideA ? ImmovableA : ImmovableB; }

        namespace Detail
        {
            // m_flags is protected and Box2D is built as it ships: a class
            // derived from b2Contact may name the member, and the pointer it
            // forms (of type uint32 b2Contact::*) then reaches m_flags of any
            // contact. Never instantiated.
            class FlagsAccess : public b2Contact
            {
            public:
                static constexpr uint32 b2Contact::*Flags() { return &FlagsAccess::m_flags; }

                static constexpr uint32_t BoxFlags =
                    e_islandFlag | e_touchingFlag | e_enabledFlag | e_filterFlag | e_bulletHitFlag | e_toiFlag;
                static_assert((BoxFlags & (ImmovableA | ImmovableB)) == 0,
                    "Box2D now uses the bits of the immovable flags");
            };
        }

        // flag: ImmovableA or ImmovableB (Box2D's own bits have Box2D's setters).
        inline bool Test(const b2Contact& contact, uint32_t flag)
        {
            return (contact.*Detail::FlagsAccess::Flags() & flag) != 0;
        }

        inline void Set(b2Contact& contact, uint32_t flag, bool on)
        {
            uint32& flags = contact.*Detail::FlagsAccess::Flags();
            flags = on ? (flags | flag) : (flags & ~flag);
        }
    }
}
