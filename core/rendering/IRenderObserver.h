#pragma once

#include <cstddef>

namespace qv::orvela::core
{

/** Follows an offline render block by block and may stop it. Called on the render thread. */
class IRenderObserver
{
public:
    virtual ~IRenderObserver() = default;

    /** Reports that done of total blocks are rendered; returning false stops the render, which
        then gives no result. */
    virtual bool onProgress(std::size_t done, std::size_t total) = 0;
};

} // namespace qv::orvela::core
