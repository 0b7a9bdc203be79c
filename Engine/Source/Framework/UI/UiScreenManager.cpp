/*
 * Runs the screen manager of a level. Each request plays its sound and records a QueuedStep in a
 * reused slot of m_Steps. It then registers once-listeners on the level: one calls RunStep, which
 * dispatches to DoPopPush or to a standalone show or hide, and one calls DoUnsetPending. DoPopPush
 * finishes any running stack transition, then pops and pushes; PushScreen saves the flags, physics
 * pause and focus that PopScreen later restores. It then sends the will and did calls and starts
 * the next transition. When the pending count reaches zero, DoUnsetPending shows and hides the
 * standalone states to match the top screen's show set. Update advances all running transitions.
 */
#include "Framework/UI/UiScreenManager.h"

#include "Framework/Behaviours/InputHelper.h"
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/UI/Transitions/ScreenTransition.h"
#include "Framework/UI/UiScreenBehaviour.h"
#include "ZLog/Log.h"
#include "ZUtil/Assert.h"
#include "ZUtil/TimeStep.h"

#include <algorithm>

namespace App
{
    namespace
    {
        // The physics world's pause request of pushed screens.
        const char* const PhysicsPauseName = "screen";

        // Serves transitions whose constructor takes no arguments; one const instance exists per
        // animation type.
        template <class Animation>
        class PlainFactory : public UiScreenManager::ITransitionAnimationFactory
        {
        public:
            std::unique_ptr<UiScreenManager::ITransitionAnimation> Create() const override
            {
                return std::make_unique<Animation>();
            }
        };

        // Carries the swipe direction: +1 for s_SwipeForward and -1 for s_SwipeBack.
        class SwipeAnimationFactory : public UiScreenManager::ITransitionAnimationFactory
        {
        public:
            explicit SwipeAnimationFactory(int32_t direction) : m_Direction(direction) {}
            std::unique_ptr<UiScreenManager::ITransitionAnimation> Create() const override
            {
                return std::make_unique<SwipeAnimation>(m_Direction);
            }

        private:
            int32_t m_Direction;
        };

        // Pairs the presenting flag (true for the In factories, false for the Out ones) with a
        // direction; s_EdgeTopIn, for example, passes (true, 0, 1).
        class EdgeAnimationFactory : public UiScreenManager::ITransitionAnimationFactory
        {
        public:
            EdgeAnimationFactory(bool presenting, float x, float y) : m_Presenting(presenting), m_Direction(x, y) {}
            std::unique_ptr<UiScreenManager::ITransitionAnimation> Create() const override
            {
                return std::make_unique<EdgeAnimation>(m_Presenting, m_Direction);
            }

        private:
            bool m_Presenting;
            b2Vec2 m_Direction;
        };

        // The eleven transitions, immutable for the whole run.
        const PlainFactory<CustomAnimation> s_Custom;
        const SwipeAnimationFactory s_SwipeForward(1);
        const SwipeAnimationFactory s_SwipeBack(-1);
        const PlainFactory<ModalPresentAnimation> s_ModalPresent;
        const PlainFactory<ModalDismissAnimation> s_ModalDismiss;
        const EdgeAnimationFactory s_EdgeLeftIn(true, -1.0f, 0.0f);
        const EdgeAnimationFactory s_EdgeLeftOut(false, -1.0f, 0.0f);
        const EdgeAnimationFactory s_EdgeRightIn(true, 1.0f, 0.0f);
        const EdgeAnimationFactory s_EdgeRightOut(false, 1.0f, 0.0f);
        const EdgeAnimationFactory s_EdgeTopIn(true, 0.0f, 1.0f);
        const EdgeAnimationFactory s_EdgeTopOut(false, 0.0f, 1.0f);
    }

    // Besides being the fallback sound of requests, this names the sound set that Activate loads
    // on the owner.
    const char* const UiScreenManager::DefaultSound = "ui-whip-on";

    // Pairs the id value with the pointer, so the map is ordered by id and two layouts that share
    // an id still get separate entries.
    UiScreenManager::StateKey UiScreenManager::KeyOf(const LevelLayoutEntity* layout)
    {
        return StateKey(layout->GetId().GetValue(), layout);
    }

