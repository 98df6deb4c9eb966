/*
 * Copies a gesture's render options between their observable form and the plain record, member by
 * member in both directions.
 */
#include "core/model/GestureRenderOptions.h"

namespace qv::orvela::core
{

RenderOptions readRenderOptions(const GestureRenderOptions& options)
{
    RenderOptions values;
    values.direct = options.direct->get();
    values.firstOrder = options.firstOrder->get();
    values.secondOrder = options.secondOrder->get();
    values.thirdOrder = options.thirdOrder->get();
    values.fourthOrder = options.fourthOrder->get();
    values.doppler = options.doppler->get();
    return values;
}

void writeRenderOptions(GestureRenderOptions& options, const RenderOptions& values)
{
    // These are six separate steps, not one transaction: right after this one, the other five
    // values still hold what they had before.
    options.direct->set(values.direct);
    options.firstOrder->set(values.firstOrder);
    options.secondOrder->set(values.secondOrder);
    options.thirdOrder->set(values.thirdOrder);
    options.fourthOrder->set(values.fourthOrder);
    options.doppler->set(values.doppler);
}

} // namespace qv::orvela::core
