#pragma once

#include "core/views/widgets/ITextEditor.h"
#include "editor/shell/adapters/AdapterListenerSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace qv::orvela
{

/** ITextEditor over a one-line framework text editor. Texts cross as UTF-8. Typing and setText
    alike reach the listeners through the editor's message queue: a setText with a different text
    is heard once, after it has returned; an equal text is not heard at all. Return, escape and
    focus loss report nothing. The editor must outlive the adapter. Message thread only. */
class TextEditorAdapter : public core::ITextEditor, private juce::TextEditor::Listener
{
public:
    /** Registers with the text editor. */
    explicit TextEditorAdapter(juce::TextEditor& editor);
    /** Unregisters from the text editor; a change still queued then reaches nobody here. */
    ~TextEditorAdapter() override;

    TextEditorAdapter(const TextEditorAdapter&) = delete;
    TextEditorAdapter& operator=(const TextEditorAdapter&) = delete;

    std::string getText() const override;
    void setText(const std::string& text) override;
    void addListener(core::ITextEditor::Listener* listener) override;
    void removeListener(core::ITextEditor::Listener* listener) override;

private:
    void textEditorTextChanged(juce::TextEditor&) override;

    juce::TextEditor* editor;
    AdapterListenerSet<core::ITextEditor::Listener> listeners;
};

/** A new adapter over the editor, for a presenter to own (the gesture filter and the room name). */
std::unique_ptr<core::ITextEditor> makeTextEditorAdapter(juce::TextEditor& editor);

} // namespace qv::orvela
