#pragma once

// What the scene's tests and benchmarks may see and set inside an OpenGLComponent: its frame
// count, its dirty flags, its context and whether it fell back to the no-OpenGL message.
#include "editor/views/scene/OpenGLComponent.h"

namespace qv::orvela
{
struct OpenGLComponentTestAccess
{
    /** Frames drawn so far (counted at the end of each renderOpenGL). */
    static int framesRendered(const OpenGLComponent& scene) { return scene.framesRendered.load(); }
    /** True once a frame has drawn every change made to the scene so far. Message thread. */
    static bool drewLatestInput(const OpenGLComponent& scene)
    {
        return scene.drawnGeneration.load() == scene.inputGeneration;
    }
    /** The frame pacer that spaces the scene's frames. */
    static qv::orvela::FramePacer& framePacer(OpenGLComponent& scene) { return scene.framePacer; }
    /** Contexts created so far (counted at the end of each newOpenGLContextCreated). */
    static int contextsCreated(const OpenGLComponent& scene) { return scene.contextsCreated.load(); }
    /** The room size and records the scene keeps (what its adapters handed it last). */
    static float roomWidth(const OpenGLComponent& scene) { return scene.roomWidth; }
    static float roomHeight(const OpenGLComponent& scene) { return scene.roomHeight; }
    static float roomDepth(const OpenGLComponent& scene) { return scene.roomDepth; }
    static const std::vector<core::TrajectoryVisual>& records(const OpenGLComponent& scene) { return scene.records; }
    static bool roomDirty(const OpenGLComponent& scene) { return scene.roomDirty; }
    static bool trajectoriesDirty(const OpenGLComponent& scene) { return scene.trajectoriesDirty; }
    static juce::OpenGLContext& context(OpenGLComponent& scene) { return scene.context; }
    /** True once the component shows the no-OpenGL message in place of the scene. */
    static bool showsUnavailableMessage(const OpenGLComponent& scene) { return scene.openGLUnavailable; }
    /** Makes the next context's colour program fail to build, as on a system without shaders. */
    static void failColourProgram(OpenGLComponent& scene) { scene.failColourProgramForTesting = true; }
};
} // namespace qv::orvela
