// Brings the framework's GUI side up once for the whole test program: message manager, desktop
// and fonts exist before the first test and are shut down after the last. Registered from a
// static initialiser, so the stock gtest main runs it and no test needs a main of its own.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <memory>

namespace
{
class JuceGuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The X connection or the message loop's socket can close first when the program ends;
        // a write to it must not kill the test program with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }
    void TearDown() override { initialiser.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new JuceGuiEnvironment);
} // namespace
