#pragma once
#include "Game/Behaviours/AIBase.h"

#include <string>

namespace App
{
    // "AITrigger": a command object of an AI character's script. The
    // character obeys its "Behaviour" ("Right", "Left", "Pickup", "Drop",
    // "Jump", "Wait"; compared exactly) while its body touches the object and
    // the object's layer is one of its active layers. Any other text is
    // touched and ordered like a command but does nothing.
    class AITrigger : public AIBase
    {
    public:
        enum class Command
        {
            None,
            Right,
            Left,
            Pickup,
            Drop,
            Jump,
            Wait,
        };

        AITrigger(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data);

        // The command its text names; None for any other text.
        static Command ParseCommand(const std::string& text);

        const std::string& GetBehaviour() const { return m_Behaviour; }
        Command GetCommand() const { return m_Command; }
        // Seconds a "Wait" stops the character ("WaitTime", default 0).
        float GetWaitTime() const { return m_WaitTime; }

    private:
        void Activate();

        std::string m_Behaviour;
        Command m_Command = Command::None;
        float m_WaitTime = 0.0f;
    };
}
