/*
 * Checks that a RoomModel and an EditorState built with a Factory start out in the expected state.
 * For the room, the reference is a second model built without a factory, compared through its JSON
 * text.
 */
#include "core/json/JsonTextParser.h"
#include "core/json/JsonTextWriter.h"
#include "core/model/RoomModel.h"
#include "core/values/EditorState.h"
#include "fakes/CoreJsonSerializer.h"
#include "logic/factory/Factory.h"

#include <gtest/gtest.h>

using namespace qv::orvela::core;

namespace
{

} // namespace

TEST(RoomModel, BuiltThroughTheFactoryMatchesTheDirectlyBuiltModel)
{
    Factory factory;
    RoomModel viaFactory(std::make_unique<qv::orvela::test::CoreJsonSerializer>(), factory);
    RoomModel direct(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
    // The comparison has to come before addGesture, which changes one of the two models only.
    EXPECT_EQ(viaFactory.toJson(), direct.toJson());
    EXPECT_EQ(viaFactory.getRoomId().get(), std::nullopt);

    viaFactory.addGesture("a", 60);
    EXPECT_EQ(viaFactory.getSelectedIndex().get(), std::optional<std::uint64_t>(0));
}

TEST(EditorState, BuiltThroughTheFactoryStartsInTheInitialState)
{
    Factory factory;
    const EditorState state(factory);
    EXPECT_EQ(state.roomMode->get(), RoomMode::NewRoom);
    EXPECT_EQ(state.viewMode->get(), ViewMode::Edit);
    EXPECT_EQ(state.subEditorTab->get(), SubEditorTab::Elevation);
    EXPECT_FALSE(state.roomInUse->get());
}
