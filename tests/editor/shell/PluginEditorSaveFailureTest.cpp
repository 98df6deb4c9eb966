#include "PluginEditorTestSupport.h"

#include "core/model/RoomModel.h"
#include "core/units/ProgramConstants.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <string>

// The room's file can stop taking writes (a full disk, a folder made read-only) while the user
// works: the change must stay pending, be written once the disk takes it again, and the header
// must say so in the meantime.
namespace
{
using qv::orvela::PluginEditor;

juce::Label* findLabelNamed(juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*>(child); label != nullptr && label->getName() == name)
            return label;
        if (auto* inside = findLabelNamed(*child, name))
            return inside;
    }
    return nullptr;
}

// Every write of the process past a few bytes fails while this lives, as on a full disk; unlike
// file permissions, this holds for a user that permissions don't stop.
class FullDisk
{
public:
    FullDisk()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &before);
        rlimit tiny = before;
        tiny.rlim_cur = 4;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() { ::setrlimit(RLIMIT_FSIZE, &before); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before{};
};

TEST(PluginEditorSaveFailure, TheHeaderSaysTheRoomCantBeSavedUntilTheRetriedWriteSucceeds)
{
    qv::orvela::test::TemporaryHome home;
    qv::orvela::test::skipFirstStart();
    auto processor = qv::orvela::test::makeProcessor(juce::AudioProcessor::wrapperType_VST3);
    auto editor = std::make_unique<PluginEditor>(*processor);
    auto& room = processor->getRoomModel();
    const auto roomId = room.getRoomId().get();
    ASSERT_TRUE(roomId.has_value());
    auto* status = findLabelNamed(*editor, "headerStatus");
    ASSERT_NE(status, nullptr);
    const auto saysCantSave = [status]
    { return status->getText().toStdString() == qv::orvela::core::kRoomSaveFailingText; };
    const auto written = [&roomId]
    { return qv::orvela::test::readRoomFile(*roomId).find("\"Unsaved\"") != std::string::npos; };

    {
        FullDisk full;
        room.addGesture("Unsaved", 60);
        EXPECT_TRUE(qv::orvela::test::pumpMessagesUntil(saysCantSave, 3000)) << status->getText();
        EXPECT_FALSE(written());
        // The sign stays however long the writes fail.
        qv::orvela::test::pumpMessagesFor(1500);
        EXPECT_TRUE(saysCantSave());
    }
    EXPECT_TRUE(qv::orvela::test::pumpMessagesUntil(written, 8000)) << "the failed change was not tried again";
    EXPECT_TRUE(qv::orvela::test::pumpMessagesUntil([&] { return !saysCantSave(); }, 1000));
    EXPECT_EQ(status->getText().toStdString().rfind("Edit - Room: ", 0), 0u) << status->getText();
}

} // namespace
