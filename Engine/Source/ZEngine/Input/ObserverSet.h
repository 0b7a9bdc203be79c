#pragma once
#include <set>

namespace ZEngine
{
    // The observers of one registry. They are visited in ascending order of
    // their addresses: no observer may rely on another having seen an event
    // first. Observers are neither added nor removed during a visit.
    template <class TObserver>
    class ObserverSet
    {
    public:
        ObserverSet() = default;
        ObserverSet(const ObserverSet&) = delete;
        ObserverSet& operator=(const ObserverSet&) = delete;

        // Observers that outlive their registry must not reach back into it.
        ~ObserverSet()
        {
            for (TObserver* observer : m_Observers)
                observer->m_Registry = nullptr;
        }

        void Add(TObserver* observer) { m_Observers.insert(observer); }
        void Remove(TObserver* observer) { m_Observers.erase(observer); }
        bool Contains(TObserver* observer) const { return m_Observers.count(observer) != 0; }

        template <class TCall>
        void ForEach(TCall&& call) const
        {
            for (TObserver* observer : m_Observers)
                call(*observer);
        }

    private:
        std::set<TObserver*> m_Observers;
    };
}