    UiScreenManager::UiScreenManager(Runtime* runtime, LevelLayoutEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent(runtime, owner, data)
    {
        // Activation is deferred through the level, with the priority taken from the
        // "activatePriority" property (0 by default). On a runtime that is not a LevelRuntime,
        // Activate is never scheduled, so Update is never registered.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    // The states' and the stack's transitions go without Finish: the level
    // they would move is going away.
    UiScreenManager::~UiScreenManager() = default;

    const UiScreenManager::ITransitionAnimationFactory* UiScreenManager::GetForwardTransition(int32_t type)
    {
        switch (type)
        {
        case -1:
            return &s_Custom;
        case 1:
            return &s_SwipeForward;
        case 2:
            return &s_EdgeLeftIn;
        case 3:
            return &s_EdgeRightIn;
        case 4:
            return &s_EdgeTopIn;
        default:
            return nullptr;
        }
    }

    // Each type mirrors its forward counterpart. Push(screen, 2) slides in from the left, and a
    // later Pop(2) uses s_EdgeLeftOut, so the screen leaves towards the left.
    const UiScreenManager::ITransitionAnimationFactory* UiScreenManager::GetBackwardTransition(int32_t type)
    {
        switch (type)
        {
        case -1:
            return &s_Custom;
        case 1:
            return &s_SwipeBack;
        case 2:
            return &s_EdgeLeftOut;
        case 3:
            return &s_EdgeRightOut;
        case 4:
            return &s_EdgeTopOut;
        default:
            return nullptr;
        }
    }

    const UiScreenManager::ITransitionAnimationFactory* UiScreenManager::GetCustomTransition() { return &s_Custom; }
    const UiScreenManager::ITransitionAnimationFactory* UiScreenManager::GetModalPresentTransition()
    {
        return &s_ModalPresent;
    }
    const UiScreenManager::ITransitionAnimationFactory* UiScreenManager::GetModalDismissTransition()
    {
        return &s_ModalDismiss;
    }

    LevelRuntime* UiScreenManager::GetLevel() const { return dynamic_cast<LevelRuntime*>(GetRuntime()); }

    void UiScreenManager::Activate()
    {
        LevelRuntime* level = GetLevel();
        if (!level)
            return;
        // May be null. PushScreen and PopScreen check it before saving or restoring focus.
        m_InputHelper = level->GetComponent<InputHelper>();
        // Standalone screens start with a hidden, unheld state. Their
        // behaviours may not have activated yet, so the property is read here.
        std::vector<UiScreenBehaviour*> screens;
        level->GetEntitiesOfType(screens);
        for (UiScreenBehaviour* screen : screens)
            if (screen->GetProperties()->GetBool("standalone", false))
                GetState(screen->GetOwner());
        // The states are made first, so the stateless list built next leaves out every standalone
        // screen.
        level->GetEntitiesOfType(m_Layouts);
        for (LevelLayoutEntity* layout : m_Layouts)
            if (!HasState(layout))
                m_StatelessLayouts.push_back(layout);
        // Room for the usual depth of menus, so that requests seldom allocate.
        m_Stack.reserve(8);
        m_Steps.reserve(8);
        // Sized from the state count at activation; states added later may make these lists grow.
        m_ShowList.reserve(m_States.size());
        m_HideList.reserve(m_States.size());
        // UpdateOrder (-5999) comes after both request orders, so a pass's queued steps run before
        // its transitions advance.
        level->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, UpdateOrder, false, 1);
        GetOwner()->LoadSoundSet(DefaultSound);
    }

    void UiScreenManager::Update(const ZUtil::TimeStep& step)
    {
        // A stack transition whose time is up is finished and released through FinishTransition.
        // Standalone transitions, below, are finished and reset in place.
        if (m_Transition && m_Transition->Update(step))
            FinishTransition();
        for (auto& entry : m_States)
        {
            ScreenState& state = *entry.second;
            if (state.transition && state.transition->Update(step))
            {
                state.transition->Finish();
                state.transition.reset();
            }
        }
    }

    // Requests ----------------------------------------------------------------

    void UiScreenManager::PlayRequestSound(const std::string& sound) { GetOwner()->PlaySound(sound, 1.0f); }

    namespace
    {
        const std::string& PushSoundOf(LevelLayoutEntity* screen)
        {
            // A function-level static, so the returned reference stays valid after the call; a
            // null screen or a missing behaviour gets this fallback.
            static const std::string fallback = UiScreenManager::DefaultSound;
            const UiScreenBehaviour* behaviour = screen ? screen->FindComponent<UiScreenBehaviour>() : nullptr;
            return behaviour ? behaviour->GetPushSound() : fallback;
        }

        // A request for a screen that is not there: the data or a caller is
        // wrong, and nothing is queued.
        bool Refused(LevelLayoutEntity* screen, const char* request)
        {
            if (screen)
                return false;
            ZLog::Log::GetInstance()->Write(2, "UiScreenManager", std::string(request) + " without a screen refused");
            return true;
        }
    }

    void UiScreenManager::Push(LevelLayoutEntity* screen, int32_t type)
    {
        if (Refused(screen, "Push"))
            return;
        // The sound plays when the request is made, not when its step runs.
        PlayRequestSound(PushSoundOf(screen));
        m_Animate = true;
        // An unknown type yields a null factory: the push still happens, with will-show and
        // did-show sent together and no animation.
        QueuePopPush(screen, GetForwardTransition(type), 0);
    }

    void UiScreenManager::PushModal(LevelLayoutEntity* screen)
    {
        if (Refused(screen, "PushModal"))
            return;
        PlayRequestSound(PushSoundOf(screen));
        m_Animate = true;
        QueuePopPush(screen, &s_ModalPresent, 0);
    }

    void UiScreenManager::Pop(int32_t type)
    {
        // On an empty stack there is no pop sound to read: silent, but
        // queued all the same so that the pending count pairs up.
        LevelLayoutEntity* top = GetScreen(0);
        if (top)
        {
            const UiScreenBehaviour* behaviour = top->FindComponent<UiScreenBehaviour>();
            PlayRequestSound(behaviour ? behaviour->GetPopSound() : std::string(DefaultSound));
        }
        m_Animate = true;
        // With popCount 1, DoPopPush takes the screen one below the top as the incoming one. For a
        // stack A, B, C with C on top, C hides and B shows.
        QueuePopPush(nullptr, GetBackwardTransition(type), 1);
    }

    void UiScreenManager::PopModal()
    {
        LevelLayoutEntity* top = GetScreen(0);
        if (top)
        {
            const UiScreenBehaviour* behaviour = top->FindComponent<UiScreenBehaviour>();
            PlayRequestSound(behaviour ? behaviour->GetPopSound() : std::string(DefaultSound));
        }
        m_Animate = true;
        QueuePopPush(nullptr, &s_ModalDismiss, 1);
    }

    // Plays no sound. PopEverything is the largest int32_t; DoPopPush's loop stops once the stack
    // is empty.
    void UiScreenManager::PopAll(int32_t type)
    {
        m_Animate = true;
        QueuePopPush(nullptr, GetBackwardTransition(type), PopEverything);
    }

    // A null factory means no transition and no animation. m_Animate is left unchanged, so the
    // re-evaluation animates only if another request of the pass set it.
    void UiScreenManager::PopAllImmediately() { QueuePopPush(nullptr, nullptr, PopEverything); }

    void UiScreenManager::PopImmediately() { QueuePopPush(nullptr, nullptr, 1); }

    void UiScreenManager::Swap(LevelLayoutEntity* screen, int32_t type, int32_t popCount)
    {
        // The sound plays only when there is a screen to push. Swap(nullptr, type, 0) is still
        // counted as pending, but DoPopPush does nothing for it.
        if (screen)
        {
            const UiScreenBehaviour* behaviour = screen->FindComponent<UiScreenBehaviour>();
            PlayRequestSound(behaviour ? behaviour->GetSwapSound() : std::string(DefaultSound));
        }
        m_Animate = true;
        QueuePopPush(screen, GetForwardTransition(type), popCount);
    }

    void UiScreenManager::SwapImmediately(LevelLayoutEntity* screen, int32_t popCount)
    {
        QueuePopPush(screen, nullptr, popCount);
    }

    void UiScreenManager::SwitchTab(LevelLayoutEntity* screen, int32_t type)
    {
        if (Refused(screen, "SwitchTab"))
            return;
        PlayRequestSound(DefaultSound);
        const ITransitionAnimationFactory* factory = GetForwardTransition(type);
        // An unknown type leaves m_Animate as it was, so the tab switch and its standalone updates
        // go without animation unless another request of the pass asked for one.
        if (factory)
            m_Animate = true;
        QueuePopPush(screen, factory, PopEverything);
    }

    void UiScreenManager::SpecialPopPush(LevelLayoutEntity* screen)
    {
        PlayRequestSound(DefaultSound);
        m_Animate = true;
        // Two steps share a single pending count and a single DoUnsetPending, so the pair triggers
        // only one re-evaluation.
        ++m_ActionsPending;
        // The pop runs ahead of every request of the pass, made earlier or not.
        QueuedStep pop;
        pop.popCount = 1;
        // For a stack A, B with B on top, this pop at -6001 hides B and shows A without a
        // transition. The push that follows swipes from A to C. A null screen leaves only the pop,
        // because that push step returns early.
        const uint32_t popSlot = TakeStepSlot(pop);
        GetLevel()->AddUpdateListener([this, popSlot](const ZUtil::TimeStep&) { RunStep(popSlot); },
                                      EarlyRequestOrder, true, 0xFF);
        QueuedStep push;
        push.screen = screen;
        push.factory = &s_SwipeForward;
        const uint32_t pushSlot = TakeStepSlot(push);
        GetLevel()->AddUpdateListener([this, pushSlot](const ZUtil::TimeStep&) { RunStep(pushSlot); }, RequestOrder,
                                      true, 0xFF);
        QueueUnsetPending();
    }

    void UiScreenManager::SetInitialScreen(LevelLayoutEntity* screen)
    {
        // The re-evaluation after this pass shows the standalone screens without animation, unless
        // another request of the same pass sets m_Animate again.
        m_Animate = false;
        QueuePopPush(screen, nullptr, 0);
    }

    void UiScreenManager::ShowStandaloneScreen(LevelLayoutEntity* screen) { QueueStandalone(screen, nullptr, true); }
    void UiScreenManager::ShowStandaloneScreen(LevelLayoutEntity* screen, int32_t type)
    {
        QueueStandalone(screen, GetForwardTransition(type), true);
    }
    void UiScreenManager::HideStandaloneScreen(LevelLayoutEntity* screen) { QueueStandalone(screen, nullptr, false); }
    void UiScreenManager::HideStandaloneScreen(LevelLayoutEntity* screen, int32_t type)
    {
        QueueStandalone(screen, GetBackwardTransition(type), false);
    }

    void UiScreenManager::QueueStandalone(LevelLayoutEntity* screen, const ITransitionAnimationFactory* factory,
                                          bool show)
    {
        if (Refused(screen, show ? "ShowStandaloneScreen" : "HideStandaloneScreen"))
            return;
        // Marked held at request time, so a re-evaluation that runs in this pass already skips the
        // screen. GetState also creates a missing state here, which takes the layout off the
        // stateless list.
        GetState(screen).held = true;
        QueuedStep step;
        step.screen = screen;
        step.factory = factory;
        step.standaloneShow = show;
        step.standaloneHide = !show;
        const uint32_t slot = TakeStepSlot(step);
        GetLevel()->AddUpdateListener([this, slot](const ZUtil::TimeStep&) { RunStep(slot); }, RequestOrder, true,
                                      0xFF);
    }

    void UiScreenManager::QueuePopPush(LevelLayoutEntity* screen, const ITransitionAnimationFactory* factory,
                                       int32_t popCount, int32_t order)
    {
        // Every request adds one; each DoUnsetPending removes one. For a Pop and a Push made in
        // the same frame, the count goes 2, then 1, then 0, and only that last drop re-evaluates
        // the standalone screens.
        ++m_ActionsPending;
        QueuedStep step;
        step.screen = screen;
        step.factory = factory;
        step.popCount = popCount;
        const uint32_t slot = TakeStepSlot(step);
        // The listener holds only a slot number: small enough for the
        // callback's own storage, so queueing allocates nothing.
        GetLevel()->AddUpdateListener([this, slot](const ZUtil::TimeStep&) { RunStep(slot); }, order, true, 0xFF);
        QueueUnsetPending();
    }

    void UiScreenManager::QueueUnsetPending()
    {
        GetLevel()->AddUpdateListener([this](const ZUtil::TimeStep&) { DoUnsetPending(); }, RequestOrder, true, 0xFF);
    }

    uint32_t UiScreenManager::TakeStepSlot(const QueuedStep& step)
    {
        // Reuses the first free slot: with slots 0 and 1 in use and slot 2 free, it returns 2. It
        // appends only when every slot is taken. RunStep frees each slot it runs.
        for (std::size_t i = 0; i < m_Steps.size(); ++i)
            if (!m_Steps[i].inUse)
            {
                m_Steps[i] = step;
                m_Steps[i].inUse = true;
                return static_cast<uint32_t>(i);
            }
        m_Steps.push_back(step);
        m_Steps.back().inUse = true;
        return static_cast<uint32_t>(m_Steps.size() - 1);
    }

    void UiScreenManager::RunStep(uint32_t slot)
    {
        // Copied, and the slot freed, before the work starts. A request made from within a will or
        // did call may then reuse the slot or grow m_Steps without touching this step.
        const QueuedStep step = m_Steps[slot];
        m_Steps[slot].inUse = false;
        if (step.standaloneShow)
            DoShowStandalone(step.screen, step.factory);
        else if (step.standaloneHide)
            DoHideStandalone(step.screen, step.factory);
        else
            DoPopPush(step.screen, step.factory, step.popCount);
    }

    // Steps -------------------------------------------------------------------

    void UiScreenManager::DoPopPush(LevelLayoutEntity* screen, const ITransitionAnimationFactory* factory,
                                    int32_t popCount)
    {
        // No pop and no push; the pending count is still settled by its DoUnsetPending.
        if (popCount == 0 && !screen)
            return;
        // Finishing first delivers the old transition's closing did-calls before the new
        // will-calls, and it frees m_Transition for the new transition.
        FinishTransition();
        LevelLayoutEntity* outgoing = GetScreen(0);
        // Both are read before the stack changes. Without a push, incoming is the screen the pops
        // uncover; with PopEverything, GetScreen returns null and nothing shows.
        LevelLayoutEntity* incoming = screen ? screen : GetScreen(popCount);
        while (popCount > 0 && m_StackSize != 0)
        {
            --popCount;
            PopScreen();
        }
        if (screen)
            PushScreen(screen);
        // Will-hide is always sent. With a factory, the did-hide is left to the transition's
        // Finish.
        if (UiScreenBehaviour* behaviour = outgoing ? outgoing->FindComponent<UiScreenBehaviour>() : nullptr)
        {
            behaviour->WillHide();
            if (!factory)
                behaviour->DidHide();
        }
        if (UiScreenBehaviour* behaviour = incoming ? incoming->FindComponent<UiScreenBehaviour>() : nullptr)
        {
            behaviour->WillShow();
            if (!factory)
                behaviour->DidShow();
        }
        // Does nothing when there is no factory or no screen on either side.
        StartTransition(factory, outgoing, incoming);
    }

    void UiScreenManager::DoUnsetPending()
    {
        if (m_ActionsPending == 0)
        {
            // Reaching zero here means a DoUnsetPending ran without a matching count, so it
            // asserts and changes nothing.
            ZUTIL_ASSERT_MESSAGE(false, "Mismatched ++m_ActionsPending and DoUnsetPending");
            return;
        }
        if (--m_ActionsPending != 0)
            return;
        ++m_Reevaluations;
        const StackEntry* top = GetStackEntry(0);
        // With an empty stack, or a top without a behaviour, nothing is wanted, so every visible
        // state that is not held gets hidden.
        const UiScreenBehaviour::ScreenSet* wanted =
            top && top->behaviour ? &top->behaviour->GetShowScreens() : nullptr;
        m_ShowList.clear();
        m_HideList.clear();
        for (const auto& entry : m_States)
        {
            const ScreenState& state = *entry.second;
            if (state.held)
                continue;
            const bool isWanted = wanted && wanted->count(state.layout) != 0;
            if (!state.visible && isWanted)
                m_ShowList.push_back(state.layout);
            else if (state.visible && !isWanted)
                m_HideList.push_back(state.layout);
        }
        // Shows run before hides. Each animates with the screens' own layer animations only when a
        // request of the pass asked for animation.
        for (LevelLayoutEntity* layout : m_ShowList)
            DoShowStandalone(layout, m_Animate ? &s_Custom : nullptr);
        for (LevelLayoutEntity* layout : m_HideList)
            DoHideStandalone(layout, m_Animate ? &s_Custom : nullptr);
        // Reset so the next run of requests starts without animation.
        m_Animate = false;
    }

    void UiScreenManager::PushScreen(LevelLayoutEntity* screen)
    {
        LevelLayoutEntity* previous = GetScreen(0);
        // Entries beyond m_StackSize are spare and get reused, so savedFlags keeps its storage
        // across pushes.
        if (m_StackSize == m_Stack.size())
            m_Stack.emplace_back();
        StackEntry& entry = m_Stack[m_StackSize++];
        entry.screen = screen;
        entry.behaviour = screen->FindComponent<UiScreenBehaviour>();
        entry.savedFlags.clear();
        const bool pauseOthers = entry.behaviour && entry.behaviour->GetPauseOthers();
        const bool pausePrevious = entry.behaviour && entry.behaviour->GetPausePrevious();
        // The state count at push time; PopScreen compares against it to find layouts that gained
        // a state since.
        entry.statesAdded = m_StatesAdded;
        // Every stateless layout is saved. The previous top is paused only if it is stateless and
        // pausePrevious is set; pauseOthers pauses them all.
        for (LevelLayoutEntity* layout : m_StatelessLayouts)
        {
            entry.savedFlags.push_back({layout, layout->IsPaused(), layout->IsVisible()});
            // The pushed screen itself too: its will-show unpauses it again.
            if ((pausePrevious && layout == previous) || pauseOthers)
                layout->SetPaused(true);
        }
        LevelPhysicsWorld* world = GetLevel()->GetPhysicsWorld();
        // Records whether "screen" already paused the world. If screen 1 pauses physics and screen
        // 2 does not, entry 2 records true, so popping screen 2 keeps the pause.
        entry.physicsPaused = world && world->IsPausedBy(PhysicsPauseName);
        entry.savedFocus = m_InputHelper ? m_InputHelper->GetFocus() : nullptr;
        // A push only ever adds the pause. Pops put back the recorded value.
        if (world && entry.behaviour && entry.behaviour->GetPausePhysics())
            world->SetPaused(true, PhysicsPauseName);
    }

    void UiScreenManager::PopScreen()
    {
        // The caller guarantees a non-empty stack, as DoPopPush's loop does.
        StackEntry& entry = m_Stack[m_StackSize - 1];
        if (LevelPhysicsWorld* world = GetLevel()->GetPhysicsWorld())
            world->SetPaused(entry.physicsPaused, PhysicsPauseName);
        // Focus is restored even when the saved focus is null.
        if (m_InputHelper)
            m_InputHelper->SetFocus(entry.savedFocus);
        // A layout that became a standalone screen since the push is left
        // to the standalone steps.
        const bool statesAdded = entry.statesAdded != m_StatesAdded;
        // Without restore-others-on-pop, the pauses and visibility this push set are left in
        // place.
        if (entry.behaviour && entry.behaviour->GetRestoreOthersOnPop())
            for (const StackEntry::SavedFlags& saved : entry.savedFlags)
            {
                // The HasState lookup runs only when the count moved: with 3 states recorded at
                // push and 4 now, each saved layout is checked.
                if (statesAdded && HasState(saved.layout))
                    continue;
                saved.layout->SetPaused(saved.paused);
                saved.layout->SetVisible(saved.visible);
            }
        // Only the pointers are cleared; savedFlags keeps its storage for the next push.
        entry.screen = nullptr;
        entry.behaviour = nullptr;
        entry.savedFocus = nullptr;
        --m_StackSize;
    }

    void UiScreenManager::StartTransition(const ITransitionAnimationFactory* factory, LevelLayoutEntity* outgoing,
                                          LevelLayoutEntity* incoming)
    {
        // A factory with no screen on either side, such as a pop of an empty stack, starts
        // nothing.
        if (!factory || (!outgoing && !incoming))
            return;
        m_Transition = factory->Create();
        m_Transition->Start(GetLevel(), outgoing, incoming);
    }

    void UiScreenManager::FinishTransition()
    {
        if (!m_Transition)
            return;
        // The closing steps it sends still see it running.
        m_Transition->Finish();
        m_Transition.reset();
    }

    // Creates the state on demand.
    UiScreenManager::ScreenState& UiScreenManager::GetState(LevelLayoutEntity* screen)
    {
        const StateKey key = KeyOf(screen);
        auto found = m_States.find(key);
        if (found == m_States.end())
        {
            auto state = std::make_unique<ScreenState>();
            state->layout = screen;
            state->screen = screen->FindComponent<UiScreenBehaviour>();
            found = m_States.emplace(key, std::move(state)).first;
            ++m_StatesAdded;
            // Taken off the stateless list, so future pushes neither save nor pause the layout.
            // Older entries that still list it are handled by PopScreen's count check.
            m_StatelessLayouts.erase(std::remove(m_StatelessLayouts.begin(), m_StatelessLayouts.end(), screen),
                                     m_StatelessLayouts.end());
        }
        return *found->second;
    }

    bool UiScreenManager::HasState(const LevelLayoutEntity* layout) const
    {
        return m_States.find(KeyOf(layout)) != m_States.end();
    }

    const UiScreenManager::ScreenState* UiScreenManager::FindState(const LevelLayoutEntity* screen) const
    {
        const auto found = m_States.find(KeyOf(screen));
        return found == m_States.end() ? nullptr : found->second.get();
    }

    namespace
    {
        // A screen named to the standalone steps is expected to carry a
        // standalone screen behaviour; without one the step goes on without
        // the behaviour's calls.
        bool CheckStandalone(const UiScreenManager::ScreenState& state)
        {
            // A missing behaviour asserts and returns false, so the caller skips the will and did
            // calls. A behaviour that is not standalone asserts but is still used.
            if (!state.screen)
            {
                ZUtil::Assert(false, "state->screen->IsStandalone()");
                return false;
            }
            ZUtil::Assert(state.screen->IsStandalone(), "state->screen->IsStandalone()");
            return true;
        }
    }

    void UiScreenManager::DoShowStandalone(LevelLayoutEntity* screen, const ITransitionAnimationFactory* factory)
    {
        ScreenState& state = GetState(screen);
        const bool hasBehaviour = CheckStandalone(state);
        // Already shown: no calls are made and no transition restarts.
        if (state.visible)
            return;
        // A running hide is cut short, and its closing did-hide is sent before the show begins.
        if (state.transition)
        {
            state.transition->Finish();
            state.transition.reset();
        }
        state.visible = true;
        if (hasBehaviour)
            state.screen->WillShow();
        if (!factory)
        {
            if (hasBehaviour)
                state.screen->DidShow();
            return;
        }
        // Enters with no outgoing side. Update finishes it when its time is up.
        state.transition = factory->Create();
        state.transition->Start(GetLevel(), nullptr, screen);
    }

    void UiScreenManager::DoHideStandalone(LevelLayoutEntity* screen, const ITransitionAnimationFactory* factory)
    {
        ScreenState& state = GetState(screen);
        const bool hasBehaviour = CheckStandalone(state);
        // Already hidden: no calls are made.
        if (!state.visible)
            return;
        // A running show is cut short, and its closing did-show is sent before the hide begins.
        if (state.transition)
        {
            state.transition->Finish();
            state.transition.reset();
        }
        state.visible = false;
        if (hasBehaviour)
            state.screen->WillHide();
        if (!factory)
        {
            if (hasBehaviour)
                state.screen->DidHide();
            return;
        }
        state.transition = factory->Create();
        // Leaves with no incoming side; it mirrors DoShowStandalone.
        state.transition->Start(GetLevel(), screen, nullptr);
    }

    // Queries -----------------------------------------------------------------

    LevelLayoutEntity* UiScreenManager::GetScreen(int32_t depth) const
    {
        const StackEntry* entry = GetStackEntry(depth);
        return entry ? entry->screen : nullptr;
    }

    const UiScreenManager::StackEntry* UiScreenManager::GetStackEntry(int32_t depth) const
    {
        if (depth < 0 || static_cast<std::size_t>(depth) >= m_StackSize)
            return nullptr;
        // Depth 0 is the last live entry. With three screens, depth 2 maps to index 0.
        return &m_Stack[m_StackSize - 1 - static_cast<std::size_t>(depth)];
    }

    bool UiScreenManager::IsOnStack(const LevelLayoutEntity* screen) const
    {
        // Only live entries are scanned; spare ones beyond m_StackSize are skipped.
        for (std::size_t i = 0; i < m_StackSize; ++i)
            if (m_Stack[i].screen == screen)
                return true;
        return false;
    }
}
