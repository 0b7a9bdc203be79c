#pragma once
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

namespace App
{
    class PropertySet;

    // How far a screen's layer or layout slide moves it away ("moveX",
    // "moveY", in world units or, with "moveScreenSize", in view widths and
    // heights), and the easing of the slide.
    struct UiScreenMoveAmount
    {
        float x = 0.0f;
        float y = 0.0f;
        bool screenSize = false;

        static UiScreenMoveAmount Read(const PropertySet& properties);
        // The displacement for a view rectangle taken at the time of asking.
        b2Vec2 GetOffset(const b2AABB& view) const;
        // An axis moves when its amount is not within 100 units in the last
        // place of 0.
        bool MovesX() const;
        bool MovesY() const;

        // Slides in from the offset and slows down at rest.
        static b2Vec2 Showing(const b2Vec2& offset, float progress);
        // Starts slowly and leaves towards the offset.
        static b2Vec2 Hiding(const b2Vec2& offset, float progress);
    };
}
