// The window's X events that the X library has already read off the connection, along with the
// answer to some question the program asked the server (where the mouse is, a sync), wait in the
// library's own queue, where the message loop's wait on the connection does not see them: they
// are still handed out then, without waiting for something else to come in on the connection.
// A click that comes in during such a question is otherwise lost to the user: the program sits
// idle, and only the next click brings the first one out.
#include "support/ArmedTimers.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/XlibConnection.h"

#include <atomic>

namespace
{

using orvela_patch_tests::aQuietStretchComes;
using orvela_patch_tests::pump;

// A bound far above the few frames a delivered event takes on a loaded machine: only an event
// left in the queue reaches it.
constexpr int kDeliveryWaitMs = 10000;
constexpr int kStretchMs = 400;

struct ClickCounter : juce::Component
{
    std::atomic<int> downs{0};
    std::atomic<int> ups{0};
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::darkgrey); }
    void mouseDown(const juce::MouseEvent&) override { ++downs; }
    void mouseUp(const juce::MouseEvent&) override { ++ups; }
};

// A second client of the display, as the one that clicks would be: it sends a button's press and
// release to a window and waits until the server has passed them on.
class OtherClient
{
public:
    bool isOpen() const { return connection.get() != nullptr && sendEvent != nullptr && sync != nullptr; }

    void clickAt(Window window, int x, int y)
    {
        for (const int type : {ButtonPress, ButtonRelease})
        {
            XEvent event{};
            event.xbutton.type = type;
            event.xbutton.display = connection.get();
            event.xbutton.window = window;
            event.xbutton.x = x;
            event.xbutton.y = y;
            event.xbutton.button = Button1;
            event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
            event.xbutton.same_screen = True;
            sendEvent(connection.get(), window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                      &event);
        }
        // Once this returns, the server has put both events on the framework's connection.
        sync(connection.get(), False);
    }

private:
    qv::testing::XlibConnection connection;
    decltype(&XSendEvent) sendEvent = connection.function<decltype(&XSendEvent)>("XSendEvent");
    decltype(&XSync) sync = connection.function<decltype(&XSync)>("XSync");
};

class QueuedWindowEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(clicker.isOpen());
        window.setBounds(100, 100, 200, 150);
        window.addToDesktop(0);
        window.setVisible(true);
        ASSERT_NE(window.getPeer(), nullptr);
        // Nothing more of the window's own (paints, their completions) comes in on the connection.
        ASSERT_TRUE(aQuietStretchComes(kStretchMs));
    }

    void TearDown() override { window.removeFromDesktop(); }

    bool clickArrives()
    {
        for (int waited = 0; window.ups == 0 && waited < kDeliveryWaitMs; waited += 10)
            pump(10);
        return window.downs == 1 && window.ups == 1;
    }

    ClickCounter window;
    OtherClient clicker;
};

TEST_F(QueuedWindowEvents, AClickReadWithAnAnswerIsStillHandedOut)
{
    clicker.clickAt(reinterpret_cast<Window>(window.getPeer()->getNativeHandle()), 50, 40);
    // Where the mouse is, asked on the framework's connection before the loop looks at it again:
    // the answer comes after the two events, and the library reads them into its queue with it.
    juce::ignoreUnused(juce::Desktop::getMousePosition());
    EXPECT_TRUE(clickArrives()) << "presses " << window.downs << ", releases " << window.ups;
}

} // namespace
