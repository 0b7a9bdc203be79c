#pragma once
#include <map>
#include <set>

#include "ZEngine/Input/PointerObserver.h"

namespace App
{
    // Detects taps with one or more fingers and counts repeated taps on the
    // same spots (double tap, triple tap). The result belongs to one frame.
    class TapGestureRecognizer : public ZEngine::PointerObserver
    {
    public:
        explicit TapGestureRecognizer(ZEngine::PointerObserverRegistry* registry);

        // Whether a tap with exactly `fingers` contacts completed in this
        // frame as the `taps`-th of its series (1 single, 2 double ...).
        bool WasTapped(int fingers, int taps) const;

        void PostUpdate(const ZUtil::TimeStep& step) override;
        void OnPointerEvent(int slot, int phase, int kind, const b2Vec2& position, float time) override;
        void OnScroll(float delta, float time) override;

    private:
        struct PositionOrder
        {
            bool operator()(const b2Vec2& a, const b2Vec2& b) const
            {
                return a.x < b.x || (a.x == b.x && a.y < b.y);
            }
        };
        using PositionSet = std::set<b2Vec2, PositionOrder>;

        void OnDown(int slot, const b2Vec2& position, float time);
        void OnMoved(int slot, const b2Vec2& position);
        void OnUp(int slot, const b2Vec2& position, float time);
        void CompleteTap();
        bool MatchesLastTap(const PositionSet& positions) const;

        bool m_Tapping = false;
        std::map<int, b2Vec2> m_DownPositions;
        std::set<int> m_DownSlots;
        float m_DownTime = 0.0f;
        float m_FirstUpTime = 0.0f;
        PositionSet m_LastTapPositions;
        float m_LastTapTime = 0.0f;
        int m_TapCount = 0;
        bool m_Tapped = false;
    };
}
