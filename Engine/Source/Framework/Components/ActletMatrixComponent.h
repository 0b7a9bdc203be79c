#pragma once
#include "Framework/Runtime/Component.h"
#include "Framework/Runtime/MemObject.h"
#include "Framework/SaveState/StateSaveable.h"
#include "ZRenderer/IRenderNodeDelegate.h"

#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ZRenderer
{
    class IDrawCall;
    class IStandardMaterial;
    class RenderNode;
    struct VertexPosUvs;
    template <class T>
    class FlatVertexBuffer;
}

namespace ZUtil
{
    class TimeStep;
}

namespace App
{
    struct AnimationFrame;
    class AnimationInstance;
    class InstanceEntity;
    class LevelRuntime;
    class PhysicsContact;

    // Splits an object into a grid of actlets: cells with their own
    // animation instance, scale and visibility, all drawn as one mesh in one
    // draw call. Cells are listed column by column (index = column x rows +
    // row). Frames are taken from texture 0 of the object's animation set.
    class ActletMatrixComponent : public Component<InstanceEntity>,
                                  public MemObject,
                                  public ZRenderer::IRenderNodeDelegate,
                                  public StateSaveable
    {
    public:
        static constexpr int32_t SaveOrder = -3000;
        static constexpr int32_t ActivateOrder = -4000;
        static constexpr int32_t UpdateOrder = -2000;
        // One draw call's quads become triangles over 16-bit indices.
        static constexpr int32_t MaxActlets = 16384;

        struct Actlet
        {
            int32_t column = 0;
            int32_t row = 0;
            float scaleX = 1.0f;
            float scaleY = 1.0f;
            AnimationInstance* animation = nullptr;
            // The instance's time after the latest update, to see a change.
            float lastTime = 0.0f;
            uint8_t visible = 1;
        };

        ActletMatrixComponent(LevelRuntime* runtime, InstanceEntity* owner);
        ~ActletMatrixComponent() override;

        int32_t GetActletCount() const { return static_cast<int32_t>(m_Actlets.size()); }
        int32_t GetColumns() const { return m_Columns; }
        int32_t GetRows() const { return m_Rows; }
        // The centre relative to the object, unrotated and unscaled.
        b2Vec2 GetActletPosition(int32_t index) const;
        b2Vec2 GetActletHalfSize() const { return b2Vec2(m_ActletHalfWidth, m_ActletHalfHeight); }
        // Indices outside the list are ignored (reported as an assertion).
        AnimationInstance* GetActletAnimation(int32_t index) const;
        void SetActletAnimation(int32_t index, AnimationInstance* instance);
        void SetActletScale(int32_t index, float x, float y);
        bool IsActletVisible(int32_t index) const;
        void SetActletVisible(int32_t index, bool visible);
        void MarkDirty() { m_MeshDirty = 1; }
        const Actlet* GetActlet(int32_t index) const;

        // The actlets under the contact's first and last points, by x alone
        // (the grid taken as one row), clamped to the list.
        void GetActletRangeFromContact(PhysicsContact& contact, int32_t& first, int32_t& last) const;
        void GetActletRangeFromPoints(const b2Vec2* points, int32_t pointCount, int32_t& first, int32_t& last) const;

        // Rebuilds the mesh when dirty; the actlets written to it. When only
        // the cells' animations moved on, only the cells whose frame changed
        // are written again (the mesh comes out as a whole rebuild's would).
        int32_t RebuildMesh();
        int32_t GetDrawnCount() const { return m_DrawnCount; }
        // The corners of the drawn actlets, 4 each, as the last rebuild left
        // them (empty without a renderer).
        const ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvs>* GetVertexBuffer() const
        {
            return m_VertexBuffer.get();
        }

        void Render(ZRenderer::IRenderer& renderer) override;

        void SaveState(SaveStateWriter& writer, uint32_t mask) override;
        void RestoreState(SaveStateReader& reader, uint32_t mask) override;

    private:
        void Activate();
        void Update(const ZUtil::TimeStep& step);
        void OnEntityChanged(uint32_t mask);
        void ComputeSinCos();
        void MoveRenderNode();
        bool CheckIndex(int32_t index) const;
        // Writes the drawn actlets' quads through the callback (corner
        // position, texture coordinates).
        // The grid's and the actlets' axes and centre for the entity's
        // current transform, worked out once per rebuild.
        struct Axes
        {
            b2Vec2 centre, a, b, p, q;
        };
        Axes ComputeAxes() const;
        template <class Write>
        void WriteQuad(const Axes& axes, const Actlet& actlet, const AnimationFrame& frame, uint32_t slot,
                       Write&& write) const;
        template <class Write>
        int32_t BuildQuads(Write&& write);
        // Rewrites the drawn cells whose frame is not the one in the mesh.
        void RewriteChangedFrames();

        LevelRuntime* m_Runtime;
        std::unique_ptr<ZRenderer::RenderNode> m_RenderNode;
        float m_ActletHalfWidth = 16.0f;
        float m_ActletHalfHeight = 16.0f;
        float m_ActletAngle = 0.0f;
        float m_Sine = 0.0f;
        float m_Cosine = 1.0f;
        int32_t m_Columns = 1;
        int32_t m_Rows = 1;
        std::vector<Actlet> m_Actlets;
        uint8_t m_MeshDirty = 1;
        // Set when only animation times moved: the drawn cells stay in their
        // places and only changed frames need writing.
        uint8_t m_FramesDirty = 0;
        // Per actlet, as the last rebuild left the mesh: its quad (-1: not
        // drawn) and the frame written there (its rectangle, unique per
        // frame of an animation set).
        std::vector<int32_t> m_Slots;
        std::vector<const float*> m_WrittenFrames;
        std::unique_ptr<ZRenderer::FlatVertexBuffer<ZRenderer::VertexPosUvs>> m_VertexBuffer;
        int32_t m_DrawnCount = 0;
        std::unique_ptr<ZRenderer::IStandardMaterial> m_Material;
        std::unique_ptr<ZRenderer::IDrawCall> m_DrawCall;
    };
}
