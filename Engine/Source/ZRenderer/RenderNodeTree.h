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
    // The tree is Box2D's: its fattening margin and displacement multiplier
    // are Box2D's compile-time b2_aabbExtension and b2_aabbMultiplier.
    class RenderNodeTree
    {
    public:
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

        b2DynamicTree m_Tree;
        std::unordered_set<RenderNode*> m_Nodes;
        std::vector<RenderNode*> m_Visible;
        int32_t m_ScreenReaders = 0;
        int32_t m_LayerEffects = 0;
    };
}
