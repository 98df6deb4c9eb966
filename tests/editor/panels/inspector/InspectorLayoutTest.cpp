// Where the inspector puts its five panels and where each panel puts its widgets: the editor's
// size (the figures the edit view relies on), a squeezed size, and one too small for anything.
#include "InspectorTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace qv::orvela;
using namespace qv::orvela::test;
using Rect = juce::Rectangle<int>;

namespace
{
/** One child's name in the table and the component it stands for. */
using Probe = std::pair<const char*, std::function<juce::Component&(InspectorComponent&)>>;

// One size to try and the bounds wanted at that size. The rectangles carry no names, so only their
// position ties them to a probe: adding or moving a probe means editing every case of that test in
// step.
struct LayoutCase
{
    int w, h;
    std::vector<Rect> expected; // one per probe, in the probes' order
};

/** Sizes the panel (or the column) to each case and compares every probe's bounds. */
void checkLayout(InspectorComponent& inspector, juce::Component& sized, const std::vector<Probe>& probes,
                 const std::vector<LayoutCase>& cases)
{
    // The cases run in sequence on the same component, so after the call it keeps the size of the
    // last case. The source test relies on this for its first waveform check.
    for (const auto& c : cases)
    {
        // JUCE calls resized() only when the size really changes. Going through 1 x 1 forces a
        // layout even if the component already has the case's size, so a case of 1 x 1 itself
        // would not be sure of a fresh one.
        sized.setSize(1, 1); // a size change each time, so that the layout runs
        sized.setSize(c.w, c.h);
        // Guards the indexing below against a list of the wrong length. A failed ASSERT leaves
        // only this helper, so the remaining cases are skipped but the calling test goes on.
        ASSERT_EQ(c.expected.size(), probes.size());
        // getBounds() is relative to the direct parent, so the expected figures are in the
        // coordinates of whatever holds the probed widget, not of the whole inspector.
        for (std::size_t i = 0; i < probes.size(); ++i)
            EXPECT_EQ(probes[i].second(inspector).getBounds(), c.expected[i])
                << probes[i].first << " at " << c.w << " x " << c.h;
    }
}

class InspectorLayout : public ::testing::Test
{
protected:
    InspectorRig rig;
    // Must stay below rig: members are initialised in declaration order and this one calls into
    // the rig, and the reverse order of destruction lets the inspector go first.
    std::unique_ptr<InspectorComponent> inspector = rig.makeInspector();
};
} // namespace

// The four gaps take 32 pixels and the panels share the rest. At 571 that leaves 539: the first
// four get 90, 102, 149 and 90, together 431, and MASTER gets the other 108. At 100 the first four
// get 52 of 68, which leaves 16.
TEST_F(InspectorLayout, ColumnStacksThePanelsByWeightWithEightPixelGaps)
{
    // The explicit return type matters in these lambdas: without it the result would be deduced by
    // value, and the probe would not refer to the live component.
    const std::vector<Probe> probes{
        {"stats", [](InspectorComponent& i) -> juce::Component& { return i.getStats(); }},
        {"source", [](InspectorComponent& i) -> juce::Component& { return i.getSource(); }},
        {"render", [](InspectorComponent& i) -> juce::Component& { return i.getRender(); }},
        {"mix", [](InspectorComponent& i) -> juce::Component& { return i.getMix(); }},
        {"master", [](InspectorComponent& i) -> juce::Component& { return i.getMaster(); }},
    };
    checkLayout(
        *inspector, *inspector, probes,
        {
            // The edit view's column in the editor's fixed size.
            {277, 571, {{0, 0, 277, 90}, {0, 98, 277, 102}, {0, 208, 277, 149}, {0, 365, 277, 90}, {0, 463, 277, 108}}},
            // MASTER takes what the rounded-down shares leave.
            {200, 100, {{0, 0, 200, 11}, {0, 19, 200, 12}, {0, 39, 200, 18}, {0, 65, 200, 11}, {0, 84, 200, 16}}},
            // Only the gaps fit: four empty panels and an empty MASTER at the bottom.
            {277, 32, {{0, 0, 277, 0}, {0, 8, 277, 0}, {0, 16, 277, 0}, {0, 24, 277, 0}, {0, 32, 277, 0}}},
            // Lower than the gaps: nothing gets a negative height.
            {120, 20, {{0, 0, 120, 0}, {0, 8, 120, 0}, {0, 16, 120, 0}, {0, 20, 120, 0}, {0, 20, 120, 0}}},
        });
}

