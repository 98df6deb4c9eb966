#pragma once

#include "core/views/widgets/ILabel.h"

#include <string>

namespace qv::orvela::core
{

/** A one-line text display that also shows lines holding a name the user chose, which may be far
    longer than the line: the view shortens the name, and only the name, where the line needs it.
    Message thread only. */
class IStatusLine : public ILabel
{
public:
    /** Shows before, name and after as one line. Where the line does not fit, the name is cut
        short with an ellipsis (never within a character), so that before and after stay whole. */
    virtual void setTextWithName(const std::string& before, const std::string& name, const std::string& after) = 0;
};

} // namespace qv::orvela::core
