// The X headers come with the framework's own windowing declarations only on request, and must be
// requested before anything includes the framework.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/views/scene/OpenGLAvailability.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
#include <GL/gl.h>
#include <GL/glx.h>
#endif

#include <string>

namespace qv::orvela
{
namespace
{
/** What the display offers, asked once. */
struct OpenGLSupport
{
    bool available = false;
    bool software = false;
};

bool isSoftwareRendererName(const std::string& renderer)
{
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (renderer.find(name) != std::string::npos)
            return true;
    return false;
}

#if JUCE_LINUX || JUCE_BSD
/** The frame-buffer configurations matching the attributes (freed with xFree), or null. */
GLXFBConfig* chooseConfigs(Display* display, const int* attributes, int& count)
{
    count = 0;
    auto* configs =
        glXChooseFBConfig(display, juce::X11Symbols::getInstance()->xDefaultScreen(display), attributes, &count);
    if (configs != nullptr && count > 0)
        return configs;
    if (configs != nullptr)
        juce::X11Symbols::getInstance()->xFree(configs);
    return nullptr;
}

/** The renderer's name, read through a context made current on a 1 x 1 pixel buffer; empty when
    the display offers no such buffer. */
std::string rendererName(Display* display)
{
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, None};
    int count = 0;
    auto* configs = chooseConfigs(display, attributes, count);
    if (configs == nullptr)
        return {};
    std::string name;
    const int bufferAttributes[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, None};
    const auto buffer = glXCreatePbuffer(display, configs[0], bufferAttributes);
    auto* context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    if (buffer != 0 && context != nullptr && glXMakeContextCurrent(display, buffer, buffer, context))
    {
        if (const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
            name = text;
        glXMakeContextCurrent(display, None, None, nullptr);
    }
    if (context != nullptr)
        glXDestroyContext(display, context);
    if (buffer != 0)
        glXDestroyPbuffer(display, buffer);
    juce::X11Symbols::getInstance()->xFree(configs);
    return name;
}

/** Asks the framework's own X connection, so the answer holds for the display its windows use. */
OpenGLSupport probeDisplay()
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return {};

    juce::XWindowSystemUtilities::ScopedXLock xLock;
    int errorBase = 0;
    int eventBase = 0;
    if (glXQueryExtension(display, &errorBase, &eventBase) == False)
        return {};

    // What the scene's context asks for, without the optional multisampling.
    const int attributes[] = {GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_DOUBLEBUFFER,
                              True,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_DEPTH_SIZE,
                              16,
                              None};
    int count = 0;
    auto* configs = chooseConfigs(display, attributes, count);
    if (configs == nullptr)
        return {};
    OpenGLSupport support;
    if (auto* context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True))
    {
        glXDestroyContext(display, context);
        support.available = true;
        support.software = isSoftwareRendererName(rendererName(display));
    }
    juce::X11Symbols::getInstance()->xFree(configs);
    return support;
}
#else
OpenGLSupport probeDisplay()
{
    return {true, false};
}
#endif

const OpenGLSupport& getSupport()
{
    JUCE_ASSERT_MESSAGE_THREAD
    static const OpenGLSupport support = probeDisplay();
    return support;
}
} // namespace

bool systemOffersOpenGL()
{
    return getSupport().available;
}

bool systemDrawsOpenGLInSoftware()
{
    return getSupport().software;
}
} // namespace qv::orvela
