/*
 * Ties each owner entity type to a BehaviourOwnerKind at compile time, so a factory can report
 * which kind of owner it accepts.
 */
#pragma once

namespace App
{
    class Entity;
    class InstanceEntity;
    class LevelLayerEntity;
    class LevelLayoutEntity;

    // The kind of entity a behaviour may be attached to.
    enum class BehaviourOwnerKind
    {
        Instance,
        Layer,
        Layout,
        Any,
    };

    // Declared only: an owner type with no specialisation below fails to compile.
    template <class EntityT>
    struct BehaviourOwnerKindOf;
    template <>
    struct BehaviourOwnerKindOf<InstanceEntity>
    {
        static constexpr BehaviourOwnerKind value = BehaviourOwnerKind::Instance;
    };
    template <>
    struct BehaviourOwnerKindOf<LevelLayerEntity>
    {
        static constexpr BehaviourOwnerKind value = BehaviourOwnerKind::Layer;
    };
    template <>
    struct BehaviourOwnerKindOf<LevelLayoutEntity>
    {
        static constexpr BehaviourOwnerKind value = BehaviourOwnerKind::Layout;
    };
    template <>
    struct BehaviourOwnerKindOf<Entity>
    {
        // Entity maps to Any: a factory for Entity accepts every owner, since the cast of a
        // non-null owner to Entity always succeeds.
        static constexpr BehaviourOwnerKind value = BehaviourOwnerKind::Any;
    };

    // "instance", "layer", "layout", "any".
    const char* GetOwnerKindName(BehaviourOwnerKind kind);
}
