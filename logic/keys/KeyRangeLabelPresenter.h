#pragma once

#include "core/factory/IPresenter.h"
#include "core/views/IKeyRange.h"
#include "core/views/widgets/ILabel.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** The key strip's readout of the keyboard's window, such as "A2–G#6 · 128 slots", following
    every change of the window. Message thread. */
class KeyRangeLabelPresenter : public IPresenter, public IKeyRange::Listener
{
public:
    /** Registers on the keyboard's window, then shows the current one. */
    KeyRangeLabelPresenter(std::unique_ptr<ILabel> label, std::unique_ptr<IKeyRange> keyRange);
    /** Unregisters from the window. */
    ~KeyRangeLabelPresenter() override;

    KeyRangeLabelPresenter(const KeyRangeLabelPresenter&) = delete;
    KeyRangeLabelPresenter& operator=(const KeyRangeLabelPresenter&) = delete;

    /** The readout of range: both ends' note names, an en dash between them, then " · 128 slots". */
    static std::string makeRangeText(const KeyRange& range);

    void keyRangeChanged(KeyRange range) override;

private:
    std::unique_ptr<ILabel> label;
    std::unique_ptr<IKeyRange> keyRange;
};

} // namespace qv::orvela::core
