// The text field and the label: UTF-8 both ways, and the field's notification that arrives only
// from the message queue.
#include "AdapterTestSupport.h"

#include "editor/shell/adapters/LabelAdapter.h"
#include "editor/shell/adapters/TextEditorAdapter.h"
#include "uicore/widgets/Label.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qv::orvela;
using namespace qv::orvela::testing;

namespace
{
// The editor is declared before the adapter made from it, so it also outlives the adapter when
// members are destroyed in reverse order.
struct NameField
{
    NameField()
    {
        // Passing false keeps the editor from announcing this text, so the log holds only what a
        // test does afterwards.
        editor.setText("Studio", false);
        adapter->addListener(&recorder);
    }
    ~NameField()
    {
        // A test may already have reset the adapter to play the presenter going away; the recorder
        // is then off it and there is nothing to remove.
        if (adapter != nullptr)
            adapter->removeListener(&recorder);
    }

    EventLog log;
    juce::TextEditor editor{"roomName"};
    std::unique_ptr<core::ITextEditor> adapter = makeTextEditorAdapter(editor);
    TextRecorder recorder{log};
};

struct Utf8Case
{
    const char* what;
    std::string text;
};

// The escapes spell out UTF-8 bytes, so the expected texts do not depend on the encoding the
// source file is compiled with. They cover characters of one to four bytes.
const std::vector<Utf8Case> utf8Texts{
    {"ASCII", "Cathedral"},
    {"Latin accents", "R\xC3\xA4ume f\xC3\xBCr Kl\xC3\xA4nge"},
    {"CJK", "\xE9\x9F\xB3\xE3\x81\xAE\xE9\x83\xA8\xE5\xB1\x8B"},
    {"outside the BMP", "Headphones \xF0\x9F\x8E\xA7"},
    {"symbols", "3 m\xC2\xB2 \xE2\x80\x93 5 \xC2\xB0"},
};
} // namespace

TEST(TextEditorAdapter, TextsCrossAsUtf8BothWays)
{
    for (const auto& c : utf8Texts)
    {
        SCOPED_TRACE(c.what);
        NameField f;
        f.adapter->setText(c.text);
        // The length passed is the number of bytes, not of characters. Comparing with the editor's
        // own text catches a wrong conversion that getText would undo on the way back.
        EXPECT_EQ(f.editor.getText(), juce::String::fromUTF8(c.text.data(), int(c.text.size())));
        EXPECT_EQ(f.adapter->getText(), c.text);
        pumpMessages();
        // Comparing the whole log also proves that one write gives exactly one notification.
        EXPECT_EQ(f.log, (EventLog{"text " + c.text}));
    }
}

TEST(TextEditorAdapter, TypingReportsTheWholeTextOnceItIsDelivered)
{
    NameField f;
    f.editor.moveCaretToEnd();
    f.editor.insertTextAtCaret(" B");
    // Checked before pumping, because afterwards a synchronous report could not be told from a
    // queued one.
    EXPECT_TRUE(f.log.empty()) << "typing is reported from the message queue";
    pumpMessages();
    EXPECT_EQ(f.log, (EventLog{"text Studio B"}));
}

// The room editor closes (and its presenters with their adapters go) right after filling the name
// field; the change still queued must then reach nobody.
TEST(TextEditorAdapter, AdapterDestroyedWithAChangeQueuedIsNotCalled)
{
    NameField f;
    f.adapter->setText("Hall");
    // The recorder leaves while the adapter still exists; the reset then destroys the adapter
    // before the queue is pumped, which is the order under test.
    f.adapter->removeListener(&f.recorder);
    f.adapter.reset();
    pumpMessages();
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.editor.getText(), "Hall");
}

// Both ways a label can announce a change are watched, the registered listener and the
// onTextChange callback. The counts are read after pumping, so a notification sent late would be
// seen too.
TEST(LabelAdapter, ShowsUtf8TextWithoutTellingTheLabelsListeners)
{
    struct LabelListener : juce::Label::Listener
    {
        void labelTextChanged(juce::Label*) override { ++calls; }
        int calls = 0;
    };
    for (const auto& c : utf8Texts)
    {
        SCOPED_TRACE(c.what);
        qv::uicore::Label label("renderPercent", "0 %");
        LabelListener listener;
        label.addListener(&listener);
        int onTextChangeCalls = 0;
        label.onTextChange = [&onTextChangeCalls] { ++onTextChangeCalls; };

        LabelAdapter adapter(label);
        adapter.setText(c.text);
        pumpMessages();
        EXPECT_EQ(label.getText().toStdString(), c.text);
        EXPECT_EQ(listener.calls, 0);
        EXPECT_EQ(onTextChangeCalls, 0);
        label.removeListener(&listener);
    }
}
