// The instance's state: setters that ignore changes below the tolerance,
// change listeners, bounds, effective values and saved state.
#include "Framework/Entities/AlmostEqual.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"

#include <algorithm>
#include <cmath>

namespace App
{
    ZUtil::Colour<float> InstanceEntity::GetTint() const
    {
        // Builds the colour from the four stored channels in r, g, b, a order, the same order
        // SetTintChannels writes them.
        return ZUtil::Colour<float>(m_State.tint[0], m_State.tint[1], m_State.tint[2], m_State.tint[3]);
    }

    void InstanceEntity::SetTintChannels(const ZUtil::Colour<float>& tint)
    {
        m_State.tint[0] = tint.r;
        m_State.tint[1] = tint.g;
        m_State.tint[2] = tint.b;
        m_State.tint[3] = tint.a;
    }

    bool InstanceEntity::IsEffectivelyPaused(bool deadCounts) const
    {
        // A null layer adds no pause, so an instance without a layer pauses only by its own flag
        // or, when deadCounts, by being dead.
        return IsPaused() || (deadCounts && !IsAlive()) || (m_Layer && m_Layer->IsEffectivelyPaused());
    }

    bool InstanceEntity::IsEffectivelyVisible() const
    {
        // Unlike pausing, a null layer makes the instance count as invisible.
        return IsAlive() && IsVisible() && m_Layer && m_Layer->IsEffectivelyVisible();
    }

    ZUtil::Colour<float> InstanceEntity::GetEffectiveTint() const
    {
        ZUtil::Colour<float> tint = GetTint();
        if (m_Layer)
        {
            const ZUtil::Colour<float> layer = m_Layer->GetEffectiveTint();
            // Channel-wise product with the layer's effective tint, whose alpha already folds in
            // the layer's and its layout's alpha; without a layer the own tint stands.
            tint = ZUtil::Colour<float>(tint.r * layer.r, tint.g * layer.g, tint.b * layer.b, tint.a * layer.a);
        }
        return tint;
    }

    ZUtil::Colour<float> InstanceEntity::GetEffectiveColour() const
    {
        ZUtil::Colour<float> colour = GetEffectiveTint();
        colour.a *= m_State.alpha;
        return colour;
    }

    float InstanceEntity::GetEffectiveAlpha() const
    {
        // Gives the same number as the alpha of GetEffectiveColour without building colours: layer
        // alpha 0.8, tint alpha 0.5 and alpha 0.5 give 0.2.
        return (m_Layer ? m_Layer->GetEffectiveAlpha() : 1.0f) * m_State.tint[3] * m_State.alpha;
    }

    void InstanceEntity::SetPaused(bool paused)
    {
        // Comparing as bools means setting the current value again sends no notification;
        // SetVisible and SetAlive do likewise.
        if (IsPaused() == paused)
            return;
        m_State.paused = paused ? 1 : 0;
        NotifyChanged(true, InstanceChange::Paused);
    }

    void InstanceEntity::SetVisible(bool visible)
    {
        if (IsVisible() == visible)
            return;
        m_State.visible = visible ? 1 : 0;
        NotifyChanged(true, InstanceChange::Visible);
    }

    void InstanceEntity::SetPosition(float x, float y)
    {
        // When both axes are within AlmostEqual's tolerance the state is left untouched, so a tiny
        // move is dropped rather than stored.
        if (AlmostEqual(x, m_State.x) && AlmostEqual(y, m_State.y))
            return;
        m_State.x = x;
        m_State.y = y;
        NotifyChanged(true, InstanceChange::Position);
    }

    void InstanceEntity::SetAngle(float radians)
    {
        if (AlmostEqual(radians, m_State.angle))
            return;
        m_State.angle = radians;
        // Sine and cosine are kept beside the angle because ComputeBounds and GetAngleSinCos read
        // them instead of recomputing.
        m_State.sine = std::sin(radians);
        m_State.cosine = std::cos(radians);
        NotifyChanged(true, InstanceChange::Angle);
    }

    void InstanceEntity::SetPositionAndAngle(float x, float y, float radians)
    {
        // Skips only when all three are unchanged; otherwise all three are written and both bits
        // go out in one notification, even if just one of them moved.
        if (AlmostEqual(x, m_State.x) && AlmostEqual(y, m_State.y) && AlmostEqual(radians, m_State.angle))
            return;
        m_State.x = x;
        m_State.y = y;
        m_State.angle = radians;
        m_State.sine = std::sin(radians);
        m_State.cosine = std::cos(radians);
        NotifyChanged(true, InstanceChange::Position | InstanceChange::Angle);
    }

