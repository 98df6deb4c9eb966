/*
 * Shows the room's output gain as a knob and its two channel levels as meters, and lets the meter
 * clock rest while there is nothing to show. The constructors differ only in the clock they
 * prepare; both then hand it to build(), which styles the controls and moves the clock into the
 * presenter that drives the meters. In the resting setup that clock is borrowed from meterRest,
 * which therefore has to exist before build() runs and outlive the presenters.
 */
#include "editor/panels/inspector/MasterComponent.h"

#include "core/ports/IClock.h"
#include "core/ports/IOutputLevel.h"
#include "core/units/Decibels.h"
#include "core/units/ValueLimits.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/EditorTheme.h"
#include "editor/shell/adapters/KnobAdapter.h"
#include "editor/shell/adapters/LevelIndicatorAdapter.h"
#include "logic/clocks/ActivityClock.h"
#include "logic/factory/Factory.h"
#include "logic/inspector/MasterLevelPresenter.h"
#include "logic/synchronizers/BorrowedClock.h"
#include "platform/ClockAdapter.h"
#include "platform/WatchClockAdapter.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
constexpr int margin = 4;
constexpr int titleHeight = 18;
constexpr int labelColumnWidth = 16;
constexpr int bottomMargin = 5;
constexpr int meterHeight = 10;
constexpr int meterGap = 3;
constexpr int knobSide = 63;
constexpr double resetDb = 0.0;

void styleMeterLabel(juce::Label& label, const char* tooltip)
{
    label.setJustificationType(juce::Justification::centredLeft);
    label.setColour(juce::Label::textColourId, EditorPalette::mutedText);
    label.setTooltip(tooltip);
}
} // namespace

MasterComponent::MasterComponent(core::IValue<float>& masterGain, core::IOutputLevel& outputLevel)
    : MasterComponent(masterGain, outputLevel, std::make_unique<ClockAdapter>(), std::make_unique<WatchClockAdapter>())
{
}

// The meters move while the output is above their empty end or while either still falls; a watch
// finds new output, at most one look late. No grace: the watch wakes only for output already there.
MasterComponent::MasterComponent(core::IValue<float>& masterGain, core::IOutputLevel& outputLevel,
                                 std::unique_ptr<core::IClock> meterClock, std::unique_ptr<core::IClock> watchClock)
{
    // The output levels are compared as linear gain, so the decibel floor is converted once here
    // and captured by value, while outputLevel is captured by reference and must outlive the
    // clock.
    const auto floor = static_cast<float>(core::dbToGain(core::MasterLevelPresenter::floorDb));
    meterRest = std::make_unique<core::ActivityClock>(
        std::move(meterClock),
        [this, &outputLevel, floor]
        {
            return outputLevel.getLevel(0) >= floor || outputLevel.getLevel(1) >= floor ||
                   leftMeter.getLevel() > 0.0f || rightMeter.getLevel() > 0.0f;
        },
        nullptr, std::move(watchClock), 0);
    build(masterGain, outputLevel, std::make_unique<core::BorrowedClock>(*meterRest));
}

// Uses the given clock directly, with no activity check around it; meterRest stays null.
MasterComponent::MasterComponent(core::IValue<float>& masterGain, core::IOutputLevel& outputLevel,
                                 std::unique_ptr<core::IClock> meterClock)
{
    build(masterGain, outputLevel, std::move(meterClock));
}

bool MasterComponent::areMetersAwake() const
{
    // Without a meterRest this reports false, even if the clock passed in is ticking.
    return meterRest != nullptr && meterRest->isAwake();
}

// Takes ownership of meterClock and passes it on to the level presenter at the end, so each
// constructor calls this exactly once.
void MasterComponent::build(core::IValue<float>& masterGain, core::IOutputLevel& outputLevel,
                            std::unique_ptr<core::IClock> meterClock)
{
    title.setJustificationType(juce::Justification::centredLeft);
    title.setTooltip("The room's output: what every gesture is mixed into.");
    styleSectionTitle(title);
    addAndMakeVisible(title);

    gainKnob.setRange(core::kMasterGainDb.lowest, core::kMasterGainDb.highest);
    gainKnob.setDoubleClickReturnValue(true, resetDb);
    gainKnob.setTooltip("Output level of the whole room, in decibels.");
    applyKnobTheme(gainKnob);
    addAndMakeVisible(gainKnob);

    styleMeterLabel(leftLabel, "Peak level of the left output channel.");
    addAndMakeVisible(leftLabel);
    styleMeterLabel(rightLabel, "Peak level of the right output channel.");
    addAndMakeVisible(rightLabel);

    applyLevelIndicatorTheme(leftMeter);
    addAndMakeVisible(leftMeterArea);
    applyLevelIndicatorTheme(rightMeter);
    addAndMakeVisible(rightMeterArea);

    core::Factory factory;
    presenters.push_back(factory.createMasterGainKnobPresenter(std::make_unique<KnobAdapter>(gainKnob), masterGain));
    presenters.push_back(factory.createMasterLevelPresenter(std::make_unique<LevelIndicatorAdapter>(leftMeter),
                                                            std::make_unique<LevelIndicatorAdapter>(rightMeter),
                                                            std::move(meterClock), outputLevel));
}

MasterComponent::~MasterComponent()
{
    // The destructor body runs before any member is destroyed, so the presenters go while the
    // knob, the meters and the borrowed meterRest still exist.
    for (auto& presenter : presenters)
        presenter.reset();
}

void MasterComponent::paint(juce::Graphics& g)
{
    drawPanel(g, getLocalBounds());
}

void MasterComponent::resized()
{
    // Each size below is capped by the space still free, so none turns negative. Height is granted
    // in a fixed order: title, bottom margin, right row, gap, left row. A panel 38 high has 30
    // inside: 18 for the title, 5 for the margin, 7 for the right row and nothing for the left.
    const int iw = std::max(getWidth() - 2 * margin, 0);
    const int ih = std::max(getHeight() - 2 * margin, 0);
    const int t = std::min(ih, titleHeight);
    title.setBounds(margin, margin, iw, t);

    const int lw = std::min(iw, labelColumnWidth);
    const int a = ih - t - std::min(ih - t, bottomMargin);

    // The meter rows are placed from the bottom up, the right channel lowest. In a panel 100 high,
    // a is 69 and b is 59, which puts the right row at y 81; c is then 56 and the left row starts
    // at y 68.
    const int rr = std::min(a, meterHeight);
    const int b = a - rr;
    rightLabel.setBounds(margin, margin + t + b, lw, rr);
    rightMeterArea.setBounds(margin + lw, margin + t + b, iw - lw, rr);

    const int c = b - std::min(b, meterGap);
    const int rl = std::min(c, meterHeight);
    leftLabel.setBounds(margin, margin + t + c - rl, lw, rl);
    leftMeterArea.setBounds(margin + lw, margin + t + c - rl, iw - lw, rl);

    // The knob sits in the top right corner over the end of the title, which spans the full width;
    // being added later, it is drawn in front. In a panel 100 high it ends at y 67, just above the
    // left meter row.
    const int k = std::min(iw, knobSide);
    gainKnob.setBounds(margin + iw - k, margin, k, std::min(ih, knobSide));
}
} // namespace qv::orvela
