/*
 * Decides from the context's version and extension strings whether framebuffer objects are on
 * offer, fetches the entry points by name, and hands back a full set or an empty one. An OpenGL
 * context must be current first.
 */
#include "render/FramebufferCalls.h"

#include <SDL/SDL.h>

#include <cstdlib>
#include <cstring>

namespace tarn {
namespace {

// F is deduced from the pointer passed in; the cast checks nothing, so the name must match that
// pointer's type.
template <typename F>
void lookUp(F& f, const char* name) {
    f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

}  // namespace

bool FramebufferCalls::complete() const {
    return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers && deleteRenderbuffers &&
           bindRenderbuffer && renderbufferStorage && framebufferRenderbuffer && framebufferTexture2D &&
           checkFramebufferStatus && blitFramebuffer;
}

FramebufferCalls framebufferCalls() {
    // OpenGL 3.0 has framebuffer objects and blitting in its core; before that, the extension.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // atoi stops at the dot: "2.1" gives 2 and needs the extension, "3.3" gives 3 and passes
    // alone.
    const bool core = version && std::atoi(version) >= 3;
    const bool extension = extensions && std::strstr(extensions, "GL_ARB_framebuffer_object");
    FramebufferCalls c;
    if (!core && !extension) return c;
    // The ARB extension uses the core's unsuffixed names, so one list serves both.
    lookUp(c.genFramebuffers, "glGenFramebuffers");
    lookUp(c.deleteFramebuffers, "glDeleteFramebuffers");
    lookUp(c.bindFramebuffer, "glBindFramebuffer");
    lookUp(c.genRenderbuffers, "glGenRenderbuffers");
    lookUp(c.deleteRenderbuffers, "glDeleteRenderbuffers");
    lookUp(c.bindRenderbuffer, "glBindRenderbuffer");
    lookUp(c.renderbufferStorage, "glRenderbufferStorage");
    lookUp(c.framebufferRenderbuffer, "glFramebufferRenderbuffer");
    lookUp(c.framebufferTexture2D, "glFramebufferTexture2D");
    lookUp(c.checkFramebufferStatus, "glCheckFramebufferStatus");
    lookUp(c.blitFramebuffer, "glBlitFramebuffer");
    // One null lookup discards the whole set, so callers never get a partial one.
    return c.complete() ? c : FramebufferCalls{};
}

}  // namespace tarn
