// Which setters of the value widgets tell their listeners, and when: the contract every presenter
// relies on. A write to a button, combo box or knob is never heard; a slider's write is heard
// inside the call; a text field's different text is heard once, after the call, from the message
// queue. The framework's own listeners on the widgets log too, so "silent" covers them as well.
#include "AdapterTestSupport.h"

#include "editor/shell/adapters/ButtonAdapter.h"
#include "editor/shell/adapters/ComboBoxAdapter.h"
#include "editor/shell/adapters/KnobAdapter.h"
#include "editor/shell/adapters/SliderAdapter.h"
#include "editor/shell/adapters/TextEditorAdapter.h"
#include "uicore/sliders/RotarySlider.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qv::orvela;
using namespace qv::orvela::testing;

namespace
{
// Every value widget with an adapter and a recorder on it, plus framework listeners that log
// anything the widget itself announces.
struct ValueWidgets : juce::Button::Listener, juce::ComboBox::Listener
{
    // Starting values are set without notification and before any listener is attached. They also
    // serve the table below: the slider's 50 and the editor's "Studio" are what the cases that
    // write the current value write again.
    ValueWidgets()
    {
        combo.addItem("Booth", 1);
        combo.addItem("Studio", 2);
        combo.addItem("Hall", 3);
        combo.setSelectedId(1, juce::dontSendNotification);
        // The upper end of 12 is what the case writing 40 must end at.
        knob.setRange(-60.0, 12.0);
        knob.setValue(0.0, juce::dontSendNotification);
        // Steps of 0.5 counted from 0 decide the snapping cases: 33.4 is 66.8 steps, rounds to 67
        // and becomes 33.5, while 50.2 is 100.4 steps, rounds to 100 and becomes 50, the value
        // already there.
        slider.setRange(0.0, 100.0, 0.5);
        slider.setValue(50.0, juce::dontSendNotification);
        text.setText("Studio", false);

        button.addListener(this);
        combo.addListener(this);
        buttonAdapter.addListener(&buttonRecorder);
        comboAdapter.addListener(&comboRecorder);
        knobAdapter.addListener(&knobRecorder);
        sliderAdapter.addListener(&sliderRecorder);
        textAdapter.addListener(&textRecorder);
    }

    // Unregisters everything in the body, while the widgets, adapters and recorders are all still
    // alive; the members go only after it has run.
    ~ValueWidgets() override
    {
        button.removeListener(this);
        combo.removeListener(this);
        buttonAdapter.removeListener(&buttonRecorder);
        comboAdapter.removeListener(&comboRecorder);
        knobAdapter.removeListener(&knobRecorder);
        sliderAdapter.removeListener(&sliderRecorder);
        textAdapter.removeListener(&textRecorder);
    }

    // The "framework" prefix sets these lines apart from the recorders' lines, so a failing
    // comparison shows whether the widget itself or its adapter spoke. No expected log contains
    // one of them, so a single such line fails the case.
    void buttonClicked(juce::Button*) override { log.push_back("framework click"); }
    void buttonStateChanged(juce::Button*) override { log.push_back("framework button state"); }
    void comboBoxChanged(juce::ComboBox*) override { log.push_back("framework combo"); }

    // All listeners share this one log, which is what makes the order between them visible. It is
    // declared before the recorders that refer to it, just as each widget is declared before its
    // adapter.
    EventLog log;
    juce::ToggleButton button{"direct"};
    juce::ComboBox combo{"roomSize"};
    qv::uicore::RotarySlider<> knob{"gain", 1, "dB"};
    juce::Slider slider{juce::Slider::LinearHorizontal, juce::Slider::NoTextBox};
    juce::TextEditor text{"roomName"};

    ButtonAdapter buttonAdapter{button};
    ComboBoxAdapter comboAdapter{combo};
    KnobAdapter knobAdapter{knob};
    SliderAdapter sliderAdapter{slider};
    TextEditorAdapter textAdapter{text};

    ButtonRecorder buttonRecorder{log};
    ComboBoxRecorder comboRecorder{log};
    KnobRecorder knobRecorder{log};
    SliderRecorder sliderRecorder{log};
    TextRecorder textRecorder{log};
};

// One write, the log expected at two moments, and the state the widget must end in. The state is
// compared as a string so that toggles, ids, numbers and texts fit into one table.
struct ContractCase
{
    const char* operation;
    std::function<void(ValueWidgets&)> write;
    EventLog heardBeforeReturn; // ends with "returned", logged right after the write
    // The log is not cleared between the two checks, so this repeats the earlier lines and adds
    // whatever the message queue delivered. For a silent or synchronous setter it equals
    // heardBeforeReturn.
    EventLog heardAfterPump;
    std::function<std::string(ValueWidgets&)> widgetState;
    std::string expectedState;
};
} // namespace

