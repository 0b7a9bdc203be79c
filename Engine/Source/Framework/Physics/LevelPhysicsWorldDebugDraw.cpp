#include "Framework/Physics/LevelPhysicsWorld.h"
#include "Framework/Physics/PhysicsDebugDrawer.h"
#include "ZRenderer/IRenderer.h"
#include "ZUtil/IMatrixStack.h"

#include <box2d/b2_world.h>

namespace App
{
    void LevelPhysicsWorld::DebugDrawerDeleter::operator()(PhysicsDebugDrawer* drawer) const { delete drawer; }

    void LevelPhysicsWorld::DrawDebugData(ZRenderer::IRenderer* renderer)
    {
        if (!renderer)
            return;
        if (!m_DebugDrawer)
        {
            m_DebugDrawer.reset(new PhysicsDebugDrawer(renderer));
            m_World->SetDebugDraw(m_DebugDrawer.get());
        }
        // Box2D's drawing goes straight to the renderer: what the batcher
        // holds is drawn first, so the overlay lands on top.
        renderer->Flush();
        ZUtil::IMatrixStack& model = renderer->GetModelStack();
        model.Push();
        model.Scale(m_PhysicsToWorldScale, m_PhysicsToWorldScale, 1.0f);
        m_World->DebugDraw();
        model.Pop();
    }
}
