#include "AdapterTestSupport.h"

#include "editor/shell/adapters/SliderAdapter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>

using namespace qv::orvela;
using namespace qv::orvela::testing;

namespace
{
// A room-width slider, 1..50 m in steps of 0.1, at 6, with an editable text box whose parser
// reads what strtod reads ("nan" included), as a locale-free number parser would; configured
// before any adapter sits on it, as its component does.
struct WidthSliderWidget : juce::Slider
{
    WidthSliderWidget() : juce::Slider(juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight)
    {
        setRange(1.0, 50.0, 0.1);
        setValue(6.0, juce::dontSendNotification);
        setBounds(0, 0, 200, 24);
        valueFromTextFunction = [](const juce::String& text) { return std::strtod(text.toRawUTF8(), nullptr); };
    }
};

struct WidthSlider
{
    WidthSlider() { adapter.addListener(&recorder); }
    ~WidthSlider() { adapter.removeListener(&recorder); }

    // Types into the text box and confirms, as a user would.
    void type(const juce::String& text)
    {
        juce::Label* box = nullptr;
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*>(child))
                box = label;
        ASSERT_NE(box, nullptr);
        box->showEditor();
        ASSERT_NE(box->getCurrentTextEditor(), nullptr);
        box->getCurrentTextEditor()->setText(text, false);
        box->hideEditor(false);
        pumpMessages();
    }

    EventLog log;
    WidthSliderWidget slider;
    SliderAdapter adapter{slider};
    SliderRecorder recorder{log};
};
} // namespace

TEST(SliderAdapter, TypedAndDraggedValuesReachTheListenerAsFloats)
{
    WidthSlider s;
    s.type("12.5");
    s.slider.setValue(7.3, juce::sendNotificationSync); // a drag step
    EXPECT_EQ(s.log, (EventLog{"slider 12.5", "slider 7.3"}));
    EXPECT_FLOAT_EQ(s.adapter.getValue(), 7.3f);
}

// A text the parser turns into NaN, a double past float's range and a NaN written by a presenter
// all leave the slider where it was, tell nobody and never show up in getValue (the room editor
// saves what getValue returns).
TEST(SliderAdapter, NonFiniteValuesNeverReachTheListenerOrGetValue)
{
    struct Case
    {
        const char* what;
        std::function<void(WidthSlider&)> perform;
    };
    const std::vector<Case> cases{
        {"typed nan", [](WidthSlider& s) { s.type("nan"); }},
        {"typed -nan with its unit",
         [](WidthSlider& s)
         {
             s.slider.setTextValueSuffix(" m");
             s.type("-nan m");
         }},
        {"a double past float's range",
         [](WidthSlider& s)
         {
             s.slider.setRange(1.0, 1.0e300);
             s.slider.setValue(1.0e300, juce::sendNotificationSync);
         }},
        {"a presenter writes NaN", [](WidthSlider& s) { s.adapter.setValue(std::numeric_limits<float>::quiet_NaN()); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WidthSlider s;
        c.perform(s);
        EXPECT_TRUE(s.log.empty()) << s.log.front();
        EXPECT_EQ(s.adapter.getValue(), 6.0f);
        EXPECT_EQ(s.slider.getValue(), 6.0);
    }
}

// The slider moved silently after the adapter was made (by its component); an unreadable text
// then puts back what the slider showed before the typing, not an older value.
TEST(SliderAdapter, UnreadableTextRestoresTheValueShownBeforeTyping)
{
    WidthSlider s;
    s.slider.setValue(8.0, juce::dontSendNotification);
    s.type("nan");
    EXPECT_TRUE(s.log.empty());
    EXPECT_EQ(s.adapter.getValue(), 8.0f);
}

TEST(SliderAdapter, InfiniteWritesLandOnTheRangeEndsAndNotify)
{
    WidthSlider s;
    s.adapter.setValue(std::numeric_limits<float>::infinity());
    s.adapter.setValue(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.log, (EventLog{"slider 50", "slider 1"}));
}

// The room editor's width slider is read by several presenters, each through an adapter of its own:
// a write through one is heard through all before it returns.
TEST(SliderAdapter, AWriteThroughOneAdapterIsHeardThroughEveryAdapterOnTheSlider)
{
    WidthSlider s;
    SliderAdapter second(s.slider);
    SliderRecorder secondRecorder(s.log);
    second.addListener(&secondRecorder);

    s.adapter.setValue(9.0f);
    s.log.push_back("returned");
    EXPECT_EQ(s.log, (EventLog{"slider 9", "slider 9", "returned"}));
    EXPECT_EQ(second.getValue(), 9.0f);
    second.removeListener(&secondRecorder);
}
