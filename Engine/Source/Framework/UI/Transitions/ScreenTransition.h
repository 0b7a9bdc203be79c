#pragma once
#include "Framework/UI/IUiScreenLayerAnimation.h"
#include "Framework/UI/IUiScreenTransitionListener.h"
#include "Framework/UI/UiScreenManager.h"

#include <box2d/b2_math.h>

#include <vector>

namespace App
{
    class LevelLayoutEntity;
    class LevelRuntime;

    // What every transition of the screen manager shares: its clock and
    // the screens' closing steps and listeners.
    class ScreenTransition : public UiScreenManager::ITransitionAnimation
    {
    public:
        static constexpr float DefaultDuration = 0.25f;

    protected:
        // Adds the step's delta; true once the time is up.
        bool Advance(const ZUtil::TimeStep& step);
        // elapsed / duration within 0..1 (0 for a duration of 0).
        float GetProgress() const;

        float m_Elapsed = 0.0f;
        float m_Duration = DefaultDuration;
    };

    namespace ScreenTransitions
    {
        using Notification = void (IUiScreenTransitionListener::*)();

        // The transition listeners of the screen: the layout's components,
        // then each of its layers' followed by the objects on that layer.
        void TellListeners(LevelRuntime* runtime, LevelLayoutEntity* screen, Notification notification);
        // The closing steps of the screen's behaviour, when it has one.
        void DidHide(LevelLayoutEntity* screen);
        void DidShow(LevelLayoutEntity* screen);
        // The layout's width or height, or its camera's view when wider or
        // taller; 0 for null.
        float ViewWidth(const LevelLayoutEntity* screen);
        float ViewHeight(const LevelLayoutEntity* screen);
        // The layer animations of the screen: the layout's, then its layers'.
        void CollectLayerAnimations(LevelRuntime* runtime, LevelLayoutEntity* screen,
                                    std::vector<IUiScreenLayerAnimation*>& out);
        void SetShown(LevelLayoutEntity* screen, bool visible, const b2Vec2& offset);
    }

    // Each screen animates itself through its layer animations, for as long
    // as the longest of them (at least the default).
    class CustomAnimation : public ScreenTransition
    {
    public:
        void Start(LevelRuntime* runtime, LevelLayoutEntity* outgoing, LevelLayoutEntity* incoming) override;
        bool Update(const ZUtil::TimeStep& step) override;
        void Finish() override;

        float GetDuration() const { return m_Duration; }

    private:
        float UpdateAll(float progress);

        LevelRuntime* m_Runtime = nullptr;
        LevelLayoutEntity* m_Outgoing = nullptr;
        std::vector<IUiScreenLayerAnimation*> m_OutgoingAnimations;
        LevelLayoutEntity* m_Incoming = nullptr;
        std::vector<IUiScreenLayerAnimation*> m_IncomingAnimations;
    };

    // Direction +1: the old screen leaves to the left as the new one comes
    // in from the right; -1 the mirror image.
    class SwipeAnimation : public ScreenTransition
    {
    public:
        explicit SwipeAnimation(int32_t direction) : m_Direction(direction) {}
        void Start(LevelRuntime* runtime, LevelLayoutEntity* outgoing, LevelLayoutEntity* incoming) override;
        bool Update(const ZUtil::TimeStep& step) override;
        void Finish() override;

    private:
        int32_t m_Direction;
        float m_Distance = 0.0f;
        LevelLayoutEntity* m_Outgoing = nullptr;
        LevelLayoutEntity* m_Incoming = nullptr;
        LevelRuntime* m_Runtime = nullptr;
    };

    // The incoming screen slides up from below; the outgoing one is left as
    // the manager's will-hide left it and hears nothing more.
    class ModalPresentAnimation : public ScreenTransition
    {
    public:
        void Start(LevelRuntime* runtime, LevelLayoutEntity* outgoing, LevelLayoutEntity* incoming) override;
        bool Update(const ZUtil::TimeStep& step) override;
        void Finish() override;

    private:
        float m_Height = 0.0f;
        LevelLayoutEntity* m_Screen = nullptr;
        LevelRuntime* m_Runtime = nullptr;
    };

    // The outgoing screen slides down out of view; the incoming one keeps
    // the manager's will-show and hears nothing more.
    class ModalDismissAnimation : public ScreenTransition
    {
    public:
        void Start(LevelRuntime* runtime, LevelLayoutEntity* outgoing, LevelLayoutEntity* incoming) override;
        bool Update(const ZUtil::TimeStep& step) override;
        void Finish() override;

    private:
        float m_Height = 0.0f;
        LevelLayoutEntity* m_Screen = nullptr;
        LevelRuntime* m_Runtime = nullptr;
    };

    // An edge screen slides in from one side (presenting) or back out
    // (not presenting) while the previous screen and the main layout move
    // aside by its size and stay there; the previous screen stays on view.
    class EdgeAnimation : public ScreenTransition
    {
    public:
        EdgeAnimation(bool presenting, const b2Vec2& direction) : m_Presenting(presenting), m_Direction(direction) {}
        void Start(LevelRuntime* runtime, LevelLayoutEntity* outgoing, LevelLayoutEntity* incoming) override;
        bool Update(const ZUtil::TimeStep& step) override;
        void Finish() override;

    private:
        void Place(const b2Vec2& position);

        bool m_Presenting;
        b2Vec2 m_Direction;
        b2Vec2 m_Target{0.0f, 0.0f};
        LevelRuntime* m_Runtime = nullptr;
        LevelLayoutEntity* m_Outgoing = nullptr;
        LevelLayoutEntity* m_Incoming = nullptr;
    };
}
