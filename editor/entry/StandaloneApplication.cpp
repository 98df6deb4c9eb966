// The standalone program's application: the framework's stock standalone application (settings
// file, window, device set-up) with a window whose close button does not lose changes that could
// not be written (StandaloneWindow). The settings file keeps the stock name and place, so a
// program of an earlier build finds its settings. The plug-in client compiles this in place of its
// own application when JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP is set, which only the standalone
// program's target sets.
#include "editor/entry/StandaloneWindow.h"

#include <memory>

namespace qv::orvela
{
namespace
{
class StandaloneApplication : public juce::JUCEApplication
{
public:
    StandaloneApplication()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
        options.folderName = "~/.config";
        settings.setStorageParameters(options);
    }

    const juce::String getApplicationName() override { return juce::CharPointer_UTF8(JucePlugin_Name); }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted(const juce::String&) override {}

    void initialise(const juce::String&) override
    {
        window = std::make_unique<StandaloneWindow>(
            getApplicationName(),
            juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId),
            settings.getUserSettings(), false);
        window->setVisible(true);
    }

    void shutdown() override
    {
        window = nullptr;
        settings.saveIfNeeded();
    }

    // A quit the system asks for can't wait for an answer: it quits as a signal does.
    void systemRequestedQuit() override
    {
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            juce::Timer::callAfterDelay(100,
                                        []
                                        {
                                            if (auto* app = juce::JUCEApplicationBase::getInstance())
                                                app->systemRequestedQuit();
                                        });
            return;
        }
        if (window != nullptr)
            window->quitWithoutAsking();
        else
            quit();
    }

private:
    juce::ApplicationProperties settings;
    std::unique_ptr<StandaloneWindow> window;
};
} // namespace
} // namespace qv::orvela

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new qv::orvela::StandaloneApplication();
}
