#include "editor/shell/adapters/TextEditorAdapter.h"

#include "editor/shell/adapters/Utf8Text.h"

namespace qv::orvela
{

TextEditorAdapter::TextEditorAdapter(juce::TextEditor& e) : editor(&e)
{
    editor->addListener(this);
}

TextEditorAdapter::~TextEditorAdapter()
{
    editor->removeListener(this);
}

std::string TextEditorAdapter::getText() const
{
    return editor->getText().toStdString();
}

// With its second argument true the editor posts its change message instead of calling its
// listeners here, so the presenter that wrote the text hears it only after this returns.
void TextEditorAdapter::setText(const std::string& text)
{
    editor->setText(toJuceString(text), true);
}

void TextEditorAdapter::addListener(core::ITextEditor::Listener* listener)
{
    listeners.add(listener);
}

void TextEditorAdapter::removeListener(core::ITextEditor::Listener* listener)
{
    listeners.remove(listener);
}

void TextEditorAdapter::textEditorTextChanged(juce::TextEditor&)
{
    const std::string text = editor->getText().toStdString();
    listeners.notify([&text](core::ITextEditor::Listener& l) { l.textChanged(text); });
}

std::unique_ptr<core::ITextEditor> makeTextEditorAdapter(juce::TextEditor& editor)
{
    return std::make_unique<TextEditorAdapter>(editor);
}

} // namespace qv::orvela
