#pragma once
#include <box2d/b2_collision.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    class LevelLayerEntity;
    class LevelRuntime;
    class UiAnchor;

    // The anchors of one layer, placed by one update listener. Every anchor
    // whose side has no reference object measures that side against its
    // layer's rectangle; with a thousand anchors on a layer, working that
    // rectangle out again for each of them, and dispatching a listener to
    // each, cost more than placing the objects. The group reads the layer's
    // scissor and view rectangles once at the start of each of its passes,
    // so a change of the window size, the camera or the scissor made before
    // the pass reaches every anchor in that same frame, and nothing is kept
    // from one frame to the next.
    //
    // The group's listener is registered when its first anchor activates;
    // its anchors are placed one after another in the order they activated,
    // so an anchor that follows another anchored object of the layer sees it
    // already placed when that one activated first, as with a listener each.
    // Other behaviours' listeners at the same order run before or after the
    // whole group, as they were registered before or after its first anchor.
    class UiAnchorGroup
    {
    public:
        UiAnchorGroup(LevelRuntime* runtime, LevelLayerEntity* layer, int32_t order);
        UiAnchorGroup(const UiAnchorGroup&) = delete;
        UiAnchorGroup& operator=(const UiAnchorGroup&) = delete;

        // The group of the layer's anchors that have activated, made (and
        // its listener registered) for the first one.
        static std::shared_ptr<UiAnchorGroup> Join(UiAnchor* anchor, LevelRuntime* runtime, LevelLayerEntity* layer,
                                                   int32_t order);

        // The layer's view or scissor rectangle as read at the start of this
        // pass (an empty rectangle for an object without a layer).
        const b2AABB& GetBase(bool viewRect) const { return viewRect ? m_View : m_Scissor; }

    private:
        void Update(const ZUtil::TimeStep& step);

        LevelLayerEntity* m_Layer;
        std::vector<UiAnchor*> m_Anchors;
        bool m_AnyOnView = false;
        b2AABB m_Scissor{};
        b2AABB m_View{};
    };
}
