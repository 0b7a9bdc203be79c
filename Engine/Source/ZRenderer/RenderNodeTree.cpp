#include "ZRenderer/RenderNodeTree.h"

#include "ZRenderer/RenderNode.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <functional>

namespace ZRenderer
{
    namespace
    {
        // Box2D adds its own margin to every box it is given: the difference
        // makes up ours.
        b2AABB Enlarged(const b2AABB& box)
        {
            const float grow = RenderNodeTree::FatMargin - b2_aabbExtension;
            const b2Vec2 r(grow, grow);
            return b2AABB{box.lowerBound - r, box.upperBound + r};
        }
    }

    RenderNodeTree::RenderNodeTree() { m_Visible.reserve(1000); }

    RenderNodeTree::~RenderNodeTree()
    {
        for (RenderNode* node : m_Nodes)
            node->m_Tree = nullptr;
    }

    void RenderNodeTree::CountFlag(int32_t& counter, bool before, bool after)
    {
        if (after && !before)
            ++counter;
        else if (before && !after)
            --counter;
    }

    int32_t RenderNodeTree::AddNode(RenderNode* node)
    {
        CountFlag(m_ScreenReaders, false, node->ReadsScreen());
        CountFlag(m_LayerEffects, false, node->IsLayerEffect());
        m_Nodes.insert(node);
        return m_Tree.CreateProxy(Enlarged(node->GetBounds()), node);
    }

    void RenderNodeTree::RemoveNode(RenderNode* node)
    {
        if (m_Nodes.erase(node) == 0)
            return;
        CountFlag(m_ScreenReaders, node->ReadsScreen(), false);
        CountFlag(m_LayerEffects, node->IsLayerEffect(), false);
        m_Tree.DestroyProxy(node->GetProxyId());
    }

    void RenderNodeTree::MoveNode(RenderNode* node)
    {
        if (m_Nodes.count(node) == 0)
            return;
        MoveProxy(node->GetProxyId(), node->GetBounds(), b2Vec2(0.0f, 0.0f));
    }

    void RenderNodeTree::MoveProxy(int32_t proxyId, const b2AABB& bounds, const b2Vec2& displacement)
    {
        // Box2D would compare the enlarged box with the fattened one, and so
        // re-insert on nearly every move: whether the node left its fattened
        // box is decided here, against its real box. (Nodes move with zero
        // displacement, so a fattened box is never stretched and never needs
        // shrinking while the node stays inside it.)
        if (m_Tree.GetFatAABB(proxyId).Contains(bounds))
            return;
        m_Tree.MoveProxy(proxyId, Enlarged(bounds), (DisplacementMultiplier / b2_aabbMultiplier) * displacement);
    }

    const b2AABB& RenderNodeTree::GetFatBounds(const RenderNode& node) const
    {
        return m_Tree.GetFatAABB(node.GetProxyId());
    }

    bool RenderNodeTree::QueryCallback(int32_t proxyId)
    {
        if (auto* node = static_cast<RenderNode*>(m_Tree.GetUserData(proxyId)))
            m_Visible.push_back(node);
        return true;
    }

    void RenderNodeTree::Render(const b2AABB& viewBox, IRenderer& renderer)
    {
        m_Visible.clear();
        m_Tree.Query(this, viewBox);
        std::sort(m_Visible.begin(), m_Visible.end(), [](const RenderNode* a, const RenderNode* b) {
            if (a->GetOrder() != b->GetOrder())
                return a->GetOrder() < b->GetOrder();
            return std::less<const RenderNode*>()(a, b);
        });
        for (RenderNode* node : m_Visible)
            node->Render(renderer);
    }
}
