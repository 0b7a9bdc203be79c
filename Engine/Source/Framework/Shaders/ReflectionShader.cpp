/*
 * Mirrors the screen inside an object's sprite. After deferred activation the sprite stops drawing
 * itself, and a render node on the object's layer calls Render, which fills a four-vertex buffer
 * and submits one quad. Activate reads the properties, builds material and buffer through
 * ShaderQuad, makes the draw call and finds the declared parameters. Update advances the
 * colour-key and alpha mask animations while the owner is not paused. FillVertices writes three
 * texture sets per corner: the sprite frame's coordinates, the alpha mask's, and the viewport
 * point that ReflectedViewportPoint mirrors the corner to. Subclasses can replace the script name,
 * Activate, Update and FillVertices and reuse DrawQuad.
 */
#include "Framework/Shaders/ReflectionShader.h"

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

namespace App
{
    ReflectionShader::ReflectionShader(Runtime* runtime, InstanceEntity* owner, SharedBehaviourData* data)
        : BehaviourComponent<InstanceEntity>(runtime, owner, data)
    {
        // Deferred, so the call reaches the most derived behaviour.
        if (auto* level = dynamic_cast<LevelRuntime*>(runtime))
            level->AddDeferredCall([this] { Activate(); }, GetIntProperty("activatePriority", 0));
    }

    ReflectionShader::~ReflectionShader()
    {
        // The draw call refers to the material and the buffer; the sprite
        // stays suppressed.
        m_RenderNode.reset();
        m_DrawCall.reset();
        m_Material.reset();
        m_VertexBuffer.reset();
    }

    // True only with an application, a factory whose renderer supports shader effects, and the
    // application not in low fidelity.
    bool ReflectionShader::ShaderEffectsAvailable(ZEngine::Application* application,
                                                  ZRenderer::IRendererFactory* factory)
    {
        return application && factory && factory->SupportsShaderEffects() && !application->IsLowFidelity();
    }

    AnimationInstance* ReflectionShader::GetAnimationInstanceProperty(const std::string& key)
    {
        // Without a level runtime there is nothing to look the animation up in.
        auto* level = dynamic_cast<LevelRuntime*>(GetRuntime());
        if (!level)
            return nullptr;
        Animation* animation = level->FindEntity<Animation>(GetEntityIdProperty(key));
        // Each call makes a new instance for the owner; Activate calls this once per key.
        return animation ? level->CreateAnimationInstance(GetOwner(), animation) : nullptr;
    }

    b2Vec2 ReflectionShader::GetVector2Property(const std::string& key, const b2Vec2& defaultValue) const
    {
        // Reads two floats, key plus "X" and key plus "Y"; for "reflectionNormal" those are
        // "reflectionNormalX" and "reflectionNormalY", each falling back to its own component of
        // defaultValue.
        return b2Vec2(GetFloatProperty(key + "X", defaultValue.x), GetFloatProperty(key + "Y", defaultValue.y));
    }

