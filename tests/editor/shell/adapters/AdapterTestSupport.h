#pragma once

// Recording listeners for the view adapters and a pump for the framework's message queue. Every
// callback is written into one shared log as a short line, so a test compares what arrived, in
// what order, against a list.
#include "core/values/IValue.h"
#include "core/views/widgets/IButton.h"
#include "core/views/widgets/IComboBox.h"
#include "core/views/widgets/IKnob.h"
#include "core/views/widgets/ISlider.h"
#include "core/views/widgets/ITextEditor.h"
#include "tests/uicore/GuiTestSupport.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace qv::orvela::testing
{

using EventLog = std::vector<std::string>;

/** Delivers everything the message queue holds (and whatever that posts) before returning. */
inline void pumpMessages(int milliseconds = 30)
{
    qv::test::deliverMessages(milliseconds);
}

/** "prefix value", with the float printed as short as it reads (30, 33.5, nan). */
inline std::string logLine(const std::string& prefix, float value)
{
    std::ostringstream out;
    out << prefix << ' ' << value;
    return out.str();
}

/** Base of the recorders: the shared log and an optional step run after each logged callback
    (a listener that reacts by removing listeners or destroying what called it). */
struct Recorder
{
    explicit Recorder(EventLog& l) : log(l) {}
    void record(std::string line)
    {
        log.push_back(std::move(line));
        if (then)
            then();
    }
    EventLog& log;
    std::function<void()> then;
};

struct ButtonRecorder : Recorder, core::IButton::Listener
{
    using Recorder::Recorder;
    void buttonClicked() override { record("clicked"); }
};

struct ComboBoxRecorder : Recorder, core::IComboBox::Listener
{
    using Recorder::Recorder;
    void selectionChanged(int id) override { record("selected " + std::to_string(id)); }
};

struct KnobRecorder : Recorder, core::IKnob::Listener
{
    using Recorder::Recorder;
    void valueChanged(float value) override { record(logLine("knob", value)); }
    void dragEnded() override { record("knob released"); }
};

struct SliderRecorder : Recorder, core::ISlider::Listener
{
    using Recorder::Recorder;
    void valueChanged(float value) override { record(logLine("slider", value)); }
};

struct TextRecorder : Recorder, core::ITextEditor::Listener
{
    using Recorder::Recorder;
    void textChanged(const std::string& text) override { record("text " + text); }
};

struct VisibilityRecorder : Recorder, core::IValue<bool>::Listener
{
    using Recorder::Recorder;
    void valueChanged(bool visible) override { record(visible ? "shown" : "hidden"); }
};

} // namespace qv::orvela::testing
