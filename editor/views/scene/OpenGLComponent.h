#pragma once

#include "core/factory/IFactory.h"
#include "core/scene/CaptionQuad.h"
#include "core/scene/IAxisGizmoLayout.h"
#include "core/scene/ICaptionCache.h"
#include "core/scene/ICaptionLayout.h"
#include "core/scene/IOrbitCamera.h"
#include "core/scene/MeshTriangle.h"
#include "core/scene/geometry/IGeometryBuilder.h"
#include "core/views/TrajectoryVisual.h"
#include "editor/views/scene/FramePacer.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace qv::orvela
{
/** The room drawn in 3D: the room box with its one-metre grid, the ear-level plane, the
    listener's head, every sounding gesture's path with its source, halo, drop line, shadow and
    caption, and the axis gizmo in the bottom-right corner. Dragging orbits the camera round the
    listener; Ctrl-drag and the wheel zoom.

    The component models nothing: it keeps the latest room size and records its adapters hand it
    and draws them. Frames are drawn only on request (every setter and mouse gesture asks for
    one), never continuously, and never more often than the display refreshes: requests within
    one refresh make one frame, which draws the latest of them.

    Threads: the setters, the mouse handlers, construction and destruction run on the message
    thread. The renderer callbacks run on the framework's OpenGL thread, without the
    message-thread lock (the framework paints no components over the scene): the message thread
    writes the scene input under a lock of the component's own, and each frame starts by taking
    a copy of what changed under that lock. The context-created callback touches only the head
    mesh, constants and GL objects.

    Where the display offers no OpenGL, or the scene's colour program does not build, the
    component attaches no context (or lets go of it) and paints "3D view unavailable: this system
    offers no OpenGL." in place of the scene; every call keeps working. On a software renderer
    the context goes without multisampling, which would multiply its frame time. */
class OpenGLComponent : public juce::Component, public juce::SettableTooltipClient, public juce::OpenGLRenderer
{
public:
    /** Builds the scene with the factory's builders, camera and layouts and attaches the OpenGL
        context (when the display offers OpenGL); the room starts 12 x 12 x 12 m with no records. */
    explicit OpenGLComponent(core::IFactory& factory);
    /** Detaches the context (which ends the OpenGL thread's use of everything) before anything
        else is destroyed. */
    ~OpenGLComponent() override;

    /** Room size in metres. A value equal to the stored one is ignored; otherwise the room's
        meshes are rebuilt at the next frame, which is requested. */
    void setRoomWidth(float metres);
    void setRoomHeight(float metres);
    void setRoomDepth(float metres);

    /** Replaces the sounding gestures; their meshes and captions are rebuilt at the next frame,
        which is requested. Every call counts as a change. */
    void setTrajectories(std::vector<core::TrajectoryVisual>&& records);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;

    /** The camera the frames are drawn with (its matrices predict where a point lands). Message
        thread. */
    const core::IOrbitCamera& getCamera() const noexcept { return *camera; }

private:
    friend struct OpenGLComponentTestAccess;

    /** An image drawn into a texture: a gesture's caption or an axis label. */
    struct CaptionTexture
    {
        /** The display scale the image was drawn at (0 before the first drawing). */
        float scale = 0.0f;
        /** Absent when there is nothing to show. */
        std::unique_ptr<juce::OpenGLTexture> texture;
        /** Size of the image, pixels. */
        int width = 0;
        int height = 0;
    };

    /** One mesh of the scene in its GL buffer, with what it is rebuilt on and how it is drawn. */
    struct MeshSlot
    {
        std::unique_ptr<core::IGeometryBuilder> builder;
        /** 0 static (built with the context), 1 room size, 2 records. */
        int group = 0;
        /** 0 plain, 1 with polygon offset, 2 without depth writes. */
        int pass = 0;
        GLuint buffer = 0;
        GLenum primitive = juce::gl::GL_LINES;
        int vertexCount = 0;
        /** Static meshes are drawn by index (each distinct vertex stored once): 0 for the others. */
        GLuint indexBuffer = 0;
        int indexCount = 0;
    };

    /** What one frame draws from, taken from the scene input at its start. */
    struct FrameInput
    {
        bool rebuildRoom = false;
        bool rebuildRecords = false;
        core::Mat4 projection, view, gizmoProjection, gizmoView;
        /** The scene input's change count the frame drew. */
        int generation = 0;
    };

    using Attribute = juce::OpenGLShaderProgram::Attribute;
    using Uniform = juce::OpenGLShaderProgram::Uniform;

    void paint(juce::Graphics& g) override;

    void setRoomSize(float& size, float metres);
    void moveCamera(const std::function<void(core::IOrbitCamera&)>& move);
    void requestFrame();
    void drawUnlessTaken();
    FrameInput takeFrameInput(int width, int height);
    void drawScene(const FrameInput& input, int width, int height);
    void rebuildChangedMeshes(const FrameInput& input);
    void drawSlots();
    void buildColourProgram();
    void buildCaptionProgram();
    void releaseGlObjects();
    void uploadMesh(MeshSlot& slot);
    void uploadIndexedMesh(MeshSlot& slot, core::GeometryMesh& mesh);
    void rebuildMeshes(int group);
    void drawMesh(const MeshSlot& slot);
    void loadMatrices(Uniform* projection, Uniform* view, const core::Mat4& p, const core::Mat4& v);
    void beginCaptionPass(const core::Mat4& projection, const core::Mat4& view);
    void drawCaptionQuad(const core::CaptionQuad& quad, juce::OpenGLTexture& texture);
    void endCaptionPass();
    void drawCaptions(const core::Mat4& projection, const core::Mat4& view, int viewportHeight);
    void drawAxisGizmo(const FrameInput& input, int viewportWidth, int viewportHeight, float scale);
    void updateCaptionTextures();
    void updateAxisLabelTextures(float scale);
    void markOpenGLUnavailable();

    /** The refresh rate assumed where the display does not tell its own. */
    static constexpr double kFallbackRefreshHz = 60.0;

    juce::OpenGLContext context;
    FramePacer framePacer{[this] { drawUnlessTaken(); }};

    std::unique_ptr<juce::OpenGLShaderProgram> colourProgram;
    std::unique_ptr<Attribute> colourPosition, colourSourceColour;
    std::unique_ptr<Uniform> colourProjectionMatrix, colourViewMatrix;

    std::unique_ptr<juce::OpenGLShaderProgram> captionProgram;
    std::unique_ptr<Attribute> captionPosition, captionTextureCoordinate;
    std::unique_ptr<Uniform> captionProjectionMatrix, captionViewMatrix, captionSampler;

    GLuint captionQuadBuffer = 0;

    std::unique_ptr<core::ICaptionCache> captionCache;
    std::unique_ptr<core::ICaptionLayout> captionLayout;
    std::vector<CaptionTexture> captionTextures;

    MeshSlot gizmoSlot;
    std::unique_ptr<core::IAxisGizmoLayout> gizmoLayout;
    std::array<CaptionTexture, 3> axisLabelTextures;

    const std::vector<core::MeshTriangle> headMesh;

    // The scene input: written on the message thread under inputLock, read by a frame under it,
    // which also clears the dirty flags. The message thread reads the sizes, records and camera
    // without the lock (nobody else writes them). The camera belongs to it.
    std::mutex inputLock;
    float roomWidth = 12.0f;
    float roomHeight = 12.0f;
    float roomDepth = 12.0f;
    std::vector<core::TrajectoryVisual> records;
    bool roomDirty = false;
    bool trajectoriesDirty = false;
    // Counts the changes; the generation the last frame took tells whether a frame waiting for
    // its turn still has anything to draw, and a test when a frame has drawn the latest change.
    int inputGeneration = 0;
    int takenGeneration = -1;

    // The frame's copy of the room size and records, which the builders read. OpenGL thread.
    float frameRoomWidth = 12.0f;
    float frameRoomHeight = 12.0f;
    float frameRoomDepth = 12.0f;
    std::vector<core::TrajectoryVisual> frameRecords;
    bool needsFullRebuild = false;

    std::vector<MeshSlot> slots;

    std::unique_ptr<core::IOrbitCamera> camera;

    int lastMouseX = 0;
    int lastMouseY = 0;

    // When the system offers no OpenGL the context is never attached (or is detached again once a
    // program fails to build) and paint() shows a message in its place. Message thread.
    bool openGLUnavailable = false;
    // Set on the OpenGL thread when the colour program could not be built.
    std::atomic<bool> colourProgramFailed{false};
    // Frames drawn and contexts created so far, for tests and benchmarks that wait for one.
    // Written on the OpenGL thread.
    std::atomic<int> framesRendered{0};
    std::atomic<int> contextsCreated{0};
    // The input generation the last frame drew. Written on the OpenGL thread.
    std::atomic<int> drawnGeneration{-1};
    // Lets a test stand in a colour program that does not build. OpenGL thread, set before attaching.
    bool failColourProgramForTesting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OpenGLComponent)
};
} // namespace qv::orvela
