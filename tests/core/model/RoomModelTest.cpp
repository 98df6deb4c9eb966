/*
 * Runs a room through its life: initial values, saving to JSON, loading, resetting and counting
 * the users of a sample. The fixture fills a room and keeps its saved text, and later tests
 * compare toJson() with that text to see whether anything moved. Loading has two outcomes: text
 * that is not a room file leaves the model untouched without a notification, while a room file
 * replaces the whole state, with initial values for whatever it lacks. A short check of the
 * editor's starting state closes the set.
 */
#include "core/model/RoomModel.h"
#include "core/json/JsonTextParser.h"
#include "core/json/JsonTextWriter.h"
#include "core/units/ValueLimits.h"
#include "core/values/EditorState.h"
#include "fakes/CoreJsonSerializer.h"

#include <gtest/gtest.h>

using namespace qv::orvela::core;

namespace
{

// Counts the notifications of every value of a model and of its gesture list.
class ModelWatcher : public IValue<float>::Listener,
                     public IValue<std::string>::Listener,
                     public IGestureCollection::Listener
{
public:
    // Registers one object with eight float values, the name and the gesture list. The room
    // identifier is not among them, so a change to it is not counted.
    explicit ModelWatcher(RoomModel& m) : model(m)
    {
        for (auto* value : floats())
            value->addListener(this);
        model.getName().addListener(this);
        model.addGesturesListener(this);
    }
    // Takes back every registration, so the watcher has to be destroyed before the model. As a
    // local in a test body it goes before the fixture's members.
    ~ModelWatcher() override
    {
        for (auto* value : floats())
            value->removeListener(this);
        model.getName().removeListener(this);
        model.removeGesturesListener(this);
    }

    void valueChanged(float) override { ++valueChanges; }
    void valueChanged(std::string) override { ++valueChanges; }
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&) override { ++listChanges; }

    int valueChanges = 0;
    int listChanges = 0;

private:
    // Used for adding and for removing, so both cover the same values. A new float value has to be
    // entered here to be counted.
    std::vector<IValue<float>*> floats()
    {
        return {&model.getWidth(),      &model.getHeight(),    &model.getDepth(),      &model.getMasterGain(),
                &model.getAbsorption(), &model.getHfDamping(), &model.getScattering(), &model.getRt60()};
    }

    RoomModel& model;
};

// A room with settings away from their initial values and two gestures on one sample, so that lost
// or inherited state shows. Values left out here, such as height and depth, are still at their
// initial 12.
class OpenRoom : public ::testing::Test
{
protected:
    OpenRoom()
    {
        model.getName().set("Studio");
        model.getWidth().set(6.0f);
        model.getMasterGain().set(-3.0f);
        model.getRt60().set(0.8f);
        model.addSample({"bee.wav", 48000.0f, "s1.wav", 2});
        model.addGesture("Bee", 60);
        model.getGesture(0).getSoundfile().set("s1.wav");
        model.addGesture("Wind", 62);
        model.getGesture(1).getSoundfile().set("s1.wav");
        model.getRoomId().set(std::string("3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47"));
        // Taken last, since it must describe everything set above.
        saved = model.toJson();
    }

    RoomModel model{std::make_unique<qv::orvela::test::CoreJsonSerializer>()};
    std::string saved;
};

} // namespace

