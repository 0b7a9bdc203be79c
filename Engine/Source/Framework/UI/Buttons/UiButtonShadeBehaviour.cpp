/*
 * Recolours the button's sprite for each state. Set-up records the sprite's colour and reads the
 * alpha and shade properties. The three state callbacks then write either that recorded colour
 * with the up alpha or a grey of equal channels with the down or disabled alpha. Each callback
 * does nothing when the owner has no sprite.
 */
#include "Framework/UI/Buttons/UiButtonShadeBehaviour.h"

#include "Framework/Components/SpriteComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    UiButtonShadeBehaviour::UiButtonShadeBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiButtonShadeBehaviour::Activate()
    {
        // The effective tint (the object's times its layer's), as bytes.
        if (const SpriteComponent* sprite = GetOwner()->GetSpriteComponent())
            m_Remembered = sprite->GetColour();
        m_UpAlpha = GetFloatProperty("upAlpha", 1.0f);
        m_DownShade = GetFloatProperty("downShade", 0.9f);
        m_DownAlpha = GetFloatProperty("downAlpha", 1.0f);
        // By default, disabled keeps full shade and fades to half alpha, while down darkens to 0.9
        // at full alpha.
        m_DisabledShade = GetFloatProperty("disabledShade", 1.0f);
        m_DisabledAlpha = GetFloatProperty("disabledAlpha", 0.5f);
    }

    void UiButtonShadeBehaviour::OnButtonUp()
    {
        // Only the alpha differs from the recorded colour; the float is turned into a byte to
        // match the recorded byte channels.
        if (SpriteComponent* sprite = GetOwner()->GetSpriteComponent())
            sprite->SetColour(m_Remembered.r, m_Remembered.g, m_Remembered.b, ZUtil::ChannelToByte(m_UpAlpha));
    }

    void UiButtonShadeBehaviour::OnButtonDown()
    {
        if (SpriteComponent* sprite = GetOwner()->GetSpriteComponent())
            sprite->SetColour(m_DownShade, m_DownShade, m_DownShade, m_DownAlpha);
    }

    void UiButtonShadeBehaviour::OnButtonDisabled()
    {
        if (SpriteComponent* sprite = GetOwner()->GetSpriteComponent())
            sprite->SetColour(m_DisabledShade, m_DisabledShade, m_DisabledShade, m_DisabledAlpha);
    }
}
