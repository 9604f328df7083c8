#pragma once
// A linked GL shader program with its uniform locations looked up once by name.
// The sources are written in the common subset of GLSL 3.30 core and GLSL ES 3.00, so
// only the version line differs between desktop and phones.
#include "engine/scene/MathTypes.h"

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's log in `error`.
    bool Build(const char* name, const std::string& vertex, const std::string& fragment, std::string* error);
    void Use() const { glUseProgram(id_); }
    void Destroy();
    GLuint id() const { return id_; }

    GLint Loc(const char* uniform);
    void Set(const char* u, int v) { glUniform1i(Loc(u), v); }
    void Set(const char* u, float v) { glUniform1f(Loc(u), v); }
    void Set(const char* u, const Vec2& v) { glUniform2fv(Loc(u), 1, &v.x); }
    void Set(const char* u, const Vec3& v) { glUniform3fv(Loc(u), 1, &v.x); }
    void Set(const char* u, const Vec4& v) { glUniform4fv(Loc(u), 1, &v.x); }
    void Set(const char* u, const Mat4& m) { glUniformMatrix4fv(Loc(u), 1, GL_FALSE, &m[0][0]); }
    void Set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(Loc(u), 1, GL_FALSE, &m[0][0]); }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locs_;
};

}  // namespace engine
