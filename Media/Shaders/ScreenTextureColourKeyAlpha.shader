// A mirror over an object's quad: the picture of the layers below, sampled
// at each corner's reflected point (a_TexCoords3, viewport 0 to 1), shows
// where the colour-key frame (a_TexCoords) matches the key colour, weighted
// by the key's intensity (its alpha), the alpha frame's alpha
// (a_TexCoords2) and the overall alpha. A missing frame texture reads
// white: no key texture matches a white key everywhere, no alpha frame
// masks nothing.

varying vec2 v_KeyCoords;
varying vec2 v_AlphaCoords;
varying vec2 v_ScreenCoords;

uniform mat4 u_ModelViewProjection;
uniform sampler2D u_ScreenTexture;
uniform sampler2D u_ColourKeyTexture;
uniform sampler2D u_AlphaTexture;
uniform vec4 u_ColourKey;
uniform float u_Alpha;

#ifdef Z_SHADER_VERTEX
attribute vec4 a_Position;
attribute vec2 a_TexCoords;
attribute vec2 a_TexCoords2;
attribute vec2 a_TexCoords3;

void main()
{
    gl_Position = u_ModelViewProjection * a_Position;
    v_KeyCoords = a_TexCoords;
    v_AlphaCoords = a_TexCoords2;
    v_ScreenCoords = a_TexCoords3;
}
#endif

#ifdef Z_SHADER_FRAGMENT
void main()
{
    vec4 key = texture2D(u_ColourKeyTexture, v_KeyCoords);
    float match = key.a * (1.0 - clamp(distance(key.rgb, u_ColourKey.rgb), 0.0, 1.0));
    float weight = match * u_ColourKey.a * texture2D(u_AlphaTexture, v_AlphaCoords).a * u_Alpha;
    vec3 mirrored = texture2D(u_ScreenTexture, v_ScreenCoords).rgb;
    gl_FragColor = vec4(mirrored, clamp(weight, 0.0, 1.0));
}
#endif
