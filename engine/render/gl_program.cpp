/*
 * Compiles a vertex and a fragment shader, links them into one program and remembers uniform
 * locations by name, so that repeated lookups do not ask GL again.
 */
#include "engine/render/gl_program.h"

#include <vector>

namespace engine::gl {
namespace {

std::string InfoLog(const GLuint object, const bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length includes the closing zero. With no log, one zeroed byte is kept, so the result
    // is an empty string.
    std::vector<char> text(std::size_t(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, with the log in error and the shader already deleted.
GLuint Compile(const GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

Program::~Program() {
    if (id != 0)
        glDeleteProgram(id);
}

bool Program::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (fragment == 0) {
        if (vertex)
            glDeleteShader(vertex);
        return false;
    }
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // GL keeps a deleted shader alive while it is attached, so the program is unaffected and frees
    // both when it is deleted itself.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
        error = InfoLog(id, true);
    return ok == GL_TRUE;
}

GLint Program::Uniform(const std::string_view name) {
    const auto found = uniforms.find(std::string(name));
    if (found != uniforms.end())
        return found->second;
    const GLint location = glGetUniformLocation(id, std::string(name).c_str());
    // Misses are stored too, so an absent name also costs only one query.
    uniforms.emplace(std::string(name), location);
    return location;
}

}  // namespace engine::gl
