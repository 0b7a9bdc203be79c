#pragma once

namespace App
{
    class Particle;
    struct ParticleState;

    // Implemented by another component of an effect's owner to steer its
    // particles; the effect finds it once, when it activates.
    class IParticleModifier
    {
    public:
        virtual ~IParticleModifier() = default;
        // Once the particle has its birth values.
        virtual void OnSpawn(Particle& particle) = 0;
        // In every update of a particle past its start delay and alive,
        // before its vertices are written; may kill it or hold it.
        virtual void OnUpdate(Particle& particle, const ParticleState& state) = 0;
    };
}
