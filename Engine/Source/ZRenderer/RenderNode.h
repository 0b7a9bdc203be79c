#pragma once
#include <box2d/b2_collision.h>

#include <cstdint>
#include <functional>

namespace ZRenderer
{
    class IRenderNodeDelegate;
    class IRenderer;
    class RenderNodeTree;

    // Something a layer draws: a box in world units, a draw order (smaller
    // first) and what draws it, a delegate or, without one, a callback. A
    // node given a tree is in it from construction until its destruction or
    // the tree's, whichever comes first; nodes never change trees.
    class RenderNode
    {
    public:
        using Callback = std::function<void(IRenderer&)>;

        RenderNode(RenderNodeTree* tree, const b2AABB& bounds, int32_t order);
        ~RenderNode();

        RenderNode(const RenderNode&) = delete;
        RenderNode& operator=(const RenderNode&) = delete;

        // Moves the node in its tree.
        void SetBounds(const b2AABB& bounds);
        // Takes effect at the next render, which sorts afresh.
        void SetOrder(int32_t order) { m_Order = order; }
        // Not owned. Clears the callback.
        void SetDelegate(IRenderNodeDelegate* delegate);
        // Clears the delegate.
        void SetCallback(Callback callback);
        // Whether the node's drawing reads what is already on the screen, and
        // whether it is a layer effect; the tree counts both.
        void SetScreenFlags(bool readsScreen, bool layerEffect);

        const b2AABB& GetBounds() const { return m_Bounds; }
        int32_t GetProxyId() const { return m_ProxyId; }
        int32_t GetOrder() const { return m_Order; }
        bool ReadsScreen() const { return m_ReadsScreen; }
        bool IsLayerEffect() const { return m_LayerEffect; }
        RenderNodeTree* GetTree() const { return m_Tree; }

        // Draws through the delegate or the callback, scaled by the
        // renderer's node scale about the centre of the bounds.
        void Render(IRenderer& renderer);

    private:
        friend class RenderNodeTree;

        RenderNodeTree* m_Tree;
        int32_t m_ProxyId = -1;
        IRenderNodeDelegate* m_Delegate = nullptr;
        Callback m_Callback;
        b2AABB m_Bounds;
        int32_t m_Order;
        bool m_ReadsScreen = false;
        bool m_LayerEffect = false;
    };
}
