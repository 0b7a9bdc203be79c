/*
 * Buffers pointer events per slot and picks the primary pointer. PreUpdate chooses it and copies
 * its state, gameplay reads during the update, and PostUpdate steps every slot and clears the
 * wheel total.
 */
#include "Framework/Input/BufferedPointerInput.h"

#include "ZEngine/Input/PointerObserverRegistry.h"

namespace App
{
    BufferedPointerInput::BufferedPointerInput(ZEngine::PointerObserverRegistry* registry)
        : ZEngine::PointerObserver(registry)
        , m_Pointers(static_cast<size_t>(registry ? registry->GetMaxPointers()
                                                  : ZEngine::PointerObserverRegistry::MaxPointers))
    {
    }

    void BufferedPointerInput::OnPointerEvent(int slot, int phase, int kind, const b2Vec2& position, float)
    {
        // Events for slots outside the range are dropped.
        if (PointerState* pointer = GetPointer(slot))
            pointer->Submit(phase, kind, position);
    }

    void BufferedPointerInput::OnScroll(float delta, float)
    {
        m_ScrollDelta += delta;
    }

    void BufferedPointerInput::PreUpdate(const ZUtil::TimeStep&)
    {
        ChoosePrimary();
        // Copied in place: a temporary state would build (and free) an event
        // queue every frame.
        static const PointerState blank;
        if (m_PrimaryIndex >= 0)
            m_Primary = m_Pointers[static_cast<size_t>(m_PrimaryIndex)];
        else
            m_Primary = blank;
    }

    void BufferedPointerInput::ChoosePrimary()
    {
        // After the primary goes while another pointer is still down, no slot is taken until all
        // are up, so a second finger left down never becomes primary.
        if (m_PrimaryIndex == NoPrimaryUntilAllUp)
        {
            if (!IsAnyPointerDown())
                m_PrimaryIndex = NoPrimary;
        }
        else if (m_PrimaryIndex == NoPrimary)
        {
            // The lowest slot pressed in this frame becomes primary.
            for (size_t slot = 0; slot < m_Pointers.size(); ++slot)
            {
                if (m_Pointers[slot].WasPressed())
                {
                    m_PrimaryIndex = static_cast<int>(slot);
                    break;
                }
            }
        }
        else
        {
            // The primary stays through the frame that shows its release, so
            // readers of the copy see the release too.
            const PointerState& primary = m_Pointers[static_cast<size_t>(m_PrimaryIndex)];
            if (!(primary.IsDown() || primary.WasReleased() || primary.WasCancelled()))
                m_PrimaryIndex = IsAnyPointerDown() ? NoPrimaryUntilAllUp : NoPrimary;
        }
    }

    void BufferedPointerInput::PostUpdate(const ZUtil::TimeStep&)
    {
        for (PointerState& pointer : m_Pointers)
            pointer.Step();
        m_ScrollDelta = 0.0f;
    }

    BufferedPointerInput::PointerState* BufferedPointerInput::GetPointer(int slot)
    {
        if (slot < 0 || slot >= GetPointerCount())
            return nullptr;
        return &m_Pointers[static_cast<size_t>(slot)];
    }

    BufferedPointerInput::PointerState* BufferedPointerInput::GetNewestDownPointer()
    {
        PointerState* newest = nullptr;
        for (PointerState& pointer : m_Pointers)
            if (pointer.IsDown() && (!newest || pointer.GetHeldSteps() < newest->GetHeldSteps()))
                newest = &pointer;
        return newest;
    }

    bool BufferedPointerInput::IsAnyPointerDown() const
    {
        // A cancelled pointer does not count as down.
        for (const PointerState& pointer : m_Pointers)
            if (pointer.IsDown())
                return true;
        return false;
    }
}
