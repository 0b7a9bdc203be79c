/*
 * Reads a screen's slide distance from properties and turns it into eased displacements. Read
 * fills the amounts, GetOffset resolves them against the current view, and Showing and Hiding
 * scale that offset by eased progress.
 */
#include "Framework/UI/UiScreenMoveAmount.h"

#include "Framework/Entities/AlmostEqual.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/UI/UiEasing.h"

namespace App
{
    UiScreenMoveAmount UiScreenMoveAmount::Read(const PropertySet& properties)
    {
        UiScreenMoveAmount amount;
        amount.x = properties.GetFloat("moveX", 0.0f);
        amount.y = properties.GetFloat("moveY", 0.0f);
        amount.screenSize = properties.GetBool("moveScreenSize", false);
        return amount;
    }

    b2Vec2 UiScreenMoveAmount::GetOffset(const b2AABB& view) const
    {
        if (!screenSize)
            return b2Vec2(x, y);
        // With screenSize the amounts are fractions of the view: x = 0.5 on a view 20 wide gives
        // an x offset of 10.
        return b2Vec2(x * (view.upperBound.x - view.lowerBound.x), y * (view.upperBound.y - view.lowerBound.y));
    }

    bool UiScreenMoveAmount::MovesX() const { return !AlmostEqual(x, 0.0f); }
    bool UiScreenMoveAmount::MovesY() const { return !AlmostEqual(y, 0.0f); }

    b2Vec2 UiScreenMoveAmount::Showing(const b2Vec2& offset, float progress)
    {
        // Showing scales by one minus the eased progress and Hiding by the eased progress itself,
        // so the two run in opposite directions over the same offset.
        const float rest = 1.0f - UiEasing::EaseOut(progress);
        return b2Vec2(offset.x * rest, offset.y * rest);
    }

    b2Vec2 UiScreenMoveAmount::Hiding(const b2Vec2& offset, float progress)
    {
        const float e = UiEasing::EaseIn(progress);
        return b2Vec2(offset.x * e, offset.y * e);
    }
}
