#include "dsp/sources/BinauralVirtualSourceProcessor.h"

#include "dsp/factory/IFactory.h"

namespace qv::dsp
{
namespace
{
std::size_t responseLength(IHrtfDatabase& hrtf)
{
    return hrtf.lookup(0.0f, 0.0f).length;
}

void give(IVirtualSourceProcessor& ear, const BinauralSourceControl::EarSettings& settings,
          const BinauralSourceControl::BlockSettings& block)
{
    ear.setHrir(settings.hrir);
    ear.setDelay(settings.delaySamples);
    ear.setNearFieldGain(settings.nearFieldGain);
    ear.setGain(block.earGain);
    ear.setLowPassCutoff(block.cutoffHz);
}
} // namespace

BinauralVirtualSourceProcessor::BinauralVirtualSourceProcessor(IHrtfDatabase& hrtf_, IFactory& factory)
    : hrtf(hrtf_),
      hrirLength(responseLength(hrtf_)),
      sourceControl(hrirLength),
      leftEar(factory.createVirtualSourceProcessor(hrirLength)),
      rightEar(factory.createVirtualSourceProcessor(hrirLength)),
      leftResponse(hrirLength, 0.0f),
      rightResponse(hrirLength, 0.0f)
{
}

BufferView BinauralVirtualSourceProcessor::process(const BufferView& input)
{
    const BinauralSourceControl::BlockSettings block =
        sourceControl.nextBlock(hrtf, leftResponse.data(), rightResponse.data());
    give(*leftEar, block.left, block);
    give(*rightEar, block.right, block);

    BufferView output;
    output.channels[0] = leftEar->process(input).channels[0];
    output.channels[1] = rightEar->process(input).channels[0];
    output.numChannels = 2;
    output.numFrames = hrirLength;
    return output;
}

} // namespace qv::dsp
