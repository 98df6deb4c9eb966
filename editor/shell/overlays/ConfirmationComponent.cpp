#include "editor/shell/overlays/ConfirmationComponent.h"

#include "editor/shell/EditorPalette.h"
#include "editor/shell/EditorTheme.h"
#include "editor/shell/overlays/OverlayBox.h"
#include "uicore/theme/EmbeddedTypeface.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv::orvela
{
namespace
{
constexpr int margin = 16;
constexpr int buttonWidth = 90;
constexpr int buttonHeight = 26;
constexpr int buttonGap = 12;
// The message's area in a box of the standard height: three lines at 14 px.
constexpr int messageHeight = 54;
// What a grown box leaves of its owner above and below it.
constexpr int ownerMargin = 16;
} // namespace

ConfirmationComponent::ConfirmationComponent()
{
    // Kept above its siblings, also those added after it (a gesture editor mounted while a
    // notice shows must not cover it).
    setAlwaysOnTop(true);
    // Shown, it takes the keyboard focus itself, so Return cannot click a button behind the
    // user's back and the controls below get no keystrokes.
    setWantsKeyboardFocus(true);

    titleLabel.setJustificationType(juce::Justification::centredLeft);
    styleSectionTitle(titleLabel);
    addAndMakeVisible(titleLabel);

    messageLabel.setFont(uicore::getEmbeddedTypeface().withHeight(14.0f));
    messageLabel.setColour(juce::Label::textColourId, EditorPalette::text);
    messageLabel.setJustificationType(juce::Justification::topLeft);
    addAndMakeVisible(messageLabel);

    confirmButton.onClick = [this] { confirmClicked(); };
    addAndMakeVisible(confirmButton);

    cancelButton.onClick = [this] { cancelClicked(); };
    addAndMakeVisible(cancelButton);
}

// The pending answer, if any, dies with the overlay without running.
ConfirmationComponent::~ConfirmationComponent() = default;

void ConfirmationComponent::show(const juce::String& title, const juce::String& message,
                                 const juce::String& confirmText, const juce::String& cancelText,
                                 std::function<void()> answer)
{
    titleLabel.setText(title, juce::dontSendNotification);
    messageLabel.setText(message, juce::dontSendNotification);
    confirmButton.setButtonText(confirmText);
    cancelButton.setButtonText(cancelText);
    onConfirm = std::move(answer);
    confirmButton.setVisible(true);
    cancelButton.setVisible(true);
    resized();
    setVisible(true);
    toFront(true);
    ++showings;
}

void ConfirmationComponent::showNotice(const juce::String& title, const juce::String& message,
                                       const juce::String& buttonText)
{
    show(title, message, buttonText, {}, nullptr);
    cancelButton.setVisible(false);
    resized();
    // A notice says why something did not happen; the log keeps its words for whoever looks
    // into the program's output later, after the notice is gone.
    juce::Logger::writeToLog("Orvela: notice " + title + ": " + message.replace("\n", " "));
}

void ConfirmationComponent::showStatus(const juce::String& title, const juce::String& message)
{
    show(title, message, {}, {}, nullptr);
    confirmButton.setVisible(false);
    cancelButton.setVisible(false);
}

void ConfirmationComponent::withdraw(std::uint64_t shown)
{
    if (shown != showings || !isVisible())
        return;
    onConfirm = nullptr;
    setVisible(false);
}

void ConfirmationComponent::paint(juce::Graphics& g)
{
    g.fillAll(EditorPalette::overlayDim);
    drawPanel(g, centredOverlayBox(getWidth(), getHeight(), boxHeight + extraMessageHeight));
}

int ConfirmationComponent::measureExtraMessageHeight() const
{
    // Measured as the label lays a message out: words wrapped at the label's text width, a word
    // longer than a line broken within it, one font height a line.
    const auto box = centredOverlayBox(getWidth(), getHeight(), boxHeight);
    const auto border = messageLabel.getBorderSize();
    const int textWidth = box.getWidth() - 2 * margin - border.getLeftAndRight();
    if (textWidth <= 0)
        return 0;
    juce::GlyphArrangement lines;
    lines.addJustifiedText(messageLabel.getFont(), messageLabel.getText(), 0.0f, 0.0f, static_cast<float>(textWidth),
                           juce::Justification::left);
    const int needed =
        static_cast<int>(std::ceil(lines.getBoundingBox(0, -1, true).getHeight())) + border.getTopAndBottom();
    // Never taller than the owner less a margin; a box of the standard height stays whatever the
    // owner's height.
    const int room = std::max(getHeight() - 2 * ownerMargin - boxHeight, 0);
    return std::clamp(needed - messageHeight, 0, room);
}

void ConfirmationComponent::resized()
{
    extraMessageHeight = measureExtraMessageHeight();
    const int extra = extraMessageHeight;
    const auto box = centredOverlayBox(getWidth(), getHeight(), boxHeight + extra);
    const int inner = std::max(box.getWidth() - 2 * margin, 0);
    const int x = box.getX() + margin;
    titleLabel.setBounds(x, box.getY() + 16, inner, 18);
    messageLabel.setBounds(x, box.getY() + 44, inner, messageHeight + extra);

    const bool twoButtons = cancelButton.isVisible();
    const int rowWidth = twoButtons ? 2 * buttonWidth + buttonGap : buttonWidth;
    const int left = x + (inner - rowWidth) / 2;
    const int y = box.getY() + 114 + extra;
    if (twoButtons)
    {
        cancelButton.setBounds(left, y, buttonWidth, buttonHeight);
        confirmButton.setBounds(left + buttonWidth + buttonGap, y, buttonWidth, buttonHeight);
    }
    else
    {
        confirmButton.setBounds(left, y, buttonWidth, buttonHeight);
    }
}

void ConfirmationComponent::visibilityChanged()
{
    // Hidden by anyone, the question is gone: its answer must not run later, for instance after
    // the owner shows the overlay again or after the asker has been destroyed.
    if (!isVisible())
        onConfirm = nullptr;
    if (onVisibilityChanged)
        onVisibilityChanged(isVisible());
}

void ConfirmationComponent::confirmClicked()
{
    auto answer = std::exchange(onConfirm, nullptr);
    setVisible(false);
    // Nothing of this object is touched after the answer: it may show a follow-up notice, or
    // its owner may go away.
    if (answer)
        answer();
}

void ConfirmationComponent::cancelClicked()
{
    onConfirm = nullptr;
    setVisible(false);
}
} // namespace qv::orvela
