#pragma once
#include <memory>
#include <set>
#include <vector>

namespace ZUtil
{
    class TimeStep;
}

namespace ZRenderer
{
    class IRenderer;
}

namespace ZEngine
{
    class Task;

    // The ordered list of tasks; the first is the top one. Additions and
    // removals take effect at the start of the next update, so tasks may add
    // and remove tasks (themselves included) from inside any of their calls.
    // Tasks update first to last; a task whose update returns true pauses
    // the tasks after it, and an opaque task hides them. Rendering goes last
    // to first, so the top task is drawn over the others.
    class TaskManager
    {
    public:
        TaskManager() = default;
        TaskManager(const TaskManager&) = delete;
        TaskManager& operator=(const TaskManager&) = delete;

        // Each does nothing for a null task or one already listed.
        void AddTask(const std::shared_ptr<Task>& task);
        void AddTaskFirst(const std::shared_ptr<Task>& task);
        // Directly after other; at the end when other is not listed.
        void InsertTaskAfter(const std::shared_ptr<Task>& task, const std::shared_ptr<Task>& other);
        // Directly before other; at the front when other is not listed.
        void InsertTaskBefore(const std::shared_ptr<Task>& task, const std::shared_ptr<Task>& other);
        // Takes the task out of the list at once; it hears OnRemoved at the
        // next update. Nothing for a task that is not listed.
        void RemoveTask(const std::shared_ptr<Task>& task);

        // Whether some task paused the tasks after it.
        bool Update(const ZUtil::TimeStep& step);
        // The tasks the last update walked, last to first, hidden ones left out.
        void Render(ZRenderer::IRenderer* renderer);

    private:
        using TaskPtr = std::shared_ptr<Task>;
        using TaskList = std::vector<TaskPtr>;
        using TaskSet = std::set<TaskPtr, std::owner_less<TaskPtr>>;

        TaskList::iterator Find(const TaskPtr& task);
        void Insert(TaskList::iterator where, const TaskPtr& task);
        void SchedulePendingAdd(const TaskPtr& task);
        void SchedulePendingRemove(const TaskPtr& task);
        void ApplyPending();

        // Shared ownership in all four keeps a task alive until it has heard
        // OnRemoved and left the snapshot.
        TaskList m_Tasks;
        TaskList m_Snapshot;
        TaskSet m_PendingAdditions;
        TaskSet m_PendingRemovals;
    };
}