TEST(RoomModel, StartsWithTheInitialValuesAndWritesThem)
{
    RoomModel model(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
    EXPECT_EQ(model.getWidth().get(), 12.0f);
    EXPECT_EQ(model.getDepth().get(), 12.0f);
    EXPECT_EQ(model.getHfDamping().get(), 0.4f);
    EXPECT_EQ(model.getName().get(), "");
    EXPECT_EQ(model.getRoomId().get(), std::nullopt);
    EXPECT_EQ(model.getGestureCount(), 0u);

    const auto tree = parseJsonText(model.toJson());
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ(*asJsonDouble(findJsonMember(findJsonMember(&*tree, "size"), "height")), 12.0);
    // The file holds a double made from a float, and 0.2 is exact in neither. Narrowing it back to
    // float allows an exact comparison, which 12 and 0.5 pass without that step.
    EXPECT_EQ(static_cast<float>(*asJsonDouble(findJsonMember(findJsonMember(&*tree, "acoustics"), "absorption"))),
              0.2f);
    EXPECT_EQ(*asJsonDouble(findJsonMember(findJsonMember(&*tree, "acoustics"), "scattering")), 0.5);
    EXPECT_TRUE(asJsonArray(findJsonMember(&*tree, "samples"))->empty());
    EXPECT_TRUE(asJsonArray(findJsonMember(&*tree, "gestures"))->empty());
}

TEST_F(OpenRoom, ARoomWrittenAndLoadedIsTheSameRoom)
{
    // Loads into a second model, so that nothing can be right merely because it was there before.
    RoomModel reloaded(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
    reloaded.loadJson(saved);
    EXPECT_EQ(reloaded.toJson(), saved);
    EXPECT_EQ(reloaded.getRt60().get(), 0.8f);
    EXPECT_EQ(reloaded.getGestureKeys(), (std::vector<int>{60, 62}));
    EXPECT_EQ(reloaded.getRoomId().get(), std::nullopt) << "the identifier is not in the file";
}

TEST_F(OpenRoom, TextThatIsNotARoomFileChangesNothing)
{
    // The texts fail in different ways: empty, no JSON at all, valid JSON whose top level is an
    // array, a broken bracket, NaN, which JSON does not have, and ten mebibytes of opening braces.
    for (const std::string& text :
         {std::string(), std::string(" \r\n"), std::string("not json"), std::string("[]"),
          std::string("[{\"name\": \"X\"}]"), std::string("{\"name\": \"X\", \"gestures\": [}"),
          std::string("{\"masterGain\": NaN}"), std::string(10 * 1024 * 1024, '{')})
    {
        // A new watcher for each text starts the counts at 0 again.
        ModelWatcher watcher(model);
        model.loadJson(text);
        EXPECT_EQ(watcher.valueChanges + watcher.listChanges, 0) << text.substr(0, 30);
        EXPECT_EQ(model.toJson(), saved) << text.substr(0, 30);
    }
}

// A file larger than any room file is not read, however it is made up: the open room stays.
TEST_F(OpenRoom, AFileLargerThanAnyRoomFileChangesNothing)
{
    const std::string other = "{\"name\": \"Other\", \"gestures\": []}";
    RoomModel reloaded(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
    // Spaces after the closing brace are valid JSON, so the padding alters only the size. At
    // exactly kMaxRoomFileBytes the text is still read, and one byte more is refused.
    ASSERT_TRUE(reloaded.loadJson(other + std::string(kMaxRoomFileBytes - other.size(), ' ')).has_value());
    EXPECT_EQ(reloaded.getName().get(), "Other");

    ModelWatcher watcher(model);
    EXPECT_FALSE(model.loadJson(other + std::string(kMaxRoomFileBytes + 1 - other.size(), ' ')).has_value());
    EXPECT_EQ(watcher.valueChanges + watcher.listChanges, 0);
    EXPECT_EQ(model.toJson(), saved);
}

// Some text editors start a file they save with a byte-order mark.
TEST_F(OpenRoom, AFileThatStartsWithAByteOrderMarkIsTheSameRoom)
{
    RoomModel reloaded(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
    const auto refused = reloaded.loadJson(std::string(kUtf8ByteOrderMark) + saved);
    // An oversized file gives an empty result, so a value here means that the text was read in
    // spite of the mark.
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->none());
    EXPECT_EQ(reloaded.toJson(), saved);
}

// Opening room B while room A is open must give B alone: whatever B's file lacks takes its
// initial value, or the next save writes A's gestures and settings into B's folder.
TEST_F(OpenRoom, APartialFileInheritsNothingFromTheOpenRoom)
{
    // In the last text the gestures and samples are present but of the wrong kind, and must count
    // as if they were missing.
    for (const std::string& text : {std::string("{}"), std::string("{\"name\": \"B\"}"),
                                    std::string("{\"name\": \"B\", \"gestures\": {}, \"samples\": 3}")})
    {
        RoomModel fresh(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
        fresh.loadJson(text);
        // Brings the full room back each time, because the text before has emptied it. Without
        // this, only the first round would have anything to inherit.
        model.loadJson(saved);
        model.loadJson(text);
        EXPECT_EQ(model.toJson(), fresh.toJson()) << text;
        EXPECT_EQ(model.getGestureCount(), 0u) << text;
        EXPECT_TRUE(model.getSamplePool().getSamples().empty()) << text;
        EXPECT_EQ(model.getWidth().get(), 12.0f) << text;
        EXPECT_EQ(model.getMasterGain().get(), 0.0f) << text;
        EXPECT_EQ(model.getRt60().get(), 1.5f) << text;
    }
    // Left by the last text of the loop, which does carry a name.
    EXPECT_EQ(model.getName().get(), "B");
}

TEST_F(OpenRoom, LoadingTakesOnlyUsableValues)
{
    ModelWatcher watcher(model);
    // 1e39 and 1e300 are valid JSON numbers but too large for a float, so height and master gain
    // take their initial 12 and 0. Width 40 and rt60 0.09 do fit a float and are moved to the
    // nearest limit, 30 and 0.1.
    model.loadJson(
        "{\"name\": \"Hall\", \"size\": {\"width\": 40, \"height\": 1e39, \"depth\": 7},"
        " \"masterGain\": 1e300, \"acoustics\": {\"rt60\": 0.09, \"absorption\": 0.5}, \"gestures\": []}");
    EXPECT_EQ(model.getName().get(), "Hall");
    EXPECT_EQ(model.getWidth().get(), 30.0f) << "a size beyond the slider is brought into it";
    EXPECT_EQ(model.getRt60().get(), 0.1f);
    EXPECT_EQ(model.getHeight().get(), 12.0f);
    EXPECT_EQ(model.getDepth().get(), 7.0f);
    EXPECT_EQ(model.getMasterGain().get(), 0.0f) << "an unusable value takes the initial one, not the open room's";
    EXPECT_EQ(model.getAbsorption().get(), 0.5f);
    EXPECT_EQ(model.getGestureCount(), 0u);
    // name, width 6 -> 30, depth, master gain, rt60 0.8 -> 0.1 and absorption change; each notifies once.
    EXPECT_EQ(watcher.valueChanges, 6);
    // Two gestures go, yet the list reports once for the whole load. Height adds nothing to the
    // value count, because it was 12 before.
    EXPECT_EQ(watcher.listChanges, 1);
}

TEST_F(OpenRoom, ResetKeepsNameSizeAndIdentifier)
{
    model.reset();
    EXPECT_EQ(model.getGestureCount(), 0u);
    EXPECT_TRUE(model.getSamplePool().getSamples().empty());
    EXPECT_EQ(model.getMasterGain().get(), 0.0f);
    EXPECT_EQ(model.getName().get(), "Studio");
    EXPECT_EQ(model.getWidth().get(), 6.0f);
    // The reverberation time also survives a reset, whereas the master gain goes from -3 back to
    // 0.
    EXPECT_EQ(model.getRt60().get(), 0.8f);
    EXPECT_TRUE(model.getRoomId().get().has_value());
}

TEST_F(OpenRoom, CountsTheGesturesUsingASample)
{
    // Both gestures store "s1.wav" as their soundfile, the third field of the sample and not its
    // first, "bee.wav". The match is exact, including case.
    EXPECT_EQ(model.countGesturesUsingSample("s1.wav"), 2u);
    EXPECT_EQ(model.countGesturesUsingSample("S1.wav"), 0u);
    EXPECT_EQ(model.getSampleChannelCount("s1.wav"), 2);
    // An unknown sample is answered with 0 channels.
    EXPECT_EQ(model.getSampleChannelCount("other"), 0);
}

TEST(EditorState, StartsInTheNewRoomEditViewOnTheElevationTab)
{
    // The record is const, yet its members are reached through pointers, so each value is read
    // with get() as elsewhere.
    const EditorState state;
    EXPECT_EQ(state.roomMode->get(), RoomMode::NewRoom);
    EXPECT_EQ(state.viewMode->get(), ViewMode::Edit);
    EXPECT_EQ(state.subEditorTab->get(), SubEditorTab::Elevation);
    EXPECT_FALSE(state.roomInUse->get());
}
