/*
 * Renders a mono block to two ears by filtering it per ear and then passing each result through
 * that ear's delay line. The control turns the current settings into one set of values per block,
 * shared by the filter and delay stages. The last block's delays and gain are carried over so that
 * each ramp begins where the previous one ended.
 */
#include "dsp/sources/BinauralVirtualSourceProcessor.h"

#include "dsp/factory/IFactory.h"
#include "dsp/sources/VirtualSourceProcessor.h"

#include <algorithm>

namespace qv::dsp
{
namespace
{
// Any direction serves, as the responses must share one length. The constructor needs it first, to
// size the control, ears, lines and buffers.
std::size_t responseLength(IHrtfDatabase& hrtf)
{
    return hrtf.lookup(0.0f, 0.0f).length;
}

std::unique_ptr<IVirtualSourceProcessor> makeEar(IFactory& factory, std::size_t length)
{
    // The ear filters and convolves; its delay and gain come after it, in the source's lines.
    auto ear = std::make_unique<VirtualSourceProcessor>(length, factory, VirtualSourceProcessor::Delay::none);
    // Distance gain is applied in the delay lines, so a gain here would count twice.
    ear->setGain(1.0f);
    return ear;
}

void give(IVirtualSourceProcessor& ear, const BinauralSourceControl::EarSettings& settings,
          const BinauralSourceControl::BlockSettings& block)
{
    // The response pointer lasts only until this thread's next lookup, so it is handed over afresh
    // each block, right after nextBlock.
    ear.setHrir(settings.hrir);
    ear.setNearFieldGain(settings.nearFieldGain);
    ear.setLowPassCutoff(block.cutoffHz);
}
} // namespace

BinauralVirtualSourceProcessor::BinauralVirtualSourceProcessor(IHrtfDatabase& hrtf_, IFactory& factory)
    : hrtf(hrtf_),
      hrirLength(responseLength(hrtf_)),
      sourceControl(hrirLength),
      leftEar(makeEar(factory, hrirLength)),
      rightEar(makeEar(factory, hrirLength)),
      leftLine(BinauralSourceControl::maximumDelaySamples, hrirLength),
      rightLine(BinauralSourceControl::maximumDelaySamples, hrirLength),
      leftOutput(hrirLength, 0.0f),
      rightOutput(hrirLength, 0.0f)
{
    leftLine.allocate();
    rightLine.allocate();
}

BufferView BinauralVirtualSourceProcessor::process(const BufferView& input)
{
    const BinauralSourceControl::BlockSettings block = sourceControl.nextBlock(hrtf);
    give(*leftEar, block.left, block);
    give(*rightEar, block.right, block);
    const float* leftConvolved = leftEar->process(input).channels[0];
    const float* rightConvolved = rightEar->process(input).channels[0];

    // Without this, the first block would sweep its delay and gain up from 0.
    if (!initialised)
    {
        // The first block has nothing to ramp from.
        previousLeftDelaySamples = block.left.delaySamples;
        previousRightDelaySamples = block.right.delaySamples;
        previousGain = block.earGain;
        initialised = true;
    }
    std::fill(leftOutput.begin(), leftOutput.end(), 0.0f);
    std::fill(rightOutput.begin(), rightOutput.end(), 0.0f);
    leftLine.process(leftConvolved, {previousLeftDelaySamples, block.left.delaySamples}, {previousGain, block.earGain},
                     leftOutput.data());
    rightLine.process(rightConvolved, {previousRightDelaySamples, block.right.delaySamples},
                      {previousGain, block.earGain}, rightOutput.data());
    // Stored only after both lines have run, since they need the old values as ramp starts. If the
    // gain goes from 0.5 to 0.25, this block ramps between them and the next starts at 0.25.
    previousLeftDelaySamples = block.left.delaySamples;
    previousRightDelaySamples = block.right.delaySamples;
    previousGain = block.earGain;

    BufferView output;
    output.channels[0] = leftOutput.data();
    output.channels[1] = rightOutput.data();
    output.numChannels = 2;
    output.numFrames = hrirLength;
    return output;
}

} // namespace qv::dsp
