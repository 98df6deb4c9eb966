#include "audio/plugin/SamplePlayerMixer.h"

#include "core/model/PlayerNotFoundException.h"
#include "core/rendering/EngineWaitClock.h"
#include "dsp/factory/Factory.h"
#include "logic/factory/Factory.h"
#include "platform/ClockAdapter.h"
#include "platform/WatchClockAdapter.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace qv::orvela
{
namespace
{
// The engine only uses its factory while it is being built, so a temporary one will do.
dsp::IFactory& temporary(dsp::Factory&& factory)
{
    return factory;
}
} // namespace

SamplePlayerMixer::SamplePlayerMixer(std::unique_ptr<core::IClock> clock, core::GestureRenderStates* renderStates)
    : renderStates(renderStates),
      engine(temporary(dsp::Factory{}))
{
    assert(renderStates != nullptr);
    core::Factory factory;
    clipRetirement = factory.createClipRetirement(waitingOn(std::move(clock)), *this);
}

SamplePlayerMixer::~SamplePlayerMixer()
{
    for (auto& binding : bindings)
        binding.synchronizer.reset();
    bindings.clear();
    clipRetirement.reset();
}

core::ISamplePlayer& SamplePlayerMixer::playerFor(const core::Gesture* gesture)
{
    const Binding* binding = findBinding(gesture);
    if (binding == nullptr)
        throw core::PlayerNotFoundException("no player is bound to the gesture");
    return playerOfKey(binding->key);
}

bool SamplePlayerMixer::isBound(const core::Gesture* gesture)
{
    return findBinding(gesture) != nullptr;
}

void SamplePlayerMixer::bind(core::Gesture& gesture)
{
    if (isBound(&gesture))
        return;
    const int key = gesture.getKey().get();
    auto& player = playerOfKey(key);
    core::Factory factory;
    // The binding's clock runs while a clip or a level waits for the engine, which a stopped
    // host never takes: it rests then on the watch clock.
    auto synchronizer = factory.createGestureBindingSynchronizer(
        gesture, player, player, player, player, *clipRetirement, createEngineWaitClock(), *renderStates);
    bindings.push_back(Binding{&gesture, key, std::move(synchronizer)});
}

void SamplePlayerMixer::unbind(const core::Gesture* gesture)
{
    // Destroy the synchronizers before the records go, in binding order, as the destructor does.
    for (auto& binding : bindings)
        if (binding.gesture == gesture)
            binding.synchronizer.reset();
    std::erase_if(bindings, [gesture](const Binding& binding) { return binding.gesture == gesture; });
}

std::unique_ptr<core::IClock> SamplePlayerMixer::createEngineWaitClock()
{
    return waitingOn(std::make_unique<ClockAdapter>());
}

// A host that stops processing leaves whatever waits for the engine unable to move: it then
// rests on the process's shared 100 ms timer, whose ticks the autosave's looks share.
std::unique_ptr<core::IClock> SamplePlayerMixer::waitingOn(std::unique_ptr<core::IClock> clock)
{
    return std::make_unique<core::EngineWaitClock>(std::move(clock), std::make_unique<WatchClockAdapter>(), *this);
}

std::vector<core::Gesture*> SamplePlayerMixer::getBoundGestures()
{
    std::vector<core::Gesture*> gestures;
    gestures.reserve(bindings.size());
    for (const auto& binding : bindings)
        gestures.push_back(binding.gesture);
    return gestures;
}

core::ISamplePlayer* SamplePlayerMixer::playerForKey(int note)
{
    return &engine.getPlayer(static_cast<std::size_t>(note));
}

bool SamplePlayerMixer::popReleasedClip(const core::AudioClip*& out)
{
    return engine.popReleasedClip(out);
}

std::uint64_t SamplePlayerMixer::getProcessCount()
{
    return engine.getProcessCount();
}

bool SamplePlayerMixer::isProcessing()
{
    return engine.isProcessing();
}

bool SamplePlayerMixer::hasPendingCommands()
{
    return engine.hasPendingCommands();
}

void SamplePlayerMixer::prepare(double sampleRate, int maxBlock)
{
    dsp::Factory factory;
    engine.prepare(sampleRate, static_cast<std::size_t>(std::max(maxBlock, 0)), factory);
}

void SamplePlayerMixer::process(juce::AudioBuffer<float>& buffer) noexcept
{
    dsp::BufferView view;
    view.numChannels =
        std::min(static_cast<std::size_t>(std::max(buffer.getNumChannels(), 0)), dsp::BufferView::maxChannels);
    view.numFrames = static_cast<std::size_t>(std::max(buffer.getNumSamples(), 0));
    for (std::size_t c = 0; c < view.numChannels; ++c)
        view.channels[c] = buffer.getWritePointer(static_cast<int>(c));
    engine.process(view);
}

const SamplePlayerMixer::Binding* SamplePlayerMixer::findBinding(const core::Gesture* gesture) const noexcept
{
    const auto found = std::find_if(bindings.begin(), bindings.end(),
                                    [gesture](const Binding& binding) { return binding.gesture == gesture; });
    return found == bindings.end() ? nullptr : &*found;
}

audio::SamplePlayer& SamplePlayerMixer::playerOfKey(int key) noexcept
{
    // Keys outside 0..127 never reach a binding in a valid room; clamped, one could at worst
    // share the highest key's player instead of reading past the players or taking an editor's.
    assert(key >= 0 && key <= 127);
    return engine.getPlayer(static_cast<std::size_t>(std::clamp(key, 0, 127)));
}

} // namespace qv::orvela
