/*
 * Runs the menu focus highlight of a layout and holds its input bindings. The constructor builds
 * the bindings from the level's persistent data and input devices and queues Activate. Activate
 * registers Update, finds the screen manager, and creates the top focus layer with its own camera
 * and the four corner instances. SetFocus records the rectangles the highlight slides from and to.
 * Each Update then shows or hides the corners, eases between those rectangles, adds the touch
 * stretch and the pulse, and places the corners.
 */
#include "Framework/Behaviours/InputHelper.h"

#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/ClassEntity.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Input/TouchpadHelper.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Buttons/UiButtonBase.h"
#include "Framework/UI/UiScreenManager.h"
#include "ZEngine/Application.h"
#include "ZUtil/SmoothStep.h"
#include "ZUtil/TimeStep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace App
{
    namespace
    {
        constexpr int32_t UpdateOrder = 2000;
        constexpr float SlideSeconds = 0.1f;
        // The corners move out and back by up to 0.75 units, one full cycle every 0.75 seconds.
        constexpr float PulsePeriod = 0.75f;
        constexpr float PulseAmplitude = 0.75f;
        // Seconds for the touch offset to travel one unit.
        constexpr float TouchFollowSeconds = 0.1f;
        // In Stretch, the edge on the side of the drag moves up to 10 units, the other edge up to
        // 4.
        constexpr float TouchNearEdge = 4.0f;
        constexpr float TouchFarEdge = 10.0f;

        // Steps value toward target by at most maxStep without passing it; e.g. 0.2 toward 1 with
        // a step of 0.5 gives 0.7, and toward 0.5 it gives 0.5.
        float MoveTowards(float value, float target, float maxStep)
        {
            if (value < target)
                return std::min(value + maxStep, target);
            return std::max(value - maxStep, target);
        }

        // The edges of one axis stretched by a touch offset: the edge on the
        // side of the drag moves further.
        void Stretch(float& lower, float& upper, float offset)
        {
            if (offset < 0.0f)
            {
                // Offsets are clamped to -1 to 1; e.g. an offset of -0.5 moves lower by -5 and
                // upper by -2, so the axis widens by 3 and shifts toward the drag.
                const float o = std::max(offset, -1.0f);
                lower += TouchFarEdge * o;
                upper += TouchNearEdge * o;
            }
            else
            {
                const float o = std::min(offset, 1.0f);
                lower += TouchNearEdge * o;
                upper += TouchFarEdge * o;
            }
        }
    }

    InputHelper::InputHelper(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        ZEngine::Application* application = GetApplication();
        // Without an application there is no touchpad helper, and Update leaves out the touch
        // stretch.
        if (application)
            m_Touchpad = std::make_unique<TouchpadHelper>(application->GetTouchpadObserverRegistry());
        auto* level = dynamic_cast<LevelRuntime*>(runtime);
        // Outside a level runtime the bindings are still built, but with no dictionary and no
        // input devices.
        m_Bindings = std::make_unique<InputBindings>(level ? level->GetPersistentData() : nullptr,
                                                     level ? level->GetKeyboardInput() : nullptr,
                                                     level ? level->GetJoystickInput() : nullptr);
        if (level)
            level->AddDeferredCall([this] { Activate(); }, owner->GetProperties()->GetInt32("activatePriority", 0));
    }

    InputHelper::~InputHelper() = default;

    void InputHelper::Activate()
    {
        auto* level = dynamic_cast<LevelRuntime*>(GetRuntime());
        if (!level)
            return;
        // From here on, Update runs on every level step at order 2000.
        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, UpdateOrder, false, 0xFF);
        m_ScreenManager = level->GetComponent<UiScreenManager>();

        // The corners live on a layer of their own above every other.
        m_FocusLayer = level->CreateLevelLayerEntity(GetOwner());
        if (!m_FocusLayer)
            return;
        m_FocusLayer->SetZ(std::numeric_limits<int32_t>::max());
        // Seen through a camera of its own, unscissored.
        if (InstanceEntity* holder = level->CreateEmptyInstance(m_FocusLayer))
            if (CameraComponent* camera = level->CreateCameraComponent(holder))
            {
                m_FocusLayer->SetScissor(false);
                m_FocusLayer->SetCamera(camera);
            }

        ClassEntity* cornerClass = level->FindEntity<ClassEntity>(GetEntityIdProperty("cornerClass"));
        // Without a corner class the focus layer still exists but holds no corners, and Update
        // only tracks the rectangle.
        if (!cornerClass)
            return;
        const float pi = std::acos(-1.0f);
        // Top-left, top-right, bottom-right, bottom-left are made in this
        // order, each turned to face its corner.
        const std::pair<int, float> made[CornerCount] = {{1, 0.0f}, {0, -pi / 2.0f}, {2, -pi}, {3, pi / 2.0f}};
        for (const auto& corner : made)
        {
            InstanceEntity* instance = level->CreateInstanceOfClass(cornerClass, m_FocusLayer);
            if (!instance)
                continue;
            // The corners start hidden; Update sets their visibility on every step.
            instance->SetVisible(false);
            instance->SetAngle(corner.second);
            m_Corners[static_cast<std::size_t>(corner.first)] = instance;
        }
    }

    InputHelper::Rect InputHelper::ComputeHighlightRect(const InstanceEntity* instance) const
    {
        // A button's highlight sits on its focus margins; anything else is
        // highlighted around its bounds. The corners live on the focus
        // layer, whose camera is not the instance's layer's: the corners of
        // the rectangle are carried over through the screen.
        const UiButtonBase* button = instance->FindComponent<UiButtonBase>();
        const b2AABB bounds = button ? button->GetFocusRect() : instance->GetBounds();
        const LevelLayerEntity* layer = instance->GetLayer();
        const b2Vec2 lower = LevelRuntime::ConvertBetweenLayers(bounds.lowerBound, layer, m_FocusLayer);
        const b2Vec2 upper = LevelRuntime::ConvertBetweenLayers(bounds.upperBound, layer, m_FocusLayer);
        Rect rect;
        rect.left = lower.x;
        rect.bottom = lower.y;
        rect.right = upper.x;
        rect.top = upper.y;
        return rect;
    }

    void InputHelper::SetFocus(InstanceEntity* instance)
    {
        if (instance == m_Focus)
            return;
        // The slide is timed from the current clock value.
        m_FocusChangeTime = m_Clock;
        if (instance)
            m_To = ComputeHighlightRect(instance);
        // The slide starts from the old focus's rectangle only while that focus is visible;
        // otherwise it starts at the target and no slide is seen. When the focus is cleared, m_To
        // keeps its previous value.
        m_From = m_Focus && m_Focus->IsEffectivelyVisible() ? ComputeHighlightRect(m_Focus) : m_To;
        m_Focus = instance;
        // GetActiveFocus gives null until the next Update decides again.
        m_HighlightShown = false;
    }

    void InputHelper::ReplaceFocusInLayer(InstanceEntity* instance, LevelLayerEntity* layer)
    {
        // Only a focus on that layer is replaced, so a screen can move or clear its own focus
        // without disturbing a focus held elsewhere.
        if (m_Focus && m_Focus->GetLayer() == layer)
            SetFocus(instance);
    }

    void InputHelper::ReplaceFocusInLayout(InstanceEntity* instance, LevelLayoutEntity* layout)
    {
        // The focus's layout is found through its layer; a focus with no layer is never replaced
        // here.
        if (m_Focus && m_Focus->GetLayer() && m_Focus->GetLayer()->GetLayout() == layout)
            SetFocus(instance);
    }

    void InputHelper::Update(const ZUtil::TimeStep& step)
    {
        const float delta = step.GetDelta();
        m_Clock += delta;
        // Without an application, show is false and the corners stay hidden.
        const ZEngine::Application* application = GetApplication();
        // Screens on the move hide the highlight; it shows again at its
        // target once they have settled.
        const bool show = m_Focus && m_Focus->IsEffectivelyVisible() && application &&
                          application->IsKeyboardActive() && !(m_ScreenManager && !m_ScreenManager->IsIdle());
        if (!show)
            m_From = m_To; // shown again, the highlight starts at its target
        for (InstanceEntity* corner : m_Corners)
            if (corner)
                corner->SetVisible(show);

        if (m_Focus)
        {
            // The sine's argument is 2π times clock over period, so one full pulse cycle takes
            // PulsePeriod seconds.
            const float pulse = PulseAmplitude * std::sin(2.0f * std::acos(-1.0f) * m_Clock / PulsePeriod);
            // The target is recomputed on every step, so the highlight follows a focus that moves.
            m_To = ComputeHighlightRect(m_Focus);
            const float c = m_FocusChangeTime;
            // span is SlideSeconds written as a difference of times and is guarded against zero; t
            // is the fraction of the slide elapsed, clamped to 0 to 1, e.g. 0.05 s after the
            // change t is 0.5.
            const float span = (c + SlideSeconds) - c;
            float t = span == 0.0f ? 0.0f : (m_Clock - c) / span;
            t = t <= 0.0f ? 0.0f : std::min(t, 1.0f);
            const float s = ZUtil::SmoothStep(t);
            // At either end the stored rectangle is used as it is; only in between is it blended
            // with the smoothed s.
            Rect rect = t <= 0.0f ? m_From : t >= 1.0f ? m_To : Rect();
            if (t > 0.0f && t < 1.0f)
            {
                rect.left = m_From.left * (1.0f - s) + m_To.left * s;
                rect.bottom = m_From.bottom * (1.0f - s) + m_To.bottom * s;
                rect.right = m_From.right * (1.0f - s) + m_To.right * s;
                rect.top = m_From.top * (1.0f - s) + m_To.top * s;
            }
            if (m_Touchpad)
            {
                const b2Vec2 drag = m_Touchpad->GetVector();
                // The offset moves at most one unit per TouchFollowSeconds; with a step of 1/60 s
                // that is about 0.17 units.
                const float maxStep = delta / TouchFollowSeconds;
                m_TouchOffset.x = MoveTowards(m_TouchOffset.x, drag.x, maxStep);
                m_TouchOffset.y = MoveTowards(m_TouchOffset.y, drag.y, maxStep);
                Stretch(rect.left, rect.right, m_TouchOffset.x);
                Stretch(rect.bottom, rect.top, m_TouchOffset.y);
            }
            // Each corner is pushed outward by the pulse on both axes, in the slot order set in
            // Activate.
            const b2Vec2 positions[CornerCount] = {{rect.right + pulse, rect.top + pulse},
                                                   {rect.left - pulse, rect.top + pulse},
                                                   {rect.right + pulse, rect.bottom - pulse},
                                                   {rect.left - pulse, rect.bottom - pulse}};
            for (int i = 0; i < CornerCount; ++i)
                if (InstanceEntity* corner = m_Corners[static_cast<std::size_t>(i)])
                    corner->SetPosition(positions[i]);
        }
        // Stored after the corners are placed, so GetActiveFocus reflects this step's decision.
        m_HighlightShown = show;
    }
}
