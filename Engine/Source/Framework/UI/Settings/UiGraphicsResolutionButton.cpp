/*
 * Keeps the platform's screen sizes sorted and steps the chosen size through them. Refresh reloads
 * the list together with the platform's chosen and native sizes. Step moves one place per unit of
 * n by binary search, wrapping at either end. Show writes the choice into the owner's text.
 */
#include "Framework/UI/Settings/UiGraphicsResolutionButton.h"

#include "Framework/Components/TextComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Runtime/LevelRuntime.h"

#include <boost/format.hpp>

#include <algorithm>

namespace App
{
    UiGraphicsResolutionButton::UiGraphicsResolutionButton(Runtime* runtime, InstanceEntity* owner,
                                                           SharedBehaviourData* data)
        : UiGraphicsOptionButton(runtime, owner, data, false)
    {
    }

    void UiGraphicsResolutionButton::Refresh()
    {
        if (ZEngine::IPlatformSupport* platform = GetPlatformSupport())
        {
            m_Resolutions.clear();
            // The list is cleared first, so after this call it holds only what GetResolutions
            // adds; m_Chosen and m_Native are filled by the same call.
            platform->GetResolutions(m_Resolutions, m_Chosen, m_Native);
            // Pairs compare by width, then height.
            std::stable_sort(m_Resolutions.begin(), m_Resolutions.end());
        }
        // Without a platform, the old list and choice stay and are only shown again.
        Step(0);
    }

    void UiGraphicsResolutionButton::Step(int32_t n)
    {
        // Each pass moves one place and brings n one nearer zero. An empty list skips the loop and
        // leaves the choice as it was.
        for (; n != 0 && !m_Resolutions.empty(); n += n > 0 ? -1 : 1)
        {
            if (n > 0)
            {
                // upper_bound gives the first entry strictly larger than the choice, so duplicates
                // are passed over together. Example: list {(1280,720), (1920,1080), (1920,1080)}
                // with choice (1920,1080): the result is the end, so the choice wraps to
                // (1280,720).
                const auto next = std::upper_bound(m_Resolutions.begin(), m_Resolutions.end(), m_Chosen);
                m_Chosen = next == m_Resolutions.end() ? m_Resolutions.front() : *next;
            }
            else
            {
                // lower_bound gives the first entry not smaller than the choice; the entry before
                // it is the next smaller one. Example: choice (1280,720) sits at the beginning, so
                // the choice wraps to the last entry, (1920,1080).
                const auto first = std::lower_bound(m_Resolutions.begin(), m_Resolutions.end(), m_Chosen);
                m_Chosen = first == m_Resolutions.begin() ? m_Resolutions.back() : *(first - 1);
            }
        }
        Show();
    }

    void UiGraphicsResolutionButton::OnButtonActivated(int sourceMask)
    {
        // The mask is compared for equality, so a mask combining the right mouse with another
        // source steps forward.
        Step(sourceMask == SourceRightMouse ? -1 : 1);
    }

    void UiGraphicsResolutionButton::Show()
    {
        TextComponent* text = GetOwner()->GetTextComponent();
        if (!text)
            return;
        // The native key is used only when the choice equals the desktop size exactly; before any
        // refresh both are (0,0) and match.
        const char* key = m_Chosen == m_Native ? "WINDOW_RESOLUTION_NATIVE" : "WINDOW_RESOLUTION";
        text->SetTextDirect(m_Level->GetFormattedText(key, "???", m_Chosen.first, m_Chosen.second));
    }
}
