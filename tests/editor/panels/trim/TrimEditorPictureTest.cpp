/*
 * Imports generated tone bursts into a room in a temporary home and opens the trim editor on them,
 * with a fake player in place of real playback. Simulated drags then set up the selection before a
 * snapshot is taken at double scale. The snapshot is optionally saved, and three of its pixels are
 * checked. Decoding must finish before the drags, and the playhead must be set before the
 * snapshot, since the picture holds only what the editor shows at that moment.
 */
#include "editor/panels/trim/TrimComponent.h"

#include "core/rendering/IClipRetirement.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/OrvelaLookAndFeel.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "tests/editor/panels/trim/TrimTestSupport.h"
#include "tests/fakes/FakeTransportPlayer.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

// The trim editor with a sound loaded, painted at twice its size: the picture a person looks
// over. Set ORVELA_SCREENSHOT_DIR to keep it as trim-editor.png in that folder.
namespace
{
// Satisfies the editor's need for somewhere to hand old clips. The pointer is dropped on return,
// so a clip whose last reference arrives here is freed on the calling thread.
struct DiscardedClips : qv::orvela::core::IClipRetirement
{
    void retire(std::shared_ptr<const qv::orvela::core::AudioClip>) override {}
};

/** Ten seconds of stereo tone bursts that die away, each a little quieter than the one before. */
std::vector<std::vector<float>> toneBurstChannels()
{
    constexpr int frames = 480000;
    std::vector<std::vector<float>> channels(2, std::vector<float>(frames));
    for (int i = 0; i < frames; ++i)
    {
        const double t = i / 48000.0;
        // Time since the current burst began, which restarts the decay every 1.25 seconds and
        // gives eight bursts in all. Their peaks fall from 0.9 for the first to 0.9 * 0.58, about
        // 0.52, for the last.
        const double sinceBurst = std::fmod(t, 1.25);
        const double level = 0.9 * std::exp(-3.0 * sinceBurst) * (1.0 - 0.06 * std::floor(t / 1.25));
        channels[0][static_cast<std::size_t>(i)] = static_cast<float>(level * std::sin(2.0 * M_PI * 220.0 * t));
        // A different pitch and a lower level than the first channel, so the two can be told
        // apart.
        channels[1][static_cast<std::size_t>(i)] = static_cast<float>(0.7 * level * std::sin(2.0 * M_PI * 330.0 * t));
    }
    return channels;
}

TEST(TrimEditorPicture, ShowsTheSoundItsSelectionFadesAndPlayhead)
{
    qv::orvela::test::TemporaryHome home;
    qv::orvela::core::RoomModel room{std::make_unique<qv::orvela::JsonSerializerAdapter>()};
    qv::orvela::core::Factory factory;
    ASSERT_TRUE(factory.createRoomCreator(std::make_unique<qv::orvela::AppDataDirectoryAdapter>(), room)
                    ->createRoom("Pictures"));
    room.addGesture("Chimes", 60);
    const auto source =
        qv::orvela::test::writeFloatWav(home.getFolder().getChildFile("tone bursts.wav"), toneBurstChannels());
    ASSERT_TRUE(factory
                    .createSoundfileImporter(std::make_unique<qv::orvela::AppDataDirectoryAdapter>(),
                                             std::make_unique<qv::orvela::AudioDecoderAdapter>(),
                                             qv::orvela::makeAudioTrimmerAdapter(),
                                             std::make_unique<qv::orvela::AudioFileConverterAdapter>(), room)
                    ->importSoundfile(room.getGesture(0), source, 48000.0f, 2));
    // The editor is given the room and no particular gesture, so the selected index is what points
    // it at the sound.
    room.getSelectedIndex().set(0);

    // Declared before the editor, which is therefore destroyed first and never outlives the look
    // and feel it uses.
    qv::orvela::OrvelaLookAndFeel lookAndFeel;
    qv::orvela::testing::FakeTransportPlayer player;
    DiscardedClips retirement;
    qv::orvela::ConfirmationComponent notices;
    qv::orvela::TrimComponent editor(room, player, retirement, notices);
    editor.setLookAndFeel(&lookAndFeel);
    editor.setBounds(0, 0, 960, 700);
    editor.setShown(true);
    // A sound this long is decoded in the background.
    ASSERT_TRUE(qv::test::pumpUntil([&] { return !editor.getSoundCache().isLoading(); }));
    ASSERT_FALSE(editor.getWaveform().getPainter().isEmpty());

    auto& waveform = editor.getWaveform();
    qv::test::MouseDriver mouse(waveform);
    // Selects from x 120 to 520. The two drags near the top edge start at those ends and pull
    // inwards, to 180 and 420, to shape the fades, so they depend on this one coming first.
    mouse.dragAlong(150.0f, {120.0f, 300.0f, 520.0f});
    mouse.dragAlong(4.0f, {120.0f, 180.0f});
    mouse.dragAlong(4.0f, {520.0f, 420.0f});
    waveform.setWaveformPlayhead(0.45f);
    waveform.setWaveformPlayheadVisible(true);

    const auto picture = editor.createComponentSnapshot(editor.getLocalBounds(), true, 2.0f);
    if (const char* folder = std::getenv("ORVELA_SCREENSHOT_DIR"))
    {
        const auto file = juce::File(folder).getChildFile("trim-editor.png");
        // A JUCE file stream appends to an existing file, so an earlier picture has to go first or
        // the new one would be written after it.
        file.deleteFile();
        juce::FileOutputStream out(file);
        ASSERT_TRUE(out.openedOk());
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(picture, out));
    }
    // At twice the size: the dim outside the panel, the waveform's background left of the
    // selection above the loud middle, and the selection's shade, lighter, inside it.
    const auto image = picture.convertedToFormat(juce::Image::ARGB);
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(30, 30), qv::orvela::EditorPalette::overlayDim, 3));
    const auto waveformTopLeft = editor.getLocalPoint(&waveform, juce::Point<int>());
    // Maps a point in the waveform to the snapshot: the waveform's origin in the editor is added
    // first, then the sum is doubled to match the scale.
    const auto at = [&](float x, float y)
    {
        return image.getPixelAt(2 * (waveformTopLeft.x + juce::roundToInt(x)),
                                2 * (waveformTopLeft.y + juce::roundToInt(y)));
    };
    EXPECT_TRUE(qv::test::coloursNear(at(60.0f, 20.0f), juce::Colour(0xFF0D1118), 3));
    // x 300 lies inside the selection and between the inner ends of both fades. The background's
    // brightest component is 24 of 255, about 0.09, so the shade must exceed about 0.14.
    EXPECT_GT(at(300.0f, 20.0f).getBrightness(), juce::Colour(0xFF0D1118).getBrightness() + 0.05f);
}
} // namespace
