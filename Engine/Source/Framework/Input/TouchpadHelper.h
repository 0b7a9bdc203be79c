#pragma once
#include <map>

#include "ZEngine/Input/TouchpadObserver.h"

namespace App
{
    // Turns the contacts of an indirect touchpad (the pad is not the screen;
    // its centre is (0, 0)) into directional swipes, edge clicks and an
    // analogue stick vector.
    class TouchpadHelper : public ZEngine::TouchpadObserver
    {
    public:
        // Direction codes; the dominant axis of a vector decides, y up.
        static constexpr int DirectionLeft = 1;
        static constexpr int DirectionRight = 2;
        static constexpr int DirectionUp = 4;
        static constexpr int DirectionDown = 8;
        static int GetDirectionCode(const b2Vec2& vector);

        explicit TouchpadHelper(ZEngine::TouchpadObserverRegistry* registry);

        // True, consuming it, when a contact has swiped (or clicked near the
        // pad's edge) in that direction. A contact that keeps moving swipes
        // again after each further threshold distance, like a key repeat.
        bool WasSwiped(int directionCode, float scale);
        bool WasSwipedLeft(float scale) { return WasSwiped(DirectionLeft, scale); }
        bool WasSwipedRight(float scale) { return WasSwiped(DirectionRight, scale); }
        bool WasSwipedUp(float scale) { return WasSwiped(DirectionUp, scale); }
        bool WasSwipedDown(float scale) { return WasSwiped(DirectionDown, scale); }

        // The drag of the first contact that is down along its dominant axis,
        // each component from -1 to 1; (0, 0) when no contact is down.
        b2Vec2 GetVector() const;

        void PostUpdate(const ZUtil::TimeStep& step) override;
        void OnTouchEvent(int slot, int phase, const b2Vec2& position, float time) override;

    private:
        struct Track
        {
            bool down = false;
            bool stationary = false;
            int tapDirection = 0;
            b2Vec2 startPosition{0.0f, 0.0f};
            b2Vec2 anchorPosition{0.0f, 0.0f};
            float anchorTime = 0.0f;
            b2Vec2 position{0.0f, 0.0f};
            float time = 0.0f;
        };

        static void Follow(Track& track, const b2Vec2& position, float time);

        std::map<int, Track> m_Tracks;
    };
}
