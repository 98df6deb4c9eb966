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

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace
{

// The signal handler's end of the pipe is written, the message thread's end read.
int quitPipe[2] = {-1, -1};

void requestQuit(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(quitPipe[1], &byte, 1);
}

juce::StandaloneFilterWindow* findStandaloneWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<juce::StandaloneFilterWindow*>(desktop.getComponent(i)))
            return window;
    return nullptr;
}

// A signal handler may only do what is safe at any moment: it writes a byte to a pipe whose
// other end the message loop watches with the rest of its file descriptors, so the quit runs on
// the message thread and nothing polls for it in between.
class QuitSignalWatch : public juce::DeletedAtShutdown
{
public:
    QuitSignalWatch()
    {
        if (::pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        juce::LinuxEventLoop::registerFdCallback(quitPipe[0], [](int fd) { quitOnSignal(fd); });
        struct sigaction action
        {
        };
        action.sa_handler = requestQuit;
        sigemptyset(&action.sa_mask);
        // Replaces the framework's own SIGINT handler, which quits without saving anything.
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
    }

    ~QuitSignalWatch() override
    {
        if (quitPipe[0] < 0)
            return;
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        juce::LinuxEventLoop::unregisterFdCallback(quitPipe[0]);
        ::close(quitPipe[0]);
        ::close(quitPipe[1]);
        quitPipe[0] = quitPipe[1] = -1;
    }

    QuitSignalWatch(const QuitSignalWatch&) = delete;
    QuitSignalWatch& operator=(const QuitSignalWatch&) = delete;

private:
    static void quitOnSignal(int fd)
    {
        char bytes[16];
        while (::read(fd, bytes, sizeof(bytes)) > 0)
        {
        }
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

[[maybe_unused]] const bool standaloneSessionInstalled = []
{
    qv::orvela::PluginProcessor::setOpenRoomChangedHook(&onOpenRoomChanged);
    return true;
}();

} // namespace
