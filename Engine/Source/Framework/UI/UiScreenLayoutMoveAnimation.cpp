/*
 * Moves the whole layout by the configured amount as its screen shows or hides: from the full
 * offset to zero on a show, and from zero toward it on a hide, ending at zero. Unlike the layer
 * version, it writes both axes every time and plays no sound.
 */
#include "Framework/UI/UiScreenLayoutMoveAnimation.h"

#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    UiScreenLayoutMoveAnimation::UiScreenLayoutMoveAnimation(Runtime* runtime, LevelLayoutEntity* owner,
                                                             SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        // The amount is read at deferred activation; until then m_Amount keeps its
        // default-constructed value.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { m_Amount = UiScreenMoveAmount::Read(*GetProperties()); },
                                   GetIntProperty("activatePriority", 0));
    }

    b2Vec2 UiScreenLayoutMoveAnimation::GetMoveOffset() const
    {
        // Taken from the layout's current view rect on every call, so a resize during a transition
        // is followed.
        return m_Amount.GetOffset(GetOwner()->GetViewRect());
    }

    void UiScreenLayoutMoveAnimation::BeginShow() { GetOwner()->SetOffset(GetMoveOffset()); }
    void UiScreenLayoutMoveAnimation::UpdateShow(float& progress)
    {
        GetOwner()->SetOffset(UiScreenMoveAmount::Showing(GetMoveOffset(), progress));
    }
    void UiScreenLayoutMoveAnimation::EndShow() { GetOwner()->SetOffset(b2Vec2(0.0f, 0.0f)); }
    void UiScreenLayoutMoveAnimation::BeginHide() { GetOwner()->SetOffset(b2Vec2(0.0f, 0.0f)); }
    void UiScreenLayoutMoveAnimation::UpdateHide(float& progress)
    {
        GetOwner()->SetOffset(UiScreenMoveAmount::Hiding(GetMoveOffset(), progress));
    }
    void UiScreenLayoutMoveAnimation::EndHide() { GetOwner()->SetOffset(b2Vec2(0.0f, 0.0f)); }
}
