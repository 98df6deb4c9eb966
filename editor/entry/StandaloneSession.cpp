// What the standalone program adds to the framework's stock standalone application so that a
// user's session survives the program's end, however it ends:
// - the open room is written to the settings file when it changes, not only at a normal exit, so
//   that a start after a crash or a kill opens the room that was open;
// - SIGINT and SIGTERM (Ctrl-C, a desktop logout) quit as the window's close button does, saving
//   the room and the settings, instead of ending the program unsaved. A signal can't wait for an
//   answer, so it never asks as the close button does when the room's changes can't be written:
//   it quits, says on the standard error what is lost, and ends with status 1
//   (StandaloneWindow::quitWithoutAsking).
// Compiled into the standalone program only, like InstallPluginEditor.cpp for the same reason.
#include "audio/plugin/PluginProcessor.h"
#include "editor/entry/QuitSignalPipe.h"
#include "editor/entry/StandaloneWindow.h"

#include <csignal>
#include <memory>

namespace
{

qv::orvela::StandaloneWindow* findStandaloneWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<qv::orvela::StandaloneWindow*>(desktop.getComponent(i)))
            return window;
    return nullptr;
}

// A signal only puts a byte into a pipe whose other end the message loop watches with the rest of
// its file descriptors, so the quit runs on the message thread and nothing polls for it in between.
class QuitSignalWatch : public juce::DeletedAtShutdown
{
public:
    QuitSignalWatch()
    {
        // Replaces the framework's own SIGINT handler, which quits without saving anything.
        pipe = std::make_unique<qv::orvela::QuitSignalPipe>(std::initializer_list<int>{SIGINT, SIGTERM});
        if (pipe->isOpen())
            juce::LinuxEventLoop::registerFdCallback(pipe->getReadEnd(), [this](int) { quitOnSignal(); });
    }

    ~QuitSignalWatch() override
    {
        if (pipe->isOpen())
            juce::LinuxEventLoop::unregisterFdCallback(pipe->getReadEnd());
    }

    QuitSignalWatch(const QuitSignalWatch&) = delete;
    QuitSignalWatch& operator=(const QuitSignalWatch&) = delete;

private:
    void quitOnSignal()
    {
        pipe->drain();
        if (auto* window = findStandaloneWindow())
            window->quitWithoutAsking();
        else
            juce::JUCEApplicationBase::quit();
    }

    std::unique_ptr<qv::orvela::QuitSignalPipe> pipe;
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
