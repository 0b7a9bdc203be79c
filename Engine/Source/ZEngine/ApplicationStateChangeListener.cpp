/*
 * Registers a listener with its application for exactly its own lifetime and supplies the
 * comparator that keeps the application's listener set sorted.
 */
#include "ZEngine/ApplicationStateChangeListener.h"

#include "ZEngine/Application.h"

#include <functional>

namespace ZEngine
{
    ApplicationStateChangeListener::ApplicationStateChangeListener(Application* application, int32_t order)
        : m_Application(application), m_Order(order)
    {
        // With no application nothing is registered, and no notification ever arrives.
        if (m_Application)
            m_Application->AddStateChangeListener(this);
    }

    ApplicationStateChangeListener::~ApplicationStateChangeListener()
    {
        // Null here when the application went first and detached this listener.
        if (m_Application)
            m_Application->RemoveStateChangeListener(this);
    }

    bool ApplicationStateChangeListener::CompareOrder(const ApplicationStateChangeListener* a,
                                                      const ApplicationStateChangeListener* b)
    {
        if (a->m_Order != b->m_Order)
            return a->m_Order < b->m_Order;
        // std::less gives a total order over unrelated objects' addresses.
        return std::less<const ApplicationStateChangeListener*>()(a, b);
    }
}
