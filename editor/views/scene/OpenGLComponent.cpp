/*
 * Draws the room, the head, the gestures and their captions in OpenGL from input that the message
 * thread supplies. Setters and mouse moves change that input under inputLock, raise
 * inputGeneration and ask for a frame; the render thread copies what changed in takeFrameInput,
 * rebuilds only the affected mesh groups and draws from its own copies. GL objects belong to one
 * context: newOpenGLContextCreated makes them, openGLContextClosing frees them, and the next
 * context starts with a full rebuild. Where no context or colour program can be had, paint shows a
 * message instead.
 */
#include "editor/views/scene/OpenGLComponent.h"

#include "core/model/PackedColour.h"
#include "core/scene/AxisLabels.h"
#include "core/units/ProgramConstants.h"
#include "editor/shell/EditorPalette.h"
#include "editor/views/HeadModel.h"
#include "editor/views/scene/IndexedMesh.h"
#include "editor/views/scene/OpenGLAvailability.h"
#include "editor/views/scene/RepeatedSegments.h"
#include "uicore/theme/EmbeddedTypeface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace qv::orvela
{
using namespace juce::gl;

namespace
{
// The scene draws in the editor palette: the inset colour behind everything (and inside the head),
// selection blue mixed into the box edges, the accent for the head's wireframe, the gizmo and the
// ear-level plane. The grid lines alone have a colour of their own.
const std::uint32_t kBackgroundArgb = EditorPalette::inset.getARGB();
const std::uint32_t kEdgeArgb = EditorPalette::selection.getARGB();
const std::uint32_t kAccentArgb = EditorPalette::accent.getARGB();
constexpr std::uint32_t kGridArgb = 0xFF28313F;

// Font heights are multiplied by the rendering scale, paddings are added as they stand: at scale
// 1.5 a caption image is 21 + 8 = 29 pixels high.
constexpr float kCaptionFontHeight = 14.0f;
constexpr int kCaptionPadding = 8;
constexpr float kLabelFontHeight = 10.0f;
constexpr int kLabelPadding = 4;
// Out of 255, so captions are drawn at an opacity of 0.8.
constexpr juce::uint8 kCaptionAlpha = 204;
// Size and margin are multiplied by the rendering scale: at scale 2 the gizmo is a 240-pixel
// square, 20 pixels from the edges.
constexpr float kGizmoSize = 120.0f;
constexpr float kGizmoMargin = 10.0f;
// A Ctrl-drag over 40 pixels passes a total of 0.2 to the camera's zoom.
constexpr float kDragZoomPerPixel = 0.005f;
constexpr float kWheelZoom = 0.35f;
// Seven floats make 28 bytes: position in bytes 0 to 11, colour in bytes 12 to 27. drawMesh
// describes this same layout to GL.
constexpr GLsizei kVertexStride = static_cast<GLsizei>(core::kVertexFloats * sizeof(float));
constexpr int kQuadFloats = 5;
constexpr int kMultisamplingLevel = 4;

core::PackedColour packed(std::uint32_t argb)
{
    // Splits the value from its top byte down: 0xFF28313F becomes 255, 40, 49, 63.
    return {static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
            static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)};
}

// The attribute and uniform names must match the strings looked up in buildColourProgram; a name
// that does not match gives a null handle there, and the draw code then skips that value.
const char* const colourVertexShader = R"(
attribute vec3 position;
attribute vec4 sourceColour;
uniform mat4 projectionMatrix;
uniform mat4 viewMatrix;
varying vec4 fragColour;
void main()
{
    fragColour = sourceColour;
    gl_Position = projectionMatrix * viewMatrix * vec4(position, 1.0);
}
)";

const char* const colourFragmentShader = R"(
varying vec4 fragColour;
void main()
{
    gl_FragColor = fragColour;
}
)";

// Caption corners go through the same two matrices as the meshes, so the layout code has to supply
// them as positions in the scene, not in pixels.
const char* const captionVertexShader = R"(
attribute vec3 position;
attribute vec2 textureCoordinateIn;
uniform mat4 projectionMatrix;
uniform mat4 viewMatrix;
varying vec2 textureCoordinate;
void main()
{
    textureCoordinate = textureCoordinateIn;
    gl_Position = projectionMatrix * viewMatrix * vec4(position, 1.0);
}
)";

const char* const captionFragmentShader = R"(
uniform sampler2D captionTexture;
varying vec2 textureCoordinate;
void main()
{
    gl_FragColor = texture2D(captionTexture, textureCoordinate);
}
)";

/** The program with both shaders compiled and linked, or nothing (the log goes to the debug
    output: a user cannot act on it). */
