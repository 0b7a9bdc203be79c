#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Behaviours/InputBindings.h"

#include <box2d/b2_math.h>

#include <array>
#include <memory>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class InstanceEntity;
    class LevelLayerEntity;
    class LevelLayoutEntity;
    class TouchpadHelper;
    class UiScreenManager;

    // A layout's named input actions (left, right, up, down, accept,
    // cancel, menu, button2 to button6) with the player's bindings from the
    // persistent dictionary, and the keyboard/controller focus of menus: four
    // corner instances (of the class "cornerClass" names) that slide to the
    // focused instance, pulse, and stretch while a touch drag is in progress.
    // A new level makes a new helper, which loads the bindings anew.
    class InputHelper : public BehaviourComponent<LevelLayoutEntity>
    {
    public:
        // Corner order: top-right, top-left, bottom-right, bottom-left.
        static constexpr int CornerCount = 4;

        InputHelper(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data);
        ~InputHelper() override;

        InputBindings& GetBindings() { return *m_Bindings; }
        InputAction* GetLeft() const { return m_Bindings->GetLeft(); }
        InputAction* GetRight() const { return m_Bindings->GetRight(); }
        InputAction* GetUp() const { return m_Bindings->GetUp(); }
        InputAction* GetDown() const { return m_Bindings->GetDown(); }
        InputAction* GetAccept() const { return m_Bindings->GetAccept(); }
        InputAction* GetCancel() const { return m_Bindings->GetCancel(); }
        InputAction* GetMenu() const { return m_Bindings->GetMenu(); }
        InputAction* GetButton2() const { return m_Bindings->GetButton2(); }
        InputAction* GetAction(int index) const { return m_Bindings->GetAction(index); }
        InputAction* FindAction(const std::string& name) const { return m_Bindings->FindAction(name); }
        bool IsAnyActionDown() const { return m_Bindings->IsAnyActionDown(); }
        bool WasAnyActionPressed() const { return m_Bindings->WasAnyActionPressed(); }

        // The focused instance, also while the highlight is hidden.
        InstanceEntity* GetFocus() const { return m_Focus; }
        // The focused instance when the last update showed the highlight
        // (never while the screen manager is busy).
        InstanceEntity* GetActiveFocus() const { return m_HighlightShown ? m_Focus : nullptr; }
        // The highlight slides from the old focus to the new one over 0.1 s
        // and is hidden until the next update.
        void SetFocus(InstanceEntity* instance);
        void ReplaceFocusInLayer(InstanceEntity* instance, LevelLayerEntity* layer);
        void ReplaceFocusInLayout(InstanceEntity* instance, LevelLayoutEntity* layout);
        // Moves the focus to instance only while the focus is somewhere in
        // layout: a pointer over a button of another layout (a screen below)
        // does not take it.
        void FocusWithinLayout(InstanceEntity* instance, LevelLayoutEntity* layout)
        {
            ReplaceFocusInLayout(instance, layout);
        }
        void ClearFocusInLayer(LevelLayerEntity* layer) { ReplaceFocusInLayer(nullptr, layer); }
        void ClearFocusInLayout(LevelLayoutEntity* layout) { ReplaceFocusInLayout(nullptr, layout); }

        TouchpadHelper* GetTouchpadHelper() const { return m_Touchpad.get(); }
        LevelLayerEntity* GetFocusLayer() const { return m_FocusLayer; }
        InstanceEntity* GetCorner(int index) const { return m_Corners[static_cast<std::size_t>(index)]; }

    private:
        // {left, bottom, right, top}
        struct Rect
        {
            float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
        };

        void Activate();
        void Update(const ZUtil::TimeStep& step);
        Rect ComputeHighlightRect(const InstanceEntity* instance) const;

        std::unique_ptr<TouchpadHelper> m_Touchpad;
        // The level's screen manager, found at activation; null when none.
        UiScreenManager* m_ScreenManager = nullptr;
        LevelLayerEntity* m_FocusLayer = nullptr;
        std::array<InstanceEntity*, CornerCount> m_Corners{};
        float m_Clock = 0.0f;
        InstanceEntity* m_Focus = nullptr;
        bool m_HighlightShown = false;
        float m_FocusChangeTime = 0.0f;
        Rect m_From;
        Rect m_To;
        b2Vec2 m_TouchOffset{0.0f, 0.0f};
        std::unique_ptr<InputBindings> m_Bindings;
    };
}
