/*
 * Draws an object's sprite as a quad that bends and mirrors the screen capture beneath it, through
 * "RefractAndReflect.shader". Activate, deferred from the constructor, reads two mask animations
 * and two ranges from the properties. It then builds material, buffer and draw call, finds the
 * declared parameters, and places a render node on the owner's layer that OnEntityChanged keeps
 * matched to later bounds and Z changes. Update advances the masks unless the owner is paused.
 * Render, called by the node, rewrites the four vertices with four texture sets, turns the ranges
 * into fractions of the capture's size, and scales the strengths by the owner's colour alpha
 * before submitting.
 */
#include "Framework/Shaders/RefractAndReflectShader.h"

#include "Framework/Assets/Animation.h"
#include "Framework/Components/AnimationInstance.h"
#include "Framework/Components/SpriteComponent.h"
#include "Framework/Entities/InstanceEntity.h"
#include "Framework/Entities/LevelLayerEntity.h"
#include "Framework/Runtime/LevelRuntime.h"
#include "Framework/Shaders/DeclaredParameter.h"
#include "Framework/Shaders/ShaderQuad.h"
#include "ZEngine/Application.h"
#include "ZLog/Log.h"
#include "ZRenderer/BufferFlags.h"
#include "ZRenderer/BufferRange.h"
#include "ZRenderer/FlatVertexBuffer.h"
#include "ZRenderer/FullScreenEffects.h"
#include "ZRenderer/IDrawCall.h"
#include "ZRenderer/IRenderTexture.h"
#include "ZRenderer/IRenderer.h"
#include "ZRenderer/IRendererFactory.h"
#include "ZRenderer/IStandardMaterial.h"
#include "ZRenderer/PrimitiveType.h"
#include "ZRenderer/RenderNode.h"
#include "ZUtil/TimeStep.h"

#include <string>

namespace App
{
    namespace
    {
        // OnEntityChanged acts on a change only when its mask shares a bit with this value.
        constexpr uint32_t BoundsBits = 0x7c;
        // The whole texture per corner, for frames without exactly four coordinates.
        const b2Vec2 WholeTextureCoords[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

        // The mask's frame (the sprite's without a mask) into one set of
        // texture coordinates; the mask's texture, or none, into its
        // parameter.
        void WriteMask(AnimationInstance* mask, const AnimationFrame& spriteFrame,
                       ZRenderer::IMaterialParameter<ZRenderer::TextureValue>* parameter,
                       ZRenderer::VertexPosUvs4* vertices, int set)
        {
            // Without a mask the sprite frame passed in by the caller is used, so the coordinates
            // match the sprite's own.
            const AnimationFrame frame = mask ? mask->GetCurrentFrame() : spriteFrame;
            if (parameter)
                parameter->Set(mask ? frame.texture : nullptr);
            const bool corners = frame.texCoords.GetCount() == 4;
            for (uint32_t i = 0; i < 4; ++i)
                vertices[i].uv[set] = corners ? *frame.texCoords.At(i) : WholeTextureCoords[i];
        }
    }

