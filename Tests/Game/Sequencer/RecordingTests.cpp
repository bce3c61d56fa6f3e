/*
 * Checks recording from the stored preferences through to the picture requested for a frame.
 * Preferences hold small index numbers, which CsRecord turns into sizes, rates and factors; the
 * recorder takes its rate and factor from them when sequence events start it, or from arguments
 * when it is started directly. No picture has to be written for this: the tests read the pending
 * screenshot request and clear it, once per stepped frame. The fixture redirects the documents
 * folder and file access into the test's own folder and restores the platform services afterwards,
 * since these are shared by the whole process.
 */
#include "Tests/Game/Sequencer/SequencerTest.h"

#include "Game/Sequencer/CsPhysicsEvents.h"
#include "Game/Sequencer/CsRecord.h"
#include "Game/Sequencer/CsRuntimeUtility.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineEvent.h"
#include "Platform/ScriptRuntime/Corlib/File.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Camera/Screenshot.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Core/TimeManager.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "Tests/Support/LogCapture.h"

#include <filesystem>
#include <tuple>

// Recording a sequence: the stored capture settings and presets, and the recorder's pictures.

namespace
{
using RevuRizad::CsRecord;
using RevuRizad::CsRecordRuntimePreferences;
using RevuRizad::CsRecordSequence;
using RevuRizad::CsRuntimeUtility;
using RecordingPrefs = OrrinEngine::PlayerPrefs;

System::String* RecordingString(const char* text)
{
    return System::String::New(text);
}

// A null string reads as an empty one, so comparisons made through this helper cannot tell the two
// apart.
std::string RecordingText(System::String* text)
{
    return text ? text->ToUtf8() : std::string();
}

class RecordingTest : public SequencerTest
{
protected:
    void SetUp() override
    {
        SequencerTest::SetUp();
        // Copied before any field is changed, because TearDown writes the whole structure back.
        m_Saved = GetScriptPlatformServices();
        GetScriptPlatformServices().persistentDataPath = m_Folder / "documents";
        GetScriptPlatformServices().isDebugBuild = true;
        // The folder is created before file access is pointed at it.
        std::filesystem::create_directories(Documents());
        ScriptRuntime::SetFileAccessFolders("", Documents());
    }
    void TearDown() override
    {
        // Drops a request that a test left pending, so that it does not reach the next one.
        RequestScreenshot("", 0);
        ScriptRuntime::SetFileAccessFolders("", "");
        GetScriptPlatformServices() = m_Saved;
        SequencerTest::TearDown();
    }
    std::string Documents() const { return m_Folder / "documents"; }
    // The picture the last frame asked for, or empty.
    static std::string Requested()
    {
        // Reading consumes the request: a second call without a frame in between gives an empty
        // path. That is how the tests tell a new picture from the previous one. The size factor is
        // fetched but not compared.
        std::string path;
        int32_t superSize = 0;
        if (!GetPendingScreenshot(path, superSize))
            return "";
        RequestScreenshot("", 0);
        return path;
    }

