// The standard material: one text for both stages. The engine's preamble
// defines Z_SHADER_VERTEX or Z_SHADER_FRAGMENT, and Z_HAX in the variant
// whose draws the dynamic batcher may merge.
//
// Merged batches arrive with their vertices already in clip space and are
// drawn with identity matrices, while unmerged draws of the same variant
// carry their real matrices; multiplying by u_ModelViewProjection is right
// for both, so the two variants share every line below. A 2-D position
// reaches a_Position with z = 0 and w = 1, a 3-D one with w = 1.
//
// Clipping happens here rather than in fixed-function state: the renderer
// hands the clip plane over in eye space, (0, 0, 0, 1) while clipping is
// off, which keeps every fragment.

varying vec4 v_Colour;
varying vec2 v_TexCoords;
varying float v_ClipDistance;

uniform mat4 u_ModelViewProjection;
uniform mat4 u_ModelView;
uniform vec4 u_ClipPlane;
uniform vec4 u_Colour;
uniform sampler2D u_Texture;

#ifdef Z_SHADER_VERTEX
attribute vec4 a_Position;
attribute vec4 a_Colour;
attribute vec2 a_TexCoords;

void main()
{
    gl_Position = u_ModelViewProjection * a_Position;
    v_ClipDistance = dot(u_ClipPlane, u_ModelView * a_Position);
    v_Colour = a_Colour * u_Colour;
    v_TexCoords = a_TexCoords;
}
#endif

#ifdef Z_SHADER_FRAGMENT
void main()
{
    if (v_ClipDistance < 0.0)
        discard;
    // Without a texture the renderer binds its white default texture, so
    // untextured draws come out in the vertex and material colour.
    gl_FragColor = texture2D(u_Texture, v_TexCoords) * v_Colour;
}
#endif
