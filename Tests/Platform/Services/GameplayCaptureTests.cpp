#include "Platform/Services/GameplayCapture.h"

#include "Platform/Image/ImageRGBA8.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// A picture of 8 x 12 whose pixels say where they are and which frame they belong to, stored bottom row first as
// GL reads it.
ImageRGBA8 Picture(uint8_t frame)
{
    ImageRGBA8 picture;
    picture.Resize(8, 12, ImageRGBA8::kBottomUp);
    for (uint32_t y = 0; y < 12; ++y)
        for (uint32_t x = 0; x < 8; ++x)
        {
            uint8_t* p = picture.pixels.data() + (size_t(11 - y) * 8 + x) * 4;
            p[0] = uint8_t(x * 10);
            p[1] = uint8_t(y * 10);
            p[2] = frame;
            p[3] = 255;
        }
    return picture;
}

// A recording keeps every shrunk frame top row first, and its entries, through its file; damaged files (every
// cut, a foreign header, lengths past the end) are refused with a reason and leave the recording empty.
TEST(GameplayRecordingTest, FramesAndEntriesSurviveTheFileAndDamageIsRefused)
{
    GameplayRecording recording;
    recording.frameStep = 3;
    ASSERT_TRUE(recording.AddFrame(Picture(1), 2));
    ASSERT_TRUE(recording.AddFrame(Picture(2), 2));
    ImageRGBA8 other;
    other.Resize(16, 16, ImageRGBA8::kTopDown);
    EXPECT_FALSE(recording.AddFrame(other, 2)) << "a frame of another size";
    recording.SetEntry("Score", "10");
    recording.SetEntry("Score", "296");
    recording.SetEntry("Distance", "235");

    TempFolder folder("recording");
    std::string error;
    ASSERT_TRUE(recording.Write(folder / "run.grumvid", &error)) << error;
    GameplayRecording read;
    ASSERT_TRUE(read.Read(folder / "run.grumvid", &error)) << error;
    EXPECT_EQ(read.width, 4u);
    EXPECT_EQ(read.height, 6u);
    EXPECT_EQ(read.frameStep, 3u);
    ASSERT_EQ(read.FrameCount(), 2u);
    ASSERT_NE(read.FindEntry("Score"), nullptr);
    EXPECT_EQ(*read.FindEntry("Score"), "296");
    EXPECT_EQ(*read.FindEntry("Distance"), "235");
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(read.DecodeFrame(1, rgb));
    // Row 1 from the top, column 3: pixel (6, 2) of the picture.
    const uint8_t* p = rgb.data() + (1 * 4 + 3) * 3;
    EXPECT_EQ(p[0], 60);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 2);
    EXPECT_FALSE(read.DecodeFrame(2, rgb));

    const std::vector<uint8_t> bytes = recording.Encode();
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        GameplayRecording damaged;
        EXPECT_FALSE(damaged.Decode(bytes.data(), cut, &error)) << cut;
        EXPECT_EQ(damaged.FrameCount(), 0u);
    }
    std::vector<uint8_t> foreign = bytes;
    foreign[0] = 'X';
    std::vector<uint8_t> huge = bytes;
    huge[8] = 0xff, huge[9] = 0xff; // width 65,535
    std::vector<uint8_t> longFrame = bytes;
    longFrame.push_back(0);
    for (const auto& [bad, reason] : {std::make_pair(foreign, "not a gameplay recording"),
                                      std::make_pair(huge, "the recording's frame size is out of range"),
                                      std::make_pair(longFrame, "the recording has bytes after its last frame")})
    {
        GameplayRecording damaged;
        EXPECT_FALSE(damaged.Decode(bad.data(), bad.size(), &error));
        EXPECT_EQ(error, reason);
    }
    // A frame whose zlib stream is damaged reads as a failure, not as pixels.
    std::vector<uint8_t> garbled = bytes;
    garbled[bytes.size() - 3] ^= 0x5a;
    GameplayRecording wrong;
    ASSERT_TRUE(wrong.Decode(garbled.data(), garbled.size(), &error)) << error;
    EXPECT_FALSE(wrong.DecodeFrame(1, rgb));
}

class GameplayCaptureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        capture.Reset();
        capture.SetRecordingFolder(folder / "Recordings");
        capture.SetFramesReadable(true);
        capture.SetNetworkCheck([this] { return online; });
        capture.SetPresenter([this](GameplayCapture::Screen screen) { shown.push_back(screen); });
    }
    void TearDown() override { capture.Reset(); }
    // One shown frame of 1/30 s, whose picture is read only when the service records it, as it said beforehand
    // (a run that leaves frames undrawn draws the ones it records).
    void Show(int frames)
    {
        for (int i = 0; i < frames; ++i, ++number)
        {
            const int before = reads;
            const bool foretold = capture.RecordsNextFrame();
            capture.FrameShown(1.0 / 30, [this](ImageRGBA8& picture) {
                ++reads;
                picture = Picture(uint8_t(number));
                return true;
            });
            EXPECT_EQ(reads > before, foretold) << "shown frame " << number;
        }
    }

    GameplayCapture& capture = GameplayCapture::Shared();
    TempFolder folder{"capture"};
    bool online = true;
    std::vector<GameplayCapture::Screen> shown;
    int number = 0;
    int reads = 0;
};

