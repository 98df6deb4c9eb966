// The presenters of the inspector: stats, source, render, mix and master.
#include "logic/factory/Factory.h"

#include "logic/inspector/GestureDopplerKnobPresenter.h"
#include "logic/inspector/GestureMixKnobPresenter.h"
#include "logic/inspector/MasterGainKnobPresenter.h"
#include "logic/inspector/MasterLevelPresenter.h"
#include "logic/inspector/PercentLabelPresenter.h"
#include "logic/inspector/RenderProgressPresenter.h"
#include "logic/inspector/RenderQueuePresenter.h"
#include "logic/inspector/SourceFileNameLabelPresenter.h"
#include "logic/inspector/SourceWaveformPresenter.h"
#include "logic/inspector/StatsPresenter.h"
#include "logic/inspector/TrimButtonEnablePresenter.h"
#include "logic/inspector/TrimComponentVisibilityPresenter.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{

// Connects the widgets of the inspector to gesture values, render progress, output level and room
// data. Widgets mostly arrive as owned wrappers, while the values are references to objects that
// other presenters may use at the same time. That sharing is how separate widgets agree: the
// progress bar and the percent label can be given one progress value, and the percent label and
// the queue labels one IRenderQueueReadout. The functions make no connection of their own, so a
// caller has to pass the same object to each.
std::unique_ptr<IPresenter> Factory::createTrimComponentVisibilityPresenter(std::unique_ptr<IButton> trimButton,
                                                                            IShowable& trimEditor)
{
    // The button is owned but the trim editor is borrowed, so this presenter can show or hide the
    // editor without deciding how long it lives.
    return std::make_unique<TrimComponentVisibilityPresenter>(std::move(trimButton), trimEditor);
}

std::unique_ptr<IPresenter> Factory::createRenderProgressPresenter(std::unique_ptr<IProgressBar> bar,
                                                                   IValue<float>& progress)
{
    return std::make_unique<RenderProgressPresenter>(std::move(bar), progress);
}

// Takes the queue readout besides the progress value, since the number alone does not tell whether
// anything is queued or running.
std::unique_ptr<IPresenter> Factory::createPercentLabelPresenter(std::unique_ptr<ILabel> label, IValue<float>& progress,
                                                                 IRenderQueueReadout& queue)
{
    return std::make_unique<PercentLabelPresenter>(std::move(label), progress, queue);
}

// Both labels are std::unique_ptr<ILabel>, so the order, running label first and queue label
// second, is not checked by the compiler.
std::unique_ptr<IPresenter> Factory::createRenderQueuePresenter(std::unique_ptr<ILabel> runningLabel,
                                                                std::unique_ptr<ILabel> queueLabel,
                                                                IRenderQueueReadout& readout)
{
    return std::make_unique<RenderQueuePresenter>(std::move(runningLabel), std::move(queueLabel), readout);
}

// Works on one value in decibels, so a caller with several mix knobs calls this once for each knob
// and value.
std::unique_ptr<IPresenter> Factory::createGestureMixKnobPresenter(std::unique_ptr<IKnob> knob, IValue<float>& valueDb)
{
    return std::make_unique<GestureMixKnobPresenter>(std::move(knob), valueDb);
}

// The parameters have the same types as those of the mix knob and master gain functions, but this
// value is a percentage and theirs are in decibels. Calling the wrong one compiles.
std::unique_ptr<IPresenter> Factory::createGestureDopplerKnobPresenter(std::unique_ptr<IKnob> knob,
                                                                       IValue<float>& dopplerPercent)
{
    return std::make_unique<GestureDopplerKnobPresenter>(std::move(knob), dopplerPercent);
}

// Stands apart from createGestureMixKnobPresenter although the signature is the same: this value
// is the master gain, not a setting of one gesture.
std::unique_ptr<IPresenter> Factory::createMasterGainKnobPresenter(std::unique_ptr<IKnob> knob,
                                                                   IValue<float>& masterGainDb)
{
    return std::make_unique<MasterGainKnobPresenter>(std::move(knob), masterGainDb);
}

// Left comes before right, and both meters have the same type, so a swap would compile and
// exchange the channels. One clock serves both meters, and outputLevel stays with the caller.
std::unique_ptr<IPresenter> Factory::createMasterLevelPresenter(std::unique_ptr<ILevelIndicator> leftMeter,
                                                                std::unique_ptr<ILevelIndicator> rightMeter,
                                                                std::unique_ptr<IClock> clock,
                                                                IOutputLevel& outputLevel)
{
    return std::make_unique<MasterLevelPresenter>(std::move(leftMeter), std::move(rightMeter), std::move(clock),
                                                  outputLevel);
}

// Nothing changes owner here: the display, path and values are all borrowed. The last four
// arguments share the type IValue<float>, in the order duration, width, height, depth. For a room
// 6 wide, 3 high and 4 deep, giving depth before height would compile and report it as 4 high and
// 3 deep.
std::unique_ptr<IPresenter> Factory::createStatsPresenter(
    IStatsDisplay& display, const TrajectoryPath& path, IValue<std::vector<TrajectoryNode>>& trajectory,
    IValue<std::vector<MotionNode>>& motion, IValue<float>& dryDurationSeconds, IValue<float>& roomWidthMetres,
    IValue<float>& roomHeightMetres, IValue<float>& roomDepthMetres)
{
    return std::make_unique<StatsPresenter>(display, path, trajectory, motion, dryDurationSeconds, roomWidthMetres,
                                            roomHeightMetres, roomDepthMetres);
}

// The soundfile is a plain string value, and the room is passed along with it so the presenter can
// look up what belongs to that name.
std::unique_ptr<IPresenter> Factory::createSourceFileNameLabelPresenter(std::unique_ptr<ILabel> label, RoomModel& room,
                                                                        IValue<std::string>& soundfile)
{
    return std::make_unique<SourceFileNameLabelPresenter>(std::move(label), room, soundfile);
}

// The room id and the soundfile are separate values, and either can change alone. The id may be
// empty, which leaves no room folder to look in, so the presenter has to handle that case.
std::unique_ptr<IPresenter> Factory::createSourceWaveformPresenter(std::unique_ptr<ISourceWaveform> waveform,
                                                                   std::unique_ptr<IAppDataDirectory> directory,
                                                                   std::unique_ptr<IAudioDecoder> decoder,
                                                                   IValue<std::optional<std::string>>& roomId,
                                                                   IValue<std::string>& soundfile)
{
    return std::make_unique<SourceWaveformPresenter>(std::move(waveform), std::move(directory), std::move(decoder),
                                                     roomId, soundfile);
}

// Receives the button as an IEnableable and the explanation as a separate IDisabledReason, so the
// two have to be kept in step. createTrimComponentVisibilityPresenter takes the same button as an
// IButton and needs a wrapper of its own.
std::unique_ptr<IPresenter> Factory::createTrimButtonEnablePresenter(std::unique_ptr<IEnableable> trimButton,
                                                                     std::unique_ptr<IDisabledReason> reason,
                                                                     IValue<std::string>& soundfile,
                                                                     IValue<std::optional<std::string>>& roomId,
                                                                     std::unique_ptr<IAppDataDirectory> directory,
                                                                     std::unique_ptr<IClock> lookAgain)
{
    return std::make_unique<TrimButtonEnablePresenter>(std::move(trimButton), std::move(reason), soundfile, roomId,
                                                       std::move(directory), std::move(lookAgain));
}

} // namespace qv::orvela::core
