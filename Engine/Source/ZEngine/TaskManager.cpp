/*
 * Keeps the ordered task list and puts off the callbacks for list changes until the next Update.
 * An insert or a removal edits m_Tasks at once and records the task in a pending set. Update first
 * empties those sets, then copies the list to m_Snapshot and walks that copy, and Render draws the
 * same snapshot backwards. A task added and then removed before an update sits in only one pending
 * set, so it hears only the later change.
 */
#include "ZEngine/TaskManager.h"

#include "ZEngine/Task.h"

#include <algorithm>

namespace ZEngine
{
    TaskManager::TaskList::iterator TaskManager::Find(const TaskPtr& task)
    {
        return std::find(m_Tasks.begin(), m_Tasks.end(), task);
    }

    void TaskManager::Insert(TaskList::iterator where, const TaskPtr& task)
    {
        m_Tasks.insert(where, task);
        SchedulePendingAdd(task);
    }

    void TaskManager::AddTask(const std::shared_ptr<Task>& task)
    {
        if (task && Find(task) == m_Tasks.end())
            Insert(m_Tasks.end(), task);
    }

    void TaskManager::AddTaskFirst(const std::shared_ptr<Task>& task)
    {
        if (task && Find(task) == m_Tasks.end())
            Insert(m_Tasks.begin(), task);
    }

    void TaskManager::InsertTaskAfter(const std::shared_ptr<Task>& task, const std::shared_ptr<Task>& other)
    {
        if (!task || Find(task) != m_Tasks.end())
            return;
        auto where = Find(other);
        // When other is last, where + 1 is end(), so the task is appended.
        Insert(where == m_Tasks.end() ? where : where + 1, task);
    }

    void TaskManager::InsertTaskBefore(const std::shared_ptr<Task>& task, const std::shared_ptr<Task>& other)
    {
        if (!task || Find(task) != m_Tasks.end())
            return;
        auto where = Find(other);
        Insert(where == m_Tasks.end() ? m_Tasks.begin() : where, task);
    }

    void TaskManager::RemoveTask(const std::shared_ptr<Task>& task)
    {
        auto where = Find(task);
        if (where == m_Tasks.end())
            return;
        // Copied first: erasing may drop the caller's reference.
        const TaskPtr keep = *where;
        m_Tasks.erase(where);
        SchedulePendingRemove(keep);
    }

    void TaskManager::SchedulePendingAdd(const TaskPtr& task)
    {
        // Each change cancels the opposite one still pending. A task removed and then added again
        // before an update hears only OnAdded, which also resets its pause and hidden state.
        m_PendingRemovals.erase(task);
        m_PendingAdditions.insert(task);
    }

    void TaskManager::SchedulePendingRemove(const TaskPtr& task)
    {
        m_PendingAdditions.erase(task);
        m_PendingRemovals.insert(task);
    }

    void TaskManager::ApplyPending()
    {
        // The notified tasks may add or remove tasks; those are handled here
        // too, so nothing is left pending when the walk starts.
        while (!m_PendingRemovals.empty() || !m_PendingAdditions.empty())
        {
            while (!m_PendingRemovals.empty())
            {
                // The copy is taken before erasing, so the set's reference is not the only one
                // while the task is notified.
                const TaskPtr task = *m_PendingRemovals.begin();
                m_PendingRemovals.erase(m_PendingRemovals.begin());
                task->NotifyRemoved();
            }
            while (!m_PendingAdditions.empty())
            {
                const TaskPtr task = *m_PendingAdditions.begin();
                m_PendingAdditions.erase(m_PendingAdditions.begin());
                task->NotifyAdded();
            }
        }
    }

    bool TaskManager::Update(const ZUtil::TimeStep& step)
    {
        ApplyPending();
        // The snapshot keeps the walked tasks alive and in order even if a task edits m_Tasks
        // during its update.
        m_Snapshot = m_Tasks;

        bool pauseLater = false;
        bool hideLater = false;
        for (const TaskPtr& task : m_Snapshot)
        {
            // Example: with tasks A, B, C where B returns true and is opaque, A and B run normally
            // and C is paused and hidden.
            task->SetPauseRequested(pauseLater);
            task->SetHidden(hideLater);
            if (task->UpdateWithPauseState(step))
                pauseLater = true;
            if (task->IsOpaque())
                hideLater = true;
        }
        return pauseLater;
    }

    void TaskManager::Render(ZRenderer::IRenderer* renderer)
    {
        for (auto it = m_Snapshot.rbegin(); it != m_Snapshot.rend(); ++it)
        {
            if (!(*it)->IsHidden())
                (*it)->RenderIfVisible(renderer);
        }
    }
}
