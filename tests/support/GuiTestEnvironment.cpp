// Brings the framework's GUI side up once for the whole test program: message manager, desktop
// and fonts exist before the first test and are shut down after the last. Registered from a
// static initialiser, so the stock gtest main runs it and no test needs a main of its own.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/XlibConnection.h"

#include <csignal>
#include <memory>

namespace
{
/** A bare X server (Xvfb with no window manager) lacks the atoms a window manager creates, such
    as WM_PROTOCOLS and WM_STATE. The framework only looks those up, never creates them, and a
    window it puts on such a display dies of a BadAtom error. This creates them, as a window
    manager would, and keeps its connection open so that the server does not reset and forget
    them while the tests run. */
class WindowManagerAtoms
{
public:
    WindowManagerAtoms()
    {
        const auto internAtom = connection.function<decltype(&XInternAtom)>("XInternAtom");
        if (connection.get() == nullptr || internAtom == nullptr)
            return;
        for (const char* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                                 "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
            internAtom(connection.get(), name, False);
    }

private:
    qv::testing::XlibConnection connection;
};

class JuceGuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The X connection or the message loop's socket can close first when the program ends;
        // a write to it must not kill the test program with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        atoms = std::make_unique<WindowManagerAtoms>();
        initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }
    void TearDown() override
    {
        initialiser.reset();
        atoms.reset();
    }

private:
    std::unique_ptr<WindowManagerAtoms> atoms;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new JuceGuiEnvironment);
} // namespace
