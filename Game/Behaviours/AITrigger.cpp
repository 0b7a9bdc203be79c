#include "Game/Behaviours/AITrigger.h"

#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Runtime/LevelRuntime.h"

namespace App
{
    AITrigger::AITrigger(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : AIBase(runtime, owner, data)
    {
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, 0);
    }

    AITrigger::Command AITrigger::ParseCommand(const std::string& text)
    {
        static const std::pair<const char*, Command> commands[] = {
            {"Right", Command::Right}, {"Left", Command::Left}, {"Pickup", Command::Pickup},
            {"Drop", Command::Drop},   {"Jump", Command::Jump}, {"Wait", Command::Wait},
        };
        for (const auto& command : commands)
            if (text == command.first)
                return command.second;
        return Command::None;
    }

    void AITrigger::Activate()
    {
        // The character reads the contacts; the object only has to take
        // part in them.
        if (LevelPhysicsWorld* world = GetOwner()->GetRuntime()->GetPhysicsWorld())
            world->AddBeginContactCallback(GetOwner(), [](PhysicsContact*) {});
        m_Behaviour = GetStringProperty("Behaviour", "");
        m_Command = ParseCommand(m_Behaviour);
        // Fixed for the level: read once rather than parsed at every wait.
        m_WaitTime = GetFloatProperty("WaitTime", 0.0f);
    }
}