    RefractAndReflectShader::RefractAndReflectShader(Runtime* runtime, InstanceEntity* owner,
                                                     SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data)
    {
        // Only under a level runtime is Activate ever run; elsewhere the draw call stays null and
        // Render returns at once.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    RefractAndReflectShader::~RefractAndReflectShader()
    {
        // The node goes first so it stops calling Render, then the draw call, which was made from
        // the material and the buffer, before them.
        m_RenderNode.reset();
        m_DrawCall.reset();
        m_Material.reset();
        m_VertexBuffer.reset();
    }

    AnimationInstance* RefractAndReflectShader::GetAnimationInstanceProperty(const char* key)
    {
        // Relies on a level runtime, which holds whenever this runs, since it is called only from
        // Activate and the constructor defers Activate only under one.
        auto* level = static_cast<LevelRuntime*>(GetRuntime());
        Animation* animation = level->FindEntity<Animation>(GetEntityIdProperty(key));
        return animation ? level->CreateAnimationInstance(GetOwner(), animation) : nullptr;
    }

    RefractAndReflectShader::Range RefractAndReflectShader::GetRangeProperty(const char* prefix)
    {
        // Reads prefix plus "MinLocal", "MinWorld", "MaxLocal" and "MaxWorld", each defaulting to
        // Range's own initial value; "refraction" gives "refractionMinLocal" and so on.
        const std::string p(prefix);
        Range range;
        range.minLocal = GetFloatProperty(p + "MinLocal", range.minLocal);
        range.minWorld = GetFloatProperty(p + "MinWorld", range.minWorld);
        range.maxLocal = GetFloatProperty(p + "MaxLocal", range.maxLocal);
        range.maxWorld = GetFloatProperty(p + "MaxWorld", range.maxWorld);
        return range;
    }

    void RefractAndReflectShader::ComputeRange(const Range& range, const b2Vec2& scaledHalfSize, float width,
                                               float height, b2Vec2& minimum, b2Vec2& maximum)
    {
        // Local values are scaled by half of scaledHalfSize, world values are added, and each sum
        // is divided by the capture's width or height. Half size (40, 20), a capture of 800 by
        // 600, minLocal 1 and minWorld 0 give hx = 20, hy = 10 and minimum (0.025, 0.0167).
        // maxLocal 2 and maxWorld 5 give maximum (45/800, 25/600) = (0.05625, 0.0417).
        const float hx = 0.5f * scaledHalfSize.x;
        const float hy = 0.5f * scaledHalfSize.y;
        minimum.Set((range.minLocal * hx + range.minWorld) / width, (range.minLocal * hy + range.minWorld) / height);
        maximum.Set((range.maxLocal * hx + range.maxWorld) / width, (range.maxLocal * hy + range.maxWorld) / height);
    }

    void RefractAndReflectShader::Activate()
    {
        InstanceEntity* owner = GetOwner();
        ZEngine::Application* application = GetApplication();
        ZRenderer::IRendererFactory* factory = GetRendererFactory();
        ZRenderer::IRenderer* renderer = GetRenderer();
        // Returns before suppressing the sprite, so without shader effects, or on a low-fidelity
        // application, the sprite keeps drawing itself.
        if (!application || !factory || !renderer || !factory->SupportsShaderEffects() || application->IsLowFidelity())
            return;
        if (SpriteComponent* sprite = owner->GetSpriteComponent())
            sprite->SuppressDrawing();

        // Each mask is a new instance of the named animation for the owner, or null when the key
        // names none.
        m_RefractionMask = GetAnimationInstanceProperty("refractionMask");
        m_Refraction = GetRangeProperty("refraction");
        m_RefractionAlpha = GetFloatProperty("refractionAlpha", m_RefractionAlpha);
        m_RefractionAdd = GetFloatProperty("refractionAdd", m_RefractionAdd);
        m_ReflectionMask = GetAnimationInstanceProperty("reflectionMask");
        m_Reflection = GetRangeProperty("reflection");
        m_ReflectionAlpha = GetFloatProperty("reflectionAlpha", m_ReflectionAlpha);
        m_ReflectionAdd = GetFloatProperty("reflectionAdd", m_ReflectionAdd);

        const std::string scriptName = "RefractAndReflect.shader";
        if (!ShaderQuad{m_Material, m_VertexBuffer}.Create(application, factory, scriptName, GetDebugName()))
            return;
        // Premultiplied: one, one minus source alpha.
        m_Material->SetBlendMode(2);
        m_DrawCall = renderer->CreateDrawCall(ZRenderer::PrimitiveType::Quads,
                                              ZRenderer::BufferRange(m_VertexBuffer.get()), ZRenderer::BufferRange(),
                                              m_Material.get());
        m_DrawCall->Prepare();

        ZRenderer::IStandardMaterial& m = *m_Material;
        // Each stays null when the script lacks that uniform, and Render then skips it;
        // "ScreenTexture" and "Screen" both receive the capture.
        m_ScreenTextureParameter = FindDeclaredParameter<ZRenderer::TextureValue>(m, "ScreenTexture");
        m_TextureParameter = FindDeclaredParameter<ZRenderer::TextureValue>(m, "Texture");
        m_RefractionMaskParameter = FindDeclaredParameter<ZRenderer::TextureValue>(m, "RefractionMask");
        m_ReflectionMaskParameter = FindDeclaredParameter<ZRenderer::TextureValue>(m, "ReflectionMask");
        m_ScreenParameter = FindDeclaredParameter<ZRenderer::TextureValue>(m, "Screen");
        m_RefractionMinParameter = FindDeclaredParameter<b2Vec2>(m, "RefractionMin");
        m_RefractionMaxParameter = FindDeclaredParameter<b2Vec2>(m, "RefractionMax");
        m_ReflectionMinParameter = FindDeclaredParameter<b2Vec2>(m, "ReflectionMin");
        m_ReflectionMaxParameter = FindDeclaredParameter<b2Vec2>(m, "ReflectionMax");
        m_ColourParameter = FindDeclaredParameter<ZUtil::Colour<float>>(m, "Colour");
        m_RefractionAlphaParameter = FindDeclaredParameter<float>(m, "RefractionAlpha");
        m_RefractionAddParameter = FindDeclaredParameter<float>(m, "RefractionAdd");
        m_ReflectionAlphaParameter = FindDeclaredParameter<float>(m, "ReflectionAlpha");
        m_ReflectionAddParameter = FindDeclaredParameter<float>(m, "ReflectionAdd");

        if (LevelLayerEntity* layer = owner->GetLayer())
        {
            m_RenderNode =
                std::make_unique<ZRenderer::RenderNode>(layer->GetRenderNodeTree(), owner->GetBounds(), owner->GetZ());
            m_RenderNode->SetScreenFlags(true, false);
            m_RenderNode->SetDelegate(this);
        }
        // Subscribes to every change bit; OnEntityChanged filters them with BoundsBits.
        owner->AddChangeListener([this](const uint32_t& mask) { OnEntityChanged(mask); }, 0, 0xFFFFFFFFu);
        // Both masks restart so each begins from its start when the effect activates.
        if (m_ReflectionMask)
            m_ReflectionMask->Restart();
        if (m_RefractionMask)
            m_RefractionMask->Restart();
        static_cast<LevelRuntime*>(GetRuntime())
            ->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false, 1);
    }

