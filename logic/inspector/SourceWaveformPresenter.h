#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IAudioDecoder.h"
#include "core/values/IValue.h"
#include "core/views/ISourceWaveform.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Shows the gesture's whole imported sound (untrimmed, as stored in the room's samples
    folder) in the inspector's SOURCE panel. The file is decoded again whenever the room or the
    sound changes; anything that cannot be shown gives an empty waveform. Message thread. */
class SourceWaveformPresenter : public IPresenter,
                                public IValue<std::optional<std::string>>::Listener,
                                public IValue<std::string>::Listener
{
public:
    /** Takes the waveform, the folder and the decoder; roomId and soundfile must outlive the
        presenter. Shows the sound at once. */
    SourceWaveformPresenter(std::unique_ptr<ISourceWaveform> waveform, std::unique_ptr<IAppDataDirectory> directory,
                            std::unique_ptr<IAudioDecoder> decoder, IValue<std::optional<std::string>>& roomId,
                            IValue<std::string>& soundfile);
    /** Unregisters from the soundfile, then from the room identifier. */
    ~SourceWaveformPresenter() override;

    SourceWaveformPresenter(const SourceWaveformPresenter&) = delete;
    SourceWaveformPresenter& operator=(const SourceWaveformPresenter&) = delete;

    void valueChanged(std::optional<std::string> newRoomId) override;
    void valueChanged(std::string newSoundfile) override;

private:
    void showWaveform();

    std::unique_ptr<ISourceWaveform> waveform;
    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<IAudioDecoder> decoder;
    IValue<std::optional<std::string>>& roomId;
    IValue<std::string>& soundfile;
};

} // namespace qv::orvela::core
