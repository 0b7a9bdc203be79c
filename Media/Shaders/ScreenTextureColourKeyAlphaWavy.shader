// The mirror of ScreenTextureColourKeyAlpha.shader with moving waves: the
// reflected sample is pushed sideways by a sine read from a 16-texel
// repeating alpha texture, whose phase runs with time (u_WavesSinOffset)
// and with the reflected point's position (u_WavesSinOffsetByPosition, in
// turns per viewport). The push is u_WavesMaxOffset (viewport widths) at
// its peak, scaled by the wave-mask frame's alpha (a_TexCoords4); outside
// the mask u_WavesAffectBackground of it remains.

varying vec2 v_KeyCoords;
varying vec2 v_AlphaCoords;
varying vec2 v_ScreenCoords;
varying vec2 v_MaskCoords;

uniform mat4 u_ModelViewProjection;
uniform sampler2D u_ScreenTexture;
uniform sampler2D u_ColourKeyTexture;
uniform sampler2D u_AlphaTexture;
uniform sampler2D u_WavesOffsetMask;
uniform sampler2D u_SineTexture;
uniform vec4 u_ColourKey;
uniform float u_Alpha;
uniform float u_WavesMaxOffset;
uniform float u_WavesAffectBackground;
uniform float u_WavesSinOffset;
uniform vec2 u_WavesSinOffsetByPosition;

#ifdef Z_SHADER_VERTEX
attribute vec4 a_Position;
attribute vec2 a_TexCoords;
attribute vec2 a_TexCoords2;
attribute vec2 a_TexCoords3;
attribute vec2 a_TexCoords4;

void main()
{
    gl_Position = u_ModelViewProjection * a_Position;
    v_KeyCoords = a_TexCoords;
    v_AlphaCoords = a_TexCoords2;
    v_ScreenCoords = a_TexCoords3;
    v_MaskCoords = a_TexCoords4;
}
#endif

#ifdef Z_SHADER_FRAGMENT
void main()
{
    float phase = u_WavesSinOffset + dot(v_ScreenCoords, u_WavesSinOffsetByPosition);
    float sine = texture2D(u_SineTexture, vec2(phase, 0.5)).a * 2.0 - 1.0;
    float mask = texture2D(u_WavesOffsetMask, v_MaskCoords).a;
    float amount = mix(u_WavesAffectBackground, 1.0, mask);
    vec2 coords = v_ScreenCoords + vec2(sine * u_WavesMaxOffset * amount, 0.0);

    vec4 key = texture2D(u_ColourKeyTexture, v_KeyCoords);
    float match = key.a * (1.0 - clamp(distance(key.rgb, u_ColourKey.rgb), 0.0, 1.0));
    float weight = match * u_ColourKey.a * texture2D(u_AlphaTexture, v_AlphaCoords).a * u_Alpha;
    gl_FragColor = vec4(texture2D(u_ScreenTexture, coords).rgb, clamp(weight, 0.0, 1.0));
}
#endif
