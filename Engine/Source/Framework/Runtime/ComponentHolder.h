#pragma once
#include <vector>

namespace App
{
    class ComponentBase;

    // The components and behaviours attached to an entity (instance, layer,
    // layout), in the order they were attached. The runtime owns them.
    class ComponentHolder
    {
    public:
        void AddComponent(ComponentBase* component) { m_Components.push_back(component); }
        const std::vector<ComponentBase*>& GetComponents() const { return m_Components; }

        // The first component that is a T, or null.
        template <class T>
        T* FindComponent() const
        {
            for (ComponentBase* component : m_Components)
                if (T* found = dynamic_cast<T*>(component))
                    return found;
            return nullptr;
        }

        // Every component that is a T, in list order.
        template <class T>
        std::vector<T*> FindComponents() const
        {
            std::vector<T*> found;
            ForEachComponent<T>([&found](T* component) { found.push_back(component); });
            return found;
        }

        template <class T, class Function>
        void ForEachComponent(Function&& function) const
        {
            for (ComponentBase* component : m_Components)
                if (T* found = dynamic_cast<T*>(component))
                    function(found);
        }

    private:
        std::vector<ComponentBase*> m_Components;
    };
}
