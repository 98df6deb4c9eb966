// The built Orvela.vst3 with its editor in a window, hosted by the framework's VST3 host on a
// virtual display, as a user opens it and closes it again in a DAW that is not playing. Whatever
// the editor leaves behind must rest until there is something to do, audio or not.
#include "host/HostEnvironment.h"
#include "host/StuckTestReport.h"
#include "host/ThreadWakeUps.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace
{

using orvela_host_tests::bundle;
using orvela_host_tests::contextSwitchesByThread;
using orvela_host_tests::wakeUpsOfThreadsOtherThan;

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new orvela_host_tests::HostEnvironment);
// Well before CTest's time-out ends a test that blocks for good, it says where each thread stood.
[[maybe_unused]] const bool stuckTestsReported =
    (::testing::UnitTest::GetInstance()->listeners().Append(
         new orvela_host_tests::StuckTestReport(std::chrono::seconds(330))),
     true);

// The renders in the rooms' folders: a new user's first room renders its demo gestures there.
int renderedFiles()
{
    const auto rooms = std::filesystem::path(std::getenv("HOME")) / ".config" / "Kestrune" / "Orvela";
    int count = 0;
    std::error_code error;
    for (const auto& room : std::filesystem::directory_iterator(rooms, error))
        for (const auto& file : std::filesystem::directory_iterator(room.path() / "binauralized", error))
            count += file.path().extension() == ".wav" ? 1 : 0;
    return count;
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    for (int waited = 0; !done() && waited < timeoutMs; waited += 100)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    return done();
}

// The editor's gesture editor plays the selected gesture's render through a player of its own
// and hands it back to the instance's clip retirement when it closes. A host that never
// processed leaves the engine's commands waiting, and the retirement can do nothing until a
// block comes: the instance must then rest, not look sixty times a second.
TEST(Vst3HostEditor, AnInstanceThatNeverProcessedRestsOnceItsEditorIsClosed)
{
    const auto hostThreads = contextSwitchesByThread();
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, bundle().getFullPathName());
    ASSERT_EQ(found.size(), 1) << bundle().getFullPathName();
    juce::String error;
    auto instance = format.createInstanceFromDescription(*found[0], 48000.0, 512, error);
    ASSERT_NE(instance, nullptr) << error;
    instance->enableAllBuses();
    instance->prepareToPlay(48000.0, 512);

    // No saved state: the editor makes a new user's first room and renders its demo gestures.
    std::unique_ptr<juce::AudioProcessorEditor> editor(instance->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible(true);
    constexpr int demoGestures = 5;
    ASSERT_TRUE(pumpUntil([] { return renderedFiles() >= demoGestures; }, 240000))
        << "the first room's demo gestures were not rendered: " << renderedFiles();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(1000); // the renders reach the players
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(1000);

    // At rest the instance wakes for the shared 100 ms watch timer alone: about ten times in a
    // second, sixty more while a 16 ms clock runs. A loaded machine may still be finishing the
    // editor's clean-up: the instance must find a quiet second within some tries.
    long fewest = 0;
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        const long woken = wakeUpsOfThreadsOtherThan(hostThreads, 1000);
        fewest = attempt == 0 ? woken : std::min(fewest, woken);
        if (fewest < 30)
            break;
    }
    EXPECT_LT(fewest, 30) << "wake-ups in a second of the plug-in's threads, with no audio processed";

    instance->releaseResources();
}

} // namespace
