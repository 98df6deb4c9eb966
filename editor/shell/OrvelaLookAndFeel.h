#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace qv::orvela
{
/** The editor's dark look-and-feel.

    Installed on the editor root so every component without a look-and-feel of its own inherits
    it, and in the standalone program made the desktop default so the framework's window and
    dialogs match. It fixes the colours of the framework widgets the editor uses, sets the
    embedded font on buttons, combo boxes, popup menus and slider text boxes, and draws text
    buttons, labels, linear sliders and the window title bar itself. The widget library's own
    widgets take their colours from EditorTheme's colouring functions instead.
    Message thread only; holds no state beyond the colour table and a stand-in button it draws
    disabled text buttons' text through.
*/
class OrvelaLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Starts from the framework's dark scheme and sets the editor's colour table. */
    OrvelaLookAndFeel();

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    /** The framework's text, faded as the background is while disabled. */
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                        bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;

    juce::Font getPopupMenuFont() override;
    /** Gives the keyboard focus back to the window below as the menu closes (PopupFocusReturn). */
    void preparePopupMenuWindow(juce::Component& menuWindow) override;

    juce::Font getComboBoxFont(juce::ComboBox& box) override;

    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    juce::Label* createSliderTextBox(juce::Slider& slider) override;

    void drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int w, int h, int titleSpaceX,
                                    int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton(int buttonType) override;
    void positionDocumentWindowButtons(juce::DocumentWindow& window, int titleBarX, int titleBarY, int titleBarW,
                                       int titleBarH, juce::Button* minimiseButton, juce::Button* maximiseButton,
                                       juce::Button* closeButton, bool positionTitleBarButtonsOnLeft) override;

private:
    void setColourTable();

    std::unique_ptr<juce::TextButton> textStandIn; // made on the first disabled button's text

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OrvelaLookAndFeel)
};
} // namespace qv::orvela
