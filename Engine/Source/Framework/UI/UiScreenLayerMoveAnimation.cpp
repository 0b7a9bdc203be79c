/*
 * Moves its layer by the configured amount as its screen shows or hides. Activation, deferred by
 * "activatePriority", reads the amount and "onEndSound". Every step recomputes the offset from the
 * layer's current view rect and writes it through ApplyOffset, so only the moving axes are
 * touched. A show runs from the full offset to zero and a hide from zero toward it, and both
 * settle at zero.
 */
#include "Framework/UI/UiScreenLayerMoveAnimation.h"

#include "Framework/Runtime/LevelRuntime.h"
#include "ZAudio/ISoundManager.h"
#include "ZEngine/Application.h"

namespace App
{
    UiScreenLayerMoveAnimation::UiScreenLayerMoveAnimation(Runtime* runtime, LevelLayerEntity* owner,
                                                           SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiScreenLayerMoveAnimation::Activate()
    {
        m_Amount = UiScreenMoveAmount::Read(*GetProperties());
        m_OnEndSound = GetStringProperty("onEndSound", "");
        if (!m_OnEndSound.empty())
            GetOwner()->LoadSoundSet(m_OnEndSound);
    }

    // Recomputed on each call, so a change of the view rect during a transition is followed.
    b2Vec2 UiScreenLayerMoveAnimation::GetMoveOffset() const { return m_Amount.GetOffset(GetOwner()->GetViewRect()); }

    void UiScreenLayerMoveAnimation::ApplyOffset(const b2Vec2& point)
    {
        const bool movesX = m_Amount.MovesX();
        const bool movesY = m_Amount.MovesY();
        // Example: with only X moving, (300, 50) sets the offset's x to 300 and leaves y alone;
        // with neither axis moving, nothing is written.
        if (movesX && movesY)
            GetOwner()->SetOffset(point);
        else if (movesX)
            GetOwner()->SetOffsetX(point.x);
        else if (movesY)
            GetOwner()->SetOffsetY(point.y);
    }

    void UiScreenLayerMoveAnimation::BeginShow() { ApplyOffset(GetMoveOffset()); }

    void UiScreenLayerMoveAnimation::UpdateShow(float& progress)
    {
        ApplyOffset(UiScreenMoveAmount::Showing(GetMoveOffset(), progress));
    }

    void UiScreenLayerMoveAnimation::EndShow()
    {
        ApplyOffset(b2Vec2(0.0f, 0.0f));
        ZEngine::Application* application = GetApplication();
        ZAudio::ISoundManager* sound = application ? application->GetSoundManager() : nullptr;
        // Played only after the layer has settled at zero, and skipped when there is no
        // application or sound manager.
        if (sound && !m_OnEndSound.empty())
            sound->PlaySound(m_OnEndSound, b2Vec2(0.0f, 0.0f), 1.0f, 1.0f, false);
    }

    void UiScreenLayerMoveAnimation::BeginHide() { ApplyOffset(b2Vec2(0.0f, 0.0f)); }

    void UiScreenLayerMoveAnimation::UpdateHide(float& progress)
    {
        ApplyOffset(UiScreenMoveAmount::Hiding(GetMoveOffset(), progress));
    }

    void UiScreenLayerMoveAnimation::EndHide() { ApplyOffset(b2Vec2(0.0f, 0.0f)); }
}
