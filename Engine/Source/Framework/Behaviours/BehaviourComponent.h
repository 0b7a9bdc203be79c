#pragma once
#include "Framework/Behaviours/BehaviourLookups.h"
#include "Framework/Entities/Entity.h"
#include "Framework/Entities/PropertySet.h"
#include "Framework/Entities/SharedBehaviourData.h"
#include "Framework/Runtime/Component.h"
#include "Framework/Runtime/MemObject.h"
#include "Framework/Runtime/Runtime.h"

#include <string>

namespace App
{
    class LevelLayerEntity;

    // The base of every behaviour the data names: a component of its owner
    // (of type T), a memory object of its runtime and an entity whose id and
    // properties are those of its behaviour data (the null id and the empty
    // set without data). Behaviours have no virtual update: they queue
    // deferred calls and register update listeners with their level runtime.
    template <class T>
    class BehaviourComponent : public Component<T>, public MemObject, public Entity
    {
    public:
        BehaviourComponent(Runtime* runtime, T* owner, SharedBehaviourData* data)
            : Component<T>(runtime, owner), MemObject(runtime), Entity(runtime), m_Data(data)
        {
        }

        EntityId GetId() const override { return m_Data ? m_Data->GetId() : EntityId(); }
        const PropertySet* GetProperties() const override
        {
            return m_Data ? m_Data->GetProperties() : &PropertySet::GetEmpty();
        }
        SharedBehaviourData* GetBehaviourData() const { return m_Data; }

        // The behaviour's own properties, the default when a key is missing.
        std::string GetStringProperty(const std::string& key, const std::string& defaultValue) const
        {
            return GetProperties()->GetString(key, defaultValue);
        }
        float GetFloatProperty(const std::string& key, float defaultValue) const
        {
            return GetProperties()->GetFloat(key, defaultValue);
        }
        bool GetBoolProperty(const std::string& key, bool defaultValue) const
        {
            return GetProperties()->GetBool(key, defaultValue);
        }
        int32_t GetIntProperty(const std::string& key, int32_t defaultValue) const
        {
            return GetProperties()->GetInt32(key, defaultValue);
        }
        EntityId GetEntityIdProperty(const std::string& key) const { return GetProperties()->GetEntityId(key); }

        // The layer the key names by id; null when missing or not a layer.
        template <class Layer = LevelLayerEntity>
        Layer* GetLayerProperty(const std::string& key) const
        {
            return this->GetRuntime()->template FindEntity<Layer>(GetEntityIdProperty(key));
        }

        // The classes the comma-separated ids of the key name, appended in
        // the text's order (duplicates kept, unknown ids skipped); returns
        // how many ids named a class.
        std::size_t ReadClassList(const std::string& key, std::vector<ClassEntity*>& classes) const
        {
            return App::ReadClassList(this->GetRuntime(), *GetProperties(), key, classes);
        }
        // The class whose id the key holds; null when none.
        ClassEntity* GetClassProperty(const std::string& key) const
        {
            return FindClass(this->GetRuntime(), GetEntityIdProperty(key));
        }
        // The instance whose id the key holds; null when none.
        InstanceEntity* GetInstanceProperty(const std::string& key) const
        {
            return FindInstanceProperty(this->GetRuntime(), *GetProperties(), key);
        }

        // The owner's layer (instance-owned behaviours).
        auto GetLayer() const { return this->GetOwner()->GetLayer(); }

    private:
        SharedBehaviourData* m_Data;
    };
}
