/*
 * Builds a level layer either from level data (id, properties, layout id, behaviour data) or at
 * run time for a given layout, and in both cases defers InitProperties to InitOrder, where its
 * settings, merge target, camera, behaviours and render tree are set up. Layers can merge into
 * others in a chain; render-tree queries go to the chain's last layer, whose tree they share.
 * Effective pause, visibility, alpha, offset and scale combine the layer's own values with its
 * layout's, and coordinate conversions go through the chosen camera. A fixed subset of fields is
 * saved and restored in one order.
 */
#include "Framework/Entities/LevelLayerEntity.h"

#include "Framework/Components/CameraComponent.h"
#include "Framework/Entities/LevelLayoutEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZLog/Log.h"
#include "ZRenderer/RenderNodeTree.h"
#include "ZUtil/BinaryReader.h"

namespace App
{
    namespace
    {
        // Builds a box from left, bottom, right, top, the argument order used throughout this
        // file.
        b2AABB Rect(float left, float bottom, float right, float top)
        {
            b2AABB rect;
            rect.lowerBound.Set(left, bottom);
            rect.upperBound.Set(right, top);
            return rect;
        }
    }

    LevelLayerEntity::LevelLayerEntity(LevelRuntime* runtime, ZUtil::BinaryReader& reader)
        : Entity(runtime), MemObject(runtime), StateSaveable(runtime, SaveOrder), m_Runtime(runtime),
          m_ScissorRect(Rect(0, 0, 0, 0))
    {
        // Fields are read in file order: id, properties, layout id, then behaviour count and data;
        // reordering these reads breaks loading.
        m_Id.Read(reader);
        m_Properties.SetOwner("layer", m_Id.GetValue());
        m_Properties.Read(runtime->GetPlatformFlags(), reader);
        const EntityId layoutId(reader);
        m_Layout = runtime->FindEntity<LevelLayoutEntity>(layoutId);
        // An unknown layout id is not fatal: the layer joins the main layout and a warning names
        // both ids.
        if (!m_Layout)
        {
            m_Layout = runtime->GetMainLayout();
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            reader.GetSourceName() + ": layer " + m_Id.ToString() + " names layout " +
                                                layoutId.ToString() +
                                                ", which the level does not hold; it joins the main layout.");
        }
        const int32_t count = reader.ReadInt32();
        // A count of zero or less reads no behaviour data.
        for (int32_t i = 0; i < count; ++i)
            m_Behaviours.push_back(runtime->CreateSharedBehaviourData(reader));
        // InitProperties looks up other layers and cameras by id, so it runs from the deferred
        // call rather than while this layer is still being read.
        runtime->AddDeferredCall([this] { InitProperties(); }, InitOrder);
    }

    LevelLayerEntity::LevelLayerEntity(LevelRuntime* runtime, LevelLayoutEntity* layout)
        : Entity(runtime), MemObject(runtime), StateSaveable(runtime, SaveOrder), m_Runtime(runtime), m_Layout(layout),
          m_ScissorRect(Rect(0, 0, 0, 0))
    {
        // Reads no data, so InitProperties works from the property set as constructed and an empty
        // behaviour list.
        runtime->AddDeferredCall([this] { InitProperties(); }, InitOrder);
    }

    LevelLayerEntity::~LevelLayerEntity() = default;

    std::string LevelLayerEntity::GetName() const
    {
        return (m_Layout ? m_Layout->GetName() : std::string()) + "/" + m_Id.ToString();
    }

    void LevelLayerEntity::InitProperties()
    {
        m_SaveMask = m_Properties.GetUInt32("saveMask", 3);
        m_ScrollFactor.Set(m_Properties.GetFloat("scrollX", 1.0f), m_Properties.GetFloat("scrollY", 1.0f));
        m_ScrollOrigin.Set(m_Properties.GetFloat("scrollOriginX", 0.0f), m_Properties.GetFloat("scrollOriginY", 0.0f));
        m_AutoScroll.Set(m_Properties.GetFloat("autoScrollX", 0.0f), m_Properties.GetFloat("autoScrollY", 0.0f));
        m_SpaceX = m_Properties.GetBool("spaceX", false);
        m_SpaceY = m_Properties.GetBool("spaceY", false);
        // With a layout, scissoring defaults on and clips to the layout's size from the origin;
        // without one it is off with an empty rect.
        if (m_Layout)
        {
            m_Scissor = m_Properties.GetBool("scissor", true);
            const b2Vec2 size = m_Layout->GetSize();
            m_ScissorRect = Rect(0.0f, 0.0f, size.x, size.y);
        }
        else
        {
            m_Scissor = false;
            m_ScissorRect = Rect(0.0f, 0.0f, 0.0f, 0.0f);
        }
        m_Paused = m_Properties.GetBool("paused", false);
        m_Visible = m_Properties.GetBool("visible", true);
        m_Alpha = m_Properties.GetFloat("alpha", 1.0f);
        m_Tint = m_Properties.GetColour<float>("tint", ZUtil::Colour<float>(1.0f, 1.0f, 1.0f, 1.0f));
        m_Offset.Set(m_Properties.GetFloat("offsetX", 0.0f), m_Properties.GetFloat("offsetY", 0.0f));
        m_Z = m_Properties.GetInt32("z", 0);
        m_Scale = m_Properties.GetFloat("scale", 1.0f);
        m_PixelPerfect = m_Properties.GetBool("pixelPerfect", true);
        // Always reset here; only RestoreState can set it.
        m_OffsetUnscaled = false;

        // A merge that leads back here would send the chain round for ever.
        LevelLayerEntity* target = m_Runtime->FindEntity<LevelLayerEntity>(m_Properties.GetEntityId("mergeInto"));
        // Walks from the target along links already set; reaching this layer means a loop.
        // Example: A already merges into B; when B asks to merge into A the walk visits A, then B,
        // so B's link is refused.
        for (const LevelLayerEntity* step = target; step; step = step->m_MergeTarget)
            if (step == this)
            {
                ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                                "Layer " + GetName() + " cannot merge into " + target->GetName() +
                                                    ": the merge chain leads back to it");
                target = nullptr;
                break;
            }
        m_MergeTarget = target;

        // The camera: "camera", else the layout's, else the main layout's.
        m_Camera = m_Runtime->FindCameraComponent(m_Properties.GetEntityId("camera"));
        if (!m_Camera && m_Layout)
            m_Camera = m_Layout->GetCamera();
        if (!m_Camera && m_Runtime->GetMainLayout())
            m_Camera = m_Runtime->GetMainLayout()->GetCamera();

        // Each call creates a fresh behaviour for every stored data entry.
        for (SharedBehaviourData* data : m_Behaviours)
            m_Runtime->CreateBehaviour(this, this, data);
        // Made only once, so a second InitProperties keeps the existing tree and what it holds.
        if (!m_RenderNodeTree)
            m_RenderNodeTree = std::make_unique<ZRenderer::RenderNodeTree>();
        SetSaveMask(m_SaveMask);
    }

    const LevelLayerEntity* LevelLayerEntity::GetLastOfMergeChain() const
    {
        const LevelLayerEntity* layer = this;
        // Ends because InitProperties refuses links that would close a loop.
        while (layer->m_MergeTarget)
            layer = layer->m_MergeTarget;
        return layer;
    }

    ZRenderer::RenderNodeTree* LevelLayerEntity::GetRenderNodeTree() const
    {
        // Merged layers draw into the last layer's tree; until that layer's InitProperties has run
        // it is null.
        return GetLastOfMergeChain()->m_RenderNodeTree.get();
    }

    bool LevelLayerEntity::HasScreenReaders() const
    {
        const ZRenderer::RenderNodeTree* tree = GetRenderNodeTree();
        // A null tree reads as having neither screen readers nor layer effects.
        return tree && tree->HasScreenReaders();
    }

    bool LevelLayerEntity::HasLayerEffects() const
    {
        const ZRenderer::RenderNodeTree* tree = GetRenderNodeTree();
        return tree && tree->HasLayerEffects();
    }

    // Without a layout only the layer's own flag counts.
    bool LevelLayerEntity::IsEffectivelyPaused() const { return m_Paused || (m_Layout && m_Layout->IsPaused()); }

    // A missing layout makes the layer invisible, unlike pausing.
    bool LevelLayerEntity::IsEffectivelyVisible() const { return m_Visible && m_Layout && m_Layout->IsVisible(); }

    ZUtil::Colour<float> LevelLayerEntity::GetEffectiveTint() const
    {
        // The alpha channel is the effective alpha: tint alpha 0.5, alpha 0.8 and layout alpha 1
        // give 0.4.
        return ZUtil::Colour<float>(m_Tint.r, m_Tint.g, m_Tint.b, GetEffectiveAlpha());
    }

    float LevelLayerEntity::GetEffectiveAlpha() const
    {
        return m_Tint.a * m_Alpha * (m_Layout ? m_Layout->GetAlpha() : 1.0f);
    }

    b2Vec2 LevelLayerEntity::GetEffectiveOffset() const
    {
        return m_Layout ? m_Offset + m_Layout->GetOffset() : m_Offset;
    }

    // Scales multiply, so layer scale 2 on layout scale 1.5 gives 3, whereas offsets add.
    float LevelLayerEntity::GetEffectiveScale() const { return m_Layout ? m_Scale * m_Layout->GetScale() : m_Scale; }

    // Without a camera every conversion is the identity.
    b2Vec2 LevelLayerEntity::ScreenToWorld(const b2Vec2& point) const
    {
        return m_Camera ? m_Camera->ScreenToWorld(point, this) : point;
    }

    b2Vec2 LevelLayerEntity::WorldToScreen(const b2Vec2& point) const
    {
        return m_Camera ? m_Camera->WorldToScreen(point, this) : point;
    }

    b2Vec2 LevelLayerEntity::WorldToViewport(const b2Vec2& point) const
    {
        return m_Camera ? m_Camera->WorldToViewport(point, this) : point;
    }

    b2Vec2 LevelLayerEntity::WorldToViewportScale(const b2Vec2& size) const
    {
        return m_Camera ? m_Camera->WorldToViewportScale(size) : size;
    }

    b2AABB LevelLayerEntity::GetViewRect() const
    {
        // Without a camera the view is the empty box at the origin, not the identity.
        return m_Camera ? m_Camera->GetViewRect(this) : Rect(0.0f, 0.0f, 0.0f, 0.0f);
    }

    void LevelLayerEntity::SetZ(int32_t z)
    {
        if (z == m_Z)
            return;
        m_Z = z;
        // Re-sorting is requested only on a real change of z.
        m_Runtime->MarkLayersUnsorted();
    }

    void LevelLayerEntity::SaveState(SaveStateWriter& writer, uint32_t /*mask*/)
    {
        // Six fields in a fixed order that RestoreState must mirror; scroll, z, scale and merge
        // settings are not saved.
        writer.WriteBool(m_Paused);
        writer.WriteBool(m_Visible);
        writer.WriteFloat(m_Alpha);
        writer.WriteRecord(m_Tint);
        writer.WriteVector2(m_Offset);
        writer.WriteBool(m_OffsetUnscaled);
    }

    void LevelLayerEntity::RestoreState(SaveStateReader& reader, uint32_t /*mask*/)
    {
        // Values go straight into the fields: nothing re-sorts or notifies.
        reader.ReadBool(m_Paused);
        reader.ReadBool(m_Visible);
        reader.ReadFloat(m_Alpha);
        reader.ReadRecord(m_Tint);
        reader.ReadVector2(m_Offset);
        reader.ReadBool(m_OffsetUnscaled);
    }
}
