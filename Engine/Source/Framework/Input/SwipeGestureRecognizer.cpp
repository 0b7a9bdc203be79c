/*
 * Detects swipes from pointer and touchpad contacts. Each slot keeps a track of recent samples,
 * and each later event of an active track whose samples span more than a distance threshold within
 * the sample window sets a swipe flag, start and direction. The flag holds until PostUpdate clears
 * it.
 */
#include "Framework/Input/SwipeGestureRecognizer.h"

#include <cfloat>

namespace App
{
    namespace
    {
        constexpr float SampleWindow = 0.2f;
        constexpr float RecheckInterval = 0.1f;
        // Pointer distances are multiplied by the scale given to the constructor; touchpad
        // distances are not.
        constexpr float PointerDistance = 60.0f;
        constexpr float TouchDistance = 0.5f;
    }

    SwipeGestureRecognizer::SwipeGestureRecognizer(ZEngine::PointerObserverRegistry* pointers,
                                                   ZEngine::TouchpadObserverRegistry* touchpad, float scale)
        : ZEngine::PointerObserver(pointers)
        , ZEngine::TouchpadObserver(touchpad)
        , m_Scale(scale)
    {
    }

    bool SwipeGestureRecognizer::GetSwipe(b2Vec2& start, b2Vec2& direction) const
    {
        start = m_SwipeStart;
        direction = m_SwipeDirection;
        return m_Swiped;
    }

    void SwipeGestureRecognizer::PostUpdate(const ZUtil::TimeStep&)
    {
        m_Swiped = false;
    }

    void SwipeGestureRecognizer::OnScroll(float, float)
    {
    }

    void SwipeGestureRecognizer::OnPointerEvent(int slot, int phase, int, const b2Vec2& position, float time)
    {
        HandleEvent(m_PointerTracks[slot], phase, position, time, PointerDistance * m_Scale);
    }

    void SwipeGestureRecognizer::OnTouchEvent(int slot, int phase, const b2Vec2& position, float time)
    {
        HandleEvent(m_TouchTracks[slot], phase, position, time, TouchDistance);
    }

    void SwipeGestureRecognizer::HandleEvent(Track& track, int phase, const b2Vec2& position, float time,
                                             float threshold)
    {
        if (phase == ZEngine::PointerPhase::Down)
        {
            // A repeated Down on an active track keeps its samples.
            if (!track.active)
            {
                track.active = true;
                track.samples.clear();
                track.lastCheckTime = 0.0f;
            }
            AddSample(track, position, time);
            return;
        }
        if (phase == ZEngine::PointerPhase::Cancelled)
        {
            track.active = false;
            return;
        }
        if (!track.active)
            return;

        AddSample(track, position, time);
        // Once a swipe is flagged in a frame, later events are not checked, so that track's last
        // check time is not moved on.
        if (!m_Swiped && Check(track, threshold))
            m_Swiped = true;
        if (phase == ZEngine::PointerPhase::Up)
            track.active = false;
    }

    void SwipeGestureRecognizer::AddSample(Track& track, const b2Vec2& position, float time)
    {
        track.samples.push_back({time, position});
        // The newest sample is never dropped, since its time is within the window, so the queue is
        // never empty after this.
        while (time - SampleWindow > track.samples.front().time)
            track.samples.pop_front();
    }

    bool SwipeGestureRecognizer::IsStroke(std::deque<Sample>::const_iterator first,
                                          const std::deque<Sample>& samples, float threshold, b2Vec2& start,
                                          b2Vec2& direction)
    {
        // For example, samples at (0,0) and (0,80) with threshold 60 give length 80, direction
        // (0,1) and true; a lone sample never counts.
        if (samples.end() - first < 2)
            return false;
        start = first->position;
        b2Vec2 delta = samples.back().position - start;
        float length = delta.Length();
        // When the contact has not moved, the direction stays as the caller set it.
        if (length < FLT_EPSILON)
            length = 0.0f;
        else
            direction = (1.0f / length) * delta;
        return length > threshold;
    }

    // A stroke fires once: while the contact keeps moving fast every check
    // pushes the last check time on, and a new swipe needs a pause of at
    // least the recheck interval since the last check.
    bool SwipeGestureRecognizer::Check(Track& track, float threshold)
    {
        b2Vec2 start(0.0f, 0.0f);
        b2Vec2 direction(0.0f, 0.0f);
        // When the whole window holds no stroke, the last check time is left as it was.
        if (!IsStroke(track.samples.begin(), track.samples, threshold, start, direction))
            return false;

        float newest = track.samples.back().time;
        bool passed = false;
        // For example, with last check 1.00 and newest 1.05, 1.00 is greater than 0.95, so there
        // is no swipe, and the last check becomes 1.05.
        if (track.lastCheckTime <= newest - RecheckInterval)
        {
            auto first = track.samples.begin();
            // The second test measures only samples at or after the last check time.
            while (first != track.samples.end() && first->time < track.lastCheckTime)
                ++first;
            passed = IsStroke(first, track.samples, threshold, start, direction);
            if (passed)
            {
                m_SwipeStart = start;
                m_SwipeDirection = direction;
            }
        }
        track.lastCheckTime = newest;
        return passed;
    }
}