// A margin of 4 and a title of 18 come off first, then four equal rows follow. At 277 x 90 the
// inner height is 82, so 64 / 4 = 16 per row; at 150 x 50 it is 42, so 24 / 4 = 6. The value
// column takes the width the name column leaves: 269 - 107 = 162.
TEST_F(InspectorLayout, StatsRowsShareTheHeightUnderTheTitle)
{
    std::vector<Probe> probes{
        {"title", [](InspectorComponent& i) -> juce::Component& { return i.getStats().getTitle(); }}};
    // Pushes name, then value, for each row after the title, which gives nine probes. The
    // rectangles below follow the same interleaved order.
    for (std::size_t row = 0; row < 4; ++row)
    {
        // The row is captured by value because the probe is called later, when the loop variable
        // no longer exists.
        probes.push_back(
            {"name", [row](InspectorComponent& i) -> juce::Component& { return i.getStats().getNameLabel(row); }});
        probes.push_back(
            {"value", [row](InspectorComponent& i) -> juce::Component& { return i.getStats().getValueLabel(row); }});
    }
    // A margin of 4 on each side of a 6 x 6 panel leaves no room; the inner area keeps its corner
    // at 4, 4 with zero size instead of a negative one.
    const Rect nothing{4, 4, 0, 0};
    checkLayout(*inspector, inspector->getStats(), probes,
                {
                    {277,
                     90,
                     {{4, 4, 269, 18},
                      {4, 22, 107, 16},
                      {111, 22, 162, 16},
                      {4, 38, 107, 16},
                      {111, 38, 162, 16},
                      {4, 54, 107, 16},
                      {111, 54, 162, 16},
                      {4, 70, 107, 16},
                      {111, 70, 162, 16}}},
                    {150,
                     50,
                     {{4, 4, 142, 18},
                      {4, 22, 56, 6},
                      {60, 22, 86, 6},
                      {4, 28, 56, 6},
                      {60, 28, 86, 6},
                      {4, 34, 56, 6},
                      {60, 34, 86, 6},
                      {4, 40, 56, 6},
                      {60, 40, 86, 6}}},
                    {6, 6, std::vector<Rect>(9, nothing)},
                });
}

TEST_F(InspectorLayout, SourcePutsTrimAtTheTitlesEndAndTheWaveformBelowTheName)
{
    const std::vector<Probe> probes{
        {"title", [](InspectorComponent& i) -> juce::Component& { return i.getSource().getTitle(); }},
        {"trim", [](InspectorComponent& i) -> juce::Component& { return i.getSource().getTrimButton(); }},
        {"file name", [](InspectorComponent& i) -> juce::Component& { return i.getSource().getFileNameLabel(); }},
        {"waveform area", [](InspectorComponent& i) -> juce::Component& { return i.getSource().getWaveformArea(); }},
    };
    // The trim button is 24 wide and stops 5 short of the inner right edge, so the title gets 269
    // - 24 - 5 = 240, or 32 - 29 = 3 in the narrow case. There the title row is also cut to the
    // inner height of 22, which leaves the name and waveform no height.
    checkLayout(*inspector, inspector->getSource(), probes,
                {
                    {277, 102, {{4, 4, 240, 24}, {244, 4, 24, 24}, {4, 28, 269, 18}, {9, 50, 259, 48}}},
                    {40, 30, {{4, 4, 3, 22}, {7, 4, 24, 22}, {4, 26, 32, 0}, {9, 26, 22, 0}}},
                    {6, 6, {{4, 4, 0, 0}, {4, 4, 0, 0}, {4, 4, 0, 0}, {9, 4, 0, 0}}},
                });
    // The waveform fills its tooltip area.
    EXPECT_EQ(inspector->getSource().getWaveform().getBounds(), Rect(0, 0, 0, 0));
    // Until here the panel is still 6 x 6 from the last case, hence the empty waveform above. Its
    // bounds start at 0, 0 because they are relative to the area that holds it.
    inspector->getSource().setSize(277, 102);
    EXPECT_EQ(inspector->getSource().getWaveform().getBounds(), Rect(0, 0, 259, 48));
}

