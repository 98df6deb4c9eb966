// Gives every PluginProcessor of the program its real editor and its dry-file writer. The audio layer knows no editor;
// it calls whatever editor factory the program installed, and falls back to the framework's
// generic editor without one. This file is compiled into the deliverables (and the editor's test
// program) directly, never into a library: nothing refers to it, so a static library would drop
// it, and the program would quietly show the generic editor.
#include "audio/plugin/PluginProcessor.h"
#include "editor/panels/AudioTrimmerAdapter.h"
#include "editor/shell/PluginEditor.h"

namespace
{
juce::AudioProcessorEditor* createPluginEditor(qv::orvela::PluginProcessor& processor)
{
    return new qv::orvela::PluginEditor(processor);
}

// Runs during static initialisation: before main in the standalone program, while the host
// loads the module in the plug-in.
[[maybe_unused]] const bool pluginEditorInstalled = []
{
    qv::orvela::PluginProcessor::setEditorFactory(&createPluginEditor);
    // Room loading remakes a missing dry file with the same writer as the trim editor.
    qv::orvela::PluginProcessor::setAudioTrimmerFactory(&qv::orvela::makeAudioTrimmerAdapter);
    return true;
}();
} // namespace
