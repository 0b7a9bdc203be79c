/*
 * Keeps the platform's window-mode names sorted and steps the chosen name through them. Refresh
 * reloads the list and the current mode. Step uses the same wrapping upper and lower bound moves
 * as the resolution button. Passing true to the base makes activation refresh as well as a screen
 * show.
 */
#include "Framework/UI/Settings/UiGraphicsWindowModeButton.h"

#include "Framework/Components/TextComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "ZEngine/IPlatformSupport.h"

#include <algorithm>

namespace App
{
    UiGraphicsWindowModeButton::UiGraphicsWindowModeButton(Runtime* runtime, InstanceEntity* owner,
                                                           SharedBehaviourData* data)
        : UiGraphicsOptionButton(runtime, owner, data, true)
    {
    }

    void UiGraphicsWindowModeButton::Refresh()
    {
        if (ZEngine::IPlatformSupport* platform = GetPlatformSupport())
        {
            m_Modes.clear();
            platform->GetWindowModes(m_Modes, m_Chosen);
            // std::string compares byte by byte, so uppercase letters sort before lowercase ones.
            std::stable_sort(m_Modes.begin(), m_Modes.end());
        }
        Step(0);
    }

    void UiGraphicsWindowModeButton::Step(int32_t n)
    {
        for (; n != 0 && !m_Modes.empty(); n += n > 0 ? -1 : 1)
        {
            if (n > 0)
            {
                // A chosen name that is absent from the list, such as an empty one, still has a
                // next larger listed name, so one step lands on a listed mode.
                const auto next = std::upper_bound(m_Modes.begin(), m_Modes.end(), m_Chosen);
                m_Chosen = next == m_Modes.end() ? m_Modes.front() : *next;
            }
            else
            {
                const auto first = std::lower_bound(m_Modes.begin(), m_Modes.end(), m_Chosen);
                m_Chosen = first == m_Modes.begin() ? m_Modes.back() : *(first - 1);
            }
        }
        // The name goes to SetText rather than SetTextDirect; without a text component only the
        // display is skipped.
        if (TextComponent* text = GetOwner()->GetTextComponent())
            text->SetText(m_Chosen);
    }

    void UiGraphicsWindowModeButton::OnButtonActivated(int sourceMask)
    {
        // Equality test: a mask combining the right mouse with another source steps forward.
        Step(sourceMask == SourceRightMouse ? -1 : 1);
    }
}
