#pragma once

#include "core/factory/IPresenter.h"
#include "core/views/IStatsDisplay.h"
#include "uicore/widgets/Label.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace qv::orvela
{
namespace core
{
class Gesture;
class RoomModel;
} // namespace core

/** The inspector's STATS panel: four rows of figures about the gesture's path (length, ascent and
    descent, average and peak speed, where the source spends its time), names on the left and
    values on the right under the section title. It is the view of its own stats presenter, which
    fills the values at once and again whenever the path, the motion, the sound's length or the
    room's size changes. Message thread only. */
class StatsComponent : public juce::Component, public core::IStatsDisplay
{
public:
    /** Number of rows. */
    static constexpr std::size_t rowCount = 4;

    /** Builds the labels and the presenter. The gesture and the room must outlive the panel. */
    StatsComponent(core::Gesture& gesture, core::RoomModel& room);
    /** Destroys the presenter before the labels. */
    ~StatsComponent() override;

    StatsComponent(const StatsComponent&) = delete;
    StatsComponent& operator=(const StatsComponent&) = delete;

    void setPathLength(const std::string& text) override;
    void setAscentDescent(const std::string& text) override;
    void setSpeed(const std::string& text) override;
    void setCentroid(const std::string& text) override;

    /** The section title ("statsLabel"). */
    uicore::Label& getTitle() noexcept { return title; }
    /** The name label of row 0..3. */
    uicore::Label& getNameLabel(std::size_t row) { return names.at(row); }
    /** The value label of row 0..3. */
    uicore::Label& getValueLabel(std::size_t row) { return values.at(row); }

    /** The panel frame over the whole bounds. */
    void paint(juce::Graphics& g) override;
    /** Title across the top; below it the four rows share the height, names taking two fifths of
        the width. Any size works; no child gets a negative size. */
    void resized() override;

private:
    void setValueText(std::size_t row, const std::string& text);

    uicore::Label title{"statsLabel", "STATS"};
    std::array<uicore::Label, rowCount> names;
    std::array<uicore::Label, rowCount> values;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
};
} // namespace qv::orvela
