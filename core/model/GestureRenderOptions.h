#pragma once

#include "core/model/RenderOptions.h"
#include "core/values/IValue.h"

#include <memory>

namespace qv::orvela::core
{

/** What a gesture's binaural render contains, as observable values; RenderOptions is the plain
    copy that render jobs and cache names take. */
struct GestureRenderOptions
{
    /** Render the direct sound (on at start). */
    std::unique_ptr<IValue<bool>> direct;
    /** Render the first-order reflections (on at start). */
    std::unique_ptr<IValue<bool>> firstOrder;
    /** Render the second-order reflections (on at start). */
    std::unique_ptr<IValue<bool>> secondOrder;
    /** Render the third-order reflections (off at start). */
    std::unique_ptr<IValue<bool>> thirdOrder;
    /** Render the fourth-order reflections (off at start). */
    std::unique_ptr<IValue<bool>> fourthOrder;
    /** Percent 0..100 of the Doppler pitch shift kept (100 at start). */
    std::unique_ptr<IValue<float>> doppler;
};

/** The current value of every option. */
RenderOptions readRenderOptions(const GestureRenderOptions& options);

/** Sets direct, the four reflection orders and Doppler, in that order; each value notifies its
    own listeners only when it changes. */
void writeRenderOptions(GestureRenderOptions& options, const RenderOptions& values);

} // namespace qv::orvela::core
