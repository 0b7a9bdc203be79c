/*
 * Tracks each touchpad contact by slot in pad coordinates centred on (0, 0). Down, Moved and Up
 * events update a track's current position, its start and an anchor from which drags are measured.
 * A contact that never left a small radius around its start, and lifts far enough from the centre,
 * records an edge click in the direction of where it lifted. WasSwiped and GetVector read the
 * tracks during the frame; WasSwiped moves the anchor when it fires, so a continuing drag repeats.
 * PostUpdate drops unread edge clicks at the frame's end.
 */
#include "Framework/Input/TouchpadHelper.h"


namespace App
{
    namespace
    {
        // Moving 0.02 from the start ends a tap, and a tap counts as an edge click only if it
        // lifts 0.35 or more from the centre.
        constexpr float StationaryRadiusSquared = 0.02f * 0.02f;
        constexpr float EdgeClickRadiusSquared = 0.35f * 0.35f;
        // A quick flick needs a shorter stroke than a slow drag.
        constexpr float FlickDistance = 0.2f;
        constexpr float DragDistance = 0.35f;
        // The swipe threshold slides from FlickDistance to DragDistance as the time since the
        // anchor runs from FlickTime to FlickTime + FlickToDragTime.
        constexpr float FlickTime = 0.05f;
        constexpr float FlickToDragTime = 0.1f;
        constexpr float FullDeflection = 0.35f;

        float StickComponent(float drag)
        {
            // This equals drag / FullDeflection clamped to [-1, 1]. For example, a drag of 0.1
            // gives t 0.643 and a result of 0.286, and a drag of 0.5 clamps to 1.
            float t = (drag + FullDeflection) / (2.0f * FullDeflection);
            if (t <= 0.0f)
                return -1.0f;
            if (t >= 1.0f)
                return 1.0f;
            return 2.0f * t - 1.0f;
        }
    }

    int TouchpadHelper::GetDirectionCode(const b2Vec2& v)
    {
        // Compares the vector against both diagonals, so the larger component decides. Ties
        // resolve as follows: (1, 1) is Up, (1, -1) is Down, (-1, 1) and (-1, -1) are Left, and
        // (0, 0) is Left.
        if (v.x > v.y)
            return v.x > -v.y ? DirectionRight : DirectionDown;
        return v.x > -v.y ? DirectionUp : DirectionLeft;
    }

    TouchpadHelper::TouchpadHelper(ZEngine::TouchpadObserverRegistry* registry)
        : ZEngine::TouchpadObserver(registry)
    {
    }

    void TouchpadHelper::PostUpdate(const ZUtil::TimeStep&)
    {
        // Edge clicks last one frame. Held contacts are unaffected, as their swipes come from the
        // drag.
        for (auto& entry : m_Tracks)
            entry.second.tapDirection = 0;
    }

    void TouchpadHelper::Follow(Track& track, const b2Vec2& position, float time)
    {
        // Once cleared, stationary stays false until the next Down, so returning to the start does
        // not make the contact a tap again.
        if (track.stationary && (position - track.startPosition).LengthSquared() >= StationaryRadiusSquared)
            track.stationary = false;
        track.position = position;
        track.time = time;
    }

    void TouchpadHelper::OnTouchEvent(int slot, int phase, const b2Vec2& position, float time)
    {
        // Tracks are created on first use and never removed; a lifted contact keeps its track with
        // down false.
        Track& track = m_Tracks[slot];
        switch (phase)
        {
        case ZEngine::PointerPhase::Down:
            track.down = true;
            track.stationary = true;
            track.tapDirection = 0;
            track.startPosition = track.anchorPosition = track.position = position;
            track.anchorTime = track.time = time;
            break;
        case ZEngine::PointerPhase::Moved:
            Follow(track, position, time);
            break;
        case ZEngine::PointerPhase::Up:
            track.down = false;
            Follow(track, position, time);
            // The direction comes from the lift position relative to the pad's centre, not from
            // any movement.
            if (track.stationary && position.LengthSquared() >= EdgeClickRadiusSquared)
                track.tapDirection = GetDirectionCode(position);
            break;
        case ZEngine::PointerPhase::Cancelled:
            track.down = false;
            // A cancelled contact gives no click and keeps its last followed position.
            track.tapDirection = 0;
            break;
        default:
            break;
        }
    }

    bool TouchpadHelper::WasSwiped(int directionCode, float scale)
    {
        for (auto& entry : m_Tracks)
        {
            Track& track = entry.second;
            bool matched = false;
            if (track.down)
            {
                b2Vec2 drag = track.position - track.anchorPosition;
                // For example, 0.1 s after the anchor gives f 0.5 and a reach of 0.275 before
                // scale; up to 0.05 s the reach is 0.2, and from 0.15 s on it is 0.35.
                float f = (track.time - track.anchorTime - FlickTime) / FlickToDragTime;
                float reach = f <= 0.0f ? FlickDistance
                            : f >= 1.0f ? DragDistance
                                        : FlickDistance * (1.0f - f) + DragDistance * f;
                reach *= scale;
                matched = GetDirectionCode(drag) == directionCode && drag.LengthSquared() >= reach * reach;
            }
            else
            {
                matched = track.tapDirection == directionCode;
            }
            if (matched)
            {
                // Re-anchoring here makes the next swipe need a fresh threshold from this point,
                // which gives the repeat. Only the first matching track in slot order is consumed
                // per call.
                track.anchorPosition = track.position;
                track.anchorTime = track.time;
                track.tapDirection = 0;
                return true;
            }
        }
        return false;
    }

    b2Vec2 TouchpadHelper::GetVector() const
    {
        for (const auto& entry : m_Tracks)
        {
            const Track& track = entry.second;
            if (!track.down)
                continue;
            b2Vec2 drag = track.position - track.anchorPosition;
            // Only the dominant axis is reported. A zero drag codes as Left, and StickComponent(0)
            // is 0, so the result is (0, 0).
            int code = GetDirectionCode(drag);
            if (code == DirectionLeft || code == DirectionRight)
                return b2Vec2(StickComponent(drag.x), 0.0f);
            return b2Vec2(0.0f, StickComponent(drag.y));
        }
        return b2Vec2(0.0f, 0.0f);
    }
}
