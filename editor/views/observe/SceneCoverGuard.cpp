/*
 * Keeps one flag that says whether any of a set of components is visible, and calls back when it
 * flips. The constructor registers with each component, works out the flag and reports it; later
 * visibility and deletion events go through update, which compares before it reports.
 */
#include "editor/views/observe/SceneCoverGuard.h"

#include <algorithm>
#include <utility>

namespace qv::orvela
{
SceneCoverGuard::SceneCoverGuard(std::initializer_list<juce::Component*> watched,
                                 std::function<void(bool covered)> onCoveredChange)
    : overlays(watched),
      onChange(std::move(onCoveredChange))
{
    for (auto* overlay : overlays)
        overlay->addComponentListener(this);
    covered = std::any_of(overlays.begin(), overlays.end(), [](auto* overlay) { return overlay->isVisible(); });
    if (onChange)
        onChange(covered);
}

SceneCoverGuard::~SceneCoverGuard()
{
    for (auto* overlay : overlays)
        overlay->removeComponentListener(this);
}

void SceneCoverGuard::componentVisibilityChanged(juce::Component&)
{
    update();
}

void SceneCoverGuard::componentBeingDeleted(juce::Component& component)
{
    // Erased before update runs, which would otherwise ask a component under destruction whether
    // it is visible.
    overlays.erase(std::remove(overlays.begin(), overlays.end(), &component), overlays.end());
    update();
}

void SceneCoverGuard::update()
{
    const bool nowCovered =
        std::any_of(overlays.begin(), overlays.end(), [](auto* overlay) { return overlay->isVisible(); });
    if (nowCovered == covered)
        return;
    // Stored before the call, so that a callback asking isCovered gets the new state.
    covered = nowCovered;
    if (onChange)
        onChange(covered);
}
} // namespace qv::orvela
