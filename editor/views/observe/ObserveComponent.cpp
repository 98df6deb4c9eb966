#include "editor/views/observe/ObserveComponent.h"

#include "editor/shell/EditorTheme.h"

namespace qv::orvela
{
void ObserveComponent::setShown(bool shown)
{
    setVisible(shown);
}

void ObserveComponent::paint(juce::Graphics& g)
{
    drawInsetPanel(g, getLocalBounds());
}
} // namespace qv::orvela
