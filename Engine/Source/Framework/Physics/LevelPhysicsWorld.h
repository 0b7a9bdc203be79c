#pragma once
#include "Framework/Physics/ContactCallbackTable.h"
#include "Framework/Physics/ContactCallbacks.h"
#include "Framework/Runtime/ListenerMap.h"
#include "Framework/Runtime/MemObject.h"
#include "ZUtil/TimeStep.h"

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class b2Body;
class b2World;
struct b2BodyDef;

namespace ZRenderer
{
    class IRenderer;
}

namespace App
{
    class ClassEntity;
    class InstanceEntity;
    class LevelRuntime;
    class PhysicsDebugDrawer;

    // The one Box2D world of a level. It converts between world units and
    // physics units, advances Box2D once per level update between the pre-
    // and post-step listeners, keeps named pause requests and collision
    // categories, filters contacts that would snag on chain seams and hands
    // every contact event to the callbacks entities registered.
    //
    // Box2D refuses body operations while it steps: enabling, moving or
    // creating a body asked from a contact callback is queued here and done
    // when the step returns, before the post-step listeners.
    class LevelPhysicsWorld : public MemObject, public b2ContactListener
    {
    public:
        using StepCallback = std::function<void(const ZUtil::TimeStep&)>;
        using ContactCallback = ContactCallbacks::Callback;

        // Reads the scale from the project and gravity from the main layout,
        // and registers Step as the runtime's update listener 1000.
        explicit LevelPhysicsWorld(LevelRuntime* runtime);
        ~LevelPhysicsWorld() override;

        b2World* GetWorld() const { return m_World.get(); }
        float GetPhysicsToWorldScale() const { return m_PhysicsToWorldScale; }
        float GetWorldToPhysicsScale() const { return m_WorldToPhysicsScale; }
        // World units per second squared.
        b2Vec2 GetGravity() const { return m_Gravity; }

        void SetTimeScale(float timeScale) { m_TimeScale = timeScale; }
        float GetTimeScale() const { return m_TimeScale; }

        // Named pause requests; a request is released by setting it false.
        void SetPaused(bool paused, const std::string& name);
        bool IsPausedBy(const std::string& name) const;
        bool IsPaused() const;

        // Named collision-category bits: "Default" 1, "World" 2,
        // "Oscillating" 4, then one new bit per name; 0 once all 16 are used.
        uint16_t GetCategoryBits(const std::string& name);
        uint16_t AddCategory(const std::string& name);

        void AddPreStepListener(StepCallback callback, int32_t order, bool once = false);
        void AddPostStepListener(StepCallback callback, int32_t order, bool once = false);

        // One level update: a Box2D step per step count, none while paused.
        void Step(const ZUtil::TimeStep& step);

        // Body operations that are safe from a contact callback: done at once
        // when Box2D is not stepping, else when the step returns.
        void SetBodyEnabled(b2Body* body, bool enabled);
        void SetBodyTransform(b2Body* body, const b2Vec2& position, float angle);
        // onCreated (may be empty) receives the new body.
        void CreateBody(const b2BodyDef& def, std::function<void(b2Body*)> onCreated);
        // Any other work on the world, under the same rule.
        void RunWhenUnlocked(std::function<void()> work);
        std::size_t GetQueuedOperationCount() const { return m_Queued.size(); }

        // Contact callbacks (LevelPhysicsWorldCallbacks.cpp); they live as
        // long as the world.
        void AddBeginContactCallback(InstanceEntity* entity, ContactCallback callback);
        void AddBeginContactCallbackForEntity(InstanceEntity* entity, InstanceEntity* other, ContactCallback callback);
        void AddBeginContactCallbackForClass(InstanceEntity* entity, ClassEntity* classEntity, ContactCallback callback);
        void AddEndContactCallback(InstanceEntity* entity, ContactCallback callback);
        void AddEndContactCallbackForEntity(InstanceEntity* entity, InstanceEntity* other, ContactCallback callback);
        void AddEndContactCallbackForClass(InstanceEntity* entity, ClassEntity* classEntity, ContactCallback callback);
        void AddPreSolveCallback(InstanceEntity* entity, ContactCallback callback);
        void AddPreSolveCallbackForEntity(InstanceEntity* entity, InstanceEntity* other, ContactCallback callback);
        void AddPreSolveCallbackForClass(InstanceEntity* entity, ClassEntity* classEntity, ContactCallback callback);
        void AddPostSolveCallback(InstanceEntity* entity, ContactCallback callback);
        void AddPostSolveCallbackForEntity(InstanceEntity* entity, InstanceEntity* other, ContactCallback callback);
        void AddPostSolveCallbackForClass(InstanceEntity* entity, ClassEntity* classEntity, ContactCallback callback);

        // Box2D's debug drawing of the world in world units
        // (LevelPhysicsWorldDebugDraw.cpp); the drawer is made on first use
        // and lives as long as the world.
        void DrawDebugData(ZRenderer::IRenderer* renderer);

        void BeginContact(b2Contact* contact) override;
        void EndContact(b2Contact* contact) override;
        void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
        void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    private:
        using CallbackTable = ContactCallbackTable;

        void Dispatch(const CallbackTable& table, PhysicsContact& contact);
        // Disables contacts that would snag on a chain seam or whose two
        // points nearly coincide (LevelPhysicsContactFilter.cpp).
        void FilterContact(PhysicsContact& contact);
        void RunQueued();

        LevelRuntime* m_Runtime;
        float m_PhysicsToWorldScale = 16.0f;
        float m_WorldToPhysicsScale = 1.0f / 16.0f;
        b2Vec2 m_Gravity{0.0f, -500.0f};
        std::map<std::string, bool> m_PauseRequests;
        float m_TimeScale = 1.0f;
        std::unique_ptr<b2World> m_World;
        std::map<std::string, uint16_t> m_Categories;
        std::set<std::string> m_RefusedCategories;
        CallbackTable m_BeginCallbacks;
        CallbackTable m_EndCallbacks;
        CallbackTable m_PreSolveCallbacks;
        CallbackTable m_PostSolveCallbacks;
        ListenerMap<ZUtil::TimeStep> m_PreStepListeners;
        ListenerMap<ZUtil::TimeStep> m_PostStepListeners;
        std::vector<std::function<void()>> m_Queued;

        struct DebugDrawerDeleter
        {
            void operator()(PhysicsDebugDrawer* drawer) const;
        };
        // Last: it goes before the world it draws.
        std::unique_ptr<PhysicsDebugDrawer, DebugDrawerDeleter> m_DebugDrawer;
    };
}
