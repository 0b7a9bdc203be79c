/*
 * Places a layer as one or more pages of the layout's page controller. The deferred Activate finds
 * the controller and reads the page span and the special ends. Each unpaused Update then hides the
 * layer more than a page away from its span (for discrete controllers) and sets its offset. The
 * offset is sideways from GetPageOffset, or vertical towards a special end. When the screen shows
 * on one of its pages, OnScreenWillShow focuses "focusInitial".
 */
#include "Framework/UI/Pages/UiPage.h"

#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Pages/FindPageController.h"

namespace App
{
    namespace
    {
        // a at v = from, b at v = to and beyond, linear between.
        float LerpClamped(float v, float from, float to, float a, float b)
        {
            // Equal ends return b, which avoids a division by zero. A to below from still works,
            // because t then divides by a negative length.
            if (from == to)
                return b;
            float t = (v - from) / (to - from);
            t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
            return a + (b - a) * t;
        }
    }

    UiPage::UiPage(Runtime* runtime, LevelLayerEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        if (owner && owner->GetRuntime())
            owner->GetRuntime()->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    void UiPage::Activate()
    {
        LevelLayerEntity* layer = GetOwner();
        LevelRuntime* level = layer->GetRuntime();
        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, UpdateOrder, false, 1);
        // Visibility at activation is remembered; a layer hidden then is never shown by Update.
        m_InitiallyVisible = layer->IsVisible();
        m_InputHelper = level->GetComponent<InputHelper>();
        m_Controller = FindPageController(layer->GetLayout());
        m_PageFirst = GetFloatProperty("pageFirst", -1.0f);
        m_PageLast = GetFloatProperty("pageLast", 999.0f);
        m_SpecialFirst = GetBoolProperty("specialFirst", false);
        m_SpecialFirstOffset.Set(GetFloatProperty("specialFirstX", 0.0f), GetFloatProperty("specialFirstY", 0.0f));
        m_SpecialLast = GetBoolProperty("specialLast", false);
        m_SpecialLastOffset.Set(GetFloatProperty("specialLastX", 0.0f), GetFloatProperty("specialLastY", 0.0f));
    }

    void UiPage::Update(const ZUtil::TimeStep&)
    {
        LevelLayerEntity* layer = GetOwner();
        // A paused layer, or one with no controller, keeps its last visibility and offset.
        if (!m_Controller || layer->IsEffectivelyPaused())
            return;
        const float c = m_Controller->GetCurrentPage();
        // With first 2 and last 3, the layer shows only for 1 < c < 4, which covers any page that
        // overlaps the view.
        if (m_Controller->IsDiscrete())
            layer->SetVisible(m_InitiallyVisible && m_PageFirst - 1.0f < c && c < m_PageLast + 1.0f);

        // Towards a special end the page rises or sinks in place: only the
        // vertical part of the special offset is used, the layer stays put
        // sideways.
        if (m_SpecialFirst && c < m_PageFirst)
        {
            // With first 0 and specialFirstY 200: c -0.25 gives t 0.5 and an offset of 100, and
            // from c -0.5 onwards the full 200.
            layer->SetOffsetY(LerpClamped(c, m_PageFirst, m_PageFirst - 0.5f, 0.0f, m_SpecialFirstOffset.y));
            layer->SetOffsetX(0.0f);
        }
        else if (m_SpecialLast && c > m_PageLast)
        {
            layer->SetOffsetY(LerpClamped(c, m_PageLast, m_PageLast + 0.5f, 0.0f, m_SpecialLastOffset.y));
            layer->SetOffsetX(0.0f);
        }
        else
            layer->SetOffsetX(m_Controller->GetPageOffset(m_PageFirst, m_PageLast));
    }

    void UiPage::OnScreenWillShow()
    {
        if (!m_Controller || !m_InputHelper)
            return;
        const float c = m_Controller->GetCurrentPage();
        // Focus is given only when the screen opens on one of this layer's own pages, so other
        // pages keep their own initial focus.
        if (c < m_PageFirst || c > m_PageLast)
            return;
        if (InstanceEntity* focus = GetInstanceProperty("focusInitial"))
            m_InputHelper->SetFocus(focus);
    }
}
