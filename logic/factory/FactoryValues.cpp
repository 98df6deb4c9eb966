// The observable values.
#include "logic/factory/Factory.h"

#include "core/values/Value.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{
namespace
{

// T is deduced from the argument, so the parameter type of each create method alone decides which
// Value is built. The unique_ptr to it converts to one of the interface type on return, and the
// caller owns the object.
template <typename T>
std::unique_ptr<IValue<T>> makeValue(T initialValue)
{
    // The parameter is already this function's own object, so moving it on makes no further copy
    // at this step.
    return std::make_unique<Value<T>>(std::move(initialValue));
}

} // namespace

std::unique_ptr<IValue<bool>> Factory::createBoolValue(bool initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<std::optional<std::string>>>
    Factory::createOptionalStringValue(std::optional<std::string> initialValue)
{
    // T is the whole optional, so nullopt passes through as "no string" and stays distinct from an
    // empty string. Without the move the named parameter would be copied into makeValue.
    return makeValue(std::move(initialValue));
}

std::unique_ptr<IValue<std::optional<int>>> Factory::createOptionalIntValue(std::optional<int> initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<std::optional<std::uint64_t>>>
    Factory::createOptionalIndexValue(std::optional<std::uint64_t> initialValue)
{
    // Index 0 stays an ordinary index here, since absence is carried by nullopt.
    return makeValue(initialValue);
}

std::unique_ptr<IValue<RoomMode>> Factory::createRoomModeValue(RoomMode initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<ViewMode>> Factory::createViewModeValue(ViewMode initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<SubEditorTab>> Factory::createSubEditorTabValue(SubEditorTab initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<float>> Factory::createFloatValue(float initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<std::string>> Factory::createStringValue(std::string initialValue)
{
    return makeValue(std::move(initialValue));
}

std::unique_ptr<IValue<int>> Factory::createIntValue(int initialValue)
{
    return makeValue(initialValue);
}

std::unique_ptr<IValue<std::vector<TrajectoryNode>>>
    Factory::createTrajectoryNodesValue(std::vector<TrajectoryNode> initialValue)
{
    // The move hands over the vector's buffer, so the nodes are not copied one by one.
    return makeValue(std::move(initialValue));
}

std::unique_ptr<IValue<std::vector<MotionNode>>> Factory::createMotionNodesValue(std::vector<MotionNode> initialValue)
{
    return makeValue(std::move(initialValue));
}

std::unique_ptr<IValue<std::vector<WidthNode>>> Factory::createWidthNodesValue(std::vector<WidthNode> initialValue)
{
    return makeValue(std::move(initialValue));
}

} // namespace qv::orvela::core
