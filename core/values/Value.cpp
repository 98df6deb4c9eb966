#include "core/values/Value.h"

#include "core/model/MotionNode.h"
#include "core/model/TrajectoryNode.h"
#include "core/model/WidthNode.h"
#include "core/values/RoomMode.h"
#include "core/values/SubEditorTab.h"
#include "core/values/ViewMode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

// Instantiating every value type the model uses here keeps a compile error in one of them from
// surfacing only in whichever distant file first uses it.
template class Value<bool>;
template class Value<int>;
template class Value<float>;
template class Value<std::string>;
template class Value<std::optional<int>>;
template class Value<std::optional<std::uint64_t>>;
template class Value<std::optional<std::string>>;
template class Value<RoomMode>;
template class Value<ViewMode>;
template class Value<SubEditorTab>;
template class Value<std::vector<TrajectoryNode>>;
template class Value<std::vector<MotionNode>>;
template class Value<std::vector<WidthNode>>;

} // namespace qv::orvela::core
