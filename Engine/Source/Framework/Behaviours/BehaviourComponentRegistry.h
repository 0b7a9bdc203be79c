#pragma once
#include "Framework/Behaviours/BehaviourComponentFactory.h"

#include <map>
#include <memory>
#include <string>

namespace App
{
    // The process-wide map from behaviour name (the class name, matched
    // exactly) to the factory that makes it. Created on first use and never
    // destroyed.
    class BehaviourComponentRegistry
    {
    public:
        static BehaviourComponentRegistry& Get();

        // Takes the factory unless the name is taken (the first one stays and
        // the new one is deleted) or the factory is null. Always true.
        bool Register(const std::string& name, std::unique_ptr<BehaviourComponentFactory>& factory);
        bool Register(const std::string& name, std::unique_ptr<BehaviourComponentFactory>&& factory);
        // Null for an unknown name.
        const BehaviourComponentFactory* Find(const std::string& name) const;
        std::size_t GetCount() const { return m_Factories.size(); }

        // For tests only: forgets every registration.
        void ClearForTests() { m_Factories.clear(); }

    private:
        BehaviourComponentRegistry() = default;

        std::map<std::string, std::unique_ptr<BehaviourComponentFactory>> m_Factories;
    };
}
