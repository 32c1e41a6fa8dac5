#pragma once
// A linked GLSL ES 3.00 program; build errors come back as text with the compiler's log.
#include <string>

#include "render/gl/gl_functions.h"

namespace zg {

class ShaderProgram {
public:
    explicit ShaderProgram(const GlFunctions& gl) : gl_(gl) {}
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // `name` only labels errors.
    bool build(const char* name, const char* vertex_source, const char* fragment_source, std::string& error);
    GLuint id() const { return program_; }
    // -1 when the program has no such active uniform (GL ignores uploads to -1).
    GLint uniform(const char* name) const { return gl_.GetUniformLocation(program_, name); }

private:
    GLuint compile(GLenum type, const char* source, std::string& log);

    const GlFunctions& gl_;
    GLuint program_ = 0;
};

}  // namespace zg
