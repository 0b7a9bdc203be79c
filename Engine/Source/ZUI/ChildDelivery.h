#pragma once
#include <cstddef>
#include <vector>

namespace ZUI
{
    // Walks a container's child slots for an event or a pass. Each child is
    // held by a shared reference while it is called, and the slots are read
    // by index, so a call that changes the container's children or releases
    // the tree (a click action that closes its menu) leaves nothing dangling.
    // Empty slots are skipped.
    template <class Pointer, class Call>
    void ForEachChildFirstToLast(const std::vector<Pointer>& children, Call&& call)
    {
        for (std::size_t i = 0; i < children.size(); ++i)
        {
            const Pointer child = children[i];
            if (child)
                call(*child);
        }
    }

    template <class Pointer, class Call>
    void ForEachChildLastToFirst(const std::vector<Pointer>& children, Call&& call)
    {
        for (std::size_t i = children.size(); i-- > 0;)
        {
            if (i >= children.size())
                continue;
            const Pointer child = children[i];
            if (child)
                call(*child);
        }
    }
}
