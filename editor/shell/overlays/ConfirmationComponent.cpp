#include "editor/shell/overlays/ConfirmationComponent.h"

#include "editor/shell/EditorPalette.h"
#include "editor/shell/EditorTheme.h"
#include "editor/shell/overlays/OverlayBox.h"
#include "uicore/theme/EmbeddedTypeface.h"

#include <algorithm>
#include <utility>

namespace qv::orvela
{
namespace
{
constexpr int margin = 16;
constexpr int buttonWidth = 90;
constexpr int buttonHeight = 26;
constexpr int buttonGap = 12;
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
    cancelButton.setVisible(true);
    resized();
    setVisible(true);
    toFront(true);
}

void ConfirmationComponent::showNotice(const juce::String& title, const juce::String& message,
                                       const juce::String& buttonText)
{
    show(title, message, buttonText, {}, nullptr);
    cancelButton.setVisible(false);
    resized();
}

void ConfirmationComponent::paint(juce::Graphics& g)
{
    g.fillAll(EditorPalette::overlayDim);
    drawPanel(g, centredOverlayBox(getWidth(), getHeight(), boxHeight));
}

void ConfirmationComponent::resized()
{
    const auto box = centredOverlayBox(getWidth(), getHeight(), boxHeight);
    const int inner = std::max(box.getWidth() - 2 * margin, 0);
    const int x = box.getX() + margin;
    titleLabel.setBounds(x, box.getY() + 16, inner, 18);
    messageLabel.setBounds(x, box.getY() + 44, inner, 54);

    const bool twoButtons = cancelButton.isVisible();
    const int rowWidth = twoButtons ? 2 * buttonWidth + buttonGap : buttonWidth;
    const int left = x + (inner - rowWidth) / 2;
    const int y = box.getY() + 114;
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
