#pragma once
#include "Framework/EntityId.h"

#include <string>

namespace App
{
    class PropertySet;
    class Runtime;

    // Anything the data describes: an id and a bag of named properties.
    // Construction registers the entity with its runtime, which indexes it by
    // id once the derived constructor has made the id available.
    class Entity
    {
    public:
        explicit Entity(Runtime* runtime);
        virtual ~Entity();
        Entity(const Entity&) = delete;
        Entity& operator=(const Entity&) = delete;

        virtual EntityId GetId() const = 0;
        // Null when the entity has no properties.
        virtual const PropertySet* GetProperties() const = 0;
        // The "name" property, "" when missing.
        virtual std::string GetName() const;

    private:
        friend class Runtime;

        Runtime* m_IndexRuntime;
        // The id under which the index holds this entity (null when it
        // does not), so that an early death leaves the index at once.
        EntityId m_IndexedId;
    };
}
