#include "AdapterTestSupport.h"

#include "editor/shell/adapters/ComponentShowableAdapter.h"
#include "editor/shell/adapters/ComponentVisibilityAdapter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qv::orvela;
using namespace qv::orvela::testing;

namespace
{
// A trim-editor-like overlay inside its editor, starting hidden, with a close button of its own.
struct Overlay
{
    Overlay()
    {
        editor.addChildComponent(overlay);
        editor.addAndMakeVisible(closeButton);
        closeButton.onClick = [this] { overlay.setVisible(false); };
        adapter.addListener(&recorder);
    }
    ~Overlay() { adapter.removeListener(&recorder); }

    EventLog log;
    juce::Component editor;
    juce::Component overlay;
    juce::TextButton closeButton{"close"};
    ComponentVisibilityAdapter adapter{overlay};
    VisibilityRecorder recorder{log};
};

struct RouteCase
{
    const char* route;
    std::function<void(Overlay&)> step;
    EventLog heard; // "returned" is logged right after the step
    bool visibleAfter;
};
} // namespace

// Every route that changes the overlay's own flag is heard inside the call that changes it; a
// route that leaves the flag as it is tells nobody.
TEST(ComponentVisibilityAdapter, ListenersHearEveryChangeOfTheFlagBeforeTheCallReturns)
{
    const std::vector<RouteCase> steps{
        {"set(true)", [](Overlay& o) { o.adapter.set(true); }, {"shown", "returned"}, true},
        {"set(true) again", [](Overlay& o) { o.adapter.set(true); }, {"returned"}, true},
        {"its own close button", [](Overlay& o) { o.closeButton.onClick(); }, {"hidden", "returned"}, false},
        {"another presenter's IShowable",
         [](Overlay& o) { ComponentShowableAdapter(o.overlay).setShown(true); },
         {"shown", "returned"},
         true},
        {"the parent hidden", [](Overlay& o) { o.editor.setVisible(false); }, {"returned"}, true},
        {"set(false)", [](Overlay& o) { o.adapter.set(false); }, {"hidden", "returned"}, false},
        {"set(false) again", [](Overlay& o) { o.adapter.set(false); }, {"returned"}, false},
    };
    Overlay o;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.route);
        o.log.clear();
        s.step(o);
        o.log.push_back("returned");
        EXPECT_EQ(o.log, s.heard);
        EXPECT_EQ(o.adapter.get(), s.visibleAfter);
    }
}

TEST(ComponentVisibilityAdapter, GetReadsTheComponentsOwnFlagNotWhetherItIsOnScreen)
{
    Overlay o;
    o.editor.setVisible(false);
    o.adapter.set(true);
    EXPECT_FALSE(o.overlay.isShowing());
    EXPECT_TRUE(o.adapter.get());
}

// As with the core's values: a listener that changes the flag while it is being told stores the
// change without a second round, and every later listener hears the flag as it then stands.
TEST(ComponentVisibilityAdapter, ChangeMadeWhileNotifyingIsStoredWithoutNotifyingAgain)
{
    Overlay o;
    o.recorder.then = [&o] { o.adapter.set(!o.adapter.get()); };
    o.adapter.set(true);
    EXPECT_EQ(o.log, (EventLog{"shown"}));
    EXPECT_FALSE(o.overlay.isVisible());

    o.recorder.then = nullptr;
    o.adapter.set(true);
    EXPECT_EQ(o.log, (EventLog{"shown", "shown"})) << "the guard is released after the pass";
}