    void ReflectionShader::Activate()
    {
        InstanceEntity* owner = GetOwner();
        // The sprite is silenced before the checks below, so where shader effects are unavailable
        // the object draws nothing at all.
        if (SpriteComponent* sprite = owner->GetSpriteComponent())
            sprite->SuppressDrawing();
        ZEngine::Application* application = GetApplication();
        ZRenderer::IRendererFactory* factory = GetRendererFactory();
        ZRenderer::IRenderer* renderer = GetRenderer();
        if (!ShaderEffectsAvailable(application, factory) || !renderer)
            return;

        m_ColourKeyInstance = GetAnimationInstanceProperty("colourKeyTexture");
        // The key colour's alpha is replaced by "colourKeyIntensity" (default 1), whatever alpha
        // "colourKeyColour" held.
        m_ColourKey = GetProperties()->GetColour<float>("colourKeyColour", m_ColourKey);
        m_ColourKey.a = GetFloatProperty("colourKeyIntensity", 1.0f);
        m_AlphaInstance = GetAnimationInstanceProperty("alphaTexture");
        // "alphaMask" is read only when "alphaTexture" names no animation.
        if (!m_AlphaInstance)
            m_AlphaInstance = GetAnimationInstanceProperty("alphaMask");
        m_Alpha = GetFloatProperty("alpha", m_Alpha);
        m_Anchor = GetVector2Property("reflectionCentreAnchor", m_Anchor);
        m_Offset = GetVector2Property("reflectionCentreOffset", m_Offset);
        m_Normal = GetVector2Property("reflectionNormal", m_Normal);
        // The tangent is the normal turned a quarter turn counterclockwise: normal (0, 1) gives
        // (-1, 0). Neither is normalised, so with unit scale and no shear a normal of length 2
        // scales the mirrored offsets by 4.
        m_Tangent.Set(-m_Normal.y, m_Normal.x);
        m_Scale = GetVector2Property("reflectionScale", m_Scale);
        m_Shear = GetVector2Property("reflectionShear", m_Shear);

        const std::string scriptName = GetScriptName();
        // When the script is missing or does not build, nothing after this is made: m_DrawCall
        // stays null, so IsActive is false, no node or update listener exists, and DrawQuad draws
        // nothing.
        if (!ShaderQuad{m_Material, m_VertexBuffer}.Create(application, factory, scriptName, GetDebugName()))
            return;
        m_Material->EnableBlending();
        m_DrawCall = renderer->CreateDrawCall(ZRenderer::PrimitiveType::Quads,
                                              ZRenderer::BufferRange(m_VertexBuffer.get()), ZRenderer::BufferRange(),
                                              m_Material.get());
        // Each stays null when the script lacks that uniform, and DrawQuad then leaves it unset.
        m_ScreenParameter = FindDeclaredParameter<ZRenderer::TextureValue>(*m_Material, "ScreenTexture");
        m_ColourKeyParameter = FindDeclaredParameter<ZUtil::Colour<float>>(*m_Material, "ColourKey");
        m_AlphaParameter = FindDeclaredParameter<float>(*m_Material, "Alpha");
        m_ColourKeyTextureParameter = FindDeclaredParameter<ZRenderer::TextureValue>(*m_Material, "ColourKeyTexture");
        m_AlphaTextureParameter = FindDeclaredParameter<ZRenderer::TextureValue>(*m_Material, "AlphaTexture");

        if (LevelLayerEntity* layer = owner->GetLayer())
        {
            m_RenderNode =
                std::make_unique<ZRenderer::RenderNode>(layer->GetRenderNodeTree(), owner->GetBounds(), owner->GetZ());
            m_RenderNode->SetScreenFlags(true, false);
            m_RenderNode->SetDelegate(this);
        }
        // Both masks restart here, so each begins from its start when the effect becomes active.
        if (m_ColourKeyInstance)
            m_ColourKeyInstance->Restart();
        if (m_AlphaInstance)
            m_AlphaInstance->Restart();
        static_cast<LevelRuntime*>(GetRuntime())
            ->AddUpdateListener([this](const ZUtil::TimeStep& step) { Update(step); }, 0, false, 1);
    }

    void ReflectionShader::Update(const ZUtil::TimeStep& step)
    {
        // While the owner is paused both mask animations hold their current frame.
        if (GetOwner()->IsEffectivelyPaused(true))
            return;
        if (m_ColourKeyInstance)
            m_ColourKeyInstance->Update(step);
        if (m_AlphaInstance)
            m_AlphaInstance->Update(step);
    }

    void ReflectionShader::Render(ZRenderer::IRenderer& renderer) { DrawQuad(renderer); }

    bool ReflectionShader::DrawQuad(ZRenderer::IRenderer& renderer)
    {
        ZEngine::Application* application = GetApplication();
        ZRenderer::FullScreenEffects* effects = application ? application->GetFullScreenEffects() : nullptr;
        const ZRenderer::IRenderTexture* screen = effects ? effects->GetCapturedTexture() : nullptr;
        // Without a capture there is no picture to mirror.
        if (!m_DrawCall || !screen || !GetOwner()->GetSpriteComponent())
            return false;
        if (m_ScreenParameter)
            m_ScreenParameter->Set(screen);
        if (m_ColourKeyParameter)
            m_ColourKeyParameter->Set(m_ColourKey);
        if (m_AlphaParameter)
            m_AlphaParameter->Set(m_Alpha);
        // The corners are rewritten on every draw because they follow the sprite's current frame;
        // when the view is unusable or holds fewer than four vertices, the last written corners
        // are drawn again.
        const ZRenderer::BufferWriteView view =
            static_cast<ZRenderer::IBuffer&>(*m_VertexBuffer).LockWrite(ZRenderer::BufferAccess::Write);
        if (view.IsValid() && view.GetCount() >= 4)
            FillVertices(static_cast<ZRenderer::VertexPosUvs4*>(view.At(0)));
        m_VertexBuffer->Unlock();
        renderer.Submit(m_DrawCall.get());
        return true;
    }