std::unique_ptr<juce::OpenGLShaderProgram> buildProgram(juce::OpenGLContext& context, const char* vertex,
                                                        const char* fragment)
{
    auto program = std::make_unique<juce::OpenGLShaderProgram>(context);
    // The chain stops at the first step that fails, so the error logged below belongs to that
    // step.
    if (program->addVertexShader(vertex) && program->addFragmentShader(fragment) && program->link())
    {
        program->use();
        return program;
    }
    DBG("3D scene shader program failed: " << program->getLastError());
    return nullptr;
}

/** The attribute, or nothing when the program does not use it. */
std::unique_ptr<juce::OpenGLShaderProgram::Attribute>
    findAttribute(juce::OpenGLContext& context, const juce::OpenGLShaderProgram& program, const char* name)
{
    // GL answers -1 for a name the linked program does not use. Callers keep the null result and
    // test it before each use.
    if (context.extensions.glGetAttribLocation(program.getProgramID(), name) < 0)
        return nullptr;
    return std::make_unique<juce::OpenGLShaderProgram::Attribute>(program, name);
}

/** The uniform, or nothing when the program does not use it. */
std::unique_ptr<juce::OpenGLShaderProgram::Uniform>
    findUniform(juce::OpenGLContext& context, const juce::OpenGLShaderProgram& program, const char* name)
{
    if (context.extensions.glGetUniformLocation(program.getProgramID(), name) < 0)
        return nullptr;
    return std::make_unique<juce::OpenGLShaderProgram::Uniform>(program, name);
}

/** Text drawn centred in a transparent image of its own width plus padding, as a texture. */
std::unique_ptr<juce::OpenGLTexture> makeTextTexture(const juce::String& text, float fontHeight, int padding,
                                                     juce::Colour colour, int& width, int& height)
{
    const juce::Font font(fontHeight, juce::Font::plain);
    const int textWidth = static_cast<int>(std::ceil(font.getStringWidthFloat(text)));
    // Empty text has no width: the caller gets null, and its width and height stay as it set them.
    if (textWidth <= 0)
        return nullptr;

    // The image is cleared to transparent, so only the glyphs cover the scene. Both sizes are
    // rounded up before the padding is added: a text 50.3 wide with padding 8 gets 59 pixels.
    juce::Image image(juce::Image::ARGB, textWidth + padding, static_cast<int>(std::ceil(fontHeight)) + padding, true,
                      juce::SoftwareImageType());
    {
        // The inner block ends the Graphics before loadImage reads the finished pixels.
        juce::Graphics g(image);
        g.setFont(font);
        g.setColour(colour);
        g.drawText(text, image.getBounds(), juce::Justification::centred, false);
    }
    auto texture = std::make_unique<juce::OpenGLTexture>();
    texture->loadImage(image);
    width = image.getWidth();
    height = image.getHeight();
    return texture;
}

/** Frees the texture's GL name when its context is current (the framework's rule) and the object
    always. */
void release(std::unique_ptr<juce::OpenGLTexture>& texture)
{
    if (texture != nullptr)
        texture->release();
    texture.reset();
}
} // namespace

