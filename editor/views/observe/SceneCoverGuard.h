#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace qv::orvela
{
/** Tells a 3D scene when an overlay lies over it. A scene draws through a native OpenGL surface
    that sits above every ordinary component, so an overlay (a notice, a question, another
    editor) would be drawn under the scene and its buttons could not be clicked; the scene's
    owner hides the scene while the guard reports it covered.

    Covered means: at least one of the watched overlays is visible. The guard follows their
    visibility through component listeners and calls onChange with the new state whenever it
    changes, and once when built. An overlay destroyed before the guard is forgotten.
    Message thread only. */
class SceneCoverGuard : private juce::ComponentListener
{
public:
    SceneCoverGuard(std::initializer_list<juce::Component*> overlays, std::function<void(bool covered)> onChange);
    ~SceneCoverGuard() override;

    SceneCoverGuard(const SceneCoverGuard&) = delete;
    SceneCoverGuard& operator=(const SceneCoverGuard&) = delete;

    /** True while any watched overlay is visible. */
    bool isCovered() const noexcept { return covered; }

private:
    void componentVisibilityChanged(juce::Component& component) override;
    void componentBeingDeleted(juce::Component& component) override;
    void update();

    std::vector<juce::Component*> overlays;
    std::function<void(bool)> onChange;
    bool covered = false;
};
} // namespace qv::orvela
