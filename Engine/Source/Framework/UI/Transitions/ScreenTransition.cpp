/*
 * Gives every screen transition a shared clock and the helpers it moves screens with. Advance adds
 * each step's delta to m_Elapsed and reports when the duration is reached. GetProgress turns the
 * same two fields into a clamped 0..1 fraction, so an Update calls Advance first and reads
 * GetProgress after. The ScreenTransitions helpers do nothing for a null layout: they notify
 * listeners, forward the closing steps to the layout's UiScreenBehaviour, measure the view, gather
 * layer animations, and set visibility and offset.
 */
#include "Framework/UI/Transitions/ScreenTransition.h"

#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/UiScreenBehaviour.h"
#include "ZUtil/TimeStep.h"

#include <algorithm>

namespace App
{
    bool ScreenTransition::Advance(const ZUtil::TimeStep& step)
    {
        m_Elapsed += step.GetDelta();
        // Reaching the duration counts as done, so a duration of 0 finishes on the first step even
        // with a zero delta.
        return m_Elapsed >= m_Duration;
    }

    float ScreenTransition::GetProgress() const
    {
        // Guards the division below: a zero duration with zero elapsed would otherwise give NaN,
        // which the clamps do not remove.
        if (m_Duration == 0.0f)
            return 0.0f;
        // Example: duration 0.25 and elapsed 0.3 give 1.2, which is clamped to 1; a negative ratio
        // would be clamped to 0.
        return std::min(std::max(m_Elapsed / m_Duration, 0.0f), 1.0f);
    }

    namespace ScreenTransitions
    {
        namespace
        {
            void TellComponents(const ComponentHolder& holder, Notification notification)
            {
                // Calls the member function that the notification points to, on each listener
                // component the holder has.
                holder.ForEachComponent<IUiScreenTransitionListener>(
                    [notification](IUiScreenTransitionListener* listener) { (listener->*notification)(); });
            }
        }

        void TellListeners(LevelRuntime* runtime, LevelLayoutEntity* screen, Notification notification)
        {
            if (!screen)
                return;
            TellComponents(*screen, notification);
            // Without a runtime only the layout's own components hear the notification, since its
            // layers and their instances are reached only through the runtime.
            if (!runtime)
                return;
            // Order: a layer's components, then every instance on that layer, before the next
            // layer begins.
            runtime->ForEachLayerOfLayout(screen, [runtime, notification](LevelLayerEntity* layer) {
                TellComponents(*layer, notification);
                runtime->ForEachInstanceOnLayer(
                    layer, [notification](InstanceEntity* instance) { TellComponents(*instance, notification); });
            });
        }

        void DidHide(LevelLayoutEntity* screen)
        {
            if (UiScreenBehaviour* behaviour = screen ? screen->FindComponent<UiScreenBehaviour>() : nullptr)
                behaviour->DidHide();
        }

        void DidShow(LevelLayoutEntity* screen)
        {
            if (UiScreenBehaviour* behaviour = screen ? screen->FindComponent<UiScreenBehaviour>() : nullptr)
                behaviour->DidShow();
        }

        float ViewWidth(const LevelLayoutEntity* screen)
        {
            if (!screen)
                return 0.0f;
            float width = screen->GetSize().x;
            // Example: a layout 800 wide whose camera sees 1024 gives 1024; without a camera the
            // layout size alone counts.
            if (const CameraComponent* camera = screen->GetCamera())
            {
                const b2AABB view = camera->GetViewRect(nullptr);
                width = std::max(width, view.upperBound.x - view.lowerBound.x);
            }
            return width;
        }

        float ViewHeight(const LevelLayoutEntity* screen)
        {
            if (!screen)
                return 0.0f;
            float height = screen->GetSize().y;
            if (const CameraComponent* camera = screen->GetCamera())
            {
                const b2AABB view = camera->GetViewRect(nullptr);
                height = std::max(height, view.upperBound.y - view.lowerBound.y);
            }
            return height;
        }

        void CollectLayerAnimations(LevelRuntime* runtime, LevelLayoutEntity* screen,
                                    std::vector<IUiScreenLayerAnimation*>& out)
        {
            // Cleared first so a reused vector holds only this screen's animations, and stays
            // empty for a null screen.
            out.clear();
            if (!screen)
                return;
            screen->ForEachComponent<IUiScreenLayerAnimation>(
                [&out](IUiScreenLayerAnimation* animation) { out.push_back(animation); });
            if (!runtime)
                return;
            // Only the layers are searched here, not the instances on them as in TellListeners.
            runtime->ForEachLayerOfLayout(screen, [&out](LevelLayerEntity* layer) {
                layer->ForEachComponent<IUiScreenLayerAnimation>(
                    [&out](IUiScreenLayerAnimation* animation) { out.push_back(animation); });
            });
        }

        void SetShown(LevelLayoutEntity* screen, bool visible, const b2Vec2& offset)
        {
            if (!screen)
                return;
            // Both are written on every call, so a caller hiding a screen still decides its
            // resting offset.
            screen->SetVisible(visible);
            screen->SetOffset(offset);
        }
    }
}
