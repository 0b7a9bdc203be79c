#pragma once

namespace App
{
    class InstanceEntity;

    // A component of an object that deadly objects can kill.
    class IKillable
    {
    public:
        virtual ~IKillable() = default;
        // After the physics sub-step in which a deadly object touched the
        // owner; killer is the deadly object.
        virtual void Kill(InstanceEntity* killer) = 0;
    };
}