    void RefractAndReflectShader::OnEntityChanged(uint32_t mask)
    {
        if (!(mask & BoundsBits) || !m_RenderNode)
            return;
        // Bounds and Z are both refreshed, so moving the object or changing its depth keeps the
        // node in step.
        m_RenderNode->SetBounds(GetOwner()->GetBounds());
        m_RenderNode->SetOrder(GetOwner()->GetZ());
    }

    void RefractAndReflectShader::Update(const ZUtil::TimeStep& step)
    {
        // While the owner is paused both masks hold their current frame.
        if (GetOwner()->IsEffectivelyPaused(true))
            return;
        if (m_ReflectionMask)
            m_ReflectionMask->Update(step);
        if (m_RefractionMask)
            m_RefractionMask->Update(step);
    }

    void RefractAndReflectShader::Render(ZRenderer::IRenderer& renderer)
    {
        InstanceEntity* owner = GetOwner();
        SpriteComponent* sprite = owner->GetSpriteComponent();
        // Nothing is drawn before activation, without a sprite, when the owner is hidden, or when
        // its alpha is not above zero; the negated test also skips a NaN alpha.
        if (!m_DrawCall || !sprite || !owner->IsEffectivelyVisible() || !(owner->GetEffectiveAlpha() > 0.0f))
            return;
        ZEngine::Application* application = GetApplication();
        ZRenderer::FullScreenEffects* effects = application ? application->GetFullScreenEffects() : nullptr;
        const ZRenderer::IRenderTexture* screen = effects ? effects->GetCapturedTexture() : nullptr;
        // The ranges are fractions of the capture's size: nothing to bend
        // without one.
        if (!screen || screen->GetWidth() == 0 || screen->GetHeight() == 0)
            return;
        if (m_ScreenTextureParameter)
            m_ScreenTextureParameter->Set(screen);

        // Vertices and frame textures are rewritten only inside a usable lock; otherwise the
        // previous corners are drawn again and those texture parameters keep their last values.
        const ZRenderer::BufferWriteView view =
            static_cast<ZRenderer::IBuffer&>(*m_VertexBuffer).LockWrite(ZRenderer::BufferAccess::Write);
        if (view.IsValid() && view.GetCount() >= 4)
        {
            auto* vertices = static_cast<ZRenderer::VertexPosUvs4*>(view.At(0));
            AnimationInstance* instance = sprite->GetAnimationInstance();
            const AnimationFrame frame = instance ? instance->GetCurrentFrame() : AnimationFrame();
            if (m_TextureParameter)
                m_TextureParameter->Set(sprite->GetTexture() ? sprite->GetTexture() : frame.texture);
            b2Vec2 positions[4];
            b2Vec2 texCoords[4];
            sprite->ComputeQuad(frame, positions, texCoords);
            LevelLayerEntity* layer = owner->GetLayer();
            for (int i = 0; i < 4; ++i)
            {
                vertices[i].position = positions[i];
                vertices[i].uv[0] = texCoords[i];
                // Set 3 holds each corner's viewport point, the place in the capture behind it;
                // without a layer the world position is used as is.
                vertices[i].uv[3] = layer ? layer->WorldToViewport(positions[i]) : positions[i];
            }
            // Set 1 takes the refraction mask's coordinates and set 2 the reflection mask's.
            WriteMask(m_RefractionMask, frame, m_RefractionMaskParameter, vertices, 1);
            WriteMask(m_ReflectionMask, frame, m_ReflectionMaskParameter, vertices, 2);
        }

        const float w = static_cast<float>(screen->GetWidth());
        const float h = static_cast<float>(screen->GetHeight());
        if (m_ScreenParameter)
            m_ScreenParameter->Set(screen);
        // The ranges follow the owner's current scaled size, so their local parts grow with the
        // object's scale.
        const b2Vec2 half = owner->GetScaledHalfSize();
        b2Vec2 minimum, maximum;
        ComputeRange(m_Refraction, half, w, h, minimum, maximum);
        if (m_RefractionMinParameter)
            m_RefractionMinParameter->Set(minimum);
        if (m_RefractionMaxParameter)
            m_RefractionMaxParameter->Set(maximum);
        ComputeRange(m_Reflection, half, w, h, minimum, maximum);
        if (m_ReflectionMinParameter)
            m_ReflectionMinParameter->Set(minimum);
        if (m_ReflectionMaxParameter)
            m_ReflectionMaxParameter->Set(maximum);
        const ZUtil::Colour<float> colour = owner->GetEffectiveColour();
        if (m_ColourParameter)
            m_ColourParameter->Set(colour);
        // Each strength is multiplied by the owner's colour alpha: refractionAlpha 0.8 at alpha
        // 0.5 sets 0.4, so fading the object fades both effects.
        if (m_RefractionAlphaParameter)
            m_RefractionAlphaParameter->Set(m_RefractionAlpha * colour.a);
        if (m_RefractionAddParameter)
            m_RefractionAddParameter->Set(m_RefractionAdd * colour.a);
        if (m_ReflectionAlphaParameter)
            m_ReflectionAlphaParameter->Set(m_ReflectionAlpha * colour.a);
        if (m_ReflectionAddParameter)
            m_ReflectionAddParameter->Set(m_ReflectionAdd * colour.a);
        m_VertexBuffer->Unlock();
        renderer.Submit(m_DrawCall.get());
    }
}
