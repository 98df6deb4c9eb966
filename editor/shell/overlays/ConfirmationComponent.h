#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

namespace qv::orvela
{
/** The editor's question and message overlay: it fills its owner, dims everything below and
    shows a centred box with a title, a message and one or two buttons. Questions and notices
    never open a window of their own. Presenters reach it through ConfirmationAdapter and
    NoticeAdapter. A message longer than the box's three lines (one naming a long room name) makes
    the box taller, as far as the owner leaves room, so that it shows whole above the buttons.

    Shown, it lies above its siblings (kept on top, also over siblings added later) and takes
    every click, so nothing below can be reached until a button is pressed. A pending answer
    runs at most once and only from the confirm button: hiding the overlay by any other way, or
    destroying it, drops the answer without running it.
    Message thread only; the answer runs synchronously inside the button's click.
*/
class ConfirmationComponent : public juce::Component
{
public:
    /** Builds the box's labels and buttons. The owner adds the overlay hidden and gives it the
        owner's full bounds. */
    ConfirmationComponent();
    ~ConfirmationComponent() override;

    /** Called with the new visibility whenever the overlay is shown or hidden. */
    std::function<void(bool)> onVisibilityChanged;

    /** Shows a two-button question. onConfirm replaces an earlier answer that has not run; it
        runs after the overlay has hidden itself, on a click of the confirm button. */
    void show(const juce::String& title, const juce::String& message, const juce::String& confirmText,
              const juce::String& cancelText, std::function<void()> onConfirm);
    /** Shows a one-button message; its button only hides the overlay. The title and message also
        go to the log (the standard error of the standalone program), on one line. */
    void showNotice(const juce::String& title, const juce::String& message, const juce::String& buttonText);
    /** Shows a message without a button, for a state that ends by itself (the program quitting):
        nothing below can be reached while it shows, and only the owner hides it. */
    void showStatus(const juce::String& title, const juce::String& message);
    /** The number of the latest showing (each show or showNotice counts one), for withdraw. */
    std::uint64_t getLatestShowing() const { return showings; }
    /** Hides the overlay, running no answer, if it still shows what the showing numbered shown
        put up; after a button closed it, or once something else was shown, does nothing. */
    void withdraw(std::uint64_t shown);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    /** The height of the centred box in pixels, for a message of up to three lines. */
    static constexpr int boxHeight = 156;

private:
    int measureExtraMessageHeight() const;
    void confirmClicked();
    void cancelClicked();

    juce::Label titleLabel;
    juce::Label messageLabel;
    juce::TextButton confirmButton;
    juce::TextButton cancelButton;
    std::function<void()> onConfirm;
    // How much taller than the standard box the shown message makes the box, set by resized().
    int extraMessageHeight = 0;
    // Counts the showings; the number of the one up while the overlay is visible.
    std::uint64_t showings = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ConfirmationComponent)
};
} // namespace qv::orvela
