/*
 * Sends each uniform-carrying material value to a location in the current program. The vector
 * forms pass a pointer to x with a count of one, so GL reads two, three or four consecutive floats
 * starting there.
 */
#include "ZRenderer/OpenGLES2/MaterialValue.h"

#include <epoxy/gl.h>

namespace ZRenderer::OpenGLES2
{
    void MaterialValue<float>::Upload(int location, float v) { glUniform1f(location, v); }
    void MaterialValue<b2Vec2>::Upload(int location, const b2Vec2& v) { glUniform2fv(location, 1, &v.x); }
    void MaterialValue<b2Vec3>::Upload(int location, const b2Vec3& v) { glUniform3fv(location, 1, &v.x); }
    void MaterialValue<b2Vec4>::Upload(int location, const b2Vec4& v) { glUniform4fv(location, 1, &v.x); }
    void MaterialValue<b2Mat44>::Upload(int location, const b2Mat44& v)
    {
        // GL_FALSE means no transposition: the sixteen floats of m are read in column-major order,
        // the layout SetOrthographic writes its translation into (elements 12 to 14).
        glUniformMatrix4fv(location, 1, GL_FALSE, v.m);
    }
    void MaterialValue<ZUtil::Colour<float>>::Upload(int location, const ZUtil::Colour<float>& v)
    {
        // The channels go as four separate floats, so no memory layout of Colour is relied on.
        glUniform4f(location, v.r, v.g, v.b, v.a);
    }
}
