#include "PluginProcessorTestSupport.h"
#include "support/AllocationCounter.h"

#include "audio/plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

// Lock counting works like the allocation counting next to it: this program replaces
// pthread_mutex_lock, which every mutex of the standard library and of the framework ends in,
// counts the calls per thread and hands them on to the C library's own.
namespace
{
thread_local std::size_t mutexLocksOnThisThread = 0;

using MutexLockFunction = int (*)(pthread_mutex_t*);
std::atomic<MutexLockFunction> realMutexLock{nullptr};

MutexLockFunction findRealMutexLock()
{
    auto function = realMutexLock.load(std::memory_order_acquire);
    if (function == nullptr)
    {
        function = reinterpret_cast<MutexLockFunction>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
        realMutexLock.store(function, std::memory_order_release);
    }
    return function;
}

/** Counts the mutex locks taken by the current thread while it is alive. */
class LockCounter
{
public:
    LockCounter() : start(mutexLocksOnThisThread) {}

    /** Locks taken by this thread since construction. */
    std::size_t count() const { return mutexLocksOnThisThread - start; }

private:
    std::size_t start;
};
} // namespace

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    ++mutexLocksOnThisThread;
    return findRealMutexLock()(mutex);
}

namespace
{
using qv::orvela::PluginProcessor;
using qv::orvela::core::AudioClip;
using qv::orvela::test::makeConstantClip;
using qv::orvela::test::midiBytes;
using qv::orvela::test::ProcessorEnvironment;
using qv::testing::AllocationCounter;

// Host blocks of the sizes DAWs hand over, each with its MIDI, built before the counting starts
// so that only the processor's own work is counted.
struct HostBlocks
{
    std::vector<juce::AudioBuffer<float>> buffers;
    std::vector<juce::MidiBuffer> midi;

    explicit HostBlocks(int count)
    {
        const int sizes[] = {441, 1, 37, 256, 512, 1024, 13};
        for (int b = 0; b < count; ++b)
        {
            const int frames = sizes[b % 7];
            buffers.emplace_back(b % 5 == 0 ? 3 : 2, frames);
            juce::MidiBuffer events;
            const int position = frames / 2;
            const int key = 40 + b % 8;
            events.addEvent(midiBytes(0x90 | (b % 16), key, 100), position);
            events.addEvent(midiBytes(0x90, key + 4, 0), 0);
            events.addEvent(midiBytes(0x80 | (b % 3), key + 2, 0), frames - 1);
            events.addEvent(juce::MidiMessage::controllerEvent(1, 7, b % 128), position);
            midi.push_back(std::move(events));
        }
    }
};

TEST(PluginProcessorRealtime, CountersSeeAllocationsAndLocksOfThisThread)
{
    AllocationCounter allocations;
    LockCounter locks;
    std::mutex mutex;
    {
        const std::lock_guard<std::mutex> guard(mutex);
        auto value = std::make_unique<int>(1);
        EXPECT_EQ(*value, 1);
    }
    EXPECT_GE(allocations.count(), 1u);
    EXPECT_GE(locks.count(), 1u);
}

TEST(PluginProcessorRealtime, ProcessBlockNeitherAllocatesNorLocksWhileNotesStartAndStop)
{
    ProcessorEnvironment environment;
    PluginProcessor processor;
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (int key = 40; key < 54; ++key)
    {
        clips.push_back(makeConstantClip(48000, 0.1f));
        ASSERT_TRUE(processor.getMixer().playerForKey(key)->setBinauralClip(clips.back().get()));
    }

    for (const double rate : {48000.0, 44100.0, 96000.0})
    {
        SCOPED_TRACE(rate);
        processor.prepareToPlay(rate, 1024);
        HostBlocks blocks(300);
        float peak = 0.0f;

        AllocationCounter allocations;
        LockCounter locks;
        for (std::size_t b = 0; b < blocks.buffers.size(); ++b)
        {
            processor.processBlock(blocks.buffers[b], blocks.midi[b]);
            peak = std::max(peak, blocks.buffers[b].getMagnitude(0, 0, blocks.buffers[b].getNumSamples()));
        }
        EXPECT_EQ(allocations.count(), 0u);
        EXPECT_EQ(locks.count(), 0u);
        // The blocks really played notes, so the counts cover the playing path.
        EXPECT_GT(peak, 0.05f);
    }
}

} // namespace