TEST_F(InspectorLayout, RenderSetsTheTogglesBesideTheKnobAndTheReadoutBelow)
{
    const std::vector<Probe> probes{
        {"title", [](InspectorComponent& i) -> juce::Component& { return i.getRender().getTitle(); }},
        {"doppler knob", [](InspectorComponent& i) -> juce::Component& { return i.getRender().getDopplerKnob(); }},
        {"doppler label", [](InspectorComponent& i) -> juce::Component& { return i.getRender().getDopplerLabel(); }},
        {"direct", [](InspectorComponent& i) -> juce::Component& { return i.getRender().getDirectToggle(); }},
        {"1st", [](InspectorComponent& i) -> juce::Component& { return i.getRender().getFirstOrderToggle(); }},
        {"2nd", [](InspectorComponent& i) -> juce::Component& { return i.getRender().getSecondOrderToggle(); }},
        {"3rd", [](InspectorComponent& i) -> juce::Component& { return i.getRender().getThirdOrderToggle(); }},
        {"current", [](InspectorComponent& i) -> juce::Component& { return i.getRender().getCurrentItemLabel(); }},
        {"percent", [](InspectorComponent& i) -> juce::Component& { return i.getRender().getPercentLabel(); }},
        {"bar area", [](InspectorComponent& i) -> juce::Component& { return i.getRender().getProgressArea(); }},
        {"queue", [](InspectorComponent& i) -> juce::Component& { return i.getRender().getQueueLabel(); }},
    };
    // Both blocks of fixed-height rows are centred in their space, even when they don't fit. The
    // toggles need 38 pixels: in the 60 beside the knob and its label they start at 22 + 11 = 33.
    // The readout needs 54: in the 63 below it starts at 82 + 4 = 86, but with no space left at
    // 120 x 80 it starts at 76 - 27 = 49 and overlaps the rows above. The same sum gives the
    // negative positions at 6 x 6.
    checkLayout(*inspector, inspector->getRender(), probes,
                {
                    {277,
                     149,
                     {{4, 4, 269, 18},
                      {199, 22, 74, 46},
                      {199, 68, 74, 14},
                      {4, 33, 195, 18},
                      {4, 53, 65, 18},
                      {69, 53, 65, 18},
                      {134, 53, 65, 18},
                      {4, 86, 269, 16},
                      {235, 105, 38, 16},
                      {4, 110, 225, 5},
                      {4, 124, 269, 16}}},
                    // The order toggles split their column in thirds, the last taking the remainder.
                    {120,
                     80,
                     {{4, 4, 112, 18},
                      {42, 22, 74, 40},
                      {42, 62, 74, 14},
                      {4, 30, 38, 18},
                      {4, 50, 12, 18},
                      {16, 50, 12, 18},
                      {28, 50, 14, 18},
                      {4, 49, 112, 16},
                      {78, 68, 38, 16},
                      {4, 73, 68, 5},
                      {4, 87, 112, 16}}},
                    // No inner area: every width is 0 (the fixed row heights stay).
                    {6,
                     6,
                     {{4, 4, 0, 0},
                      {4, 4, 0, 0},
                      {4, 4, 0, 0},
                      {4, -15, 0, 18},
                      {4, 5, 0, 18},
                      {4, 5, 0, 18},
                      {4, 5, 0, 18},
                      {4, -23, 0, 16},
                      {4, -4, 0, 16},
                      {4, 1, 0, 5},
                      {4, 15, 0, 16}}},
                });
}