// Sets up everything the render thread will use before attaching the context, which comes last
// because callbacks may start on that thread from then on.
OpenGLComponent::OpenGLComponent(core::IFactory& factory)
    : captionCache(factory.createCaptionCache()),
      captionLayout(factory.createCaptionLayout()),
      gizmoSlot{factory.createAxisGizmoGeometryBuilder(packed(kAccentArgb)), 0, 0},
      gizmoLayout(factory.createAxisGizmoLayout()),
      headMesh(loadHeadModel()),
      camera(factory.createOrbitCamera())
{
    const auto background = packed(kBackgroundArgb);
    const auto accent = packed(kAccentArgb);
    // The group says when a mesh is rebuilt: 0 once per context, 1 when the room changes, 2 when
    // the records change. The pass says how drawSlots draws it: 0 plainly, 1 pushed back in depth,
    // 2 without writing depth.
    const auto addSlot = [this](std::unique_ptr<core::IGeometryBuilder> builder, int group, int pass) {
        slots.push_back(MeshSlot{std::move(builder), group, pass});
    };

    // The list order is the drawing order; pass does not sort anything. An opaque mesh added after
    // the pass 2 meshes would paint over them even from behind, since they leave no depth.
    addSlot(factory.createGridGeometryBuilder(frameRoomWidth, frameRoomHeight, frameRoomDepth, packed(kGridArgb),
                                              packed(kEdgeArgb), background),
            1, 0);
    addSlot(factory.createHeadFillGeometryBuilder(headMesh, background), 0, 1);
    addSlot(factory.createHeadWireGeometryBuilder(headMesh, accent), 0, 0);
    // The builders get the frame's copy of the records, not the one setTrajectories writes, so a
    // build on the render thread needs no lock.
    addSlot(factory.createTrajectoryGeometryBuilder(frameRecords), 2, 0);
    addSlot(factory.createSourceGeometryBuilder(frameRecords, background), 2, 0);
    addSlot(factory.createEarLevelPlaneGeometryBuilder(frameRoomWidth, frameRoomDepth, accent), 1, 2);
    addSlot(factory.createSourceShadowGeometryBuilder(frameRecords), 2, 2);
    addSlot(factory.createSourceDropLineGeometryBuilder(frameRecords), 2, 2);
    addSlot(factory.createHaloGeometryBuilder(frameRecords), 2, 2);

    // Four samples smooth the lines; a software renderer would take several times as long for
    // every frame with them, beyond one clock tick, so it draws without.
    const bool multisample = !systemDrawsOpenGLInSoftware();
    // Eight bits per colour channel and for alpha, a 16-bit depth buffer, and no stencil buffer.
    juce::OpenGLPixelFormat format(8, 8, 16, 0);
    format.multisamplingLevel = multisample ? kMultisamplingLevel : 0;
    // Pixel format and renderer have to be set before the context is attached; the framework does
    // not take them afterwards.
    context.setPixelFormat(format);
    context.setMultisamplingEnabled(multisample);
    context.setRenderer(this);
    // Frames come only on request, so every change to the input has to end in requestFrame to be
    // seen.
    context.setContinuousRepainting(false);
    // The component paints nothing over the scene while it has a context, and the framework's
    // pass that would paint it anyway costs every frame a full-size texture copy (and holds the
    // message thread for the whole frame).
    context.setComponentPaintingEnabled(false);

    // Without a usable display the framework's context would fail on its own thread; the
    // component then shows a message instead of the scene.
    openGLUnavailable = !systemOffersOpenGL();
    if (!openGLUnavailable)
        context.attachTo(*this);
}

OpenGLComponent::~OpenGLComponent()
{
    // Detaching first closes the context while the slots, textures and programs still exist, so
    // that openGLContextClosing can free their GL objects.
    context.detach();
}

void OpenGLComponent::setRoomWidth(float metres)
{
    setRoomSize(roomWidth, metres);
}

void OpenGLComponent::setRoomHeight(float metres)
{
    setRoomSize(roomHeight, metres);
}

void OpenGLComponent::setRoomDepth(float metres)
{
    setRoomSize(roomDepth, metres);
}

void OpenGLComponent::setRoomSize(float& size, float metres)
{
    // Read without the lock because only the message thread writes the sizes; the render thread
    // just reads them. An equal size costs neither a rebuild nor a frame.
    if (metres == size)
        return;
    {
        const std::scoped_lock lock(inputLock);
        // Size, flag and generation change under one lock, so a frame sees either all of the
        // change or none of it.
        size = metres;
        roomDirty = true;
        ++inputGeneration;
    }
    // Asked for after the lock is released, since the path to a repaint takes inputLock again in
    // drawUnlessTaken.
    requestFrame();
}

void OpenGLComponent::setTrajectories(std::vector<core::TrajectoryVisual>&& newRecords)
{
    {
        const std::scoped_lock lock(inputLock);
        // Takes over the caller's list without comparing it, so each call marks the records for a
        // rebuild. If several calls come before the next frame, only the last list is drawn.
        records = std::move(newRecords);
        trajectoriesDirty = true;
        ++inputGeneration;
    }
    requestFrame();
}

void OpenGLComponent::mouseDown(const juce::MouseEvent& e)
{
    // Gives the first drag event a point to measure from; without it the camera would jump by the
    // distance from the previous drag's end.
    lastMouseX = e.getPosition().x;
    lastMouseY = e.getPosition().y;
}

void OpenGLComponent::mouseDrag(const juce::MouseEvent& e)
{
    const auto position = e.getPosition();
    // Steps are measured from the previous event, not from the press: going from x = 100 to 130
    // and then 150 turns the camera by 30 and then 20.
    const int dx = position.x - lastMouseX;
    const int dy = position.y - lastMouseY;
    lastMouseX = position.x;
    lastMouseY = position.y;

    moveCamera(
        [&](core::IOrbitCamera& c)
        {
            // The key is read on each event, so pressing or releasing Ctrl in mid-drag switches
            // between zoom and orbit. Zoom uses the vertical movement only.
            if (e.mods.isCtrlDown())
                c.zoom(static_cast<float>(dy) * kDragZoomPerPixel);
            else
                c.orbit(static_cast<float>(dx), static_cast<float>(dy));
        });
}