    void InstanceEntity::SetHalfSize(float halfWidth, float halfHeight)
    {
        if (AlmostEqual(halfWidth, m_State.halfWidth) && AlmostEqual(halfHeight, m_State.halfHeight))
            return;
        m_State.halfWidth = halfWidth;
        m_State.halfHeight = halfHeight;
        NotifyChanged(true, InstanceChange::HalfSize);
    }

    void InstanceEntity::SetScale(float x, float y)
    {
        if (AlmostEqual(x, m_State.scaleX) && AlmostEqual(y, m_State.scaleY))
            return;
        m_State.scaleX = x;
        m_State.scaleY = y;
        NotifyChanged(true, InstanceChange::Scale);
    }

    void InstanceEntity::SetZ(int32_t z)
    {
        // Z, alpha and tint compare exactly; only the transform values use the tolerance.
        if (z == m_State.z)
            return;
        m_State.z = z;
        NotifyChanged(true, InstanceChange::Z);
    }

    void InstanceEntity::SetAlive(bool alive)
    {
        if (IsAlive() == alive)
            return;
        m_State.alive = alive ? 1 : 0;
        // Alive plus Killed or Revived, so listeners added by AddKilledListener hear only deaths
        // and those added by AddRevivedListener only revivals.
        NotifyChanged(true, InstanceChange::Alive | (alive ? InstanceChange::Revived : InstanceChange::Killed));
    }

    void InstanceEntity::SetAlpha(float alpha)
    {
        if (alpha == m_State.alpha)
            return;
        m_State.alpha = alpha;
        NotifyChanged(true, InstanceChange::Alpha);
    }

    void InstanceEntity::SetTint(const ZUtil::Colour<float>& tint)
    {
        if (tint.r == m_State.tint[0] && tint.g == m_State.tint[1] && tint.b == m_State.tint[2] &&
            tint.a == m_State.tint[3])
            return;
        SetTintChannels(tint);
        NotifyChanged(true, InstanceChange::Tint);
    }

    void InstanceEntity::SetFromRect(float left, float bottom, float right, float top)
    {
        uint32_t changed = 0;
        // Example: left 0, bottom 0, right 10, top 4 with scale (2, 1) gives centre (5, 2) and
        // half extents (5, 2).
        const float x = (left + right) / 2.0f;
        const float y = (bottom + top) / 2.0f;
        if (!AlmostEqual(x, m_State.x) || !AlmostEqual(y, m_State.y))
        {
            m_State.x = x;
            m_State.y = y;
            changed |= InstanceChange::Position;
        }
        const float halfX = (right - left) / 2.0f;
        const float halfY = (top - bottom) / 2.0f;
        // Compares with the scaled half size, then stores the half size divided by the scale: the
        // example yields halfWidth 2.5 and halfHeight 2, with the scale untouched.
        if (!AlmostEqual(halfX, GetScaledHalfWidth()) || !AlmostEqual(halfY, GetScaledHalfHeight()))
        {
            m_State.halfWidth = halfX / m_State.scaleX;
            m_State.halfHeight = halfY / m_State.scaleY;
            changed |= InstanceChange::HalfSize;
        }
        // Position and half-size changes share one notification; nothing is sent when neither
        // passed the tolerance.
        if (changed != 0)
            NotifyChanged(true, changed);
    }

    void InstanceEntity::SetBounds(const b2AABB& rect)
    {
        uint32_t changed = 0;
        const b2Vec2 centre = rect.GetCenter();
        if (!AlmostEqual(centre.x, m_State.x) || !AlmostEqual(centre.y, m_State.y))
        {
            m_State.x = centre.x;
            m_State.y = centre.y;
            changed |= InstanceChange::Position;
        }
        const b2Vec2 half = rect.GetExtents();
        // The half size stays and the scale absorbs the rectangle: halfWidth 4 with a rectangle 16
        // wide gives scaleX 2.
        const float scaleX = m_State.halfWidth != 0.0f ? half.x / m_State.halfWidth : m_State.scaleX;
        const float scaleY = m_State.halfHeight != 0.0f ? half.y / m_State.halfHeight : m_State.scaleY;
        if (!AlmostEqual(scaleX, m_State.scaleX) || !AlmostEqual(scaleY, m_State.scaleY))
        {
            m_State.scaleX = scaleX;
            m_State.scaleY = scaleY;
            changed |= InstanceChange::Scale;
        }
        if (changed != 0)
            NotifyChanged(true, changed);
    }