TEST(ViewNotifyContract, SettersNotifyExactlyAsPresentersExpect)
{
    // The place of "returned" carries the contract. {"slider 30", "returned"} means the listener
    // ran inside the call, {"returned", "text Hall"} means it ran from the queue afterwards, and a
    // lone "returned" in both columns means nobody was told. Clearing the text is a change like
    // any other and is heard as "text " with nothing behind it. Toggle and enabled states go
    // through std::to_string, which turns a bool into "1" or "0".
    const std::vector<ContractCase> cases{
        {"IButton::setToggled(true)",
         [](ValueWidgets& w) { w.buttonAdapter.setToggled(true); },
         {"returned"},
         {"returned"},
         [](ValueWidgets& w) { return std::to_string(w.button.getToggleState()); },
         "1"},
        {"IButton::setEnabled(false)",
         [](ValueWidgets& w) { w.buttonAdapter.setEnabled(false); },
         {"returned"},
         {"returned"},
         [](ValueWidgets& w) { return std::to_string(w.button.isEnabled()); },
         "0"},
        {"IComboBox::setSelectedId(3)",
         [](ValueWidgets& w) { w.comboAdapter.setSelectedId(3); },
         {"returned"},
         {"returned"},
         [](ValueWidgets& w) { return std::to_string(w.combo.getSelectedId()); },
         "3"},
        {"IComboBox::setSelectedId(0) clears",
         [](ValueWidgets& w) { w.comboAdapter.setSelectedId(0); },
         {"returned"},
         {"returned"},
         [](ValueWidgets& w) { return std::to_string(w.combo.getSelectedId()); },
         "0"},
        {"IKnob::setValue(-6)",
         [](ValueWidgets& w) { w.knobAdapter.setValue(-6.0f); },
         {"returned"},
         {"returned"},
         [](ValueWidgets& w) { return logLine("at", float(w.knob.getValue())); },
         "at -6"},
        {"IKnob::setValue(40) past the range",
         [](ValueWidgets& w) { w.knobAdapter.setValue(40.0f); },
         {"returned"},
         {"returned"},
         [](ValueWidgets& w) { return logLine("at", float(w.knob.getValue())); },
         "at 12"},
        {"ISlider::setValue(30)",
         [](ValueWidgets& w) { w.sliderAdapter.setValue(30.0f); },
         {"slider 30", "returned"},
         {"slider 30", "returned"},
         [](ValueWidgets& w) { return logLine("at", w.sliderAdapter.getValue()); },
         "at 30"},
        {"ISlider::setValue(33.4) snaps to the step",
         [](ValueWidgets& w) { w.sliderAdapter.setValue(33.4f); },
         {"slider 33.5", "returned"},
         {"slider 33.5", "returned"},
         [](ValueWidgets& w) { return logLine("at", w.sliderAdapter.getValue()); },
         "at 33.5"},
        {"ISlider::setValue(500) is limited",
         [](ValueWidgets& w) { w.sliderAdapter.setValue(500.0f); },
         {"slider 100", "returned"},
         {"slider 100", "returned"},
         [](ValueWidgets& w) { return logLine("at", w.sliderAdapter.getValue()); },
         "at 100"},
        {"ISlider::setValue(50) the current value",
         [](ValueWidgets& w) { w.sliderAdapter.setValue(50.0f); },
         {"returned"},
         {"returned"},
         [](ValueWidgets& w) { return logLine("at", w.sliderAdapter.getValue()); },
         "at 50"},
        {"ISlider::setValue(50.2) the current value after the step",
         [](ValueWidgets& w) { w.sliderAdapter.setValue(50.2f); },
         {"returned"},
         {"returned"},
         [](ValueWidgets& w) { return logLine("at", w.sliderAdapter.getValue()); },
         "at 50"},
        {"ITextEditor::setText(Hall)",
         [](ValueWidgets& w) { w.textAdapter.setText("Hall"); },
         {"returned"},
         {"returned", "text Hall"},
         [](ValueWidgets& w) { return w.textAdapter.getText(); },
         "Hall"},
        {"ITextEditor::setText(Studio) the current text",
         [](ValueWidgets& w) { w.textAdapter.setText("Studio"); },
         {"returned"},
         {"returned"},
         [](ValueWidgets& w) { return w.textAdapter.getText(); },
         "Studio"},
        {"ITextEditor::setText(empty)",
         [](ValueWidgets& w) { w.textAdapter.setText(""); },
         {"returned"},
         {"returned", "text "},
         [](ValueWidgets& w) { return w.textAdapter.getText(); },
         ""},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.operation);
        // New widgets for each case, so every write starts from the values set in the constructor,
        // whatever the case before it did.
        ValueWidgets widgets;
        pumpMessages(); // nothing from the set-up may be left in the queue
        widgets.log.clear();

        c.write(widgets);
        // Added between the write and the pump. What stands before it was heard during the call,
        // what stands after it was heard later.
        widgets.log.push_back("returned");
        EXPECT_EQ(widgets.log, c.heardBeforeReturn);
        pumpMessages();
        EXPECT_EQ(widgets.log, c.heardAfterPump);
        // Read last, since a silent log alone would also fit a setter that did nothing; the state
        // proves that the write arrived.
        EXPECT_EQ(c.widgetState(widgets), c.expectedState);
    }
}