// Recording asks for every third shown frame, none while paused, none past the longest length, and stopping keeps
// the file in the recordings folder with the entries set after the stop.
TEST_F(GameplayCaptureTest, RecordsEveryThirdFrameUpToItsLengthIntoTheSaveFolder)
{
    bool ready = false;
    capture.SetReadyForRecordingHandler([&](bool enabled) { ready = enabled; });
    EXPECT_FALSE(ready) << "the ready event comes with the next frame";
    Show(1);
    EXPECT_TRUE(ready);

    capture.SetMaxRecordingMinutes(0.1); // 6 s: 60 recorded frames at 10 a second
    capture.StartRecording();
    Show(30);
    EXPECT_EQ(reads, 10);
    capture.PauseRecording();
    Show(30);
    EXPECT_EQ(reads, 10) << "paused";
    capture.ResumeRecording();
    Show(300);
    EXPECT_EQ(reads, 60) << "the longest recording";
    capture.StopRecording();
    capture.SetMetadata("Score", "296");
    Show(30);
    EXPECT_EQ(reads, 60) << "stopped";

    GameplayRecording kept;
    std::string error;
    ASSERT_TRUE(kept.Read(capture.LastRecordingPath(), &error)) << error;
    EXPECT_EQ(capture.LastRecordingPath(), folder / "Recordings/LastRun.grumvid");
    EXPECT_EQ(kept.FrameCount(), 60u);
    EXPECT_EQ(kept.width, 2u);
    EXPECT_EQ(kept.frameStep, 3u);
    ASSERT_NE(kept.FindEntry("Score"), nullptr);
    EXPECT_EQ(*kept.FindEntry("Score"), "296");

    // A low-memory device records every sixth frame.
    capture.SetLowMemoryDevice(true);
    capture.StartRecording();
    Show(60);
    EXPECT_EQ(reads, 70);
    capture.StopRecording();
}

// Without frames to read or a folder to keep them in, nothing records and the ready event says so.
TEST_F(GameplayCaptureTest, NothingRecordsWhereNoFrameCanBeRead)
{
    for (int setup = 0; setup < 2; ++setup)
    {
        capture.SetFramesReadable(setup == 1);
        capture.SetRecordingFolder(setup == 1 ? std::string() : folder / "Recordings");
        bool ready = true;
        capture.SetReadyForRecordingHandler([&](bool enabled) { ready = enabled; });
        Show(1);
        EXPECT_FALSE(ready);
        EXPECT_FALSE(capture.IsRecordingSupported());
        capture.StartRecording();
        Show(10);
        EXPECT_FALSE(capture.IsRecording());
        EXPECT_EQ(reads, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "Recordings"));
}

// The sharing dialog: offline its Share is refused and says so, online each share joins the feed; closing it sends
// the closed event once. The feed page plays the newest shared run; another page shows nothing.
TEST_F(GameplayCaptureTest, SharingIsRefusedOfflineAndTheFeedPlaysWhatWasShared)
{
    int closed = 0;
    capture.SetSharingDialogClosedHandler([&] { ++closed; });
    capture.StartRecording();
    Show(9);
    capture.StopRecording();
    capture.SetMetadata("Score", "296");
    capture.SetMetadata("Distance", "235");
    capture.ShowSharingDialog();
    EXPECT_EQ(capture.GetShownScreen(), GameplayCapture::Screen::SharingDialog);
    EXPECT_EQ(capture.GetMessage(), "Score 296, 235 m");

    online = false;
    EXPECT_EQ(capture.Share(), GameplayCapture::ShareOutcome::Offline);
    EXPECT_EQ(capture.GetMessage(), "You are offline: the video can be shared once you are connected.");
    EXPECT_FALSE(std::filesystem::exists(folder / "Recordings/Shared"));
    online = true;
    EXPECT_EQ(capture.Share(), GameplayCapture::ShareOutcome::Shared);
    EXPECT_EQ(capture.Share(), GameplayCapture::ShareOutcome::Shared);
    EXPECT_TRUE(std::filesystem::exists(folder / "Recordings/Shared/Shared-2.grumvid"));
    capture.CloseScreen();
    capture.CloseScreen();
    EXPECT_EQ(closed, 1);

    EXPECT_FALSE(capture.ShowPage("/feed/other"));
    EXPECT_TRUE(capture.ShowPage("/feed/game"));
    EXPECT_EQ(capture.GetShownScreen(), GameplayCapture::Screen::Player);
    EXPECT_EQ(capture.GetMessage(), "The game's feed: Score 296, 235 m");
    EXPECT_EQ(capture.PlayerFrameCount(), 3u);
    capture.CloseScreen();
    EXPECT_EQ(closed, 1) << "closing the player is no dialog's closing";
    EXPECT_EQ(shown, (std::vector<GameplayCapture::Screen>{GameplayCapture::Screen::SharingDialog,
                                                           GameplayCapture::Screen::None,
                                                           GameplayCapture::Screen::Player,
                                                           GameplayCapture::Screen::None}));
}

// The player holds each recorded frame for the shown frames it stood for and stops on the last; without a
// recording it opens saying there is none.
TEST_F(GameplayCaptureTest, ThePlayerPlaysTheRecordingBackFrameByFrame)
{
    EXPECT_FALSE(capture.PlayLastRecording());
    EXPECT_EQ(capture.GetMessage(), "No recording to play yet.");
    capture.CloseScreen();

    capture.StartRecording();
    Show(12); // frames 0, 3, 6 and 9 recorded
    capture.StopRecording();
    ASSERT_TRUE(capture.PlayLastRecording());
    ASSERT_EQ(capture.PlayerFrameCount(), 4u);
    std::vector<size_t> indices;
    std::vector<uint8_t> blues;
    for (int i = 0; i < 14; ++i)
    {
        indices.push_back(capture.PlayerFrameIndex());
        blues.push_back(capture.PlayerFrame()[2]);
        Show(1);
    }
    EXPECT_EQ(indices, (std::vector<size_t>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3}));
    EXPECT_EQ(blues, (std::vector<uint8_t>{0, 0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 9, 9}));
}
}
