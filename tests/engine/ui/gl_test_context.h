// A hidden SDL window with an OpenGL 3.3 core context, and an offscreen framebuffer of a
// chosen size to draw into and read back, for the interface's display tests.
#pragma once

#include <string>

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine {

// The constructor stops at the first SDL step that fails, keeps SDL's message in error and leaves
// the later handles null, so nothing is thrown and the destructor releases just what was made. Ask
// Ok() before making GL calls.
class HiddenGlContext {
public:
    HiddenGlContext() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("ui test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            error = std::string("window: ") + SDL_GetError();
            return;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            error = std::string("GL context: ") + SDL_GetError();
            return;
        }
        SDL_GL_MakeCurrent(window, context);
    }
    // The context goes before the window it was created for, and video shuts down last.
    ~HiddenGlContext() {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    HiddenGlContext(const HiddenGlContext&) = delete;
    HiddenGlContext& operator=(const HiddenGlContext&) = delete;

    // The context is the last handle made, so a non-null one means the window exists too.
    bool Ok() const { return context != nullptr; }
    const std::string& Error() const { return error; }

private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string error;
};

// Colour and depth of one size, bound for drawing and reading while it lives.
class OffscreenTarget {
public:
    // Needs a current GL context. The framebuffer stays bound after construction, which is what
    // sends later draws and reads here; a second target made meanwhile would take over that
    // binding.
    OffscreenTarget(int width, int height) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        // Recorded rather than reported, so the caller has to check Complete() before relying on
        // the pixels.
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glViewport(0, 0, width, height);
    }
    ~OffscreenTarget() {
        // Drawing goes back to the window's framebuffer before the attachments are deleted; the
        // viewport keeps the size the constructor set.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &depth);
        glDeleteRenderbuffers(1, &color);
        glDeleteFramebuffers(1, &framebuffer);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool Complete() const { return complete; }

private:
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    bool complete = false;
};

}  // namespace engine
