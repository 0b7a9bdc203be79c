/*
 * Activate decides which axes are spaced. For each one it records where the object sits as a
 * fraction of the layout's size, and then adds an update listener. On each update, Apply places
 * the object at the same fraction of a view-sized span centred on the layout's centre, so a change
 * of view size moves it. The axis flags and fractions are the saved state, so a restore brings
 * back the relative place even though the position is recomputed.
 */
#include "Framework/Behaviours/SpacingBehaviour.h"

#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"

namespace App
{
    namespace
    {
        b2Vec2 LayoutSize(const InstanceEntity* owner)
        {
            const LevelLayerEntity* layer = owner->GetLayer();
            const LevelLayoutEntity* layout = layer ? layer->GetLayout() : nullptr;
            // If there is no layer or no layout, the size is zero, and both the fractions and
            // Apply fall back to that.
            return layout ? layout->GetSize() : b2Vec2(0.0f, 0.0f);
        }
    }

    SpacingBehaviour::SpacingBehaviour(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data),
          StateSaveable(static_cast<LevelRuntime*>(runtime), SaveOrder), m_Runtime(static_cast<LevelRuntime*>(runtime))
    {
        m_Runtime->AddDeferredCall([this] { Activate(); }, ActivateOrder);
    }

    void SpacingBehaviour::Activate()
    {
        InstanceEntity* owner = GetOwner();
        const LevelLayerEntity* layer = owner->GetLayer();
        if (!layer)
            return;
        // An object's own property overrides its layer's setting.
        bool spaceX = GetBoolProperty("spaceX", layer->IsSpacedX());
        bool spaceY = GetBoolProperty("spaceY", layer->IsSpacedY());
        // A layer scrolling at its own rate cannot keep a place in the view.
        if (layer->GetScrollFactor().x != 1.0f)
            spaceX = false;
        if (layer->GetScrollFactor().y != 1.0f)
            spaceY = false;
        m_SpaceX = spaceX ? 1 : 0;
        m_SpaceY = spaceY ? 1 : 0;
        // If neither axis is spaced, no listener is added and the object stays where it was
        // placed.
        if (!spaceX && !spaceY)
            return;

        const b2Vec2 size = LayoutSize(owner);
        // Example: x 480 in a layout 1920 wide gives 0.25. A zero size gives 0, which pins the
        // object to the left or top edge of the view.
        m_FractionX = size.x != 0.0f ? owner->GetX() / size.x : 0.0f;
        m_FractionY = size.y != 0.0f ? owner->GetY() / size.y : 0.0f;
        m_Runtime->AddUpdateListener([this](const ZUtil::TimeStep& step) { Apply(step); }, UpdateOrder, false, 1);
    }

    void SpacingBehaviour::Apply(const ZUtil::TimeStep& /*step*/)
    {
        InstanceEntity* owner = GetOwner();
        const LevelLayerEntity* layer = owner->GetLayer();
        if (!layer)
            return;
        const b2Vec2 size = LayoutSize(owner);
        const b2AABB view = layer->GetViewRect();
        if (m_SpaceX)
        {
            const float halfView = (view.upperBound.x - view.lowerBound.x) * 0.5f;
            // The object moves between the centre minus and the centre plus half the view.
            // Example: layout 1920, view 1440 (halfView 720), fraction 0.25: 0.75·240 + 0.25·1680
            // = 600, a quarter of the way across [240, 1680].
            owner->SetX((1.0f - m_FractionX) * (size.x * 0.5f - halfView) + m_FractionX * (size.x * 0.5f + halfView));
        }
        if (m_SpaceY)
        {
            const float halfView = (view.upperBound.y - view.lowerBound.y) * 0.5f;
            owner->SetY((1.0f - m_FractionY) * (size.y * 0.5f - halfView) + m_FractionY * (size.y * 0.5f + halfView));
        }
    }

    // RestoreState reads the values back in this order. The flags are stored as bools.
    void SpacingBehaviour::SaveState(SaveStateWriter& writer, uint32_t /*mask*/)
    {
        writer.WriteBool(m_SpaceX != 0);
        writer.WriteBool(m_SpaceY != 0);
        writer.WriteFloat(m_FractionX);
        writer.WriteFloat(m_FractionY);
    }

    void SpacingBehaviour::RestoreState(SaveStateReader& reader, uint32_t /*mask*/)
    {
        // The stored bools are read into locals and then turned back into the 0/1 flags.
        bool spaceX = m_SpaceX != 0, spaceY = m_SpaceY != 0;
        reader.ReadBool(spaceX);
        reader.ReadBool(spaceY);
        reader.ReadFloat(m_FractionX);
        reader.ReadFloat(m_FractionY);
        m_SpaceX = spaceX ? 1 : 0;
        m_SpaceY = spaceY ? 1 : 0;
    }
}
