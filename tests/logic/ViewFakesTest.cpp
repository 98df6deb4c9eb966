// The presenter tests trust these fakes to notify exactly when the real widgets do; a fake that
// notified from a silent setter, or too early, would hide feedback loops and ordering faults.

#include "tests/fakes/FakeButton.h"
#include "tests/fakes/FakeComboBox.h"
#include "tests/fakes/FakeConfirmation.h"
#include "tests/fakes/FakeKeyRange.h"
#include "tests/fakes/FakeKnob.h"
#include "tests/fakes/FakeSlider.h"
#include "tests/fakes/FakeTextEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace qv::orvela;
using namespace qv::orvela::testing;

// One recorder implements all six listener interfaces and writes each callback into a single list
// as a short text, so one comparison checks what arrived, how often and in which order. The knob
// and the slider both report through the one valueChanged override, so their entries look the
// same.
struct ViewChangeRecorder : core::IButton::Listener,
                            core::IComboBox::Listener,
                            core::IKnob::Listener,
                            core::ISlider::Listener,
                            core::ITextEditor::Listener,
                            core::IKeyRange::Listener
{
    void buttonClicked() override { events.push_back("click"); }
    void selectionChanged(int id) override { events.push_back("select " + std::to_string(id)); }
    // The cast drops the fraction: 6.2 and 6.9 would both read "value 6". The tests keep to whole
    // numbers so that the text stays exact.
    void valueChanged(float value) override { events.push_back("value " + std::to_string(static_cast<int>(value))); }
    void dragEnded() override { events.push_back("dragEnded"); }
    void textChanged(const std::string& text) override { events.push_back("text " + text); }
    void keyRangeChanged(core::KeyRange range) override
    {
        events.push_back("range " + std::to_string(range.lowestKey) + ".." + std::to_string(range.highestKey));
    }

    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST(ViewFakes, SettersOfButtonComboBoxAndKnobNeverNotify)
{
    ViewChangeRecorder listener;
    FakeButton button;
    FakeComboBox box;
    FakeKnob knob;
    button.addListener(&listener);
    box.addListener(&listener);
    knob.addListener(&listener);

    button.setEnabled(false);
    button.setToggled(true);
    box.setSelectedId(3);
    knob.setValue(-6.0f);

    // An empty list would also result from setters that do nothing, so the reads below show that
    // toggle state, selection and value really changed.
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(button.isToggled());
    EXPECT_EQ(box.getSelectedId(), 3);
    EXPECT_EQ(knob.getValue(), -6.0f);
}

TEST(ViewFakes, UserActionsNotifyLikeTheWidgets)
{
    ViewChangeRecorder listener;
    FakeButton button;
    FakeComboBox box;
    // Starts at 0 within -60 to 6, so the turn to 12 below is reported as 6.
    FakeKnob knob(0.0f, -60.0f, 6.0f);
    button.addListener(&listener);
    box.addListener(&listener);
    knob.addListener(&listener);

    button.click();
    box.pick(2);
    box.pick(2);        // already selected: the popup reports nothing
    box.openAndPick(2); // a menu rebuilt on opening reports it again
    knob.turn(12.0f);   // limited to the range
    knob.turn(6.0f);    // unchanged after limiting: nothing
    knob.endDrag();
    // A disabled button refuses the click: click() returns false and the list keeps its single
    // "click".
    button.setEnabled(false);
    EXPECT_FALSE(button.click());

    // Eight user actions leave five entries: the repeated pick, the repeated turn and the click on
    // the disabled button are silent.
    EXPECT_EQ(listener.events, (Events{"click", "select 2", "select 2", "value 6", "dragEnded"}));
    EXPECT_FALSE(button.isToggled()) << "a click must not toggle a presenter-driven button";
}

TEST(ViewFakes, ListenerSetIgnoresNullAndDuplicates)
{
    ViewChangeRecorder listener;
    FakeButton button;
    button.addListener(nullptr);
    button.addListener(&listener);
    button.addListener(&listener);
    button.click();
    EXPECT_EQ(listener.events, (Events{"click"}));

    // One removal undoes both adds, because the second add was not stored: the count drops
    // straight to 0.
    button.removeListener(&listener);
    button.click();
    EXPECT_EQ(button.getListenerCount(), 0u);
    EXPECT_EQ(listener.events.size(), 1u);
}

TEST(ViewFakes, SliderSetValueNotifiesEveryAdapterBeforeReturningOnlyOnChange)
{
    ViewChangeRecorder first;
    ViewChangeRecorder second;
    FakeSlider slider(5.0f, 1.0f, 20.0f);
    // A second adapter has listeners of its own but shares the slider's value, so a change made
    // through either one must reach both recorders.
    auto other = slider.makeAdapterOnSameSlider();
    slider.addListener(&first);
    other->addListener(&second);

    slider.setValue(8.0f);
    EXPECT_EQ(first.events, (Events{"value 8"}));
    EXPECT_EQ(second.events, (Events{"value 8"}));

    // Setting the current value again notifies nobody, yet it still counts as a call in the log
    // checked at the end.
    slider.setValue(8.0f);
    other->setValue(50.0f); // limited to 20
    other->drag(20.0f);     // equal after limiting: nothing
    EXPECT_EQ(first.events, (Events{"value 8", "value 20"}));
    EXPECT_EQ(second.events, (Events{"value 8", "value 20"}));
    EXPECT_EQ(slider.getValue(), 20.0f);
    // The log holds the values as they were passed, before limiting: 50 and not 20, and 8 twice.
    // It also holds the call made through the other adapter, while the drag is not in it.
    EXPECT_EQ(slider.getSetValueCalls(), (std::vector<float>{8.0f, 8.0f, 50.0f}));
}

TEST(ViewFakes, TextEditorAnnouncesSetTextLaterWithTheTextAtDelivery)
{
    ViewChangeRecorder first;
    ViewChangeRecorder second;
    FakeTextEditor field("Studio");
    auto other = field.makeAdapterOnSameField();
    field.addListener(&first);
    other->addListener(&second);

    field.setText("Studio"); // equal text: nothing queued
    field.setText("Hall");
    field.setText("Cave");
    EXPECT_TRUE(first.events.empty()) << "setText must not notify before it returns";
    EXPECT_EQ(field.getPendingDeliveryCount(), 2);

    // Both queued deliveries read the text when they run, not when they were queued. "Hall" is
    // therefore never reported, and "Cave" arrives twice.
    field.deliverPending();
    EXPECT_EQ(first.events, (Events{"text Cave", "text Cave"}));
    EXPECT_EQ(second.events, first.events);

    // Typing notifies without a deliverPending() in between, and it also reaches the listener on
    // the other adapter.
    other->type("Attic");
    EXPECT_EQ(first.events.back(), "text Attic");
    EXPECT_EQ(field.getText(), "Attic");
}

TEST(ViewFakes, KeyRangeChangeArrivesOnceLaterWithTheRangeAtDelivery)
{
    ViewChangeRecorder listener;
    FakeKeyRange keys(36);
    keys.addListener(&listener);

    keys.setLowestKey(40);
    // The keyboard spans 48 keys, so 80 is the highest start that still ends at 127.
    keys.setLowestKey(200); // clamped to 80
    EXPECT_EQ(keys.getRange(), (core::KeyRange{80, 127})) << "the keyboard moves at once";
    EXPECT_TRUE(listener.events.empty()) << "the change is announced from the message loop, not inside setLowestKey";

    keys.deliverPending();
    // The two moves share one announcement, unlike the text editor, which queues one for each
    // change. The second delivery finds nothing left to send.
    keys.deliverPending();
    EXPECT_EQ(listener.events, (Events{"range 80..127"}));

    keys.setLowestKey(80); // no change: no message
    keys.deliverPending();
    EXPECT_EQ(listener.events.size(), 1u);
}

TEST(ViewFakes, ConfirmationRunsOnlyTheLastQuestionsCallbackOnceAndOnlyOnConfirm)
{
    FakeConfirmation overlay;
    int first = 0;
    int second = 0;

    overlay.confirm("A?", "a", "Yes", "No", [&] { ++first; });
    // Asking again drops the first question's callback without running it, so the presses below
    // can only reach the second.
    overlay.confirm("B?", "b", "Yes", "No", [&] { ++second; });
    overlay.pressConfirm();
    // The first press used up the callback, so this one runs nothing and the count stays at 1.
    overlay.pressConfirm();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    overlay.confirm("C?", "c", "Yes", "No", [&] { ++second; });
    overlay.pressCancel();
    // Cancelling forgets the callback: a later confirm must not bring it back.
    overlay.pressConfirm();
    EXPECT_EQ(second, 1);

    overlay.confirm("D?", "d", "Yes", "No", [&] { ++second; });
    overlay.notify("NOTE", "n", "OK"); // a notice replaces the question
    overlay.pressConfirm();
    EXPECT_EQ(second, 1);
    // The log keeps all four questions, also those that were replaced or cancelled, and counts the
    // notice apart from them.
    EXPECT_EQ(overlay.getQuestions().size(), 4u);
    ASSERT_EQ(overlay.getNotices().size(), 1u);
    EXPECT_EQ(overlay.getNotices()[0].buttonText, "OK");
}

} // namespace
