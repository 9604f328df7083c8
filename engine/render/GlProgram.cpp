/*
 * Compiles a vertex and a fragment shader, links them into one program and remembers its uniform
 * locations. Build first drops the program held before, so a failed build leaves the object empty
 * rather than with the old program. Failures return the driver's log with the program's name in
 * front.
 */
#include "engine/render/GlProgram.h"

#include <vector>

namespace engine {
namespace {
// The info log of a shader or a program (whichever the two query functions are for), for
// the error message of a failed compile or link.
template <class GetParam, class GetLog>
std::string InfoLog(GLuint object, GetParam getParam, GetLog getLog) {
    GLint len = 0;
    getParam(object, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the closing zero. At least one zeroed byte is kept, so a
    // missing log reads as an empty string.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    getLog(object, len, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum kind, const std::string& src, std::string* error) {
    GLuint s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (error) {
            const char* stage = kind == GL_VERTEX_SHADER ? "vertex" : "fragment";
            *error = std::string(stage) + " shader: " + InfoLog(s, glGetShaderiv, glGetShaderInfoLog);
        }
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() { Destroy(); }

void GlProgram::Destroy() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    // Locations belong to one linked program, so they must not outlive it.
    locs_.clear();
}

bool GlProgram::Build(const char* name, const std::string& vs, const std::string& fs, std::string* error) {
    Destroy();
    std::string err;
    GLuint v = Compile(GL_VERTEX_SHADER, vs, &err);
    // A failed vertex shader skips the fragment shader, so the error text is that of the first
    // failure.
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, &err) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (error) *error = std::string(name) + ": " + err;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, v);
    glAttachShader(id_, f);
    glLinkProgram(id_);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The log has to be read before Destroy deletes the program that holds it.
        if (error) *error = std::string(name) + ": link: " + InfoLog(id_, glGetProgramiv, glGetProgramInfoLog);
        Destroy();
        return false;
    }
    return true;
}

GLint GlProgram::Loc(const char* u) {
    auto it = locs_.find(u);
    if (it != locs_.end()) return it->second;
    GLint l = glGetUniformLocation(id_, u);
    // A location of -1 is remembered too, so a name the shader lacks costs one query, not one for
    // each call.
    locs_.emplace(u, l);
    return l;
}

}  // namespace engine
