#pragma once

#include "host/ThreadWakeUps.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace orvela_host_tests
{
/** The built bundle: on Linux the module lies in <bundle>/Contents/<arch>-linux/. */
inline juce::File bundle()
{
    return juce::File(ORVELA_VST3_MODULE_DIR).getParentDirectory().getParentDirectory();
}

/** The threads of the test program alive before any plug-in was loaded, by id: the host's own,
    which measures of what the plug-in wakes leave out. */
inline std::map<std::string, long>& hostThreadsAtStart()
{
    static std::map<std::string, long> threads;
    return threads;
}

/** One framework and one fresh home for the whole program: the plug-in keeps its rooms in the
    user's application data folder, so HOME and TMPDIR point into a folder removed at the end. */
class HostEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        std::signal(SIGPIPE, SIG_IGN);
        std::string pattern = (std::filesystem::temp_directory_path() / "orvela-host-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        home = pattern;
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("TMPDIR", home.c_str(), 1);
        framework = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        hostThreadsAtStart() = contextSwitchesByThread();
    }

    void TearDown() override
    {
        framework.reset();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }

private:
    std::string home;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> framework;
};
} // namespace orvela_host_tests
