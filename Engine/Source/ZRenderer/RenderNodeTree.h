#pragma once
#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace ZRenderer
{
    class IRenderer;
    class RenderNode;

    // The render nodes of one layer in a dynamic bounding-box tree. Drawing
    // asks the tree for the nodes whose (slightly fattened) boxes overlap the
    // view box and draws them by order; equal orders go by address, so their
    // relative order stays the same from frame to frame.
    //
    // The tree is Box2D's, whose fattening margin and displacement
    // multiplier are compile-time constants made for physics (b2_aabbExtension
    // and b2_aabbMultiplier). Render nodes move far more per frame than their
    // size suggests, so the tree hands Box2D boxes enlarged to its own margin
    // and decides itself when a moved node must be re-inserted.
    class RenderNodeTree
    {
    public:
        // World units a node's box is fattened by on every side: nodes up to
        // this far outside the view are drawn too, and moves that stay
        // within it cost no tree change.
        static constexpr float FatMargin = 8.0f;
        // Factor on a move's displacement by which its fattened box is
        // stretched ahead of it.
        static constexpr float DisplacementMultiplier = 2.0f;

        RenderNodeTree();
        // Nodes still in the tree are detached: they stay usable without one.
        ~RenderNodeTree();

        RenderNodeTree(const RenderNodeTree&) = delete;
        RenderNodeTree& operator=(const RenderNodeTree&) = delete;

        // Called by the nodes themselves (construction, destruction, SetBounds).
        int32_t AddNode(RenderNode* node);
        void RemoveNode(RenderNode* node);
        void MoveNode(RenderNode* node);

        bool HasScreenReaders() const { return m_ScreenReaders != 0; }
        bool HasLayerEffects() const { return m_LayerEffects != 0; }

        // Draws the nodes whose boxes overlap the view box (touching counts).
        void Render(const b2AABB& viewBox, IRenderer& renderer);

        size_t GetNodeCount() const { return m_Nodes.size(); }
        // The nodes the last Render drew, in drawing order.
        const std::vector<RenderNode*>& GetVisibleNodes() const { return m_Visible; }
        // The fattened box the tree keeps for a node.
        const b2AABB& GetFatBounds(const RenderNode& node) const;

        // For the query.
        bool QueryCallback(int32_t proxyId);

    private:
        friend class RenderNode;

        static void CountFlag(int32_t& counter, bool before, bool after);
        // Moves a proxy to the box with the tree's margin and multiplier.
        void MoveProxy(int32_t proxyId, const b2AABB& bounds, const b2Vec2& displacement);

        b2DynamicTree m_Tree;
        std::unordered_set<RenderNode*> m_Nodes;
        std::vector<RenderNode*> m_Visible;
        int32_t m_ScreenReaders = 0;
        int32_t m_LayerEffects = 0;
    };
}
