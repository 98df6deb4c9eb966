#include "editor/shell/MainComponent.h"

#include "editor/shell/EditorTheme.h"

namespace qv::orvela
{
void MainComponent::setShown(bool shown)
{
    setVisible(shown);
}

void MainComponent::paint(juce::Graphics& g)
{
    drawPanel(g, getLocalBounds());
}
} // namespace qv::orvela
