/*
 * Lays out a titled panel of four name and value label pairs and shows the texts that a stats
 * presenter pushes into it. One row index ties the caption table, the two label arrays and the
 * setters together, so their orders must agree. The constructor dresses the labels and then
 * creates the presenter with this object as its display. From then on the values change through
 * the four text setters, which all end in setValueText.
 */
#include "editor/panels/inspector/StatsComponent.h"

#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/EditorTheme.h"
#include "logic/factory/Factory.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
struct Row
{
    const char* text;
    const char* tooltip;
};

// The setters address rows by number, so the order matters: setSpeed writes row 2, hence the speed
// caption must stay third.
const std::array<Row, StatsComponent::rowCount> rows{{
    {"Path length", "Length of the path across the floor, in metres."},
    {"Ascent / descent", "How far the source climbs and how far it descends along the path, in metres."},
    {"Avg / peak speed", "Average and peak speed of the source along the path, in metres per second."},
    {"Spatial centroid", "Where the source spends its time on average, measured from the listener at the centre."},
}};

// Row 0 with "StatValue" gives "Path lengthStatValue", so rewording a caption also renames both
// components of its row.
std::string nameOf(std::size_t row, const char* suffix)
{
    return std::string(rows[row].text) + suffix;
}

constexpr int margin = 4;
constexpr int titleHeight = 18;
} // namespace

StatsComponent::StatsComponent(core::Gesture& gesture, core::RoomModel& room)
    : names{{{nameOf(0, "StatName"), rows[0].text},
             {nameOf(1, "StatName"), rows[1].text},
             {nameOf(2, "StatName"), rows[2].text},
             {nameOf(3, "StatName"), rows[3].text}}},
      values{{{nameOf(0, "StatValue"), {}},
              {nameOf(1, "StatValue"), {}},
              {nameOf(2, "StatValue"), {}},
              {nameOf(3, "StatValue"), {}}}}
{
    title.setJustificationType(juce::Justification::centredLeft);
    title.setTooltip("What the path of this gesture adds up to, measured in the room around the listener.");
    styleSectionTitle(title);
    addAndMakeVisible(title);

    for (std::size_t row = 0; row < rowCount; ++row)
    {
        auto& name = names[row];
        name.setJustificationType(juce::Justification::centredLeft);
        name.setColour(juce::Label::textColourId, EditorPalette::mutedText);
        name.setTooltip(rows[row].tooltip);
        addAndMakeVisible(name);

        auto& value = values[row];
        value.setJustificationType(juce::Justification::centredRight);
        value.setColour(juce::Label::textColourId, EditorPalette::text);
        value.setTooltip(rows[row].tooltip);
        addAndMakeVisible(value);
    }

    core::Factory factory;
    // Created last: the presenter fills the values at once, so the labels must be ready for it.
    presenters.push_back(factory.createStatsPresenter(*this, gesture.getTrajectoryPath(), gesture.getTrajectory(),
                                                      gesture.getMotion(), gesture.getDryDuration(), room.getWidth(),
                                                      room.getHeight(), room.getDepth()));
}

StatsComponent::~StatsComponent()
{
    // The presenter was given this object as its display, so it has to go while the labels behind
    // the setters still exist.
    for (auto& presenter : presenters)
        presenter.reset();
}

void StatsComponent::setPathLength(const std::string& text)
{
    setValueText(0, text);
}

void StatsComponent::setAscentDescent(const std::string& text)
{
    setValueText(1, text);
}

void StatsComponent::setSpeed(const std::string& text)
{
    setValueText(2, text);
}

void StatsComponent::setCentroid(const std::string& text)
{
    setValueText(3, text);
}

void StatsComponent::setValueText(std::size_t row, const std::string& text)
{
    // The text comes from the presenter and not from a user's edit, so no label listener is told.
    values[row].setText(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())), juce::dontSendNotification);
}

void StatsComponent::paint(juce::Graphics& g)
{
    drawPanel(g, getLocalBounds());
}

void StatsComponent::resized()
{
    const int iw = std::max(getWidth() - 2 * margin, 0);
    const int ih = std::max(getHeight() - 2 * margin, 0);
    const int t = std::min(ih, titleHeight);
    title.setBounds(margin, margin, iw, t);

    const int n = std::min(iw, (2 * iw) / 5);
    int left = ih - t;
    int y = margin + t;
    for (std::size_t i = 0; i < rowCount; ++i)
    {
        // Dividing what is left by the rows still to come spreads the rounding: a panel of 200 by
        // 100 leaves 74 pixels under the title, giving heights 18, 18, 19 and 19 with nothing left
        // over.
        const int r = std::min(left, left / static_cast<int>(rowCount - i));
        names[i].setBounds(margin, y, n, r);
        values[i].setBounds(margin + n, y, iw - n, r);
        y += r;
        left -= r;
    }
}
} // namespace qv::orvela
