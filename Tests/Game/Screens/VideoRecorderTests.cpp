#include "Game/Screens/GrumVideoRecorder.h"

#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/Services/GameplayCapture.h"
#include "Tests/Game/Shared/GameSceneTest.h"

#include <string>

// The recorder over the capture service, frame by frame: a start waits for the service's readiness, pause and
// resume answer as the flags say, and a stop offers sharing through the service's dialog.

namespace VideoRecorderTestsLocal
{
using Game::GrumVideoRecorder;

class VideoRecorderTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_Model = HostCurrentDeviceProfile().model;
        capture.Reset();
        capture.SetRecordingFolder(m_Folder / "Recordings");
        capture.SetFramesReadable(true);
    }
    void TearDown() override
    {
        capture.Reset();
        HostCurrentDeviceProfile().model = m_Model;
        GameSceneTest::TearDown();
    }
    // Game frames, each shown to the service with a picture of its own.
    void Play(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Step(1, 1.0 / 30);
            capture.FrameShown(1.0 / 30, [](ImageRGBA8& picture) {
                picture.Resize(8, 8, ImageRGBA8::kTopDown);
                return true;
            });
        }
    }
    GrumVideoRecorder* Recorder(const char* model)
    {
        HostCurrentDeviceProfile().model = model;
        GrumVideoRecorder* recorder = Add<GrumVideoRecorder>("Recorder");
        Step(1, 1.0 / 30);
        return recorder;
    }

    GameplayCapture& capture = GameplayCapture::Shared();
    std::string m_Model;
};

// A start asked for before the service is ready begins on the frame after it reports ready; pausing twice
// pauses the service once and answers true both times; resuming without a pause answers false.
TEST_F(VideoRecorderTest, RecordingWaitsForReadinessAndPausesOnce)
{
    GrumVideoRecorder* recorder = Recorder("iPhone5,1");
    EXPECT_FALSE(capture.IsLowMemoryDevice());
    EXPECT_TRUE(recorder->get_IsEveryplaySupported());
    EXPECT_FALSE(recorder->ResumeRecording());
    EXPECT_FALSE(recorder->PauseRecording()) << "nothing records yet";
    recorder->StartRecording();
    EXPECT_FALSE(recorder->IsRecording);
    Play(2);
    ASSERT_TRUE(recorder->IsReadyToRecord);
    EXPECT_TRUE(recorder->IsRecording);
    EXPECT_TRUE(capture.IsRecording());
    EXPECT_TRUE(recorder->PauseRecording());
    EXPECT_TRUE(recorder->PauseRecording());
    EXPECT_TRUE(capture.IsPaused());
    recorder->ResumeOrRestartRecording();
    EXPECT_FALSE(recorder->IsPaused);
    EXPECT_FALSE(capture.IsPaused());
    Play(9);
    recorder->StopRecording(nullptr);
    EXPECT_FALSE(capture.IsRecording());
    EXPECT_EQ(capture.GetShownScreen(), GameplayCapture::Screen::None) << "no action, no dialog";
    EXPECT_GE(capture.GetRecording().FrameCount(), 3u);
}

// A stop while the start still waits cancels it; a stop with an action while nothing records runs the action at
// once; after a recording, the action runs when the service's dialog closes, once.
TEST_F(VideoRecorderTest, StopCancelsAPendingStartAndTheDialogRunsItsActionOnce)
{
    GrumVideoRecorder* recorder = Recorder("iPhone4,1");
    EXPECT_TRUE(capture.IsLowMemoryDevice());
    recorder->IsReadyToRecord = false;
    capture.SetReadyForRecordingHandler(nullptr);
    recorder->StartRecording();
    Play(1);
    recorder->StopRecording(nullptr);
    recorder->IsReadyToRecord = true;
    Play(3);
    EXPECT_FALSE(recorder->IsRecording) << "the cancelled start never begins";

    int ran = 0;
    recorder->StopRecording(System::Action<>::FromLambda([&ran] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(capture.GetShownScreen(), GameplayCapture::Screen::None);

    recorder->StartRecording();
    Play(7);
    ASSERT_TRUE(recorder->IsRecording);
    recorder->StopRecording(System::Action<>::FromLambda([&ran] { ++ran; }));
    EXPECT_EQ(capture.GetShownScreen(), GameplayCapture::Screen::SharingDialog);
    EXPECT_EQ(ran, 1);
    capture.CloseScreen();
    EXPECT_EQ(ran, 2);
    recorder->_ShareDialogClosed();
    EXPECT_EQ(ran, 2);
}

// Where the service cannot record (a run that draws nothing), the recorder stays idle.
TEST_F(VideoRecorderTest, NothingStartsWhereRecordingIsUnsupported)
{
    capture.SetFramesReadable(false);
    GrumVideoRecorder* recorder = Recorder("iPhone5,1");
    EXPECT_FALSE(recorder->get_IsEveryplaySupported());
    recorder->StartRecording();
    Play(3);
    EXPECT_FALSE(recorder->IsReadyToRecord);
    EXPECT_FALSE(recorder->IsRecording);
    EXPECT_FALSE(recorder->PauseRecording());
}
}
