/*
 * Both ways of closing the window end in quit(), which tells the editor and then runs the stock
 * close; they differ in whether the editor may hold the quit back first.
 */
#include "editor/entry/StandaloneWindow.h"

#include "editor/shell/PluginEditor.h"

namespace qv::orvela
{
namespace
{
PluginEditor* findEditor(juce::AudioProcessor* processor)
{
    // Also null when no editor is open or it is of another type; callers then quit without a check
    // for losses.
    return processor != nullptr ? dynamic_cast<PluginEditor*>(processor->getActiveEditor()) : nullptr;
}
} // namespace

void StandaloneWindow::closeButtonPressed()
{
    auto* editor = findEditor(getAudioProcessor());
    if (editor == nullptr)
    {
        quit();
        return;
    }
    // The answer may come when this window is gone (the program quitting by other means).
    editor->quitWhenNothingIsLost(
        [window = juce::Component::SafePointer<StandaloneWindow>(this)]
        {
            if (window != nullptr)
                window->quit();
        });
}

void StandaloneWindow::quitWithoutAsking()
{
    if (auto* editor = findEditor(getAudioProcessor()))
    {
        const std::string lost = editor->findWhatQuittingLoses();
        if (!lost.empty())
        {
            // Line breaks become spaces, so the loss stays on one log line.
            juce::Logger::writeToLog("Orvela: quitting on a signal without saving. " +
                                     juce::String::fromUTF8(lost.c_str()).replaceCharacter('\n', ' '));
            juce::JUCEApplicationBase::getInstance()->setApplicationReturnValue(1);
        }
    }
    quit();
}

void StandaloneWindow::quit()
{
    if (auto* editor = findEditor(getAudioProcessor()))
        editor->showQuitting();
    // Qualified, because a plain call would reach the override above, which leads back here.
    juce::StandaloneFilterWindow::closeButtonPressed();
}
} // namespace qv::orvela
