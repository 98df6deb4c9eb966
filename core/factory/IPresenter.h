#pragma once

namespace qv::orvela::core
{

/** A presenter keeps one abstract view and the model in step. It does all its work in its
    constructor (register, push the initial state), its listener callbacks and its destructor
    (unregister), so its owner needs nothing but the ability to destroy it. */
class IPresenter
{
public:
    virtual ~IPresenter() = default;
};

} // namespace qv::orvela::core
