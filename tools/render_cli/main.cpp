// Renders one sound file along a path through the offline binaural renderer and writes the
// binaural result as a 32-bit float WAV file, printing the real-time factor of the render.
#include "RenderCommandLine.h"

#include "audio/render/BinauralRenderer.h"
#include "core/rendering/TrajectoryRenderPositions.h"
#include "core/trajectory/TrajectoryGeometry.h"
#include "dsp/factory/Factory.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/AudioEncoderAdapter.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace
{
using namespace qv::orvela;

// Straight segments: each node's handles sit on the node itself.
std::vector<core::TrajectoryNode> straightNodes(const std::vector<core::Vec3>& points)
{
    std::vector<core::TrajectoryNode> nodes;
    for (const core::Vec3& point : points)
    {
        core::TrajectoryNode node;
        node.position = node.handleIn = node.handleOut = point;
        nodes.push_back(node);
    }
    return nodes;
}

// Prints a line only when another tenth is reached: with a total of 480, 47 done gives tenth 0 and
// prints nothing, 48 gives 1 and prints 10%. The total must be above zero because it is the
// divisor.
struct ProgressPrinter final : core::IRenderObserver
{
    std::size_t lastTenth = 0;

    bool onProgress(std::size_t done, std::size_t total) override
    {
        const std::size_t tenth = done * 10 / total;
        if (tenth != lastTenth)
        {
            // The carriage return rewrites the same line, and stderr keeps the progress out of the
            // summary on stdout.
            std::fprintf(stderr, "\r%3zu%%", tenth * 10);
            lastTenth = tenth;
        }
        return true;
    }
};

// On POSIX systems clock adds up the time of all threads, so with several workers the difference
// can exceed the wall time.
double processCpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Runs decode, path, render and encode in turn, stopping with 1 and a message at the first step
// without a result; exceptions pass on to main.
int run(const RenderCommandLine& command)
{
    AudioDecoderAdapter decoder;
    const std::optional<core::AudioClip> dry = decoder.decode(command.inputPath);
    if (!dry)
    {
        std::fprintf(stderr, "cannot read %s as a mono or stereo WAV or AIFF file\n", command.inputPath.c_str());
        return 1;
    }
    // Just a note: the frames go on to the renderer as they are, without resampling here.
    if (dry->getSampleRate() != 48000.0)
        std::fprintf(stderr, "note: the file is at %.0f Hz; the renderer treats it as 48000 Hz\n",
                     dry->getSampleRate());

    const core::TrajectoryPath path = core::buildTrajectoryPath(straightNodes(command.points));
    // A straight ramp from 0,0 to 1,1 gives the even pace that the usage text describes.
    const std::vector<core::MotionNode> evenPace = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    const std::vector<core::RenderPosition> positions = core::computeRenderPositions(
        path, evenPace, command.widthMetres, command.heightMetres, command.depthMetres, dry->getNumFrames());

    // Worker count 0 keeps the renderer's own default pool.
    audio::BinauralRenderer renderer(qv::dsp::getDspFactory(), command.workers);
    ProgressPrinter progress;
    // Both clocks start after decoding and setup and are read again before encoding, so the
    // figures cover the render call alone.
    const double cpuStart = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const std::optional<core::AudioClip> rendered =
        renderer.render(*dry, positions, command.widthMetres, command.heightMetres, command.depthMetres,
                        command.absorption, command.options, progress);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpuSeconds = processCpuSeconds() - cpuStart;
    std::fprintf(stderr, "\r");
    if (!rendered)
    {
        std::fprintf(stderr, "the render gave no result\n");
        return 1;
    }
    if (!AudioEncoderAdapter().encode(*rendered, command.outputPath))
    {
        std::fprintf(stderr, "cannot write %s\n", command.outputPath.c_str());
        return 1;
    }
    // Taken from the result and not from the input, so the tail counts as well. Ten seconds of
    // audio rendered in 2 s with 4 CPU seconds prints 5.0x and 0.4000.
    const double audioSeconds = rendered->getDuration();
    std::printf("rendered %.2f s (%zu blocks, tail included) in %.3f s: %.1fx real time, %.4f CPU s per audio s\n",
                audioSeconds, positions.size(), wallSeconds, audioSeconds / wallSeconds, cpuSeconds / audioSeconds);
    return 0;
}
} // namespace

// Exit code 2 means the arguments were wrong, 1 that the run failed and 0 that the file was
// written.
int main(int argc, char** argv)
{
    const ParsedCommandLine parsed = parseRenderCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.command)
    {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), renderUsage().c_str());
        return 2;
    }
    try
    {
        return run(*parsed.command);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "render failed: %s\n", error.what());
        return 1;
    }
}
