// Copies a texture over the whole target, unblended. The full-screen quad
// arrives with positions from -1 to 1 while the projection pushed for it
// maps 0 to 1 onto the target: the positions are moved into 0 to 1 first,
// so the texture covers the target exactly, whatever the matrices hold.

varying vec2 v_TexCoords;

uniform mat4 u_ModelViewProjection;
uniform sampler2D u_Texture;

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
    gl_FragColor = texture2D(u_Texture, v_TexCoords);
}
#endif
