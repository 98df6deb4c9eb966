#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IColorable.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** Paints one of the gesture editor's playheads in the gesture's display colour, which follows
    both its colour and, while it is on the neutral default, its key. Message thread. */
class GestureColorPresenter : public IPresenter, public IValue<std::string>::Listener, public IValue<int>::Listener
{
public:
    /** Registers on the colour and the key, then paints. Both values must outlive the
        presenter. */
    GestureColorPresenter(std::unique_ptr<IColorable> playhead, IValue<std::string>& colour, IValue<int>& key);
    /** Unregisters from the key, then from the colour. */
    ~GestureColorPresenter() override;

    GestureColorPresenter(const GestureColorPresenter&) = delete;
    GestureColorPresenter& operator=(const GestureColorPresenter&) = delete;

    void valueChanged(std::string newValue) override;
    void valueChanged(int newValue) override;

private:
    void pushColour();

    std::unique_ptr<IColorable> playhead;
    IValue<std::string>& colour;
    IValue<int>& key;
};

} // namespace qv::orvela::core
