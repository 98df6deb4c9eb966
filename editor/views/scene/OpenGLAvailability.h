#pragma once

namespace qv::orvela
{
/** True when the display can give the 3D scene an OpenGL context: it has the GLX extension, a
    double-buffered RGBA frame-buffer configuration with a depth buffer, and a context can be
    made on it. The framework's context would dereference a missing configuration on its OpenGL
    thread, so a scene never attaches one where this is false. Asked once per process; message
    thread. */
bool systemOffersOpenGL();

/** True when that OpenGL is drawn by the CPU (Mesa's llvmpipe, softpipe or swrast). Four-sample
    multisampling multiplies a software renderer's frame time several times over, so the scene
    goes without it there. False when the renderer cannot be asked. Message thread. */
bool systemDrawsOpenGLInSoftware();
} // namespace qv::orvela
