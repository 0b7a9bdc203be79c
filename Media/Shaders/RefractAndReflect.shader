// Glass over an object's quad, drawn premultiplied (one, one minus source
// alpha). The picture of the layers below (u_ScreenTexture at the corner's
// own viewport point, a_TexCoords4) is bent by the refraction mask's red
// and green (a_TexCoords2) between u_RefractionMin and u_RefractionMax,
// and mirrored about the point, bent by the reflection mask (a_TexCoords3)
// between u_ReflectionMin and u_ReflectionMax, from u_Screen. Each part is
// weighted by its alpha and lifted by its add (both already carrying the
// object's alpha); the sprite's own texture, tinted by u_Colour, covers
// the result by its alpha.

varying vec2 v_TexCoords;
varying vec2 v_RefractionCoords;
varying vec2 v_ReflectionCoords;
varying vec2 v_ScreenCoords;

uniform mat4 u_ModelViewProjection;
uniform sampler2D u_Texture;
uniform sampler2D u_ScreenTexture;
uniform sampler2D u_Screen;
uniform sampler2D u_RefractionMask;
uniform sampler2D u_ReflectionMask;
uniform vec2 u_RefractionMin;
uniform vec2 u_RefractionMax;
uniform vec2 u_ReflectionMin;
uniform vec2 u_ReflectionMax;
uniform vec4 u_Colour;
uniform float u_RefractionAlpha;
uniform float u_RefractionAdd;
uniform float u_ReflectionAlpha;
uniform float u_ReflectionAdd;

#ifdef Z_SHADER_VERTEX
attribute vec4 a_Position;
attribute vec2 a_TexCoords;
attribute vec2 a_TexCoords2;
attribute vec2 a_TexCoords3;
attribute vec2 a_TexCoords4;

void main()
{
    gl_Position = u_ModelViewProjection * a_Position;
    v_TexCoords = a_TexCoords;
    v_RefractionCoords = a_TexCoords2;
    v_ReflectionCoords = a_TexCoords3;
    v_ScreenCoords = a_TexCoords4;
}
#endif

#ifdef Z_SHADER_FRAGMENT
void main()
{
    vec4 sprite = texture2D(u_Texture, v_TexCoords);
    vec4 refractionMask = texture2D(u_RefractionMask, v_RefractionCoords);
    vec4 reflectionMask = texture2D(u_ReflectionMask, v_ReflectionCoords);
    vec2 bend = mix(u_RefractionMin, u_RefractionMax, refractionMask.rg);
    vec2 mirrorBend = mix(u_ReflectionMin, u_ReflectionMax, reflectionMask.rg);
    vec3 refracted = texture2D(u_ScreenTexture, v_ScreenCoords + bend).rgb;
    vec2 mirrored = vec2(v_ScreenCoords.x, 1.0 - v_ScreenCoords.y) + mirrorBend;
    vec3 reflected = texture2D(u_Screen, mirrored).rgb;
    vec3 glass = (refracted * u_RefractionAlpha + vec3(u_RefractionAdd)) * refractionMask.a +
                 (reflected * u_ReflectionAlpha + vec3(u_ReflectionAdd)) * reflectionMask.a;
    float cover = sprite.a;
    gl_FragColor = vec4(clamp(glass, 0.0, 1.0) * sprite.rgb * u_Colour.rgb * cover, cover);
}
#endif
