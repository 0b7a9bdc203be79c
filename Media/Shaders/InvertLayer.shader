// A layer material for a layer that reads the screen: the picture of the
// layers below turns into its negative over the first quarter second of the
// level's time, tinted by the layer. The full-screen quad arrives with
// positions from -1 to 1 under a 0-to-1 projection, as for Blit.shader.

varying vec2 v_TexCoords;

uniform mat4 u_ModelViewProjection;
uniform sampler2D u_Texture;
uniform vec4 u_Colour;
uniform float u_time;

#ifdef Z_SHADER_VERTEX
attribute vec4 a_Position;
attribute vec2 a_TexCoords;

void main()
{
    gl_Position = u_ModelViewProjection * vec4(a_Position.xy * 0.5 + 0.5, a_Position.z, 1.0);
    v_TexCoords = a_TexCoords;
}
#endif

#ifdef Z_SHADER_FRAGMENT
void main()
{
    vec4 below = texture2D(u_Texture, v_TexCoords);
    vec3 negative = mix(below.rgb, vec3(1.0) - below.rgb, clamp(u_time * 4.0, 0.0, 1.0));
    gl_FragColor = vec4(negative, 1.0) * u_Colour;
}
#endif
