// A linked GL shader program and its uniform locations (GL backend only).
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::gl {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links; on failure returns false with the compiler's words in error.
    [[nodiscard]] bool Build(const char* vertexSource, const char* fragmentSource,
                             std::string& error);
    void Use() const { glUseProgram(id); }
    // The location of a uniform (-1 when the program has none by that name; GL ignores -1).
    GLint Uniform(std::string_view name);

private:
    GLuint id = 0;
    std::unordered_map<std::string, GLint> uniforms;
};

}  // namespace engine::gl
