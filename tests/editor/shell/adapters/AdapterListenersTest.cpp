// The listener rules every adapter with listeners shares, run over each of them on its real
// widget: null and duplicates ignored, removal idempotent, and no call through an adapter that is
// gone, whether it went before the widget or from inside its own callback.
#include "AdapterTestSupport.h"

#include "editor/shell/adapters/ButtonAdapter.h"
#include "editor/shell/adapters/ComboBoxAdapter.h"
#include "editor/shell/adapters/ComponentVisibilityAdapter.h"
#include "editor/shell/adapters/KnobAdapter.h"
#include "editor/shell/adapters/SliderAdapter.h"
#include "editor/shell/adapters/TextEditorAdapter.h"
#include "uicore/MouseTestSupport.h"
#include "uicore/sliders/RotarySlider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qv::orvela;
using namespace qv::orvela::testing;

namespace
{
// Each case: a widget, how to make the adapter, and one user event on the widget, delivered
// completely (queued framework messages pumped) by fire().
struct ButtonCase
{
    using Adapter = ButtonAdapter;
    using Recorder = ButtonRecorder;
    ButtonCase()
    {
        widget.setBounds(0, 0, 40, 20);
        widget.setVisible(true);
    }
    void fire() { qv::test::MouseDriver(widget).click(20.0f, 10.0f); }
    juce::TextButton widget{"add"};
};

struct ComboBoxCase
{
    using Adapter = ComboBoxAdapter;
    using Recorder = ComboBoxRecorder;
    ComboBoxCase()
    {
        widget.addItem("One", 1);
        widget.addItem("Two", 2);
    }
    void fire()
    {
        widget.setSelectedId(widget.getSelectedId() == 1 ? 2 : 1, juce::sendNotificationAsync);
        pumpMessages();
    }
    juce::ComboBox widget{"menu"};
};

struct KnobCase
{
    using Adapter = KnobAdapter;
    using Recorder = KnobRecorder;
    KnobCase() { widget.setRange(0.0, 100.0); }
    void fire() { widget.setValue(widget.getValue() == 30.0 ? 40.0 : 30.0, juce::sendNotificationSync); }
    qv::uicore::RotarySlider<> widget{"send", 0, "dB"};
};

struct SliderCase
{
    using Adapter = SliderAdapter;
    using Recorder = SliderRecorder;
    SliderCase() { widget.setRange(0.0, 100.0); }
    void fire() { widget.setValue(widget.getValue() == 30.0 ? 40.0 : 30.0, juce::sendNotificationSync); }
    juce::Slider widget{juce::Slider::LinearHorizontal, juce::Slider::NoTextBox};
};

struct TextEditorCase
{
    using Adapter = TextEditorAdapter;
    using Recorder = TextRecorder;
    void fire()
    {
        widget.insertTextAtCaret("x");
        pumpMessages();
    }
    juce::TextEditor widget{"filter"};
};

struct VisibilityCase
{
    using Adapter = ComponentVisibilityAdapter;
    using Recorder = VisibilityRecorder;
    void fire() { widget.setVisible(!widget.isVisible()); }
    juce::Component widget;
};

template <typename Case>
class AdapterListeners : public ::testing::Test
{
protected:
    Case widget;
    EventLog log;
    std::unique_ptr<typename Case::Adapter> adapter = std::make_unique<typename Case::Adapter>(widget.widget);
    typename Case::Recorder first{log};
    typename Case::Recorder second{log};
};

using AdapterCases = ::testing::Types<ButtonCase, ComboBoxCase, KnobCase, SliderCase, TextEditorCase, VisibilityCase>;
TYPED_TEST_SUITE(AdapterListeners, AdapterCases);
} // namespace

TYPED_TEST(AdapterListeners, EachListenerAtMostOnceNullIgnoredRemovalIdempotent)
{
    auto& adapter = *this->adapter;
    adapter.addListener(nullptr);
    adapter.addListener(&this->first);
    adapter.addListener(&this->first);
    adapter.addListener(&this->second);
    this->widget.fire();
    EXPECT_EQ(this->log.size(), 2u) << "one call each";

    adapter.removeListener(&this->first); // added twice, removed once: gone
    this->widget.fire();
    EXPECT_EQ(this->log.size(), 3u);

    adapter.removeListener(&this->first);
    adapter.removeListener(nullptr);
    adapter.removeListener(&this->second);
    this->widget.fire();
    EXPECT_EQ(this->log.size(), 3u);
}

TYPED_TEST(AdapterListeners, AdapterDestroyedBeforeItsWidgetLeavesNoCallbackBehind)
{
    this->adapter->addListener(&this->first);
    this->adapter.reset();
    this->widget.fire();
    this->widget.fire();
    EXPECT_TRUE(this->log.empty());
}

// A presenter whose callback ends with its own destruction (and with it the adapter's), as an
// owner that tears a view down in reaction to a click would: the adapter's walk stops there.
TYPED_TEST(AdapterListeners, ListenerMayDestroyTheAdapterFromItsCallback)
{
    this->first.then = [this] { this->adapter.reset(); };
    this->second.then = [this] { this->adapter.reset(); };
    this->adapter->addListener(&this->first);
    this->adapter->addListener(&this->second);
    this->widget.fire();
    EXPECT_EQ(this->log.size(), 1u);
    EXPECT_FALSE(this->adapter);
    this->widget.fire();
    EXPECT_EQ(this->log.size(), 1u);
}

// Whichever listener is called first removes the other, which is then not called.
TYPED_TEST(AdapterListeners, ListenerRemovedDuringANotificationIsNotCalledByIt)
{
    this->first.then = [this] { this->adapter->removeListener(&this->second); };
    this->second.then = [this] { this->adapter->removeListener(&this->first); };
    this->adapter->addListener(&this->first);
    this->adapter->addListener(&this->second);
    this->widget.fire();
    EXPECT_EQ(this->log.size(), 1u);
}
