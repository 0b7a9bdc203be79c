#pragma once
#include <string>
#include <vector>

namespace App
{
    class ClassEntity;
    class EntityId;
    class InstanceEntity;
    class LevelLayerEntity;
    class LevelRuntime;
    class PropertySet;
    class Runtime;

    // Reads properties that name other entities, for behaviours
    // (BehaviourComponent::ReadClassList and GetInstanceProperty).

    // Appends the classes that the comma-separated ids of the key name, in
    // the text's order, duplicates kept; pieces that name no class (empty,
    // unparsable, unknown ids) are skipped silently. Returns how many pieces
    // named a class.
    std::size_t ReadClassList(Runtime* runtime, const PropertySet& properties, const std::string& key,
                              std::vector<ClassEntity*>& classes);

    // The class of that id; null for the null id (which would name the
    // default class) and for an id that names no class.
    ClassEntity* FindClass(Runtime* runtime, const EntityId& id);

    // The instance whose id the key holds; null for a missing or null id and
    // for an id that names no instance.
    InstanceEntity* FindInstanceProperty(Runtime* runtime, const PropertySet& properties, const std::string& key);

    // The layer a name from data names: the last layer whose entity name is
    // exactly that ("layout/layer" ids), else, since data authors name
    // layers by their "name" property, the last layer whose "name" it is;
    // null when none.
    LevelLayerEntity* FindLayerNamed(const LevelRuntime* level, const std::string& name);
}
