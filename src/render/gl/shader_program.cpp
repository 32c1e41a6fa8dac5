/*
 * Compiles a vertex and a fragment stage and links them into a program, returning the driver's log
 * as text when a step fails. Each failure path deletes what that build created, so after a failed
 * first build program_ is 0 and the destructor has nothing to free.
 */
#include "render/gl/shader_program.h"

#include <vector>

namespace zg {

ShaderProgram::~ShaderProgram() {
    if (program_) gl_.DeleteProgram(program_);
}

// Returns 0 with the log filled in on failure; otherwise the caller owns the shader and must
// delete it.
GLuint ShaderProgram::compile(GLenum type, const char* source, std::string& log) {
    GLuint shader = gl_.CreateShader(type);
    gl_.ShaderSource(shader, 1, &source, nullptr);
    gl_.CompileShader(shader);
    GLint ok = 0;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    gl_.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing zero. At least one zeroed char is kept, so an absent log reads
    // as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
    gl_.GetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log = text.data();
    gl_.DeleteShader(shader);
    return 0;
}

bool ShaderProgram::build(const char* name, const char* vertex_source, const char* fragment_source,
                          std::string& error) {
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, log);
    if (!vs) {
        error = std::string("vertex shader of ") + name + ": " + log;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, log);
    if (!fs) {
        // The vertex stage did compile, so it has to be freed here.
        gl_.DeleteShader(vs);
        error = std::string("fragment shader of ") + name + ": " + log;
        return false;
    }
    program_ = gl_.CreateProgram();
    gl_.AttachShader(program_, vs);
    gl_.AttachShader(program_, fs);
    gl_.LinkProgram(program_);
    // The program keeps the compiled stages; the shader objects can go.
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint ok = 0;
    gl_.GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    GLint length = 0;
    gl_.GetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
    gl_.GetProgramInfoLog(program_, static_cast<GLsizei>(text.size()), nullptr, text.data());
    error = std::string("linking ") + name + ": " + text.data();
    gl_.DeleteProgram(program_);
    // Keeps the destructor from deleting the program a second time.
    program_ = 0;
    return false;
}

}  // namespace zg
