#pragma once

// Records the repaints a component asks for, without a window: the framework hands every repaint
// of a visible component to its cached image first, so a stand-in image sees each request and
// its area. While recording, the component paints nothing of its own. The component must outlive
// the recorder.
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace qv::orvela::test
{
class RepaintRecorder
{
public:
    /** Makes component visible and starts recording its repaints. */
    explicit RepaintRecorder(juce::Component& watched) : component(watched)
    {
        component.setVisible(true);
        // The component owns its cached image and deletes it when it is replaced.
        component.setCachedComponentImage(new StandIn(component, areas));
        areas.clear(); // setting the image repaints once
    }
    ~RepaintRecorder() { component.setCachedComponentImage(nullptr); }
    RepaintRecorder(const RepaintRecorder&) = delete;
    RepaintRecorder& operator=(const RepaintRecorder&) = delete;

    /** The number of repaints asked for since the last clear. */
    int count() const { return static_cast<int>(areas.size()); }
    /** The areas asked for, in the component's coordinates (a whole repaint gives its bounds). */
    const std::vector<juce::Rectangle<int>>& getAreas() const { return areas; }
    /** The widest area asked for; 0 when none. */
    int widest() const
    {
        int w = 0;
        for (const auto& area : areas)
            w = std::max(w, area.getWidth());
        return w;
    }
    void clear() { areas.clear(); }

private:
    class StandIn : public juce::CachedComponentImage
    {
    public:
        StandIn(juce::Component& c, std::vector<juce::Rectangle<int>>& a) : component(c), areas(a) {}
        void paint(juce::Graphics&) override {}
        bool invalidateAll() override
        {
            areas.push_back(component.getLocalBounds());
            return false;
        }
        bool invalidate(const juce::Rectangle<int>& area) override
        {
            areas.push_back(area);
            return false;
        }
        void releaseResources() override {}

    private:
        juce::Component& component;
        std::vector<juce::Rectangle<int>>& areas;
    };

    juce::Component& component;
    std::vector<juce::Rectangle<int>> areas;
};
} // namespace qv::orvela::test
