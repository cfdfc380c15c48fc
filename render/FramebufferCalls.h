// The framebuffer object entry points, from SDL_GL_GetProcAddress: the GL library exports only
// OpenGL 1.x. sdl12-compat hands out its own glBindFramebuffer, which maps 0 to the framebuffer
// it draws the window into, so callers read the window's binding and bind it again by number.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

namespace tarn {

struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

    // Every entry point was found.
    bool complete() const;
};

// The entry points of the current context, where it offers framebuffer objects and blitting
// between them (OpenGL 3.0, or GL_ARB_framebuffer_object); all null otherwise. Looked up anew
// at each call: a new video mode may bring another context.
FramebufferCalls framebufferCalls();

}  // namespace tarn
