#pragma once
#include <deque>
#include <map>

#include "ZEngine/Input/PointerObserver.h"
#include "ZEngine/Input/TouchpadObserver.h"

namespace App
{
    // Detects a quick straight stroke of a pointer or a touchpad contact. The
    // result belongs to one frame: set while events arrive, read during the
    // frame's updates, cleared when the frame closes.
    class SwipeGestureRecognizer : public ZEngine::PointerObserver, public ZEngine::TouchpadObserver
    {
    public:
        // scale: the display's scale factor; pointer strokes must cover 60
        // window pixels times this.
        SwipeGestureRecognizer(ZEngine::PointerObserverRegistry* pointers,
                               ZEngine::TouchpadObserverRegistry* touchpad, float scale);

        // On the application's pointer and touchpad registries and its scale.
        template <class TApplication>
        explicit SwipeGestureRecognizer(TApplication* application)
            : SwipeGestureRecognizer(application->GetPointerObserverRegistry(),
                                     application->GetTouchpadObserverRegistry(),
                                     application->GetScaleFactor())
        {
        }

        // Writes where the swipe of this frame started and its unit direction;
        // returns whether there was one.
        bool GetSwipe(b2Vec2& start, b2Vec2& direction) const;

        // One override serves both registries: both close the same frame.
        void PostUpdate(const ZUtil::TimeStep& step) override;
        void OnPointerEvent(int slot, int phase, int kind, const b2Vec2& position, float time) override;
        void OnScroll(float delta, float time) override;
        void OnTouchEvent(int slot, int phase, const b2Vec2& position, float time) override;

    private:
        struct Sample
        {
            float time;
            b2Vec2 position;
        };
        struct Track
        {
            bool active = false;
            std::deque<Sample> samples;
            float lastCheckTime = 0.0f;
        };

        void HandleEvent(Track& track, int phase, const b2Vec2& position, float time, float threshold);
        static void AddSample(Track& track, const b2Vec2& position, float time);
        bool Check(Track& track, float threshold);
        static bool IsStroke(std::deque<Sample>::const_iterator first, const std::deque<Sample>& samples,
                             float threshold, b2Vec2& start, b2Vec2& direction);

        std::map<int, Track> m_PointerTracks;
        std::map<int, Track> m_TouchTracks;
        bool m_Swiped = false;
        b2Vec2 m_SwipeStart{0.0f, 0.0f};
        b2Vec2 m_SwipeDirection{0.0f, 0.0f};
        float m_Scale;
    };
}
