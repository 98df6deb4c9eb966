#pragma once

#include "uicore/widgets/ComboBoxLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>

namespace qv::uicore
{

/** The framework combo box in the library's black-and-white look, with centred text and a
    callback on every press, made before the popup opens (the gesture card uses it to select its
    gesture first). Items, ids and listeners are the framework's, but an item picked in the popup
    reaches onChange and the listeners at once, while the pick is handled, and only then: the
    framework's own change message would wait for a later turn of the message loop, and a host
    that closes the editor before that turn would drop the pick. */
class ComboBox : public juce::ComboBox
{
public:
    /** Called on every mouse press, before the popup is shown; skipped while empty. */
    std::function<void()> onMouseDown;

    /** A combo box with that component name and its own look-and-feel. */
    explicit ComboBox(const std::string& name);

    /** Detaches and frees the look-and-feel. */
    ~ComboBox() override;

    /** Calls onMouseDown, then lets the framework open the popup. */
    void mouseDown(const juce::MouseEvent& e) override;

    /** Opens the framework's popup, whose items select themselves with a synchronous change when
        picked; the popup then hands no pick on. */
    void showPopup() override;

private:
    std::unique_ptr<ComboBoxLookAndFeel> lookAndFeel;
};

} // namespace qv::uicore