    void InstanceEntity::AddChangeListener(ChangeCallback callback, int32_t order, uint32_t mask)
    {
        m_ChangeListeners.Add(std::move(callback), order, false, mask);
    }

    void InstanceEntity::AddKilledListener(ChangeCallback callback, int32_t order)
    {
        // The Killed bit appears only in SetAlive's mask, so this listener runs on dying and not
        // on restore.
        AddChangeListener(std::move(callback), order, InstanceChange::Killed);
    }

    void InstanceEntity::AddRevivedListener(ChangeCallback callback, int32_t order)
    {
        AddChangeListener(std::move(callback), order, InstanceChange::Revived);
    }

    void InstanceEntity::NotifyChanged(bool notify, uint32_t mask)
    {
        // Angle, half size or scale change the box's shape and need the full recomputation; a pure
        // move reuses the cached half extents, which stay valid because nothing that shapes them
        // changed.
        if ((mask & (InstanceChange::Angle | InstanceChange::HalfSize | InstanceChange::Scale)) != 0)
            ComputeBounds();
        else if ((mask & InstanceChange::Position) != 0)
            MoveBounds();
        // Bounds are brought up to date before any listener runs, so a listener reading GetBounds
        // sees the new box.
        if (!notify)
            return;
        m_ChangeListeners.SetDispatchMask(mask);
        m_ChangeListeners.Dispatch(mask);
    }

    void InstanceEntity::ComputeBounds()
    {
        const float c = m_State.scaleX * m_State.halfWidth;
        const float d = m_State.scaleY * m_State.halfHeight;
        const float s = m_State.sine;
        const float k = m_State.cosine;
        // The corners (±c, ±d) rotate to x = ±(k·c − s·d) and ±(−k·c − s·d), so two terms cover
        // all four; f does the same for y. Example: c 2, d 1 at 90 degrees (s 1, k 0) give e 1 and
        // f 2, the box swapped.
        const float e = std::max(std::fabs(k * c - s * d), std::fabs(-k * c - s * d));
        const float f = std::max(std::fabs(-s * c + k * d), std::fabs(k * d + s * c));
        m_BoundsHalfExtent.Set(e, f);
        MoveBounds();
    }

    void InstanceEntity::MoveBounds()
    {
        // Centres the cached half extents on the current position; it must run only after
        // ComputeBounds has set them for the current angle, size and scale.
        m_Bounds.lowerBound.Set(m_State.x - m_BoundsHalfExtent.x, m_State.y - m_BoundsHalfExtent.y);
        m_Bounds.upperBound.Set(m_State.x + m_BoundsHalfExtent.x, m_State.y + m_BoundsHalfExtent.y);
    }

    // Writes the whole 64-byte block, reserved byte included, whatever the mask.
    void InstanceEntity::SaveState(SaveStateWriter& writer, uint32_t /*mask*/) { writer.WriteRecord(m_State); }

    void InstanceEntity::RestoreState(SaveStateReader& reader, uint32_t /*mask*/)
    {
        InstanceState stored;
        reader.ReadRecord(stored);
        // Each field is compared exactly, not with the setters' tolerance, so any stored
        // difference sets its bit; a difference in sine or cosine alone also counts as an angle
        // change.
        const InstanceState& now = m_State;
        uint32_t changed = 0;
        if (stored.paused != now.paused)
            changed |= InstanceChange::Paused;
        if (stored.visible != now.visible)
            changed |= InstanceChange::Visible;
        // Only Alive is set here, never Killed or Revived.
        if (stored.alive != now.alive)
            changed |= InstanceChange::Alive;
        if (stored.x != now.x || stored.y != now.y)
            changed |= InstanceChange::Position;
        if (stored.angle != now.angle || stored.sine != now.sine || stored.cosine != now.cosine)
            changed |= InstanceChange::Angle;
        if (stored.halfWidth != now.halfWidth || stored.halfHeight != now.halfHeight)
            changed |= InstanceChange::HalfSize;
        if (stored.scaleX != now.scaleX || stored.scaleY != now.scaleY)
            changed |= InstanceChange::Scale;
        if (stored.z != now.z)
            changed |= InstanceChange::Z;
        if (stored.alpha != now.alpha)
            changed |= InstanceChange::Alpha;
        for (int i = 0; i < 4; ++i)
            if (stored.tint[i] != now.tint[i])
                changed |= InstanceChange::Tint;
        stored.reserved = m_State.reserved;
        // The mask gathered above then chooses between a full recomputation and a move of the
        // bounds in NotifyChanged.
        m_State = stored;
        // Saved state goes back silently; only the bounds follow.
        NotifyChanged(false, changed);
    }
}
