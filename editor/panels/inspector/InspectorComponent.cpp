/*
 * Stacks five panels for one gesture and connects the render panel to the values it shows and
 * edits. The other four panels get their data through their own constructors; the render panel is
 * built empty and hands out adapters, which the constructor pairs with the job progress, the queue
 * readout and the gesture's render options to make presenters. Those presenters are destroyed
 * before the panels they drive, and resized() divides the height by weight.
 */
#include "editor/panels/inspector/InspectorComponent.h"

#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "logic/factory/Factory.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace qv::orvela
{
namespace
{
constexpr int gap = 8;
constexpr int gapsHeight = 4 * gap;
// The four weights in resized() add up to 413, so the other 102 parts, plus whatever integer
// division drops, are left for the master panel. At a height of 547 the panels get 86, 98, 143, 86
// and 102 pixels.
constexpr int weightTotal = 515;
} // namespace

InspectorComponent::InspectorComponent(core::Gesture& gesture, core::RoomModel& room,
                                       core::IValue<std::optional<std::string>>& roomId, core::IShowable& trimEditor,
                                       core::IValue<float>& jobProgress, core::IRenderQueueReadout& renderQueue,
                                       core::IOutputLevel& outputLevel)
    : stats(gesture, room),
      source(gesture, room, roomId, trimEditor),
      mix(gesture),
      master(room.getMasterGain(), outputLevel)
{
    for (juce::Component* panel : std::initializer_list<juce::Component*>{&stats, &source, &render, &mix, &master})
        addAndMakeVisible(panel);

    core::Factory factory;
    auto& options = gesture.getRenderOptions();
    presenters.push_back(
        factory.createPercentLabelPresenter(render.makePercentLabelAdapter(), jobProgress, renderQueue));
    presenters.push_back(factory.createRenderProgressPresenter(render.makeBlockProgressAdapter(), jobProgress));
    presenters.push_back(factory.createRenderQueuePresenter(render.makeCurrentItemLabelAdapter(),
                                                            render.makeQueueLabelAdapter(), renderQueue));
    presenters.push_back(factory.createToggleButtonPresenter(render.makeDirectButtonAdapter(), *options.direct));
    presenters.push_back(
        factory.createToggleButtonPresenter(render.makeFirstOrderButtonAdapter(), *options.firstOrder));
    presenters.push_back(
        factory.createToggleButtonPresenter(render.makeSecondOrderButtonAdapter(), *options.secondOrder));
    presenters.push_back(
        factory.createToggleButtonPresenter(render.makeThirdOrderButtonAdapter(), *options.thirdOrder));
    presenters.push_back(factory.createGestureDopplerKnobPresenter(render.makeDopplerKnobAdapter(), *options.doppler));
}

InspectorComponent::~InspectorComponent()
{
    // Resetting one by one fixes the order of destruction, which the vector's own destructor does
    // not promise.
    for (auto& presenter : presenters)
        presenter.reset();
}

void InspectorComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    int left = h;
    int y = 0;
    const std::array<std::pair<juce::Component*, int>, 4> weighted{
        {{&stats, 86}, {&source, 98}, {&render, 143}, {&mix, 86}}};
    for (const auto& [panel, weight] : weighted)
    {
        // Below 32 pixels the weighted share turns negative; the panels then keep a height of 0.
        const int height = std::max(0, std::min(left, (h - gapsHeight) * weight / weightTotal));
        panel->setBounds(0, y, w, height);
        // The gap shrinks to what is left, so the remainder cannot fall below zero: at a height of
        // 20 the gaps are 8, 8, 4 and 0, and the master panel gets 0.
        const int g = std::min(left - height, gap);
        y += height + g;
        left -= height + g;
    }
    master.setBounds(0, y, w, left);
}
} // namespace qv::orvela
