// What the standalone program adds to the framework's stock standalone application so that a
// user's session survives the program's end, however it ends:
// - the open room is written to the settings file when it changes, not only at a normal exit, so
//   that a start after a crash or a kill opens the room that was open;
// - SIGINT and SIGTERM (Ctrl-C, a desktop logout) quit through the same path as the window's
//   close button, which saves the room and the settings, instead of ending the program unsaved.
// Compiled into the standalone program only, like InstallPluginEditor.cpp for the same reason.
#include "audio/plugin/PluginProcessor.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

// The plug-in client's entry point (audio/plugin/PluginProcessor.cpp), which the standalone window's
// header calls and expects declared, as the framework's own wrapper sources do.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <csignal>

namespace
{

volatile std::sig_atomic_t quitRequested = 0;

void requestQuit(int)
{
    quitRequested = 1;
}

juce::StandaloneFilterWindow* findStandaloneWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<juce::StandaloneFilterWindow*>(desktop.getComponent(i)))
            return window;
    return nullptr;
}

// A signal handler may only set a flag; the message thread looks at it a few times a second.
class QuitSignalWatch : private juce::Timer, public juce::DeletedAtShutdown
{
public:
    QuitSignalWatch()
    {
        struct sigaction action {};
        action.sa_handler = requestQuit;
        sigemptyset(&action.sa_mask);
        // Replaces the framework's own SIGINT handler, which quits without saving anything.
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
        startTimer(100);
    }

private:
    void timerCallback() override
    {
        if (quitRequested == 0)
            return;
        quitRequested = 0;
        if (auto* window = findStandaloneWindow())
            window->closeButtonPressed();
        else
            juce::JUCEApplicationBase::quit();
    }
};

// The settings file keeps its changes for a few seconds before it writes them; the open room is
// worth writing at once.
void saveSettingsNow()
{
    auto* holder = juce::StandalonePluginHolder::getInstance();
    if (holder == nullptr)
        return;
    holder->savePluginState();
    if (auto* file = dynamic_cast<juce::PropertiesFile*>(holder->settings.get()))
        file->saveIfNeeded();
}

void onOpenRoomChanged(qv::orvela::PluginProcessor&)
{
    static QuitSignalWatch* watch = new QuitSignalWatch();
    juce::ignoreUnused(watch);
    // The first room opens while the window is still being built, before the framework can name
    // its holder: the settings are written once the current message is done.
    juce::MessageManager::callAsync(saveSettingsNow);
}

[[maybe_unused]] const bool standaloneSessionInstalled = [] {
    qv::orvela::PluginProcessor::setOpenRoomChangedHook(&onOpenRoomChanged);
    return true;
}();

} // namespace
