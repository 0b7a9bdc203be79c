/*
 * Builds a grid of actlet cells when the level runs its deferred calls, steps each cell's
 * animation on update, and draws the visible cells as quads in one vertex buffer through one draw
 * call. Entity change notifications refresh the angle, mark the mesh dirty or move the render
 * node, while animation updates only mark frames dirty. Render calls RebuildMesh, which either
 * rewrites every quad or, when only frames moved on, rewrites just the cells whose current frame
 * differs from the one recorded at their slot. Saved state stores each cell with its animation as
 * a runtime object reference, and a restore needs the cell count that activation made.
 */
#include "Framework/Components/ActletMatrixComponent.h"

#include "Framework/Assets/AnimationSet.h"
#include "Framework/Components/AnimationInstance.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Physics/PhysicsContact.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/SaveState/SaveStateReader.h"
#include "Framework/SaveState/SaveStateWriter.h"
#include "ZLog/Log.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/RenderNode.h"
#include "ZUtil/Exceptions.h"
#include "ZUtil/Throw.h"
#include "ZUtil/TimeStep.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace App
{
    namespace
    {
        // Converts the actletAngle property from degrees to the radians that std::sin and std::cos
        // take.
        constexpr float RadiansPerDegree = 0.017453292f;
        // Tested against the entity's change mask in OnEntityChanged: AngleBit refreshes the sine
        // and cosine, TransformBits marks the mesh dirty, BoundsBits moves the render node.
        constexpr uint32_t AngleBit = 8;
        constexpr uint32_t TransformBits = 0x3c;
        constexpr uint32_t BoundsBits = 0x7c;

        // An actlet as the saved state holds it, byte for byte: the
        // animation instance as the level's 4-byte reference.
        struct SavedActlet
        {
            int32_t column;
            int32_t row;
            float scaleX;
            float scaleY;
            uint32_t animation;
            float lastTime;
            uint8_t visible;
            // Zeroed by the memset in SaveState, so the padding bytes written are always zero.
            uint8_t padding[3];
        };
        // The saved format depends on this layout; changing a field changes what old saves read
        // as.
        static_assert(sizeof(SavedActlet) == 28, "saved actlets are 28 bytes");

        // Cells along one side: the object's half extent over the actlet's,
        // rounded, at least one. An actlet of no size gets one cell.
        int32_t CellCount(float halfExtent, float actletHalfExtent, const char* key)
        {
            // Written negated so that a NaN size also falls back to one cell.
            if (!(actletHalfExtent > 0.0f))
            {
                ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                                std::string("Actlet grid: \"") + key +
                                                    "\" is not positive; one cell is used");
                return 1;
            }
            // Example: an object half width of 100 over an actlet half width of 16 rounds 6.25 to
            // 6 columns.
            const float cells = std::round(halfExtent / actletHalfExtent);
            // Catches results that round below one, such as a half width of 5 over 16, and NaN.
            if (!(cells >= 1.0f))
                return 1;
            // Only one side is capped here; Activate checks the product of both sides.
            return cells > float(ActletMatrixComponent::MaxActlets) ? ActletMatrixComponent::MaxActlets
                                                                       : static_cast<int32_t>(cells);
        }
    }

    ActletMatrixComponent::ActletMatrixComponent(LevelRuntime* runtime, InstanceEntity* owner)
        : Component<InstanceEntity>(runtime, owner), MemObject(runtime), StateSaveable(runtime, SaveOrder),
          m_Runtime(runtime)
    {
        // Cells, buffers and the render node exist only once this deferred call has run; until
        // then m_Actlets is empty and every index accessor fails CheckIndex.
        runtime->AddDeferredCall([this] { Activate(); }, ActivateOrder);
        runtime->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, UpdateOrder, false,
                                   owner->GetProperties()->GetUInt32("updateMask", 1));
        // The full mask sends every change here; OnEntityChanged filters by bit.
        owner->AddChangeListener([this](const uint32_t& mask) { OnEntityChanged(mask); }, 0, 0xFFFFFFFFu);
    }

    ActletMatrixComponent::~ActletMatrixComponent()
    {
        // The draw call is released before the material and vertex buffer it was created over.
        m_DrawCall.reset();
        m_Material.reset();
        m_VertexBuffer.reset();
        m_Actlets.clear();
        m_RenderNode.reset();
    }

    void ActletMatrixComponent::Activate()
    {
        InstanceEntity* owner = GetOwner();
        const PropertySet* properties = owner->GetProperties();
        // The properties give full sizes; the defaults of 32 halve to the members' initial 16.
        m_ActletHalfWidth = properties->GetFloat("actletWidth", 32.0f) * 0.5f;
        m_ActletHalfHeight = properties->GetFloat("actletHeight", 32.0f) * 0.5f;
        m_ActletAngle = properties->GetFloat("actletAngle", 0.0f) * RadiansPerDegree;
        // Needs m_ActletAngle set first, since ComputeSinCos adds it to the owner's angle.
        ComputeSinCos();

        m_Columns = CellCount(owner->GetHalfWidth(), m_ActletHalfWidth, "actletWidth");
        m_Rows = CellCount(owner->GetHalfHeight(), m_ActletHalfHeight, "actletHeight");
        // Example: 200 columns by 100 rows is 20000 cells, over 16384, so rows become 16384 / 200
        // = 81, giving 16200 cells.
        if (m_Columns * static_cast<int64_t>(m_Rows) > MaxActlets)
        {
            ZLog::Log::GetInstance()->Write(ZLog::LOG_WARNING, "",
                                            "Actlet grid of " + owner->GetName() + " has more than " +
                                                std::to_string(MaxActlets) + " cells; its rows are cut");
            m_Rows = std::max(1, MaxActlets / m_Columns);
        }

        Animation* animation = owner->GetDefaultAnimation();
        m_Actlets.clear();
        m_Actlets.reserve(static_cast<std::size_t>(m_Columns) * static_cast<std::size_t>(m_Rows));
        // The column-outer loop yields index = column x rows + row.
        for (int32_t c = 0; c < m_Columns; ++c)
            for (int32_t r = 0; r < m_Rows; ++r)
            {
                Actlet actlet;
                actlet.column = c;
                actlet.row = r;
                // Each cell gets its own instance of the owner's default animation; a cell left
                // with a null instance is skipped by Update and never drawn.
                actlet.animation = m_Runtime->CreateAnimationInstance(owner, animation);
                m_Actlets.push_back(actlet);
            }

        ZRenderer::IRendererFactory* factory = GetRendererFactory();
        ZRenderer::IRenderer* renderer = GetRenderer();
        if (factory && renderer)
        {
            // Four vertices for every cell, so any mix of visible cells fits.
            m_VertexBuffer = factory->CreateFlatVertexBuffer<ZRenderer::VertexPosUvs>(
                ZRenderer::BufferFlags::ClientMemory, static_cast<uint32_t>(4 * m_Actlets.size()), 0);
            std::unique_ptr<ZRenderer::IMaterial> material = factory->CreateMaterial(false);
            // A material that is not an IStandardMaterial leaves m_Material null; then no draw
            // call is made and Render draws nothing.
            m_Material.reset(dynamic_cast<ZRenderer::IStandardMaterial*>(material.release()));
            if (m_VertexBuffer && m_Material)
                m_DrawCall = renderer->CreateDrawCall(ZRenderer::PrimitiveType::Quads,
                                                      ZRenderer::BufferRange(m_VertexBuffer.get()),
                                                      ZRenderer::BufferRange(), m_Material.get());
        }
        // Without a layer there is no render node, and MoveRenderNode then does nothing.
        if (LevelLayerEntity* layer = owner->GetLayer())
        {
            m_RenderNode.reset();
            m_RenderNode = std::make_unique<ZRenderer::RenderNode>(layer->GetRenderNodeTree(), owner->GetBounds(),
                                                                   owner->GetZ());
            m_RenderNode->SetDelegate(this);
        }
        // Forces the first Render to build the whole mesh.
        m_MeshDirty = 1;
        SetSaveMask(owner->GetSaveMask());
    }

    void ActletMatrixComponent::ComputeSinCos()
    {
        // This sine and cosine orient each actlet's own axes p and q; the grid axes a and b come
        // from the owner's angle alone.
        const float angle = GetOwner()->GetAngle() + m_ActletAngle;
        m_Sine = std::sin(angle);
        m_Cosine = std::cos(angle);
    }

    void ActletMatrixComponent::Update(const ZUtil::TimeStep& step)
    {
        // A paused owner's cells do not advance and neither dirty flag is set.
        if (GetOwner()->IsEffectivelyPaused(true))
            return;
        bool changed = false;
        for (Actlet& actlet : m_Actlets)
        {
            if (!actlet.animation)
                continue;
            actlet.animation->Update(step);
            const float time = actlet.animation->GetTime();
            // Any time change counts, even within one frame; RewriteChangedFrames then compares
            // frames to skip cells whose frame is unchanged.
            changed |= time != actlet.lastTime;
            actlet.lastTime = time;
        }
        // Times moving on leave every drawn cell in place: only the cells
        // whose frame changed are written again.
        if (changed)
            m_FramesDirty = 1;
    }

    void ActletMatrixComponent::OnEntityChanged(uint32_t mask)
    {
        // The three tests are independent, so one mask may trigger all of them.
        if (mask & AngleBit)
            ComputeSinCos();
        if (mask & TransformBits)
            m_MeshDirty = 1;
        if (mask & BoundsBits)
            MoveRenderNode();
    }

    void ActletMatrixComponent::MoveRenderNode()
    {
        if (!m_RenderNode)
            return;
        m_RenderNode->SetBounds(GetOwner()->GetBounds());
        m_RenderNode->SetOrder(GetOwner()->GetZ());
    }

    bool ActletMatrixComponent::CheckIndex(int32_t index) const
    {
        // Callers use the result to return null, zero or false, or to do nothing, instead of
        // indexing out of range.
        const bool valid = index >= 0 && index < GetActletCount();
        AssertFlag(valid, "index >= 0 && index < GetActletCount()");
        return valid;
    }

    const ActletMatrixComponent::Actlet* ActletMatrixComponent::GetActlet(int32_t index) const
    {
        return CheckIndex(index) ? &m_Actlets[static_cast<std::size_t>(index)] : nullptr;
    }

    b2Vec2 ActletMatrixComponent::GetActletPosition(int32_t index) const
    {
        if (!CheckIndex(index))
            return b2Vec2(0.0f, 0.0f);
        const Actlet& actlet = m_Actlets[static_cast<std::size_t>(index)];
        const b2Vec2 half = GetOwner()->GetHalfSize();
        // Example: with 4 columns, column 0 sits at (0.5 x 2 / 4 - 1) = -0.75 of the half width
        // and column 3 at 0.75, the centres of four equal slices of [-1, 1].
        return b2Vec2(half.x * ((float(actlet.column) + 0.5f) * 2.0f / float(m_Columns) - 1.0f),
                      half.y * ((float(actlet.row) + 0.5f) * 2.0f / float(m_Rows) - 1.0f));
    }

    AnimationInstance* ActletMatrixComponent::GetActletAnimation(int32_t index) const
    {
        return CheckIndex(index) ? m_Actlets[static_cast<std::size_t>(index)].animation : nullptr;
    }

    void ActletMatrixComponent::SetActletAnimation(int32_t index, AnimationInstance* instance)
    {
        if (!CheckIndex(index))
            return;
        Actlet& actlet = m_Actlets[static_cast<std::size_t>(index)];
        actlet.animation = instance;
        // Sets the baseline that the next Update compares the instance's time against.
        actlet.lastTime = instance ? instance->GetTime() : 0.0f;
        // A full rebuild, since a null instance removes the cell from the drawn set and shifts
        // later slots.
        m_MeshDirty = 1;
    }

    void ActletMatrixComponent::SetActletScale(int32_t index, float x, float y)
    {
        if (!CheckIndex(index))
            return;
        m_Actlets[static_cast<std::size_t>(index)].scaleX = x;
        m_Actlets[static_cast<std::size_t>(index)].scaleY = y;
        m_MeshDirty = 1;
    }

    bool ActletMatrixComponent::IsActletVisible(int32_t index) const
    {
        return CheckIndex(index) && m_Actlets[static_cast<std::size_t>(index)].visible != 0;
    }

    void ActletMatrixComponent::SetActletVisible(int32_t index, bool visible)
    {
        if (!CheckIndex(index))
            return;
        m_Actlets[static_cast<std::size_t>(index)].visible = visible ? 1 : 0;
        // Visibility changes which cells own a slot, so only a full rebuild can renumber them.
        m_MeshDirty = 1;
    }

    void ActletMatrixComponent::GetActletRangeFromContact(PhysicsContact& contact, int32_t& first,
                                                          int32_t& last) const
    {
        b2Vec2 points[2];
        // At most two contact points are used; any further points are ignored.
        const int32_t count = std::min<int32_t>(contact.GetPointCount(), 2);
        for (int32_t i = 0; i < count; ++i)
            points[i] = contact.GetPoint(i);
        GetActletRangeFromPoints(points, count, first, last);
    }

    void ActletMatrixComponent::GetActletRangeFromPoints(const b2Vec2* points, int32_t pointCount, int32_t& first,
                                                         int32_t& last) const
    {
        const int32_t n = GetActletCount();
        const b2AABB& bounds = GetOwner()->GetBounds();
        const float x0 = bounds.lowerBound.x, x1 = bounds.upperBound.x;
        // Uses x alone: the point's fraction across the owner's bounds, times the total cell count
        // rather than the column count.
        auto indexAt = [&](const b2Vec2& point) {
            if (x0 == x1)
                return 0;
            const float f = (point.x - x0) / (x1 - x0);
            // Example: bounds from x 0 to 100 with 10 cells and a point at 37 give f = 0.37 and
            // floor(3.7) = 3.
            const float index = std::floor(float(n) * f);
            // Points left of the bounds, and NaN, clamp to index 0.
            if (!(index > 0.0f))
                return 0;
            // Points at or past the right edge clamp to the last index, or to 0 for an empty grid.
            return index >= float(n - 1) ? std::max(n - 1, 0) : static_cast<int32_t>(index);
        };
        first = pointCount > 0 ? indexAt(points[0]) : 0;
        // With one point last equals first; with none both are 0.
        last = pointCount > 1 ? indexAt(points[1]) : first;
    }

    ActletMatrixComponent::Axes ActletMatrixComponent::ComputeAxes() const
    {
        const InstanceEntity* owner = GetOwner();
        const b2Vec2 position = owner->GetPosition();
        const b2Vec2 half = owner->GetHalfSize();
        const b2Vec2 scale = owner->GetScale();
        const b2Vec2 sinCos = owner->GetAngleSinCos();
        const float s = sinCos.x, c = sinCos.y;
        Axes axes;
        // Whole world units; no other pixel snapping.
        axes.centre = b2Vec2(std::round(position.x), std::round(position.y));
        // a and b are the owner's half extents along its rotated x and y axes, scaled; cell
        // centres are placed along them.
        axes.a = b2Vec2(c * half.x * scale.x, s * half.x * scale.x);
        axes.b = b2Vec2(-s * half.y * scale.y, c * half.y * scale.y);
        // p and q are the actlet's half extents rotated by the owner's angle plus the actlet angle
        // and scaled by the owner's scale; WriteQuad multiplies them by each actlet's own scale.
        axes.p = b2Vec2(m_Cosine * m_ActletHalfWidth * scale.x, m_Sine * m_ActletHalfWidth * scale.x);
        axes.q = b2Vec2(-m_Sine * m_ActletHalfHeight * scale.y, m_Cosine * m_ActletHalfHeight * scale.y);
        return axes;
    }

    template <class Write>
    void ActletMatrixComponent::WriteQuad(const Axes& axes, const Actlet& actlet, const AnimationFrame& frame,
                                          uint32_t slot, Write&& write) const
    {
        const float* rect = frame.rectangle;
        // The same normalised offsets as GetActletPosition, taken along the rotated, scaled grid
        // axes.
        const b2Vec2 cell = axes.centre + ((float(actlet.column) + 0.5f) * 2.0f / float(m_Columns) - 1.0f) * axes.a +
                            ((float(actlet.row) + 0.5f) * 2.0f / float(m_Rows) - 1.0f) * axes.b;
        const b2Vec2 axisP = actlet.scaleX * axes.p;
        const b2Vec2 axisQ = actlet.scaleY * axes.q;
        // Corner k takes u from rectangle[0] or [2] and v from [1] or [3], mapped from 0..1 to
        // -1..1 across the actlet; example: u values of 0.25 and 0.75 put the corners at -0.5 and
        // 0.5 of p.
        const float us[4] = {rect[0], rect[2], rect[0], rect[2]};
        const float vs[4] = {rect[1], rect[1], rect[3], rect[3]};
        for (uint32_t k = 0; k < 4; ++k)
            write(4 * slot + k, cell + (2.0f * us[k] - 1.0f) * axisP + (2.0f * vs[k] - 1.0f) * axisQ,
                  frame.texCoords.GetCount() == 4 ? *frame.texCoords.At(k) : b2Vec2(0.0f, 0.0f));
    }

    template <class Write>
    int32_t ActletMatrixComponent::BuildQuads(Write&& write)
    {
        const Axes axes = ComputeAxes();
        // Every slot starts at -1, so any cell skipped below stays undrawn and
        // RewriteChangedFrames passes over it.
        m_Slots.assign(m_Actlets.size(), -1);
        m_WrittenFrames.assign(m_Actlets.size(), nullptr);
        int32_t drawn = 0;
        for (std::size_t i = 0; i < m_Actlets.size(); ++i)
        {
            const Actlet& actlet = m_Actlets[i];
            // Drawn quads are packed: a cell's slot is the count drawn before it. Example: cells 0
            // and 2 visible and cell 1 hidden give slots 0, -1 and 1.
            if (!actlet.visible || !actlet.animation)
                continue;
            const AnimationFrame frame = actlet.animation->GetCurrentFrame();
            WriteQuad(axes, actlet, frame, static_cast<uint32_t>(drawn), write);
            m_Slots[i] = drawn;
            // Frame identity is the rectangle pointer, compared later in RewriteChangedFrames.
            m_WrittenFrames[i] = frame.rectangle;
            ++drawn;
        }
        return drawn;
    }

    void ActletMatrixComponent::RewriteChangedFrames()
    {
        // Slots come only from a full rebuild; when their count differs from the cells' they
        // cannot be used.
        if (!m_VertexBuffer || m_Slots.size() != m_Actlets.size())
            return;
        ZRenderer::BufferWriteView vertices;
        uint32_t capacity = 0;
        Axes axes;
        bool locked = false;
        // Writes past the locked vertex count are dropped.
        const auto write = [&](uint32_t i, const b2Vec2& position, const b2Vec2& uv) {
            if (i >= capacity)
                return;
            auto* vertex = static_cast<ZRenderer::VertexPosUvs*>(vertices.At(i));
            vertex->position = position;
            vertex->uv = uv;
        };
        for (std::size_t i = 0; i < m_Actlets.size(); ++i)
        {
            const Actlet& actlet = m_Actlets[i];
            if (m_Slots[i] < 0 || !actlet.animation)
                continue;
            const AnimationFrame frame = actlet.animation->GetCurrentFrame();
            // The same rectangle pointer means the same frame, so the quad already holds it.
            if (frame.rectangle == m_WrittenFrames[i])
                continue;
            if (!locked)
            {
                // The buffer is locked, and the axes worked out, only when a
                // cell's frame did change.
                vertices = static_cast<ZRenderer::IBuffer&>(*m_VertexBuffer).LockWrite(ZRenderer::BufferAccess::ReadWrite);
                capacity = vertices.IsValid() ? vertices.GetCount() : 0;
                axes = ComputeAxes();
                locked = true;
            }
            WriteQuad(axes, actlet, frame, static_cast<uint32_t>(m_Slots[i]), write);
            m_WrittenFrames[i] = frame.rectangle;
        }
        if (locked)
            m_VertexBuffer->Unlock();
    }

    int32_t ActletMatrixComponent::RebuildMesh()
    {
        // Only frames changed: the cells keep their slots and positions, so a partial rewrite is
        // enough.
        if (!m_MeshDirty)
        {
            if (m_FramesDirty)
            {
                m_FramesDirty = 0;
                RewriteChangedFrames();
            }
            return m_DrawnCount;
        }
        m_MeshDirty = 0;
        // A full rebuild also writes every current frame, so both flags clear.
        m_FramesDirty = 0;
        if (!m_VertexBuffer)
        {
            // Without a vertex buffer the quads are still counted and the slots and frames
            // recorded, so the drawn count stays right without a renderer.
            m_DrawnCount = BuildQuads([](uint32_t, const b2Vec2&, const b2Vec2&) {});
            return m_DrawnCount;
        }
        const ZRenderer::BufferWriteView vertices =
            static_cast<ZRenderer::IBuffer&>(*m_VertexBuffer).LockWrite(ZRenderer::BufferAccess::Write);
        // A failed lock gives capacity 0: every write is dropped, but slots and counts are still
        // recorded.
        const uint32_t capacity = vertices.IsValid() ? vertices.GetCount() : 0;
        m_DrawnCount = BuildQuads([&](uint32_t i, const b2Vec2& position, const b2Vec2& uv) {
            if (i >= capacity)
                return;
            auto* vertex = static_cast<ZRenderer::VertexPosUvs*>(vertices.At(i));
            vertex->position = position;
            vertex->uv = uv;
        });
        m_VertexBuffer->Unlock();
        return m_DrawnCount;
    }

    void ActletMatrixComponent::Render(ZRenderer::IRenderer& renderer)
    {
        InstanceEntity* owner = GetOwner();
        // An invisible owner skips the rebuild; the dirty flags wait for the next visible render.
        if (!owner->IsEffectivelyVisible())
            return;
        RebuildMesh();
        // Without a draw call the mesh is kept current but nothing is submitted.
        if (m_DrawnCount < 1 || !m_DrawCall)
            return;
        m_Material->SetColour(owner->GetEffectiveColour());
        // A grid without an animation set draws untextured.
        AnimationSet* set = owner->GetAnimationSet();
        m_Material->SetTexture(set ? set->GetTexture(0) : nullptr);
        // Only the packed drawn quads are submitted, four vertices each.
        m_DrawCall->SetVertexRange(0, static_cast<uint32_t>(4 * m_DrawnCount));
        renderer.Submit(m_DrawCall.get());
    }

    void ActletMatrixComponent::SaveState(SaveStateWriter& writer, uint32_t /*mask*/)
    {
        std::vector<SavedActlet> saved(m_Actlets.size());
        for (std::size_t i = 0; i < m_Actlets.size(); ++i)
        {
            const Actlet& actlet = m_Actlets[i];
            SavedActlet& record = saved[i];
            // Zeroes the whole record, padding included, before the fields are set.
            std::memset(&record, 0, sizeof(record));
            record.column = actlet.column;
            record.row = actlet.row;
            record.scaleX = actlet.scaleX;
            record.scaleY = actlet.scaleY;
            // The pointer is saved as the runtime's object reference and resolved back in
            // RestoreState.
            record.animation = m_Runtime->GetObjectReference(actlet.animation);
            record.lastTime = actlet.lastTime;
            record.visible = actlet.visible;
        }
        writer.WriteArray(saved);
    }

    void ActletMatrixComponent::RestoreState(SaveStateReader& reader, uint32_t /*mask*/)
    {
        std::vector<SavedActlet> saved;
        reader.ReadArray(saved);
        // The grid's shape is fixed when it activates; a list of another
        // length cannot belong to it.
        if (saved.size() != m_Actlets.size())
            ZUtil::Throw<ZUtil::DeserializationException>(
                "Framework/Components/ActletMatrixComponent", __LINE__,
                "Saved actlet grid of " + std::to_string(saved.size()) + " cells, the grid has " +
                    std::to_string(m_Actlets.size()));
        // The records are converted into a separate vector, so m_Actlets is replaced only after
        // every one is done.
        std::vector<Actlet> restored(saved.size());
        for (std::size_t i = 0; i < saved.size(); ++i)
        {
            const SavedActlet& record = saved[i];
            Actlet& actlet = restored[i];
            actlet.column = record.column;
            actlet.row = record.row;
            actlet.scaleX = record.scaleX;
            actlet.scaleY = record.scaleY;
            actlet.animation = m_Runtime->ResolveObjectReference<AnimationInstance>(record.animation, "actlet animation");
            actlet.lastTime = record.lastTime;
            actlet.visible = record.visible;
        }
        m_Actlets.swap(restored);
        // A full rebuild applies the restored scales, visibility and animations, and the render
        // node is set to the current bounds.
        m_MeshDirty = 1;
        MoveRenderNode();
    }
}
