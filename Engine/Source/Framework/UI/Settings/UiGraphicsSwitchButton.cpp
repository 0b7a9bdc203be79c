/*
 * Holds one on/off choice for a graphics option. Refresh lets the subclass read the platform into
 * m_Value. Step flips the value for any nonzero n, then rebuilds the owner's text from the
 * localised label, the localised on or off word and a colour. Passing true to the base makes
 * activation refresh too, not only a screen show.
 */
#include "Framework/UI/Settings/UiGraphicsSwitchButton.h"

#include "Framework/Components/TextComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "ZEngine/IPlatformSupport.h"

#include <boost/format.hpp>

namespace App
{
    UiGraphicsSwitchButton::UiGraphicsSwitchButton(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data,
                                                   const char* labelKey)
        : UiGraphicsOptionButton(runtime, owner, data, true), m_LabelKey(labelKey)
    {
    }

    void UiGraphicsSwitchButton::Refresh()
    {
        if (ZEngine::IPlatformSupport* platform = GetPlatformSupport())
            ReadSetting(*platform, m_Value);
        Step(0);
    }

    void UiGraphicsSwitchButton::Step(int32_t n)
    {
        // The magnitude and sign of n are ignored: Step(2) and Step(-1) both invert once, so left
        // and right act alike.
        if (n != 0)
            m_Value = !m_Value;
        TextComponent* text = GetOwner()->GetTextComponent();
        // Without a text component the flip still takes effect; only the display is skipped.
        if (!text)
            return;
        const std::string value = m_Level->GetLocalisedText(m_Value ? "ON" : "OFF", "???");
        const std::string label = m_Level->GetLocalisedText(m_LabelKey, "???");
        const char* const key = "PC_TOGGLE_OPTION";
        text->SetTextDirect(m_Level->GetFormattedText(key, "???", label, value, m_Value ? OnColour : OffColour));
    }
}
