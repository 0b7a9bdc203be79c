#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"
#include "Framework/Entities/LevelLayoutEntity.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class InputHelper;
    class InstanceEntity;
    class LevelRuntime;
    class UiScreenBehaviour;

    // The navigation between a level's screens: layouts that carry a
    // UiScreenBehaviour, kept on a stack. Requests never change the stack at
    // once: each plays its sound, counts as pending and queues its steps as
    // once-listeners at the start of the level's next update pass (-6000;
    // the pop of SpecialPopPush at -6001), so that every request of a frame
    // takes effect before anything else of the next one sees the screens.
    // After the last queued request it shows and hides the standalone
    // overlay screens the new top screen names. Changes of the top animate
    // with a transition chosen by an int type:
    //   -1 the screens' own layer animations, 1 swipe, 2 / 3 / 4 an edge
    //   slide from the left / the right / the top, anything else none.
    // Pushed screens may pause the other layouts and the physics world; the
    // matching pop restores them, and the keyboard focus, as they were.
    //
    // Callers ask IsIdle before they make a request: the manager refuses
    // nothing while busy.
    class UiScreenManager : public BehaviourComponent<LevelLayoutEntity>
    {
    public:
        // Moves or fades an outgoing and an incoming screen (either may be
        // null) and at its end sends their closing steps (did-hide,
        // did-show). The owner calls Finish exactly once, after Update said
        // the time is up or earlier to cut it short, then deletes it.
        class ITransitionAnimation
        {
        public:
            virtual ~ITransitionAnimation() = default;
            virtual void Start(LevelRuntime* runtime, LevelLayoutEntity* outgoing, LevelLayoutEntity* incoming) = 0;
            // True when the transition's time is up.
            virtual bool Update(const ZUtil::TimeStep& step) = 0;
            virtual void Finish() = 0;
        };

        // Immutable objects that live as long as the program, one per kind
        // and direction.
        class ITransitionAnimationFactory
        {
        public:
            virtual ~ITransitionAnimationFactory() = default;
            virtual std::unique_ptr<ITransitionAnimation> Create() const = 0;
        };

        // One screen on the stack and what its push changed.
        struct StackEntry
        {
            // A layout's flags as they were just before the push.
            struct SavedFlags
            {
                LevelLayoutEntity* layout = nullptr;
                bool paused = false;
                bool visible = false;
            };

            LevelLayoutEntity* screen = nullptr;
            // The layout's first screen behaviour; null when it has none.
            UiScreenBehaviour* behaviour = nullptr;
            // Whether the physics world was paused by "screen" just before.
            bool physicsPaused = false;
            // Every layout without a state, in the layout list's order.
            std::vector<SavedFlags> savedFlags;
            // States added before the push (see m_StatesAdded).
            uint64_t statesAdded = 0;
            // The input helper's focus just before; null when none.
            InstanceEntity* savedFocus = nullptr;
        };

        // A standalone screen (and any screen named to the explicit show and
        // hide), shown beside the stack rather than on it.
        struct ScreenState
        {
            LevelLayoutEntity* layout = nullptr;
            UiScreenBehaviour* screen = nullptr;
            std::unique_ptr<ITransitionAnimation> transition;
            bool visible = false;
            // Put where it is by the explicit show or hide: the automatic
            // re-evaluation leaves it alone from then on.
            bool held = false;
        };

        static constexpr int32_t UpdateOrder = -5999;
        static constexpr int32_t RequestOrder = -6000;
        static constexpr int32_t EarlyRequestOrder = -6001;
        // Pops every screen.
        static constexpr int32_t PopEverything = 2147483647;
        // The sound of requests without a screen behaviour to name one.
        static const char* const DefaultSound;

        UiScreenManager(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data);
        ~UiScreenManager() override;

        // The transition of a type for pushes, swaps, tab switches and the
        // explicit show (forward) and for pops and the explicit hide
        // (backward); null for none.
        static const ITransitionAnimationFactory* GetForwardTransition(int32_t type);
        static const ITransitionAnimationFactory* GetBackwardTransition(int32_t type);
        static const ITransitionAnimationFactory* GetCustomTransition();
        static const ITransitionAnimationFactory* GetModalPresentTransition();
        static const ITransitionAnimationFactory* GetModalDismissTransition();

        // Requests; each takes effect at the start of the next update pass.
        // Push, PushModal and SwitchTab refuse a null screen with a warning.
        void Push(LevelLayoutEntity* screen, int32_t type);
        void PushModal(LevelLayoutEntity* screen);
        void Pop(int32_t type);
        void PopModal();
        void PopAll(int32_t type);
        void PopAllImmediately();
        void PopImmediately();
        // Pops popCount screens and pushes screen (none when null).
        void Swap(LevelLayoutEntity* screen, int32_t type, int32_t popCount);
        void SwapImmediately(LevelLayoutEntity* screen, int32_t popCount);
        // Pops every screen and pushes screen.
        void SwitchTab(LevelLayoutEntity* screen, int32_t type);
        // A pop without transition, then a push with the forward swipe.
        void SpecialPopPush(LevelLayoutEntity* screen);
        // A push without transition or sound, its standalone screens shown
        // without animation.
        void SetInitialScreen(LevelLayoutEntity* screen);

        // Standalone screens put where the caller says, held there from now
        // on; forward or backward transition of the type, none without.
        void ShowStandaloneScreen(LevelLayoutEntity* screen);
        void ShowStandaloneScreen(LevelLayoutEntity* screen, int32_t type);
        void HideStandaloneScreen(LevelLayoutEntity* screen);
        void HideStandaloneScreen(LevelLayoutEntity* screen, int32_t type);

        // No request queued and no transition of the stack running
        // (transitions of standalone screens do not count).
        bool IsIdle() const { return !IsActionPending() && !IsTransitionRunning(); }
        bool IsActionPending() const { return m_ActionsPending != 0; }
        bool IsTransitionRunning() const { return m_Transition != nullptr; }
        uint64_t GetActionsPending() const { return m_ActionsPending; }
        // Counted from the top (0); null outside the stack.
        LevelLayoutEntity* GetScreen(int32_t depth) const;
        int32_t GetStackSize() const { return static_cast<int32_t>(m_StackSize); }
        bool IsOnStack(const LevelLayoutEntity* screen) const;
        // A screen on the stack or a transition of the stack running.
        bool IsActive() const { return m_StackSize != 0 || m_Transition != nullptr; }
        // The stack entry at that depth from the top; null outside the stack.
        const StackEntry* GetStackEntry(int32_t depth) const;
        // The standalone state of the layout; null when it has none.
        const ScreenState* FindState(const LevelLayoutEntity* screen) const;
        // Re-evaluations of the standalone screens so far (the last
        // DoUnsetPending of a run of requests).
        uint64_t GetReevaluationCount() const { return m_Reevaluations; }

    private:
        // A queued step: pops and an optional push, with the transition.
        struct QueuedStep
        {
            LevelLayoutEntity* screen = nullptr;
            const ITransitionAnimationFactory* factory = nullptr;
            int32_t popCount = 0;
            bool standaloneShow = false;
            bool standaloneHide = false;
            bool inUse = false;
        };
        // States in the order of their layouts' ids (the layout breaks a
        // tie): reproducible runs.
        using StateKey = std::pair<uint64_t, const LevelLayoutEntity*>;
        using StateMap = std::map<StateKey, std::unique_ptr<ScreenState>>;
        static StateKey KeyOf(const LevelLayoutEntity* layout);

        void Activate();
        void Update(const ZUtil::TimeStep& step);

        void PlayRequestSound(const std::string& sound);
        // Counts the request and queues its worker step and DoUnsetPending.
        void QueuePopPush(LevelLayoutEntity* screen, const ITransitionAnimationFactory* factory, int32_t popCount,
                          int32_t order = RequestOrder);
        void QueueUnsetPending();
        void QueueStandalone(LevelLayoutEntity* screen, const ITransitionAnimationFactory* factory, bool show);
        uint32_t TakeStepSlot(const QueuedStep& step);
        void RunStep(uint32_t slot);

        void DoPopPush(LevelLayoutEntity* screen, const ITransitionAnimationFactory* factory, int32_t popCount);
        void DoUnsetPending();
        void PushScreen(LevelLayoutEntity* screen);
        void PopScreen();
        void StartTransition(const ITransitionAnimationFactory* factory, LevelLayoutEntity* outgoing,
                             LevelLayoutEntity* incoming);
        void FinishTransition();
        ScreenState& GetState(LevelLayoutEntity* screen);
        void DoShowStandalone(LevelLayoutEntity* screen, const ITransitionAnimationFactory* factory);
        void DoHideStandalone(LevelLayoutEntity* screen, const ITransitionAnimationFactory* factory);
        bool HasState(const LevelLayoutEntity* layout) const;
        LevelRuntime* GetLevel() const;

        InputHelper* m_InputHelper = nullptr;
        uint64_t m_ActionsPending = 0;
        bool m_Animate = false;
        std::vector<LevelLayoutEntity*> m_Layouts;
        // The layouts of the list without a state, in its order: those that
        // pushes pause and pops restore. Made again when a state is added.
        std::vector<LevelLayoutEntity*> m_StatelessLayouts;
        // Counts the states added, so that a pop knows whether any layout
        // gained one since its push.
        uint64_t m_StatesAdded = 0;
        // Entries beyond m_StackSize are spare: a push reuses one, so that
        // its lists keep their storage.
        std::vector<StackEntry> m_Stack;
        std::size_t m_StackSize = 0;
        std::unique_ptr<ITransitionAnimation> m_Transition;
        StateMap m_States;
        // Steps waiting for their listener; slots are reused.
        std::vector<QueuedStep> m_Steps;
        // The re-evaluation's lists, kept so that it allocates nothing.
        std::vector<LevelLayoutEntity*> m_ShowList;
        std::vector<LevelLayoutEntity*> m_HideList;
        uint64_t m_Reevaluations = 0;
    };
}
