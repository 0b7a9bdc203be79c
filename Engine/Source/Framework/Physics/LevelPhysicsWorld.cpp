/*
 * Owns the level's b2World and runs it. The project's properties set the physics-to-world scale
 * and the main layout's properties set gravity. Every level update is split into sub-steps, and
 * each sub-step is bracketed by pre- and post-step listeners. Collision category names are
 * assigned single filter bits, and pause requests are tracked by name. Body changes asked for
 * while Box2D is stepping are queued and run straight after that world step.
 */
#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Entities/ProjectEntity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Runtime/ProjectRuntime.h"
#include "ZLog/Log.h"
#include "ZUtil/DataPath.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <string>

namespace App
{
    namespace
    {
        constexpr int32 VelocityIterations = 10;
        constexpr int32 PositionIterations = 10;
        // Box2D's filter holds 16 category bits.
        constexpr std::size_t MaxCategories = 16;
        // Used whenever the project gives no usable scale.
        constexpr float DefaultPhysicsToWorldScale = 16.0f;

        const PropertySet* ProjectProperties(LevelRuntime* runtime)
        {
            // Each link may be missing. A null at any point yields null, and the defaults then
            // hold.
            ProjectRuntime* project = runtime ? runtime->GetProjectRuntime() : nullptr;
            ProjectEntity* entity = project ? project->GetProjectEntity() : nullptr;
            return entity ? entity->GetProperties() : nullptr;
        }

        const PropertySet* MainLayoutProperties(LevelRuntime* runtime)
        {
            LevelLayoutEntity* layout = runtime ? runtime->GetMainLayout() : nullptr;
            return layout ? layout->GetProperties() : nullptr;
        }
    }

    LevelPhysicsWorld::LevelPhysicsWorld(LevelRuntime* runtime)
        : MemObject(runtime), m_Runtime(runtime)
    {
        if (const PropertySet* project = ProjectProperties(runtime))
        {
            // Every position and length is divided by the scale: 0 would
            // make them infinite, a negative scale turns gravity round.
            const float scale = project->GetFloat("physicsToWorldScale", DefaultPhysicsToWorldScale);
            // Zero, negatives and NaN all fail this test and keep the default.
            if (scale > 0.0f)
                m_PhysicsToWorldScale = scale;
            else
                ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                                "The project (" + project->DescribeOwner() +
                                                    ") gives \"physicsToWorldScale\" as " + std::to_string(scale) +
                                                    ", which is not a positive number; the scale is 16.");
        }
        // Kept as a reciprocal so that conversions into physics units multiply.
        m_WorldToPhysicsScale = 1.0f / m_PhysicsToWorldScale;
        if (const PropertySet* layout = MainLayoutProperties(runtime))
            m_Gravity.Set(layout->GetFloat("physicsGravityX", 0.0f), layout->GetFloat("physicsGravityY", -500.0f));

        m_World = std::make_unique<b2World>(m_WorldToPhysicsScale * m_Gravity);
        // The world reports contacts to this object. The world is a member, so it never outlives
        // its listener.
        m_World->SetContactListener(this);

        // These take bits 1, 2 and 4, so the first added name gets 8.
        m_Categories = {{"Default", 1}, {"World", 2}, {"Oscillating", 4}};
        m_PreStepListeners.SetDispatchMask(1);
        m_PostStepListeners.SetDispatchMask(1);