void OpenGLComponent::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Negated so that wheel and drag agree: wheel up has a positive deltaY and drag up a negative
    // dy, and both give zoom a negative amount. A deltaY of 0.2 becomes -0.07.
    moveCamera([&](core::IOrbitCamera& c) { c.zoom(-wheel.deltaY * kWheelZoom); });
}

void OpenGLComponent::moveCamera(const std::function<void(core::IOrbitCamera&)>& move)
{
    {
        // The render thread reads the camera's matrices under this lock, so a move may not be seen
        // half done. Keep the passed function short, as a frame may be waiting for it.
        const std::scoped_lock lock(inputLock);
        move(*camera);
        ++inputGeneration;
    }
    requestFrame();
}

void OpenGLComponent::requestFrame()
{
    // A hidden view has no context (it lets go of it), and a new context's first frame draws the
    // latest input anyway: there is nothing to time until then.
    if (openGLUnavailable || !context.isAttached())
        return;
    // One frame per refresh of the display the view is on, at most.
    double refreshHz = 0.0;
    // Looked up on each request, because the window may have been moved to a display with another
    // refresh rate.
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(getScreenBounds()))
        refreshHz = display->verticalFrequencyHz.value_or(0.0);
    // A 60 Hz display gives about 16.7 ms between frames. An unknown rate arrives here as 0 and
    // takes the fallback, which also keeps the division away from zero.
    framePacer.setMinimumIntervalMs(1000.0 / (refreshHz >= 1.0 ? refreshHz : kFallbackRefreshHz));
    framePacer.request();
}

void OpenGLComponent::drawUnlessTaken()
{
    {
        // A frame that started after the last change draws it already: a frame that waited for
        // its turn behind that one would draw the same picture again.
        const std::scoped_lock lock(inputLock);
        // For example, three changes may raise inputGeneration to 7 while a frame is waiting; if
        // another frame has already taken 7, nothing new is left to draw.
        if (takenGeneration == inputGeneration)
            return;
    }
    context.triggerRepaint();
}

void OpenGLComponent::paint(juce::Graphics& g)
{
    // With a context attached the scene covers the whole area: nothing to paint then.
    if (!openGLUnavailable)
        return;
    g.fillAll(EditorPalette::inset);
    g.setColour(EditorPalette::mutedText);
    g.setFont(uicore::getEmbeddedTypeface());
    g.drawFittedText("3D view unavailable: this system offers no OpenGL.", getLocalBounds().reduced(8),
                     juce::Justification::centred, 3);
}

void OpenGLComponent::markOpenGLUnavailable()
{
    // Set before the repaint, because paint draws its message only when the flag is up; it also
    // makes requestFrame return early from now on.
    openGLUnavailable = true;
    context.detach();
    repaint();
}

//==============================================================================
void OpenGLComponent::newOpenGLContextCreated()
{
    // Runs on the render thread with the new context current. It may run many times in the
    // component's life, as hiding the view closes the context and showing it makes another.
    buildColourProgram();
    buildCaptionProgram();

    if (colourProgram == nullptr)
    {
        // Without it nothing of the scene can be drawn: hand the area back to ordinary painting.
        colourProgramFailed = true;
        // The context has to be detached on the message thread, not from its own callback. The
        // component may be gone by the time the message arrives, hence the safe pointer.
        juce::MessageManager::callAsync(
            [safe = juce::Component::SafePointer<OpenGLComponent>(this)]
            {
                if (safe != nullptr)
                    safe->markOpenGLUnavailable();
            });
    }

    // Buffer names must exist before rebuildMeshes, which binds them to upload the data.
    for (auto& slot : slots)
        glGenBuffers(1, &slot.buffer);
    glGenBuffers(1, &gizmoSlot.buffer);
    // Group 0 does not depend on the input and is uploaded only here. The gizmo is not in slots,
    // so it needs its own upload.
    rebuildMeshes(0);
    uploadMesh(gizmoSlot);

    glGenBuffers(1, &captionQuadBuffer);
    // Groups 1 and 2 have empty buffers in the new context. The flag makes the first frame copy
    // the room and the records and build both groups, even if neither has changed.
    needsFullRebuild = true;
    ++contextsCreated;
}

void OpenGLComponent::buildColourProgram()
{
    // The test switch takes the same way out as a real compile or link failure.
    colourProgram =
        failColourProgramForTesting ? nullptr : buildProgram(context, colourVertexShader, colourFragmentShader);
    if (colourProgram == nullptr)
        return;
    colourPosition = findAttribute(context, *colourProgram, "position");
    colourSourceColour = findAttribute(context, *colourProgram, "sourceColour");
    colourProjectionMatrix = findUniform(context, *colourProgram, "projectionMatrix");
    colourViewMatrix = findUniform(context, *colourProgram, "viewMatrix");
}

