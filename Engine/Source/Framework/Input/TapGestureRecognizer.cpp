/*
 * Recognises taps from raw pointer phases. An attempt starts when a contact goes down with none
 * held. It stays a tap while every contact lands within FingerSpread of the first, slides no
 * further than 60 units from its landing point, is held at most LongestPress until the first lift,
 * and lifts within FingerSpread of that first lift. It completes when the last contact lifts.
 * CompleteTap then compares the tap's spots with the previous tap to extend or restart the series
 * count, and sets a flag that WasTapped reads until PostUpdate clears it at the frame's end.
 */
#include "Framework/Input/TapGestureRecognizer.h"

#include <cmath>
#include <vector>

namespace App
{
    namespace
    {
        constexpr float FingerSpread = 0.15f;   // seconds between the fingers of one tap
        constexpr float LongestPress = 0.5f;
        // Distances are compared squared, so the slide limit is 60 units and the same-spot reach
        // 100 units of the pointer positions.
        constexpr float MaxSlideSquared = 60.0f * 60.0f;
        constexpr float SeriesInterval = 1.0f;
        constexpr float SameSpotSquared = 100.0f * 100.0f;
    }

    TapGestureRecognizer::TapGestureRecognizer(ZEngine::PointerObserverRegistry* registry)
        : ZEngine::PointerObserver(registry)
    {
    }

    bool TapGestureRecognizer::WasTapped(int fingers, int taps) const
    {
        // Fingers counts distinct down positions: the position set merges contacts that landed at
        // identical coordinates into one entry.
        return m_Tapped && static_cast<int>(m_LastTapPositions.size()) == fingers && m_TapCount == taps;
    }

    void TapGestureRecognizer::PostUpdate(const ZUtil::TimeStep&)
    {
        // Only the completion flag is cleared; the series count, last tap time and spots persist
        // for the next tap.
        m_Tapped = false;
    }

    void TapGestureRecognizer::OnScroll(float, float)
    {
    }

    void TapGestureRecognizer::OnPointerEvent(int slot, int phase, int, const b2Vec2& position, float time)
    {
        switch (phase)
        {
        case ZEngine::PointerPhase::Down: OnDown(slot, position, time); break;
        case ZEngine::PointerPhase::Moved: OnMoved(slot, position); break;
        case ZEngine::PointerPhase::Up: OnUp(slot, position, time); break;
        case ZEngine::PointerPhase::Cancelled:
            // Any cancelled contact ends the current attempt as a tap.
            m_Tapping = false;
            // The contact is gone: without this the sequence could never end
            // and no later tap would be recognised.
            m_DownSlots.erase(slot);
            break;
        default: break;
        }
    }

    void TapGestureRecognizer::OnDown(int slot, const b2Vec2& position, float time)
    {
        // No contact held means a new attempt, so the previous attempt's positions are dropped,
        // including a stale one left by a cancelled slot.
        if (m_DownSlots.empty())
        {
            m_Tapping = true;
            m_DownPositions.clear();
            m_DownTime = time;
            m_FirstUpTime = 0.0f;
        }
        else if (m_DownPositions.count(slot) != 0 || std::fabs(time - m_DownTime) > FingerSpread)
        {
            // Either a slot that already landed in this attempt went down again, or this contact
            // came more than FingerSpread after the first. The attempt is no longer a tap, but
            // tracking continues until all contacts lift.
            m_Tapping = false;
        }
        m_DownSlots.insert(slot);
        m_DownPositions[slot] = position;
    }

    void TapGestureRecognizer::OnMoved(int slot, const b2Vec2& position)
    {
        auto found = m_DownPositions.find(slot);
        // Each slot is measured from its own landing point; for example, a slide from (0, 0) to
        // (61, 0) gives 3721 > 3600 and cancels.
        if (found != m_DownPositions.end() && (position - found->second).LengthSquared() > MaxSlideSquared)
            m_Tapping = false;
    }

    void TapGestureRecognizer::OnUp(int slot, const b2Vec2& position, float time)
    {
        // The lift position counts as a last move, so a slide reported only by the Up event still
        // cancels.
        OnMoved(slot, position);
        // A first-up time of zero marks that no contact of this attempt has lifted yet; OnDown
        // resets it for each attempt.
        if (m_FirstUpTime == 0.0f)
        {
            m_FirstUpTime = time;
            if (std::fabs(time - m_DownTime) > LongestPress)
                m_Tapping = false;
        }
        else if (std::fabs(time - m_FirstUpTime) > FingerSpread)
        {
            m_Tapping = false;
        }
        m_DownSlots.erase(slot);
        // Completion waits for the last contact. A cancelled attempt still needs every slot lifted
        // or cancelled before OnDown can begin a new one.
        if (m_Tapping && m_DownSlots.empty())
            CompleteTap();
    }

    void TapGestureRecognizer::CompleteTap()
    {
        // Down positions, not lift positions, identify the tap's spots.
        PositionSet positions;
        for (const auto& entry : m_DownPositions)
            positions.insert(entry.second);

        // The series continues when this tap's first lift is within SeriesInterval of the previous
        // tap's first lift and the spots match; for example, lifts at 2.0 and 2.8 on one spot give
        // a count of 2.
        if (std::fabs(m_FirstUpTime - m_LastTapTime) <= SeriesInterval && MatchesLastTap(positions))
            ++m_TapCount;
        else
            m_TapCount = 1;

        m_LastTapTime = m_FirstUpTime;
        m_LastTapPositions = std::move(positions);
        m_Tapped = true;
        m_Tapping = false;
    }

    // Each position, in order, claims the nearest unclaimed position of the
    // last tap, which must lie within reach.
    bool TapGestureRecognizer::MatchesLastTap(const PositionSet& positions) const
    {
        // Equal sizes guarantee that unclaimed keeps at least one entry for each position visited,
        // so unclaimed[0] is valid on every pass. The pairing is greedy in set order, not an
        // optimal assignment.
        if (positions.size() != m_LastTapPositions.size())
            return false;
        std::vector<b2Vec2> unclaimed(m_LastTapPositions.begin(), m_LastTapPositions.end());
        for (const b2Vec2& position : positions)
        {
            size_t nearest = 0;
            float nearestDistance = (unclaimed[0] - position).LengthSquared();
            for (size_t i = 1; i < unclaimed.size(); ++i)
            {
                float distance = (unclaimed[i] - position).LengthSquared();
                if (distance < nearestDistance)
                {
                    nearest = i;
                    nearestDistance = distance;
                }
            }
            // For example, a spot at (0, 0) against a previous spot at (60, 80) gives 10000, which
            // is not above SameSpotSquared, so it matches.
            if (nearestDistance > SameSpotSquared)
                return false;
            unclaimed.erase(unclaimed.begin() + static_cast<std::ptrdiff_t>(nearest));
        }
        return true;
    }
}