TEST_F(InspectorLayout, MixSetsFiveEqualKnobColumnsInARow)
{
    std::vector<Probe> probes{
        {"title", [](InspectorComponent& i) -> juce::Component& { return i.getMix().getTitle(); }}};
    for (std::size_t k = 0; k < 5; ++k)
    {
        probes.push_back({"knob", [k](InspectorComponent& i) -> juce::Component& { return i.getMix().getKnob(k); }});
        probes.push_back(
            {"label", [k](InspectorComponent& i) -> juce::Component& { return i.getMix().getKnobLabel(k); }});
    }
    // Builds the knob and label rectangles for each column, in probe order. The knob starts at y0
    // + 4, so y0 is not the knob's own top.
    const auto row = [](int y0, int width, std::initializer_list<int> xs)
    {
        std::vector<Rect> r;
        for (int x : xs)
        {
            r.emplace_back(x, y0 + 4, width, 46);
            r.emplace_back(x, y0 + 50, width, 14);
        }
        return r;
    };
    // Takes the list by value so that it can put the title in front, matching the first probe, and
    // hand back the changed copy.
    const auto withTitle = [](Rect title, std::vector<Rect> rest)
    {
        rest.insert(rest.begin(), title);
        return rest;
    };
    // Knob and label together are 60 high and centred below the title, whatever the space. With 64
    // pixels from 22 down, the knob starts at 24 (y0 = 20); with 24 pixels it starts at 22 - 18 =
    // 4 (y0 = 0), level with the title; with none it starts at 4 - 30 = -26 (y0 = -30).
    checkLayout(*inspector, inspector->getMix(), probes,
                {
                    {277, 90, withTitle({4, 4, 269, 18}, row(20, 53, {4, 57, 110, 163, 216}))},
                    // 92 / 5 = 18: the remaining 2 pixels stay empty at the right.
                    {100, 50, withTitle({4, 4, 92, 18}, row(0, 18, {4, 22, 40, 58, 76}))},
                    {6, 6, withTitle({4, 4, 0, 0}, row(-30, 0, {4, 4, 4, 4, 4}))},
                });
}

// The title keeps the full inner width, so the knob's square overlaps its right end. The knob is
// 63 x 63 but limited to the inner area, which makes it 52 x 22 in the 60 x 30 case. Each meter
// gets the width left beside its 16-pixel letter: 269 - 16 = 253.
TEST_F(InspectorLayout, MasterPutsTheKnobTopRightAndTheMetersAtTheBottom)
{
    const std::vector<Probe> probes{
        {"title", [](InspectorComponent& i) -> juce::Component& { return i.getMaster().getTitle(); }},
        {"gain knob", [](InspectorComponent& i) -> juce::Component& { return i.getMaster().getGainKnob(); }},
        {"L", [](InspectorComponent& i) -> juce::Component& { return i.getMaster().getLeftLabel(); }},
        {"left meter area", [](InspectorComponent& i) -> juce::Component& { return i.getMaster().getLeftMeterArea(); }},
        {"R", [](InspectorComponent& i) -> juce::Component& { return i.getMaster().getRightLabel(); }},
        {"right meter area",
         [](InspectorComponent& i) -> juce::Component& { return i.getMaster().getRightMeterArea(); }},
    };
    checkLayout(
        *inspector, inspector->getMaster(), probes,
        {
            {277,
             108,
             {{4, 4, 269, 18},
              {210, 4, 63, 63},
              {4, 76, 16, 10},
              {20, 76, 253, 10},
              {4, 89, 16, 10},
              {20, 89, 253, 10}}},
            // Too low for the meters below the title: both rows collapse to nothing.
            {60,
             30,
             {{4, 4, 52, 18}, {4, 4, 52, 22}, {4, 22, 16, 0}, {20, 22, 36, 0}, {4, 22, 16, 0}, {20, 22, 36, 0}}},
            {6, 6, std::vector<Rect>(6, Rect{4, 4, 0, 0})},
        });
}