void OpenGLComponent::buildCaptionProgram()
{
    captionProgram = buildProgram(context, captionVertexShader, captionFragmentShader);
    // Not fatal: the scene and the gizmo are still drawn, only without captions and axis labels.
    if (captionProgram == nullptr)
        return;
    captionPosition = findAttribute(context, *captionProgram, "position");
    captionTextureCoordinate = findAttribute(context, *captionProgram, "textureCoordinateIn");
    captionProjectionMatrix = findUniform(context, *captionProgram, "projectionMatrix");
    captionViewMatrix = findUniform(context, *captionProgram, "viewMatrix");
    captionSampler = findUniform(context, *captionProgram, "captionTexture");
}

void OpenGLComponent::uploadMesh(MeshSlot& slot)
{
    // Builds from whatever the frame variables hold now, so takeFrameInput must have copied the
    // new input first.
    auto mesh = slot.builder->build();
    slot.primitive = mesh.primitive == core::GeometryMesh::triangles ? GL_TRIANGLES : GL_LINES;
    // Only meshes built once per context are indexed. Groups 1 and 2 may be rebuilt for each
    // change, where searching for repeated vertices would cost more often.
    if (slot.group == 0)
    {
        uploadIndexedMesh(slot, mesh);
        return;
    }
    slot.vertexCount = mesh.vertexCount();
    glBindBuffer(GL_ARRAY_BUFFER, slot.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(float)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void OpenGLComponent::uploadIndexedMesh(MeshSlot& slot, core::GeometryMesh& mesh)
{
    // Static meshes are built once per context, so the searches below cost nothing a frame would
    // feel; the head's, drawn every frame, repeats each corner about six times and its wireframe
    // every edge two triangles share.
    removeRepeatedSegments(mesh);
    // A cube in one colour shows the gain: 12 triangles name 36 corners, but only 8 vertices are
    // stored, with 36 indices. Dividing 56 floats by 7 gives back the 8.
    const auto indexed = indexVertices(mesh);
    slot.vertexCount = static_cast<int>(indexed.vertices.size()) / core::kVertexFloats;
    slot.indexCount = static_cast<int>(indexed.indices.size());
    // Made on first use. A nonzero name is also what tells drawMesh to draw this slot by its
    // indices.
    if (slot.indexBuffer == 0)
        glGenBuffers(1, &slot.indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, slot.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexed.vertices.size() * sizeof(float)),
                 indexed.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexed.indices.size() * sizeof(std::uint32_t)),
                 indexed.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void OpenGLComponent::rebuildMeshes(int group)
{
    for (auto& slot : slots)
        if (slot.group == group)
            uploadMesh(slot);
}

void OpenGLComponent::renderOpenGL()
{
    // The same colour that paint fills with, so the area does not change colour between the scene
    // and the message.
    const auto clear = juce::Colour(kBackgroundArgb);
    glClearColor(clear.getFloatRed(), clear.getFloatGreen(), clear.getFloatBlue(), clear.getFloatAlpha());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // The framework has set the viewport to the component's area in pixels.
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    // Taken even when there is no colour program, so the dirty flags and generations still move
    // on; the frame is then just the cleared background.
    const auto input = takeFrameInput(viewport[2], viewport[3]);
    if (colourProgram != nullptr)
        drawScene(input, viewport[2], viewport[3]);
    // Written after drawing, so it names the input of the last frame whose drawing commands were
    // issued, while takenGeneration already moves when a frame starts.
    drawnGeneration = input.generation;
    ++framesRendered;
}

OpenGLComponent::FrameInput OpenGLComponent::takeFrameInput(int width, int height)
{
    // The message thread writes the scene input under this lock; the frame takes its own copy of
    // what changed, so that nothing it draws from can change under it.
    const std::scoped_lock lock(inputLock);
    FrameInput input;
    // A full rebuild counts as a change of both, whatever the single flags say.
    input.rebuildRoom = needsFullRebuild || roomDirty;
    input.rebuildRecords = needsFullRebuild || trajectoriesDirty;
    if (input.rebuildRoom)
    {
        frameRoomWidth = roomWidth;
        frameRoomHeight = roomHeight;
        frameRoomDepth = roomDepth;
    }
    if (input.rebuildRecords)
        frameRecords = records; // the builders hold a reference to this vector: copied into, never replaced
    // Cleared under the same lock that covered the copies: a setter that runs just afterwards
    // raises its flag again for the next frame, and no change is lost.
    needsFullRebuild = roomDirty = trajectoriesDirty = false;

    // An area 800 wide and 400 high gives 2.0. A height of zero, as in a collapsed view, gives 1.0
    // instead of a division by zero.
    const float aspect = height == 0 ? 1.0f : static_cast<float>(width) / static_cast<float>(height);
    input.projection = camera->getProjectionMatrix(aspect);
    input.view = camera->getViewMatrix();
    // The gizmo's viewport is square whatever the shape of the view, hence the fixed aspect of 1.
    input.gizmoProjection = camera->getProjectionMatrix(1.0f);
    input.gizmoView = camera->getGizmoViewMatrix();
    // The generation belongs to exactly the input copied above, which is why it is read before the
    // lock is let go.
    input.generation = takenGeneration = inputGeneration;
    return input;
}

void OpenGLComponent::drawScene(const FrameInput& input, int width, int height)
{
    // Comes first, as the draw calls below read the buffers and caption textures it refreshes.
    rebuildChangedMeshes(input);

    // Set anew for each frame, so drawing does not depend on the GL state left by whatever ran
    // before.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_MULTISAMPLE);

    const auto scale = static_cast<float>(context.getRenderingScale());
    // Uniform values go to the program in use, so it must be selected before the matrices are
    // loaded.
    colourProgram->use();
    loadMatrices(colourProjectionMatrix.get(), colourViewMatrix.get(), input.projection, input.view);
    drawSlots();

    // Captions and the gizmo hide nothing behind them.
    glDepthMask(GL_FALSE);
    // Drawn after all meshes so that they blend over the scene. The depth test stays on, so a mesh
    // in front of a caption still hides it.
    if (captionProgram != nullptr)
        drawCaptions(input.projection, input.view, height);
    drawAxisGizmo(input, width, height, scale);
    // Must be on again before the next frame, because glClear leaves the depth buffer alone while
    // depth writes are off.
    glDepthMask(GL_TRUE);
}

void OpenGLComponent::rebuildChangedMeshes(const FrameInput& input)
{
    if (input.rebuildRoom)
        rebuildMeshes(1);
    if (input.rebuildRecords)
    {
        // Captions follow the records by position, so they are brought up to date together with
        // the record meshes.
        rebuildMeshes(2);
        updateCaptionTextures();
    }
}

void OpenGLComponent::drawSlots()
{
    // The head's fill sits just behind its own wireframe; the translucent meshes are depth-tested
    // but hide nothing drawn after them.
    for (const auto& slot : slots)
    {
        if (slot.pass == 1)
        {
            // The fill and the wireframe are built from the same head mesh. With GL_LESS, lines at
            // the same depth as the fill would fail the test, so the fill is moved slightly away
            // from the viewer.
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.0f, 1.0f);
        }
        else if (slot.pass == 2)
            glDepthMask(GL_FALSE);

        // Each slot's special state is undone right after its draw, so a slot does not depend on
        // which one came before it.
        drawMesh(slot);

        if (slot.pass == 1)
            glDisable(GL_POLYGON_OFFSET_FILL);
        else if (slot.pass == 2)
            glDepthMask(GL_TRUE);
    }
}

void OpenGLComponent::loadMatrices(Uniform* projection, Uniform* view, const core::Mat4& p, const core::Mat4& v)
{
    // GL_FALSE means no transposing: the matrix data must already be in GL's column-by-column
    // order.
    if (projection != nullptr)
        projection->setMatrix4(p.m.data(), 1, GL_FALSE);
    if (view != nullptr)
        view->setMatrix4(v.m.data(), 1, GL_FALSE);
}

void OpenGLComponent::drawMesh(const MeshSlot& slot)
{
    // glVertexAttribPointer records the buffer bound at the time of the call, so the slot's buffer
    // has to be bound before the attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, slot.buffer);
    if (colourPosition != nullptr)
    {
        glVertexAttribPointer(colourPosition->attributeID, 3, GL_FLOAT, GL_FALSE, kVertexStride, nullptr);
        glEnableVertexAttribArray(colourPosition->attributeID);
    }
    if (colourSourceColour != nullptr)
    {
        // The last argument is a byte offset into the bound buffer: the colour starts after three
        // floats, at byte 12.
        glVertexAttribPointer(colourSourceColour->attributeID, 4, GL_FLOAT, GL_FALSE, kVertexStride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(colourSourceColour->attributeID);
    }
    if (slot.indexBuffer != 0)
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.indexBuffer);
        glDrawElements(slot.primitive, slot.indexCount, GL_UNSIGNED_INT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    else
        glDrawArrays(slot.primitive, 0, slot.vertexCount);
    // Switched off again because the caption program may use the same attribute numbers with
    // another layout.
    if (colourPosition != nullptr)
        glDisableVertexAttribArray(colourPosition->attributeID);
    if (colourSourceColour != nullptr)
        glDisableVertexAttribArray(colourSourceColour->attributeID);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void OpenGLComponent::drawCaptions(const core::Mat4& projection, const core::Mat4& view, int viewportHeight)
{
    beginCaptionPass(projection, view);
    // Bounds the loop by both lists, since caption i is drawn at the source of record i.
    const auto count = std::min(frameRecords.size(), captionTextures.size());
    for (size_t i = 0; i < count; ++i)
    {
        auto& caption = captionTextures[i];
        // A record with an empty name has no image and gets no caption.
        if (caption.texture == nullptr)
            continue;
        // Passes the scale the image was made at, so the layout can relate the image's pixel size
        // to it.
        const auto quad = captionLayout->layoutCaption(frameRecords[i].source, caption.width, caption.height, view,
                                                       viewportHeight, caption.scale);
        if (quad.visible)
            drawCaptionQuad(quad, *caption.texture);
    }
    endCaptionPass();
}

void OpenGLComponent::drawAxisGizmo(const FrameInput& input, int viewportWidth, int viewportHeight, float scale)
{
    const int size = juce::roundToInt(kGizmoSize * scale);
    const int margin = juce::roundToInt(kGizmoMargin * scale);
    // The gizmo is left out when it does not fit with a margin on both sides: at scale 1 the area
    // must be at least 140 by 140 pixels.
    if (size <= 0 || viewportWidth < size + 2 * margin || viewportHeight < size + 2 * margin)
        return;

    // All labels are made together, so the first one stands for the rest. They are remade when the
    // window reaches a display with another scale.
    if (axisLabelTextures[0].texture == nullptr || axisLabelTextures[0].scale != scale)
        updateAxisLabelTextures(scale);

    // GL counts viewport rows from the bottom, so this is the lower right corner: in an area 800
    // wide at scale 1 the square starts at x = 670, y = 10.
    glViewport(viewportWidth - margin - size, margin, size, size);
    // The gizmo lies over the scene, whose depth values are still in the buffer and could
    // otherwise hide parts of it.
    glDisable(GL_DEPTH_TEST);
    const auto& projection = input.gizmoProjection;
    const auto& view = input.gizmoView;
    colourProgram->use();
    loadMatrices(colourProjectionMatrix.get(), colourViewMatrix.get(), projection, view);
    drawMesh(gizmoSlot);

    if (captionProgram != nullptr)
    {
        beginCaptionPass(projection, view);
        for (size_t i = 0; i < core::kAxisLabels.size(); ++i)
        {
            auto& label = axisLabelTextures[i];
            if (label.texture == nullptr)
                continue;
            const auto quad =
                gizmoLayout->layoutLabel(core::kAxisLabels[i].direction, label.width, label.height, view, size);
            if (quad.visible)
                drawCaptionQuad(quad, *label.texture);
        }
        endCaptionPass();
    }

    glEnable(GL_DEPTH_TEST);
    // Gives the whole area back; otherwise later drawing in this frame would land in the gizmo's
    // small square.
    glViewport(0, 0, viewportWidth, viewportHeight);
}

void OpenGLComponent::beginCaptionPass(const core::Mat4& projection, const core::Mat4& view)
{
    // Every call needs a matching endCaptionPass, which puts back the blending and attribute state
    // that the mesh drawing relies on.
    captionProgram->use();
    loadMatrices(captionProjectionMatrix.get(), captionViewMatrix.get(), projection, view);
    if (captionSampler != nullptr)
        captionSampler->set(0);
    glActiveTexture(GL_TEXTURE0);
    // Caption images hold premultiplied colour.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Stays bound until endCaptionPass, because drawCaptionQuad uploads each quad into whichever
    // array buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, captionQuadBuffer);
    constexpr auto stride = static_cast<GLsizei>(kQuadFloats * sizeof(float));
    if (captionPosition != nullptr)
    {
        glVertexAttribPointer(captionPosition->attributeID, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(captionPosition->attributeID);
    }
    if (captionTextureCoordinate != nullptr)
    {
        glVertexAttribPointer(captionTextureCoordinate->attributeID, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(captionTextureCoordinate->attributeID);
    }
}

void OpenGLComponent::drawCaptionQuad(const core::CaptionQuad& quad, juce::OpenGLTexture& texture)
{
    // The texture holds the image with its top row at v = 1.
    const auto corner = [](const core::Vec3& p, float u, float v) {
        return std::array<float, kQuadFloats>{p.x, p.y, p.z, u, v};
    };
    // Two triangles share the diagonal from top left to bottom right. Six corners of five floats
    // make 30 floats, or 120 bytes.
    const std::array<std::array<float, kQuadFloats>, 6> vertices{
        corner(quad.topLeft, 0, 1), corner(quad.bottomLeft, 0, 0),  corner(quad.bottomRight, 1, 0),
        corner(quad.topLeft, 0, 1), corner(quad.bottomRight, 1, 0), corner(quad.topRight, 1, 1)};
    // Replaces the previous quad's data in the same buffer; the attribute layout set in
    // beginCaptionPass still applies, as it refers to the buffer and not to its contents.
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices.data(), GL_DYNAMIC_DRAW);
    texture.bind();
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void OpenGLComponent::endCaptionPass()
{
    if (captionPosition != nullptr)
        glDisableVertexAttribArray(captionPosition->attributeID);
    if (captionTextureCoordinate != nullptr)
        glDisableVertexAttribArray(captionTextureCoordinate->attributeID);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Back to the blending for plain, not premultiplied, colours that drawScene chose for the
    // meshes.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void OpenGLComponent::updateCaptionTextures()
{
    const auto scale = static_cast<float>(context.getRenderingScale());
    // With five textures and three records the last two are released and dropped. The GL name is
    // freed explicitly before the entry goes.
    while (captionTextures.size() > frameRecords.size())
    {
        release(captionTextures.back().texture);
        captionTextures.pop_back();
    }
    captionTextures.resize(frameRecords.size());

    // Only the captions the cache names are drawn and uploaded again; the others keep their
    // textures.
    for (const auto i : captionCache->update(frameRecords, scale))
    {
        auto& caption = captionTextures[i];
        caption.scale = scale;
        release(caption.texture);
        // Zeroed so that an empty name, which leaves the loop early, does not keep the size of the
        // old image.
        caption.width = caption.height = 0;
        const auto text = juce::String::fromUTF8(frameRecords[i].name.c_str());
        if (text.isEmpty())
            continue;
        // Replaces the alpha of the record's colour, so every caption has the same opacity.
        const auto colour =
            juce::Colour(core::parsePackedColour(frameRecords[i].colour).getArgb()).withAlpha(kCaptionAlpha);
        caption.texture =
            makeTextTexture(text, kCaptionFontHeight * scale, kCaptionPadding, colour, caption.width, caption.height);
    }
}

void OpenGLComponent::updateAxisLabelTextures(float scale)
{
    for (size_t i = 0; i < axisLabelTextures.size(); ++i)
    {
        auto& label = axisLabelTextures[i];
        // Recorded for each label, as drawAxisGizmo compares it to decide whether the images still
        // fit.
        label.scale = scale;
        release(label.texture);
        label.texture = makeTextTexture(core::kAxisLabels[i].text, kLabelFontHeight * scale, kLabelPadding,
                                        juce::Colour(kAccentArgb), label.width, label.height);
    }
}

void OpenGLComponent::openGLContextClosing()
{
    // The context is still current here, which deleting its buffers, textures and programs
    // requires.
    releaseGlObjects();
}

void OpenGLComponent::releaseGlObjects()
{
    const auto deleteBuffer = [](GLuint& buffer)
    {
        if (buffer != 0)
            glDeleteBuffers(1, &buffer);
        // Back to zero because the name means nothing in the next context: uploadIndexedMesh makes
        // a new index buffer only when it finds zero.
        buffer = 0;
    };
    for (auto& slot : slots)
    {
        deleteBuffer(slot.buffer);
        deleteBuffer(slot.indexBuffer);
    }
    deleteBuffer(gizmoSlot.buffer);
    deleteBuffer(gizmoSlot.indexBuffer);
    deleteBuffer(captionQuadBuffer);

    for (auto& caption : captionTextures)
        release(caption.texture);
    captionTextures.clear();
    // Cleared together with the textures. A cache that still took the captions for current would
    // leave them without images in the next context.
    captionCache->clear();
    for (auto& label : axisLabelTextures)
    {
        release(label.texture);
        label.scale = 0.0f;
    }

    // The handles hold locations inside their program, so they go with it. The next context looks
    // them up afresh after linking.
    colourPosition.reset();
    colourSourceColour.reset();
    colourProjectionMatrix.reset();
    colourViewMatrix.reset();
    colourProgram.reset();
    captionPosition.reset();
    captionTextureCoordinate.reset();
    captionProjectionMatrix.reset();
    captionViewMatrix.reset();
    captionSampler.reset();
    captionProgram.reset();
}
} // namespace qv::orvela
