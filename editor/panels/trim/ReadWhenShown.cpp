#include "editor/panels/trim/ReadWhenShown.h"

#include <utility>

namespace qv::orvela
{
ReadWhenShown::ReadWhenShown(juce::Component* scopeToWatch) : scope(scopeToWatch)
{
    if (scope != nullptr)
        scope->addComponentListener(this);
}

ReadWhenShown::~ReadWhenShown()
{
    if (scope != nullptr)
        scope->removeComponentListener(this);
}

void ReadWhenShown::request(std::function<void()> read)
{
    pending = std::move(read);
    runPendingIfShown();
}

void ReadWhenShown::cancel()
{
    pending = nullptr;
}

void ReadWhenShown::componentVisibilityChanged(juce::Component&)
{
    runPendingIfShown();
}

void ReadWhenShown::runPendingIfShown()
{
    if (!pending || (scope != nullptr && !scope->isVisible()))
        return;
    // Taken out first: the read may ask for another one, which must not be lost or run twice.
    auto read = std::move(pending);
    pending = nullptr;
    read();
}
} // namespace qv::orvela
