#pragma once

// What the editor's own tests share: processors of either deliverable over a private HOME and
// TMPDIR, the editor's children found by type, and real mouse and key events sent through a
// window's peer, so that hit-testing, focus and the framework's own event handling take part.
#include "audio/plugin/PluginProcessor.h"
#include "audio/plugin/PluginProcessorTestSupport.h"
#include "editor/shell/PluginEditor.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/TemporaryHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace qv::orvela::test
{

/** A processor as the given deliverable builds it. */
inline std::unique_ptr<PluginProcessor> makeProcessor(juce::AudioProcessor::WrapperType type)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin(type);
    auto processor = std::make_unique<PluginProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

/** Makes the application data folder exist, so the next editor sees a later start (no demo
    gestures) rather than the very first one. */
inline void skipFirstStart()
{
    AppDataDirectoryAdapter::getAppDataRoot().createDirectory();
}

/** The folders of every room in the application data folder. */
inline std::vector<juce::File> roomFolders()
{
    const auto found = AppDataDirectoryAdapter::getAppDataRoot().findChildFiles(juce::File::findDirectories, false);
    return {found.begin(), found.end()};
}

/** The first direct child of parent of type T, or null. */
template <typename T>
T* findChild(juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

/** True when component is target or lies inside it. */
inline bool isWithin(const juce::Component* component, const juce::Component& target)
{
    return component != nullptr && (component == &target || target.isParentOf(component));
}

/** Puts a component on the desktop as a window of its own, for as long as this lives. */
class OnDesktop
{
public:
    explicit OnDesktop(juce::Component& window) : component(window)
    {
        component.setTopLeftPosition(40, 40);
        component.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        component.setVisible(true);
    }

    ~OnDesktop() { component.removeFromDesktop(); }

    OnDesktop(const OnDesktop&) = delete;
    OnDesktop& operator=(const OnDesktop&) = delete;

    /** A left click at a point of the window, delivered as the windowing system would. */
    void click(juce::Point<int> position) const
    {
        press(position);
        release(position);
    }

    void press(juce::Point<int> position) const
    {
        send(position, {});
        send(position, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
    }

    void release(juce::Point<int> position) const { send(position, {}); }

    /** A key typed into the window; true when some component used it (a plug-in's host gets the
        keys its editor leaves). */
    bool type(const juce::KeyPress& key) const { return component.getPeer()->handleKeyPress(key); }

private:
    void send(juce::Point<int> position, juce::ModifierKeys buttons) const
    {
        component.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(),
                                              buttons, juce::MouseInputSource::defaultPressure,
                                              juce::MouseInputSource::defaultOrientation,
                                              juce::Time::currentTimeMillis());
    }

    juce::Component& component;
};

} // namespace qv::orvela::test