    ScriptPlatformServices m_Saved;
};

// An empty store gives the defaults and writes each on its first read; presets are added under unique names,
// the last one is kept, and a damaged list fails its parse without being repaired.
TEST_F(RecordingTest, PreferencesKeepTheirDefaultsAndPresets)
{
    // Has to come before the first read, because that read itself stores the default; the same
    // check afterwards finds the key.
    EXPECT_FALSE(RecordingPrefs::HasKey(RecordingString("rOderavori-RecordPrefs-PresetName")));
    EXPECT_EQ(RecordingText(CsRecordRuntimePreferences::get_PresetName()), "default");
    EXPECT_TRUE(RecordingPrefs::HasKey(RecordingString("rOderavori-RecordPrefs-PresetName")));
    EXPECT_EQ(CsRecordRuntimePreferences::get_Resolution(), 2);
    EXPECT_EQ(RecordingPrefs::GetInt(RecordingString("rOderavori-RecordPrefs-CaptureResolution")), 2);
    // These are indexes, not the settings themselves: a stored frame rate of 4 stands for 60
    // pictures a second.
    EXPECT_EQ(CsRecordRuntimePreferences::get_FrameRate(), 4);
    EXPECT_EQ(CsRecordRuntimePreferences::get_UpscaleAmount(), 1);
    EXPECT_EQ(RecordingText(CsRecordRuntimePreferences::get_CapturePath()), Documents() + "/Recordings");

    auto* presets = CsRecordRuntimePreferences::GetPresetInfo();
    ASSERT_EQ(presets->get_Count(), 1);
    RevuRizad::PresetInfo* first = presets->get_Item(0);
    EXPECT_EQ(RecordingText(first->Name), "Default");
    EXPECT_EQ(RecordingText(first->CapturePath), "c:/Blah/Save_Loc");
    EXPECT_EQ(first->UpscaleAmount, RevuRizad::Upscaling::_2);
    EXPECT_EQ(first->FrameRate, RevuRizad::FrameRate::_60);

    // Only one preset is left here, and deleting it changes nothing in the list.
    CsRecordRuntimePreferences::DeletePreset();
    EXPECT_EQ(RecordingText(CsRecordRuntimePreferences::get_Presets()), "(Default;c:/Blah/Save_Loc;_2;_60)");

    const std::string recordings = Documents() + "/Recordings";
    // Saves the same name twice to show how a clash is resolved: "Default" is taken and becomes
    // "Default1"; the second time that is taken too and gets another 1, giving "Default11" rather
    // than "Default2".
    for (int i = 0; i < 2; ++i)
        CsRecordRuntimePreferences::SaveAsNewPreset(RecordingString("Default"), RecordingString(recordings.c_str()),
                                                    RevuRizad::Upscaling::_4, RevuRizad::FrameRate::_25);
    EXPECT_EQ(RecordingText(CsRecordRuntimePreferences::get_Presets()), "(Default;c:/Blah/Save_Loc;_2;_60)(Default1;" +
                                                                            recordings + ";_4;_25)(Default11;" +
                                                                            recordings + ";_4;_25)");

    // Index 2 is the third preset, "Default11". Selecting it copies its name, folder and settings
    // into the stored preferences, where _4 becomes the index 2 and _25 the index 1; CsRecord then
    // maps these back to 4 and 25.
    CsRecordRuntimePreferences::SetNewPreset(2);
    EXPECT_EQ(RecordingText(CsRecordRuntimePreferences::get_PresetName()), "Default11");
    EXPECT_EQ(RecordingText(CsRecordRuntimePreferences::get_CapturePath()), recordings);
    EXPECT_EQ(CsRecordRuntimePreferences::get_UpscaleAmount(), 2);
    EXPECT_EQ(CsRecordRuntimePreferences::get_FrameRate(), 1);
    EXPECT_EQ(CsRecord::GetFramerate(), 25);
    EXPECT_EQ(CsRecord::GetUpscaleAmount(), 4);

    // Deleting the first renames nothing; the selection is left where it was.
    CsRecordRuntimePreferences::set_SelectedPreset(0);
    CsRecordRuntimePreferences::DeletePreset();
    EXPECT_EQ(RecordingText(CsRecordRuntimePreferences::get_Presets()),
              "(Default1;" + recordings + ";_4;_25)(Default11;" + recordings + ";_4;_25)");
    // Index 0 now refers to "Default1", which moved up when the first preset went.
    EXPECT_EQ(CsRecordRuntimePreferences::get_SelectedPreset(), 0);

    // Two fields where a preset has four.
    CsRecordRuntimePreferences::set_Presets(RecordingString("(Broken;path)"));
    EXPECT_THROW(CsRecordRuntimePreferences::GetPresetInfo(), ScriptRuntime::ScriptException);
    // The right number of fields, but _3 is not a known upscaling; _60 is accepted in the default
    // preset, so it is not the cause.
    CsRecordRuntimePreferences::set_Presets(RecordingString("(Odd;path;_3;_60)"));
    EXPECT_THROW(CsRecordRuntimePreferences::GetPresetInfo(), ScriptRuntime::ScriptException);
    EXPECT_EQ(RecordingText(CsRecordRuntimePreferences::get_Presets()), "(Odd;path;_3;_60)");

    // Only an empty capture folder is put back to the default.
    {
        LogCapture log;
        CsRecordRuntimePreferences::set_CapturePath(RecordingString(""));
        CsRecordRuntimePreferences::Destroy();
        EXPECT_EQ(RecordingText(CsRecordRuntimePreferences::get_CapturePath()), recordings);
        EXPECT_EQ(log.Count("Directory Path, specified in the rOderavori Preference Window is invalid, resetting to "
                            "the default : " +
                            recordings),
                  1);
    }
}

// Stored numbers outside the known range fall back to a fixed setting instead of failing, while
// the recorder's own setters clamp what they are given.
TEST_F(RecordingTest, StoredNumbersMapToCaptureSettings)
{
    // Both 9 and -1 lie outside the table and give the same 960 by 420.
    for (auto [stored, width, height] :
         {std::tuple{0, 1920, 1080}, {5, 640, 480}, {6, 60, 60}, {9, 960, 420}, {-1, 960, 420}})
    {
        CsRecordRuntimePreferences::set_Resolution(stored);
        EXPECT_EQ(CsRecord::GetResolutionX(), width) << stored;
        EXPECT_EQ(CsRecord::GetResolutionY(), height) << stored;
    }
    // The unknown 7 gives 60, the same as the valid 4.
    for (auto [stored, rate] : {std::pair{0, 24}, {3, 50}, {4, 60}, {7, 60}})
    {
        CsRecordRuntimePreferences::set_FrameRate(stored);
        EXPECT_EQ(CsRecord::GetFramerate(), rate) << stored;
    }
    // The unknown 5 gives a factor of 2, not the largest one.
    for (auto [stored, factor] : {std::pair{0, 1}, {3, 8}, {5, 2}})
    {
        CsRecordRuntimePreferences::set_UpscaleAmount(stored);
        EXPECT_EQ(CsRecord::GetUpscaleAmount(), factor) << stored;
    }

    CsRecordSequence* recorder = Add<CsRecordSequence>("Recorder");
    // The rate is kept between 1 and 60, so 0 is raised to 1 and 120 lowered to 60.
    for (auto [given, kept] : {std::pair{0, 1}, {120, 60}, {30, 30}})
    {
        recorder->set_CaptureFrameRate(given);
        EXPECT_EQ(recorder->captureFrameRate, kept) << given;
    }
    // The factor is kept between 1 and 8: 16 becomes 8 and 0 becomes 1.
    for (auto [given, kept] : {std::pair{16, 8}, {0, 1}, {4, 4}})
    {
        recorder->set_UpscaleAmount(given);
        EXPECT_EQ(recorder->upscaleAmount, kept) << given;
    }
}

// The recording events spawn one recorder that fixes the capture rate and asks for one numbered picture a frame;
// a stop numbers from 0 again, and stopping the sequence's recording takes the recorder away and frees the clock.
TEST_F(RecordingTest, RecorderWritesNumberedPicturesUntilStopped)
{
    // Index 2 means 30 pictures a second here and a factor of 4 below; the recorder is expected to
    // carry these mapped values. Both are stored before the start event fires.
    CsRecordRuntimePreferences::set_FrameRate(2);
    CsRecordRuntimePreferences::set_UpscaleAmount(2);
    RevuRizad::CsSequencer* sequence = Sequence(4.0f);
    auto* timeline = Timeline<RevuRizad::CsTimelineEvent>(Container(sequence, Object("Target")));
    Event<RevuRizad::CsStartRecordingEvent>(timeline, "Start", 1.0f);
    Event<RevuRizad::CsStopRecordingEvent>(timeline, "Stop", 3.0f);
    sequence->Play();
    Step(1);
    EXPECT_EQ(Requested(), "");

    StepBy(sequence, 1.0f);
    // Looked up by type instead of through GetOrSpawnRecorder, which would make a recorder itself
    // and hide a start event that did nothing.
    auto* recorder = reinterpret_cast<CsRecordSequence*>(
        OrrinEngine::Object::FindObjectOfType(ScriptRuntime::TypeObjectOf<CsRecordSequence>()));
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(RecordingText(recorder->get_gameObject()->get_name()), "Recording Object");
    EXPECT_EQ(CsRuntimeUtility::GetOrSpawnRecorder(), recorder);
    EXPECT_EQ(recorder->captureFrameRate, 30);
    EXPECT_EQ(recorder->upscaleAmount, 4);
    EXPECT_TRUE(recorder->recordOnStart);

    // Holds the sequence so that the stop event at 3 s is not reached while single frames are
    // being counted.
    sequence->Pause();
    Step(1);
    EXPECT_TRUE(recorder->isRecording);
    EXPECT_EQ(m_Time->GetCaptureFramerate(), 30);
    EXPECT_EQ(Requested(), Documents() + "/Recordings/Screenshot_0.png");
    Step(1);
    EXPECT_EQ(Requested(), Documents() + "/Recordings/Screenshot_1.png");

    recorder->PauseRecording();
    Step(1);
    EXPECT_EQ(Requested(), "");
    // A pause ends the requests but keeps the fixed capture rate.
    EXPECT_EQ(m_Time->GetCaptureFramerate(), 30);
    // Two pictures were already taken, so going on would give number 2; the stop puts the count
    // back and the next picture is number 0.
    recorder->StopRecording();
    recorder->StartRecording();
    Step(1);
    EXPECT_EQ(Requested(), Documents() + "/Recordings/Screenshot_0.png");

    sequence->Play();
    // Moves past the stop event at 3 s. The recorder must be gone and the capture rate back at 0.
    StepBy(sequence, 2.0f);
    EXPECT_EQ(OrrinEngine::Object::FindObjectOfType(ScriptRuntime::TypeObjectOf<CsRecordSequence>()), nullptr);
    EXPECT_EQ(m_Time->GetCaptureFramerate(), 0);
}

// Pictures go only under the documents folder's recordings folder, only in developer builds, and never past the
// picture limit; each refusal stops the recording.
TEST_F(RecordingTest, RecorderRefusesWhatItMayNotWrite)
{
    struct Case
    {
        const char* name;
        std::string folder;
        bool developer;
        int32_t imageCount;
        // Part of the message expected in the log, or null where the case checks for none.
        const char* said;
    };
    const std::string recordings = Documents() + "/Recordings";
    // "RecordingsOld" begins with the same characters as the permitted folder, so comparing text
    // prefixes alone would accept it. The climbing path starts inside the recordings folder but
    // resolves to the parent of the documents folder.
    const Case cases[] = {
        {"outside the documents", "/tmp/elsewhere", true, 0, "is refused"},
        {"beside the recordings", Documents() + "/RecordingsOld", true, 0, "is refused"},
        {"climbing out", recordings + "/../..", true, 0, "is refused"},
        {"release build", recordings, false, 0, nullptr},
        {"at the limit", recordings, true, CsRecordSequence::kMaxFrames, "stops at its limit"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        GetScriptPlatformServices().isDebugBuild = c.developer;
        CsRuntimeUtility::StartRecordingSequence(nullptr, RecordingString(c.folder.c_str()), 60, 1);
        CsRecordSequence* recorder = CsRuntimeUtility::GetOrSpawnRecorder();
        // Turned off before the first frame so that the recorder does not begin by itself; the
        // picture count can then be set before the explicit start.
        recorder->set_RecordOnStart(false);
        Step(1);
        recorder->imageCount = c.imageCount;
        recorder->StartRecording();
        Step(1);
        EXPECT_EQ(Requested(), "") << c.name;
        EXPECT_FALSE(recorder->isRecording) << c.name;
        if (c.said)
        {
            EXPECT_TRUE(log.ContainsPart(c.said)) << c.name;
        }
        // Takes the recorder away so that the next case spawns its own and inherits neither its
        // folder nor its count.
        CsRuntimeUtility::StopRecordingSequence();
    }

    // A folder below the recordings folder is fine, and the last picture below the limit is written.
    GetScriptPlatformServices().isDebugBuild = true;
    // The given folder ends in a slash, and the expected path still has just one before the file
    // name.
    CsRuntimeUtility::StartRecordingSequence(nullptr, RecordingString((recordings + "/take2/").c_str()), 60, 1);
    CsRecordSequence* recorder = CsRuntimeUtility::GetOrSpawnRecorder();
    // Recording on start is left on here, so one frame is enough to start it and get picture 0.
    Step(1);
    EXPECT_EQ(Requested(), recordings + "/take2/Screenshot_0.png");
    // The limit itself is refused above, so one below it is the highest number a picture can
    // carry.
    recorder->imageCount = CsRecordSequence::kMaxFrames - 1;
    Step(1);
    EXPECT_EQ(Requested(),
              recordings + "/take2/Screenshot_" + std::to_string(CsRecordSequence::kMaxFrames - 1) + ".png");
    CsRuntimeUtility::StopRecordingSequence();
}

} // namespace