    void ReflectionShader::WriteMaskCoords(AnimationInstance* mask,
                                           ZRenderer::IMaterialParameter<ZRenderer::TextureValue>* texture,
                                           ZRenderer::VertexPosUvs4* vertices, int set)
    {
        // Callers reach this only with a sprite on the owner, since DrawQuad returns first without
        // one.
        AnimationInstance* source = mask ? mask : GetOwner()->GetSpriteComponent()->GetAnimationInstance();
        const AnimationFrame frame = source ? source->GetCurrentFrame() : AnimationFrame();
        if (texture)
            texture->Set(mask ? frame.texture : nullptr);
        static const b2Vec2 whole[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        // A frame without exactly four coordinates maps the whole texture, corner i taking
        // whole[i].
        const bool hasCorners = frame.texCoords.GetCount() == 4;
        for (uint32_t i = 0; i < 4; ++i)
            vertices[i].uv[set] = hasCorners ? *frame.texCoords.At(i) : whole[i];
    }

    b2Vec2 ReflectionShader::ReflectedViewportPoint(const b2Vec2& point) const
    {
        const b2AABB& bounds = GetOwner()->GetBounds();
        // The mirror centre interpolates the bounds by the anchor and adds the offset: bounds (0,
        // 0) to (100, 50) with anchor (0.5, 0.5) and no offset give (50, 25).
        const b2Vec2 centre((1.0f - m_Anchor.x) * bounds.lowerBound.x + m_Anchor.x * bounds.upperBound.x + m_Offset.x,
                            (1.0f - m_Anchor.y) * bounds.lowerBound.y + m_Anchor.y * bounds.upperBound.y + m_Offset.y);
        // Traced with normal (0, 1), tangent (-1, 0), unit scale and no shear: corner (100, 50)
        // has d = (50, 25), t = -50 and n = 25, so T = -50 and N = -25. The reflected point is
        // (50, 25) + (50, 0) + (0, -25) = (100, 0), mirrored about the line y = 25. Negating the
        // normal part does the mirroring; scale stretches each part and shear mixes one into the
        // other.
        const b2Vec2 d = point - centre;
        const float t = b2Dot(d, m_Tangent);
        const float n = b2Dot(d, m_Normal);
        const float T = m_Scale.x * t;
        const float N = -m_Scale.y * n;
        const float a = T + m_Shear.x * N;
        const float b = m_Shear.y * T + N;
        const b2Vec2 reflected = centre + a * m_Tangent + b * m_Normal;
        LevelLayerEntity* layer = GetOwner()->GetLayer();
        b2Vec2 viewport = layer ? layer->WorldToViewport(reflected) : reflected;
        const ZRenderer::IRenderer* renderer = GetRenderer();
        // Flipped when the renderer's textures start at the top left, so the point addresses the
        // capture in the renderer's own texture orientation.
        if (renderer && renderer->IsTextureOriginTopLeft())
            viewport.y = 1.0f - viewport.y;
        return viewport;
    }

    void ReflectionShader::FillVertices(ZRenderer::VertexPosUvs4* vertices)
    {
        SpriteComponent* sprite = GetOwner()->GetSpriteComponent();
        // With a colour-key animation, its current frame rather than the sprite's shapes the quad
        // and gives set 0's coordinates; without one, the key texture parameter gets null.
        AnimationInstance* keySource = m_ColourKeyInstance ? m_ColourKeyInstance : sprite->GetAnimationInstance();
        const AnimationFrame keyFrame = keySource ? keySource->GetCurrentFrame() : AnimationFrame();
        if (m_ColourKeyTextureParameter)
            m_ColourKeyTextureParameter->Set(m_ColourKeyInstance ? keyFrame.texture : nullptr);
        b2Vec2 positions[4];
        b2Vec2 texCoords[4];
        sprite->ComputeQuad(keyFrame, positions, texCoords);
        for (int i = 0; i < 4; ++i)
        {
            vertices[i].position = positions[i];
            vertices[i].uv[0] = texCoords[i];
        }
        // Set 1 holds the alpha mask's coordinates and set 2 the reflected viewport point of each
        // corner's world position.
        WriteMaskCoords(m_AlphaInstance, m_AlphaTextureParameter, vertices, 1);
        for (int i = 0; i < 4; ++i)
            vertices[i].uv[2] = ReflectedViewportPoint(vertices[i].position);
    }
}
