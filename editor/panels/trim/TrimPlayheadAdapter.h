#pragma once

#include "core/views/widgets/IPlayhead.h"

namespace qv::uicore
{
class Waveform;
}

namespace qv::orvela
{
/** IPlayhead on the trim editor's Waveform: the preview's position as a line over the shown part.
    A position that is not a finite number is not drawn. The waveform must outlive the adapter.
    Message thread only. */
class TrimPlayheadAdapter : public core::IPlayhead
{
public:
    /** Drives the playhead of waveform. */
    explicit TrimPlayheadAdapter(uicore::Waveform& waveform);

    void setVisible(bool visible) override;
    void setPosition(float position) override;

private:
    uicore::Waveform* waveform;
};
} // namespace qv::orvela
