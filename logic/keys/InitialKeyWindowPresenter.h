#pragma once

#include "core/factory/IPresenter.h"
#include "core/views/IKeyRange.h"

#include <memory>

namespace qv::orvela::core
{

/** Opens the on-screen keyboard centred on A4 (key 69), once, when the editor is built; it
    follows nothing afterwards. Message thread. */
class InitialKeyWindowPresenter : public IPresenter
{
public:
    /** Centres the keyboard's window on key 69. */
    explicit InitialKeyWindowPresenter(std::unique_ptr<IKeyRange> keyRange);

    InitialKeyWindowPresenter(const InitialKeyWindowPresenter&) = delete;
    InitialKeyWindowPresenter& operator=(const InitialKeyWindowPresenter&) = delete;

private:
    std::unique_ptr<IKeyRange> keyRange;
};

} // namespace qv::orvela::core
