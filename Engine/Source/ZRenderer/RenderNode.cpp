/*
 * Registers a node with its tree on construction and leaves it on destruction. Bounds and flag
 * changes are passed on to the tree, and drawing goes to a delegate or a callback. A node whose
 * tree pointer is null, either given none or detached by the tree's destructor, skips every tree
 * call.
 */
#include "ZRenderer/RenderNode.h"

#include "ZRenderer/IRenderNodeDelegate.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/RenderNodeTree.h"
#include "ZRenderer/RenderState.h"
#include "ZUtil/IMatrixStack.h"

namespace ZRenderer
{
    RenderNode::RenderNode(RenderNodeTree* tree, const b2AABB& bounds, int32_t order)
        : m_Tree(tree), m_Bounds(bounds), m_Order(order)
    {
        // The tree's proxy id is stored so later moves and removal can find the node's box.
        if (m_Tree != nullptr)
            m_ProxyId = m_Tree->AddNode(this);
    }

    RenderNode::~RenderNode()
    {
        if (m_Tree != nullptr)
            m_Tree->RemoveNode(this);
    }

    void RenderNode::SetBounds(const b2AABB& bounds)
    {
        m_Bounds = bounds;
        if (m_Tree != nullptr)
            m_Tree->MoveNode(this);
    }

    void RenderNode::SetDelegate(IRenderNodeDelegate* delegate)
    {
        m_Delegate = delegate;
        // A node keeps only one of delegate and callback, so setting one clears the other.
        m_Callback = nullptr;
    }

    void RenderNode::SetCallback(Callback callback)
    {
        m_Delegate = nullptr;
        m_Callback = std::move(callback);
    }

    void RenderNode::SetScreenFlags(bool readsScreen, bool layerEffect)
    {
        if (m_Tree != nullptr)
        {
            // This must run before the flags are stored, because CountFlag compares the old and
            // new values. A change from false to true adds one, and an unchanged flag leaves the
            // count as it is.
            m_Tree->CountFlag(m_Tree->m_ScreenReaders, m_ReadsScreen, readsScreen);
            m_Tree->CountFlag(m_Tree->m_LayerEffects, m_LayerEffect, layerEffect);
        }
        m_ReadsScreen = readsScreen;
        m_LayerEffect = layerEffect;
    }

    void RenderNode::Render(IRenderer& renderer)
    {
        const float scale = renderer.GetRenderState()->nodeScale;
        // At a scale of exactly 1 the model stack is left untouched.
        const bool scaled = scale != 1.0f;
        if (scaled)
        {
            const b2Vec2 c = m_Bounds.GetCenter();
            ZUtil::IMatrixStack& model = renderer.GetModelStack();
            model.Push();
            // Translating, scaling, then translating back scales about the centre. With centre x
            // 10 and scale 2, x 12 maps to 14.
            model.Translate(c.x, c.y, 0.0f);
            model.Scale(scale, scale, 1.0f);
            model.Translate(-c.x, -c.y, 0.0f);
        }
        if (m_Delegate != nullptr)
            m_Delegate->Render(renderer);
        else if (m_Callback)
            m_Callback(renderer);
        // Pops only when a matching push happened.
        if (scaled)
            renderer.GetModelStack().Pop();
    }
}
