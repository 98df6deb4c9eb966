#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

// The framework's standalone window header needs the modules above included first, and the
// plug-in client's entry point declared, as its own wrapper sources do
// (audio/plugin/PluginProcessor.cpp defines it).
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace qv::orvela
{
/** The standalone program's window: the framework's stock standalone window, whose close button
    asks before it quits while the open room's latest changes can't be written (the editor's
    question names them; "Keep working" keeps the program running), instead of quitting at once
    and losing them. A quit that can't ask, on SIGINT or SIGTERM, still quits: it tries to write
    the room once more, and when that fails it says on the standard error what is lost and ends
    the program with status 1 rather than 0. Compiled into the standalone program only.
    Message thread only. */
class StandaloneWindow : public juce::StandaloneFilterWindow
{
public:
    using juce::StandaloneFilterWindow::StandaloneFilterWindow;

    /** Quits once nothing would be lost, or the user chose "Quit anyway". */
    void closeButtonPressed() override;

    /** Quits without asking, as a signal asks it to; see the class comment. */
    void quitWithoutAsking();

private:
    // Says that it quits, then saves the state into the settings and quits, as the stock window's
    // close button does.
    void quit();
};
} // namespace qv::orvela