        if (runtime)
            runtime->AddUpdateListener([this](const ZUtil::TimeStep& step) { Step(step); }, 1000, false, 1);
    }

    LevelPhysicsWorld::~LevelPhysicsWorld() = default;

    void LevelPhysicsWorld::SetPaused(bool paused, const std::string& name)
    {
        // Each name is kept separately, and unpausing leaves its entry set to false rather than
        // removing it.
        m_PauseRequests[name] = paused;
    }

    bool LevelPhysicsWorld::IsPausedBy(const std::string& name) const
    {
        const auto found = m_PauseRequests.find(name);
        return found != m_PauseRequests.end() && found->second;
    }

    bool LevelPhysicsWorld::IsPaused() const
    {
        // Paused while any name still asks for it.
        for (const auto& request : m_PauseRequests)
            if (request.second)
                return true;
        return false;
    }

    uint16_t LevelPhysicsWorld::GetCategoryBits(const std::string& name)
    {
        const auto found = m_Categories.find(name);
        // An unknown name is given a bit on first lookup, so lookups can grow the table.
        return found != m_Categories.end() ? found->second : AddCategory(name);
    }

    uint16_t LevelPhysicsWorld::AddCategory(const std::string& name)
    {
        // Box2D's filter has 16 category bits, so the seventeenth name gets 0.
        if (m_Categories.size() >= MaxCategories)
        {
            // Its fixtures will collide with nothing: say so once per name.
            if (m_RefusedCategories.insert(name).second)
                ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                    "Physics category '" + ZUtil::ShowDataName(name) + "' not added: all 16 category bits are in use");
            return 0;
        }
        // The next free bit is the current count. Example: with 3 names, this is 1 << 3 = 8.
        const auto bits = static_cast<uint16_t>(1u << m_Categories.size());
        m_Categories[name] = bits;
        return bits;
    }

    void LevelPhysicsWorld::AddPreStepListener(StepCallback callback, int32_t order, bool once)
    {
        m_PreStepListeners.Add(std::move(callback), order, once, 1);
    }

    void LevelPhysicsWorld::AddPostStepListener(StepCallback callback, int32_t order, bool once)
    {
        m_PostStepListeners.Add(std::move(callback), order, once, 1);
    }

    void LevelPhysicsWorld::Step(const ZUtil::TimeStep& step)
    {
        const int32_t stepCount = step.GetStepCount();
        // A step count of zero or less runs nothing, and neither does a time scale of zero or
        // less.
        if (IsPaused() || m_TimeScale <= 0.0f || stepCount <= 0)
            return;
        // Example: a real delta of 1/30 s over 2 steps gives sub-steps of 1/60 s each.
        const ZUtil::TimeStep subStep(step.GetRealDelta() / static_cast<float>(stepCount), 1,
                                      step.GetUnpausedDelta(), m_TimeScale);
        for (int32_t i = 0; i < stepCount; ++i)
        {
            m_PreStepListeners.Dispatch(subStep);
            m_World->Step(subStep.GetUnpausedDelta(), VelocityIterations, PositionIterations);
            // Forces applied during one sub-step do not carry into the next.
            m_World->ClearForces();
            // Runs before the post-step listeners, so they already see bodies changed during the
            // step.
            RunQueued();
            m_PostStepListeners.Dispatch(subStep);
        }
    }

    void LevelPhysicsWorld::RunWhenUnlocked(std::function<void()> work)
    {
        // Box2D refuses body changes while locked, that is, inside Step and its contact callbacks.
        if (m_World->IsLocked())
            m_Queued.push_back(std::move(work));
        else
            work();
    }

    void LevelPhysicsWorld::RunQueued()
    {
        // In the order asked; work queued by queued work runs too.
        for (std::size_t i = 0; i < m_Queued.size(); ++i)
        {
            // Moved out first: work may queue more work, and a push_back can reallocate the vector
            // under the element being run.
            auto work = std::move(m_Queued[i]);
            work();
        }
        // Cleared only after the loop, so every item, including those queued during the loop, has
        // run.
        m_Queued.clear();
    }

    void LevelPhysicsWorld::SetBodyEnabled(b2Body* body, bool enabled)
    {
        // A body disabled from a contact callback changes only after the current world step.
        RunWhenUnlocked([body, enabled] { body->SetEnabled(enabled); });
    }

    void LevelPhysicsWorld::SetBodyTransform(b2Body* body, const b2Vec2& position, float angle)
    {
        // Directly when Box2D is not stepping: the queued form's captures do
        // not fit std::function's own storage, and objects moved by code
        // every sub-step (a carried crate) would allocate each time.
        if (!m_World->IsLocked())
            body->SetTransform(position, angle);
        else
            m_Queued.push_back([body, position, angle] { body->SetTransform(position, angle); });
    }

    void LevelPhysicsWorld::CreateBody(const b2BodyDef& def, std::function<void(b2Body*)> onCreated)
    {
        RunWhenUnlocked([this, def, onCreated = std::move(onCreated)] {
            // The definition is a copy held by the lambda, so the caller's definition need not
            // outlive a queued call. When queued, onCreated runs after the world step.
            b2Body* body = m_World->CreateBody(&def);
            if (onCreated)
                onCreated(body);
        });
    }
}
