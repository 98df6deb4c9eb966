/*
 * Turns a room identifier and a sound name into channel data for the waveform view. Both change
 * notifications ignore their argument and go to showWaveform, which reads the two values afresh,
 * asks the folder for a path, decodes the file and hands over the channels.
 */
#include "logic/inspector/SourceWaveformPresenter.h"

#include <vector>

namespace qv::orvela::core
{

SourceWaveformPresenter::SourceWaveformPresenter(std::unique_ptr<ISourceWaveform> waveformToFill,
                                                 std::unique_ptr<IAppDataDirectory> roomsFolder,
                                                 std::unique_ptr<IAudioDecoder> audioDecoder,
                                                 IValue<std::optional<std::string>>& roomIdValue,
                                                 IValue<std::string>& soundfileValue)
    : waveform(std::move(waveformToFill)),
      directory(std::move(roomsFolder)),
      decoder(std::move(audioDecoder)),
      roomId(roomIdValue),
      soundfile(soundfileValue)
{
    roomId.addListener(this);
    soundfile.addListener(this);
    showWaveform();
}

SourceWaveformPresenter::~SourceWaveformPresenter()
{
    soundfile.removeListener(this);
    roomId.removeListener(this);
}

void SourceWaveformPresenter::valueChanged(std::optional<std::string>)
{
    showWaveform();
}

void SourceWaveformPresenter::valueChanged(std::string)
{
    showWaveform();
}

void SourceWaveformPresenter::showWaveform()
{
    std::vector<std::vector<float>> channels;
    const std::optional<std::string> room = roomId.get();
    const std::string sample = soundfile.get();
    if (room && !sample.empty())
    {
        const std::string path = directory->getSamplePath(*room, sample);
        // An empty path gives no clip, without calling the decoder.
        const std::optional<AudioClip> clip = path.empty() ? std::nullopt : decoder->decode(path);
        // The channel count is tested first because channel 0 is read next; a clip whose first
        // channel has no samples counts as nothing to show.
        if (clip && clip->getNumChannels() > 0 && !clip->getChannel(0).empty())
            for (std::size_t c = 0; c < clip->getNumChannels(); ++c)
                channels.push_back(clip->getChannel(c));
    }
    // Pushed even when empty, so that the previous sound's waveform is replaced.
    waveform->setChannels(channels);
}

} // namespace qv::orvela::core
