// A window that can't be resized tells the window manager its one size as its least and greatest,
// and keeps telling it after it is moved or resized: the hints a move sends replace every earlier
// one, so a move made after the limits were set used to take them away.
#include "support/ArmedTimers.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/XlibConnection.h"

#include <X11/Xutil.h>

namespace
{

using orvela_patch_tests::pump;

// A bound far above the frame or two the hints take to reach the server on a loaded machine.
constexpr int kHintsWaitMs = 10000;

struct SizeLimits
{
    bool given = false;
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;

    bool operator==(const SizeLimits&) const = default;
};

// The least and greatest size in the window's WM_NORMAL_HINTS, read as a window manager reads
// them, through a connection of its own.
SizeLimits readSizeLimits(const qv::testing::XlibConnection& connection, Window window)
{
    const auto getHints = connection.function<decltype(&XGetWMNormalHints)>("XGetWMNormalHints");
    XSizeHints hints{};
    long supplied = 0;
    if (getHints == nullptr || getHints(connection.get(), window, &hints, &supplied) == 0)
        return {};
    if ((hints.flags & PMinSize) == 0 || (hints.flags & PMaxSize) == 0)
        return {};
    return {true, hints.min_width, hints.min_height, hints.max_width, hints.max_height};
}

TEST(FixedSizeHints, AWindowThatCannotBeResizedKeepsItsOneSizeAfterAMoveAndAResize)
{
    qv::testing::XlibConnection windowManager;
    ASSERT_NE(windowManager.get(), nullptr);
    juce::Component window;
    window.setBounds(100, 100, 200, 150);
    window.addToDesktop(0); // no windowIsResizable
    window.setVisible(true);
    auto* peer = window.getPeer();
    ASSERT_NE(peer, nullptr);
    const auto handle = reinterpret_cast<Window>(peer->getNativeHandle());

    window.setBounds(140, 120, 240, 160);

    const SizeLimits expected{true, 240, 160, 240, 160};
    SizeLimits limits;
    for (int waited = 0; waited < kHintsWaitMs; waited += 10)
    {
        pump(10);
        if ((limits = readSizeLimits(windowManager, handle)) == expected)
            break;
    }
    EXPECT_EQ(limits, expected) << "given " << limits.given << ", least " << limits.minWidth << " x "
                                << limits.minHeight << ", greatest " << limits.maxWidth << " x " << limits.maxHeight;
    window.removeFromDesktop();
}

} // namespace
