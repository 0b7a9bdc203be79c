// The picture glyphs that text labels take from the project.
#include "Framework/Assets/SharedAnimationData.h"
#include "Framework/Assets/SharedAnimationSetData.h"
#include "Framework/Runtime/ProjectRuntime.h"

namespace App
{
    // Labels draw glyphs from the set's first texture only; no glyph set, or a set with no
    // textures, gives null.
    ZRenderer::ITexture2D* ProjectRuntime::GetGlyphTexture()
    {
        if (!m_GlyphSet || m_GlyphSet->GetTextureCount() <= 0)
            return nullptr;
        return m_GlyphSet->GetTexture(0);
    }

    ZEngine::LabelGlyphInfo ProjectRuntime::FindGlyph(const std::string& name)
    {
        ZEngine::LabelGlyphInfo info;
        // Without a glyph set, or with no animation of that name, the default info is returned.
        if (!m_GlyphSet)
            return info;
        // The first animation whose name matches wins, so a later duplicate is never found.
        for (int32_t i = 0; i < m_GlyphSet->GetAnimationCount(); ++i)
        {
            const SharedAnimationData* animation = m_GlyphSet->GetAnimation(i);
            if (animation->GetName() != name)
                continue;
            const AnimationFrameData& frame = animation->GetFrames().front();
            // The glyph takes its four corner texture coordinates and its placement from the
            // animation's first frame only.
            info.texCoords = ZUtil::Array<const b2Vec2>(frame.texCoords, 4, sizeof(b2Vec2), sizeof(b2Vec2));
            info.placement = frame.rectangle;
            return info;
        }
        return info;
    }
}
