#include "Tests/Runs/LevelRunSupport.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/Sequencer/CsObserverKeyframe.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineContainer.h"
#include "Game/Sequencer/CsTimelineObjectPath.h"
#include "Game/Sequencer/CsTimelineObserver.h"
#include "Game/Sequencer/Kit/WindowStack.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Game/Sequencer/CsScreenEvents.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Animation/Animator.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/CanvasControls/Button.h"
#include "ScriptApi/CanvasControls/Slider.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Canvas/Text.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// The developer's cutscene lab played by the engine: the sequence started when the level is in, its cuts, the
// cube's path, the signal and the lab's controls seen from the sequence's own updates, and the picture at 2.5 s.

// The window type the level's test opens: the stack finds the window's prefab by the type's name.
namespace CutsceneLabWindows
{
ScriptRuntime::Image* Image();

class Test : public System::Object
{
    SCRIPT_CLASS(Test)
public:
    Test() {}
};

void PopulateImage()
{
    ScriptRuntime::ClassOf<Test>();
}

SCRIPT_DEFINE_IMAGE(Image, "CutsceneLabWindows.dll", PopulateImage)
} // namespace CutsceneLabWindows

SCRIPT_DEFINE_CLASS(CutsceneLabWindows::Test, System::Object, "", "Test", CutsceneLabWindows::Image)
{
}

namespace
{
namespace fs = std::filesystem;
using OrrinEngine::Vector3;
using RevuRizad::CsSequencer;

const char* const kCutsceneChild = "GRUM_CUTSCENE_LEVEL_CHILD";
// The start scene's frame, then about 3.9 s of the lab's at the device's 30 Hz: past the signal and the cut back,
// short of the end.
constexpr long kFrames = 126;

// The game's content with the developer's cutscene lab in place of the first level, and the test's window.
void PrepareCutsceneContent(const fs::path& folder)
{
    const fs::path content = folder / "Content";
    fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
    fs::create_directories(content / "Cutscene");
    fs::copy_file(fs::path(GRUM_TEST_FIXTURES) / "cutscenes" / "TestWindow.prefab",
                  content / "Cutscene" / "TestWindow.prefab", fs::copy_options::overwrite_existing);
    PlayFirst(content, "Developer/CutsceneLab/CutsceneLab.scene");
    // The annex the cutscene loads beside the lab by name, as the developer build lists it after the lab.
    InsertManifestLine(content, "  - Developer/CutsceneLab/CutsceneLab.scene\n",
                       "  - Developer/CutsceneLab/CutsceneAnnex.scene\n");
    // The window stack loads its windows by the window type's name.
    InsertManifestLine(content, "resources:\n", "  UI/Window/Test/Test: Cutscene/TestWindow.prefab\n");
}

template <class T>
T* CutsceneObject(const char* name)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object = OrrinEngine::GameObject::Find(System::String::New(name));
    return object.Get() != nullptr ? object->GetComponent<T>().Get() : nullptr;
}

// What the sequence's updates saw.
struct CutsceneSeen
{
    std::vector<std::pair<float, std::string>> views;
    std::vector<std::pair<float, Vector3>> poses;
    // The cube's forward axis at each pose.
    std::vector<Vector3> headings;
    // What the last step left.
    struct
    {
        bool flagUp = false;
        int flagCopies = 0;
        float lift = 0.0f;
    } finalState;
    // The ball's lowest and highest point while its animator plays the bob.
    float ballLow = 1e9f, ballHigh = -1e9f;
    int epilogueStarts = 0;
    // What the rest of the kit's events did from 3.5 s: while they ran, and as the last step left it.
    struct
    {
        bool resting = false, animatorOn = true, rootMotion = false, feet = false, pillarShown = true;
        // Before their events fire: the fire-and-forget bool set early, and the pillar hidden early.
        bool restingEarly = false, pillarHiddenEarly = false;
        int laps = 0;
        float bobSpeed = 1.0f, spinSpeedWhileFast = 0.0f, volumeWhilePlaying = 1.0f;
        OrrinEngine::WrapMode spinWrap = OrrinEngine::WrapMode::Default;
        bool speakerPlayedLate = false, speakerPlaying = true, sparksPlayedLate = false, sparksPlaying = true;
        std::string groundTexture, playLabel, caption, tetherParent;
        int stopLabelSize = 0;
        bool skipLabelRich = true;
        float pictureTime = 0.0f, rewoundTo = -1.0f, weightHeight = -5.0f;
        Vector3 seekerForward, mimic, capsule, jumper, pillar;
        bool epiloguePlaying = true;
        bool tumblerWobbles = false;
        // The annex level loaded beside the lab: when its arch was first seen, and whether the lab was still there.
        float annexFrom = -1.0f;
        bool labKept = false;
    } late;
    int epiloguePauses = 0, epilogueStops = 0;
    std::vector<float> epilogueRates;
    // The lab's controls at the last step: which buttons offered themselves, and where the timeline slider stood.
    struct
    {
        bool play = true, pause = false, skip = false, stop = false;
        float timeline = -1.0f;
    } controls;
    // When the recording events' recorder was there, first and last.
    float recorderFrom = -1.0f, recorderUntil = -1.0f;
    float lastTime = 0.0f;
    int32_t lastFrame = 0;
    // The lab loaded again by the sequence's last event: the frame it came in on, and whether the annex went with
    // the lab it replaced while the lab's objects came back.
    int32_t reloadFrame = -1;
    bool annexGone = false, labBack = false;
    // The frames of the first steps at 2.5 s (the close camera), 2.25 s (half way through the dissolve) and
    // 3.45 s (half way through the wipe) or later.
    int32_t pictureFrame = -1;
    int32_t dissolveFrame = -1;
    int32_t wipeFrame = -1;
};
CutsceneSeen g_CutsceneSeen;

std::string ActiveView()
{
    std::string on;
    for (const char* name : {"Camera Wide", "Camera Close"})
        if (OrrinEngine::Camera* camera = CutsceneObject<OrrinEngine::Camera>(name); camera && camera->get_enabled())
            on += on.empty() ? name : std::string("+") + name;
    return on;
}

std::string TextOf(System::String* text)
{
    return text != nullptr ? ScriptRuntime::ToUtf8(text) : std::string();
}

void ObserveLateEvents(float time)
{
    auto& late = g_CutsceneSeen.late;
    auto* bobber = CutsceneObject<OrrinEngine::Animator>("Bobber");
    late.resting = bobber->GetBool(System::String::New("Resting"));
    late.laps = bobber->GetInteger(System::String::New("Laps"));
    late.bobSpeed = bobber->get_speed();
    late.rootMotion = bobber->get_applyRootMotion();
    late.feet = bobber->get_stabilizeFeet();
    late.animatorOn = bobber->get_enabled();
    OrrinEngine::AnimationState* spin =
        CutsceneObject<OrrinEngine::Animation>("Capsule")->get_Item(System::String::New("Spin"));
    if (time < 3.7f)
        late.spinSpeedWhileFast = spin->get_speed();
    late.spinWrap = spin->get_wrapMode();
    auto* speaker = CutsceneObject<OrrinEngine::AudioSource>("Speaker");
    late.speakerPlaying = speaker->get_isPlaying();
    auto* sparks = CutsceneObject<OrrinEngine::ParticleSystem>("Sparks");
    late.sparksPlaying = sparks->get_isPlaying();
    if (time > 3.55f && time < 3.75f)
    {
        late.speakerPlayedLate = late.speakerPlayedLate || late.speakerPlaying;
        late.volumeWhilePlaying = speaker->get_volume();
        late.sparksPlayedLate = late.sparksPlayedLate || late.sparksPlaying;
    }
    auto* epilogue = CutsceneObject<CsSequencer>("Epilogue");
    late.epiloguePlaying = epilogue->get_IsPlaying();
    if (late.rewoundTo < 0.0f && time >= 3.73f && time < 3.84f)
        late.rewoundTo = epilogue->get_RunningTime();
    auto* ground = CutsceneObject<OrrinEngine::Renderer>("Ground");
    auto* material = reinterpret_cast<OrrinEngine::Material*>(ground->get_material());
    late.groundTexture = material->get_mainTexture() ? TextOf(material->get_mainTexture()->get_name()) : "";
    late.pillarShown = CutsceneObject<OrrinEngine::Renderer>("Pillar")->get_enabled();
    const auto label = [](const char* button) {
        ScriptRuntime::Ref<OrrinEngine::GameObject> object =
            OrrinEngine::GameObject::Find(System::String::New(std::string("/Controls/") + button + "/Label"));
        return object.Get() != nullptr ? object->GetComponent<OrrinEngine::UI::Text>().Get() : nullptr;
    };
    late.playLabel = TextOf(label("Play")->get_text());
    late.stopLabelSize = label("Stop")->get_fontSize();
    late.skipLabelRich = label("Skip")->get_supportRichText();
    late.pictureTime = CutsceneObject<RevuRizad::CsDisplayImageEvent>("Picture")->currentCurveSampleTime;
    late.caption = TextOf(CutsceneObject<RevuRizad::CsPrintTextEvent>("Caption")->currentText);
    auto* tether = CutsceneObject<OrrinEngine::Transform>("Tether");
    late.tetherParent = tether->get_parent() ? TextOf(tether->get_parent()->get_name()) : "";
    late.seekerForward = CutsceneObject<OrrinEngine::Transform>("Seeker")->get_forward();
    late.mimic = CutsceneObject<OrrinEngine::Transform>("Mimic")->get_position();
    late.capsule = CutsceneObject<OrrinEngine::Transform>("Capsule")->get_position();
    late.jumper = CutsceneObject<OrrinEngine::Transform>("Jumper")->get_position();
    late.pillar = CutsceneObject<OrrinEngine::Transform>("Pillar")->get_position();
    late.weightHeight = CutsceneObject<OrrinEngine::Transform>("Weight")->get_position().y;
    late.tumblerWobbles = CutsceneObject<OrrinEngine::Animation>("Tumbler")->IsPlaying(System::String::New("Wobble"));
    if (late.annexFrom < 0.0f && CutsceneObject<OrrinEngine::Transform>("Annex Arch") != nullptr)
    {
        late.annexFrom = time;
        late.labKept = CutsceneObject<OrrinEngine::Transform>("Pillar") != nullptr;
    }
}

void ObserveStep(CsSequencer*, float time)
{
    g_CutsceneSeen.lastTime = time;
    g_CutsceneSeen.lastFrame = OrrinEngine::Time::get_frameCount();
    for (auto [frame, from] : {std::pair{&g_CutsceneSeen.pictureFrame, 2.5f}, {&g_CutsceneSeen.dissolveFrame, 2.25f},
                               {&g_CutsceneSeen.wipeFrame, 3.45f}})
        if (*frame < 0 && time >= from)
            *frame = g_CutsceneSeen.lastFrame;
    const std::string view = ActiveView();
    if (g_CutsceneSeen.views.empty() || g_CutsceneSeen.views.back().second != view)
        g_CutsceneSeen.views.push_back({time, view});
    g_CutsceneSeen.finalState.flagUp = CutsceneObject<OrrinEngine::Transform>("Flag") != nullptr;
    g_CutsceneSeen.finalState.flagCopies = CutsceneObject<OrrinEngine::Transform>("Flag(Clone)") != nullptr ? 1 : 0;
    g_CutsceneSeen.finalState.lift =
        CutsceneObject<OrrinEngine::Animator>("Bobber")->GetFloat(System::String::New("Lift"));
    if (time > 0.5f && time < 3.4f)
    {
        const float y = CutsceneObject<OrrinEngine::Transform>("Ball")->get_localPosition().y;
        g_CutsceneSeen.ballLow = std::min(g_CutsceneSeen.ballLow, y);
        g_CutsceneSeen.ballHigh = std::max(g_CutsceneSeen.ballHigh, y);
    }
    if (CutsceneObject<OrrinEngine::Transform>("Recording Object") != nullptr)
    {
        if (g_CutsceneSeen.recorderFrom < 0.0f)
            g_CutsceneSeen.recorderFrom = time;
        g_CutsceneSeen.recorderUntil = time;
    }
    const auto offered = [](const char* name) {
        auto* button = CutsceneObject<OrrinEngine::UI::Button>(name);
        return button != nullptr && button->get_interactable();
    };
    g_CutsceneSeen.controls.play = offered("Play");
    g_CutsceneSeen.controls.pause = offered("Pause");
    g_CutsceneSeen.controls.skip = offered("Skip");
    g_CutsceneSeen.controls.stop = offered("Stop");
    if (auto* timeline = CutsceneObject<OrrinEngine::UI::Slider>("Timeline"))
        g_CutsceneSeen.controls.timeline = timeline->get_value();
    if (time > 2.7f && time < 3.55f)
    {
        auto& late = g_CutsceneSeen.late;
        late.restingEarly = late.restingEarly ||
                            CutsceneObject<OrrinEngine::Animator>("Bobber")->GetBool(System::String::New("Resting"));
        late.pillarHiddenEarly = late.pillarHiddenEarly || !CutsceneObject<OrrinEngine::Renderer>("Pillar")->get_enabled();
    }
    if (time >= 3.5f)
        ObserveLateEvents(time);
    if (g_CutsceneSeen.poses.size() < 3 && time >= float(g_CutsceneSeen.poses.size() + 1))
    {
        g_CutsceneSeen.poses.push_back({time, CutsceneObject<OrrinEngine::Transform>("Cube")->get_position()});
        g_CutsceneSeen.headings.push_back(CutsceneObject<OrrinEngine::Transform>("Cube")->get_forward());
    }
}

// The cube's path: 2 m/s along x from -3 at 0 s, within a frame's step (past the window's end the pose is the last
// step's inside it), turned by the path's default orientation, through its smoothing, to look along it (+x).
void CheckCutsceneCubePath()
{
    ASSERT_EQ(g_CutsceneSeen.poses.size(), 3u);
    for (const auto& [time, at] : g_CutsceneSeen.poses)
    {
        EXPECT_NEAR(at.x, std::min(-3.0f + 2.0f * time, 3.0f), 0.07f) << "at " << time << " s";
        EXPECT_NEAR(at.y, 0.5f, 1e-4f);
        EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    }
    for (const Vector3& heading : g_CutsceneSeen.headings)
        EXPECT_GT(heading.x, 0.99f) << heading.x << " " << heading.y << " " << heading.z;
}

int g_LabLoads = 0;
// The frame of the player loop last run: the run ends on it.
int32_t g_LastFrame = 0;

void CountFrame()
{
    g_LastFrame = OrrinEngine::Time::get_frameCount();
}

// Runs once the level is in: the references came through the build and the load; then the cutscene starts. The
// second time the lab is in, its sequence loaded it again in place of itself and its annex.
void StartCutscene()
{
    if (++g_LabLoads > 1)
    {
        g_CutsceneSeen.reloadFrame = OrrinEngine::Time::get_frameCount();
        g_CutsceneSeen.annexGone = CutsceneObject<OrrinEngine::Transform>("Annex Arch") == nullptr;
        g_CutsceneSeen.labBack = CutsceneObject<CsSequencer>("Cutscene") != nullptr;
        return;
    }
    auto* cutscene = CutsceneObject<CsSequencer>("Cutscene");
    auto* epilogue = CutsceneObject<CsSequencer>("Epilogue");
    ASSERT_TRUE(cutscene && epilogue);
    EXPECT_FLOAT_EQ(cutscene->get_Duration(), 4.0f);
    EXPECT_EQ(cutscene->get_TimelineContainerCount(), 19);
    auto* path = CutsceneObject<RevuRizad::CsTimelineObjectPath>("Path");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->keyframes->get_Count(), 7);
    EXPECT_EQ(path->get_AffectedObject(), CutsceneObject<OrrinEngine::Transform>("Cube"));
    auto* observer = CutsceneObject<RevuRizad::CsTimelineObserver>("Observer");
    ASSERT_NE(observer, nullptr);
    ASSERT_EQ(observer->observerKeyframes->get_Count(), 3);
    EXPECT_EQ(observer->observerKeyframes->get_Item(1)->camera, CutsceneObject<OrrinEngine::Camera>("Camera Close"));
    EXPECT_EQ(observer->observerKeyframes->get_Item(1)->observer, observer);

    // A window opens from the resources onto the level's canvas and gives its Ok button the selection.
    auto* canvas = CutsceneObject<OrrinEngine::Canvas>("Interface");
    auto* events = CutsceneObject<OrrinEngine::EventSystems::EventSystem>("EventSystem");
    ASSERT_TRUE(canvas && events);
    auto* stack = ScriptRuntime::New<RevuRizad::UI::WindowStack>(canvas, events);
    auto* window = reinterpret_cast<RevuRizad::UI::Window*>(
        stack->OpenWindow(ScriptRuntime::TypeObjectOf<CutsceneLabWindows::Test>()));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->get_transform()->get_parent(), canvas->get_transform().Get());
    EXPECT_FLOAT_EQ(window->get_transform()->get_localPosition().z, 5.0f);
    OrrinEngine::GameObject* selected = events->get_currentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(selected->get_name()), "Ok");
    EXPECT_EQ(selected->get_transform()->get_parent(), window->get_transform().Get());
    window->CloseWindow();
    EXPECT_EQ(stack->get_Count(), 0);

    g_CutsceneSeen = {};
    // The developer variant: the recording events write their pictures.
    GetScriptPlatformServices().isDebugBuild = true;
    cutscene->AfterUpdate.add(
        UpdateDelegate::FromLambda<UpdateDelegate>([](CsSequencer* s, float t) { ObserveStep(s, t); }));
    epilogue->PlaybackStarted.add(PlaybackDelegate::FromLambda<PlaybackDelegate>(
        [](CsSequencer* sequence)
        {
            ++g_CutsceneSeen.epilogueStarts;
            g_CutsceneSeen.epilogueRates.push_back(sequence->get_PlaybackRate());
        }));
    epilogue->PlaybackPaused.add(
        PlaybackDelegate::FromLambda<PlaybackDelegate>([](CsSequencer*) { ++g_CutsceneSeen.epiloguePauses; }));
    epilogue->PlaybackStopped.add(
        PlaybackDelegate::FromLambda<PlaybackDelegate>([](CsSequencer*) { ++g_CutsceneSeen.epilogueStops; }));
    cutscene->Play();
}

class CutsceneLabTest : public testing::TestWithParam<LevelRun>
{
};

// The wide camera from the start, a dissolve to the close one from 2 s to 2.5 s, a wipe back from 3.2 s to 3.7 s
// and the dissolve event to the close one from 3.74 s to 3.78 s, each begun and ended on the first step past its
// time; the cube at -1, 1 and 3 on its line at 1, 2 and 3 s; the epilogue started by the signal at 3 s and at the
// rate the sequence gave it; the rest of the event kit after 3.5 s; at the end the lab loaded again, alone. The
// pictures are the close camera's at 2.5 s and the two observer transitions half way.
TEST_P(CutsceneLabTest, PlayedThroughThePlayerLoop)
{
    const LevelRun& run = GetParam();
    if (RanInChildProcess(kCutsceneChild))
        return;
    const fs::path dataBuilder = DataBuilderProgram();
    if (dataBuilder.empty())
        GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-cutscene");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = temp.Path();
    PrepareCutsceneContent(folder);
    const RunResult built = BuildLevelData(dataBuilder, folder);
    ASSERT_EQ(built.status, 0) << built.output;

    LevelPlay play(folder, kFrames, run, fs::path(GRUM_TEST_FIXTURES) / "light-effects" / "Phone.profile", "");
    play.options.screenshot.clear();
    play.options.framesDir = (folder / "frames").string();
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    ASSERT_TRUE(loaded.Register(&PastTheStartScene<&StartCutscene>));
    g_LabLoads = 0;
    SetPerFrameHook(kHookAfterTimeUpdate, &CountFrame);
    const int status = play.Run();
    SetPerFrameHook(kHookAfterTimeUpdate, nullptr);
    loaded.Unregister(&PastTheStartScene<&StartCutscene>);
    ASSERT_EQ(status, 0);

    EXPECT_GE(g_CutsceneSeen.lastTime, 4.0f);
    EXPECT_LT(g_CutsceneSeen.lastTime, 4.1f);
    // The step that reached the end loaded the lab again, alone: it came in on the next frame, without the annex.
    EXPECT_EQ(g_LabLoads, 2);
    EXPECT_EQ(g_CutsceneSeen.reloadFrame, g_CutsceneSeen.lastFrame + 1);
    EXPECT_TRUE(g_CutsceneSeen.annexGone);
    EXPECT_TRUE(g_CutsceneSeen.labBack);
    // While a transition runs both cameras render by hand and neither is on.
    ASSERT_EQ(g_CutsceneSeen.views.size(), 7u);
    const struct
    {
        const char* view;
        float from;
    } views[] = {{"Camera Wide", 0.0f}, {"", 2.0f},     {"Camera Close", 2.5f}, {"", 3.2f},
                 {"Camera Wide", 3.7f}, {"", 3.74f}, {"Camera Close", 3.78f}};
    for (size_t i = 0; i < std::size(views); ++i)
    {
        EXPECT_EQ(g_CutsceneSeen.views[i].second, views[i].view) << i;
        EXPECT_GE(g_CutsceneSeen.views[i].first, views[i].from) << i;
        // Each view is seen on the first step that reaches its time.
        EXPECT_LE(g_CutsceneSeen.views[i].first, views[i].from + 0.021f) << i;
    }
    CheckCutsceneCubePath();
    // The signal started the epilogue at the rate an event gave it; at 3.6 s it was started again from its
    // beginning at the rate a message set, then paused and skipped; stopped and put at 0.25 s, which starts a
    // stopped sequence (it plays on from there, a step at three times the speed at the most before the next look);
    // and stopped at 3.8 s.
    EXPECT_EQ(g_CutsceneSeen.epilogueStarts, 3);
    EXPECT_EQ(g_CutsceneSeen.epilogueRates, (std::vector<float>{2.0f, 3.0f, 3.0f}));
    EXPECT_GE(g_CutsceneSeen.epiloguePauses, 1);
    EXPECT_GE(g_CutsceneSeen.epilogueStops, 2);
    const auto& late = g_CutsceneSeen.late;
    EXPECT_GE(late.rewoundTo, 0.25f);
    EXPECT_LT(late.rewoundTo, 0.25f + 3.0f * 0.04f);
    EXPECT_FALSE(late.epiloguePlaying) << "at " << g_CutsceneSeen.lastTime << " s";
    // Fire-and-forget events act when they fire, not a second before (their end would lie before their fire time).
    EXPECT_FALSE(late.restingEarly);
    EXPECT_FALSE(late.pillarHiddenEarly);
    // The animator's parameters, speed and flags as the events set them, and the animator switched off at 3.8 s.
    EXPECT_TRUE(late.resting);
    EXPECT_EQ(late.laps, 3);
    EXPECT_FLOAT_EQ(late.bobSpeed, 0.5f);
    EXPECT_TRUE(late.rootMotion);
    EXPECT_TRUE(late.feet);
    EXPECT_FALSE(late.animatorOn);
    // The capsule's clip played at double speed from 3.5 s, then was blended in once.
    EXPECT_FLOAT_EQ(late.spinSpeedWhileFast, 2.0f);
    EXPECT_EQ(late.spinWrap, OrrinEngine::WrapMode::Once);
    // The speaker played again, quieter along the fade, and was stopped; the sparks likewise.
    EXPECT_TRUE(late.speakerPlayedLate);
    EXPECT_LT(late.volumeWhilePlaying, 1.0f);
    EXPECT_FALSE(late.speakerPlaying);
    EXPECT_TRUE(late.sparksPlayedLate);
    EXPECT_FALSE(late.sparksPlaying);
    EXPECT_EQ(late.groundTexture, "RingSheet");
    EXPECT_FALSE(late.pillarShown);
    EXPECT_EQ(late.playLabel, "Replay");
    EXPECT_EQ(late.stopLabelSize, 10);
    EXPECT_FALSE(late.skipLabelRich);
    EXPECT_GT(late.pictureTime, 0.0f);
    EXPECT_EQ(late.caption, "That is the lab");
    // The probes: tied to the pillar, turned towards the cube, on the capsule, on the pillar, pushed up.
    EXPECT_EQ(late.tetherParent, "Pillar");
    EXPECT_LT(late.seekerForward.z, 0.99f);
    EXPECT_LT((late.mimic - late.capsule).get_magnitude(), 1e-3f);
    EXPECT_LT((late.jumper - late.pillar).get_magnitude(), 1e-3f);
    EXPECT_GT(late.weightHeight, -4.9f);
    // The tumbler's spin was blended over to its wobble from 3.6 s.
    EXPECT_TRUE(late.tumblerWobbles);
    // The annex was loaded beside the lab at 3.6 s, by name, within a few steps.
    EXPECT_GE(late.annexFrom, 3.6f);
    EXPECT_LT(late.annexFrom, 3.6f + 0.1f);
    EXPECT_TRUE(late.labKept);
    // While the sequence plays its buttons offer pause, skip and stop but not play, and the slider follows the
    // running time as a share of the four seconds (set in the frame before the last step).
    EXPECT_FALSE(g_CutsceneSeen.controls.play);
    EXPECT_TRUE(g_CutsceneSeen.controls.pause);
    EXPECT_TRUE(g_CutsceneSeen.controls.skip);
    EXPECT_TRUE(g_CutsceneSeen.controls.stop);
    EXPECT_NEAR(g_CutsceneSeen.controls.timeline, g_CutsceneSeen.lastTime / 4.0f, 0.02f);
    // The animation timeline bobbed the ball through its animator, whose parameter an event set; the object
    // event raised the flag at 3.4 s and the spawn event copied it at 3.5 s.
    EXPECT_LT(g_CutsceneSeen.ballLow, 0.05f);
    EXPECT_GT(g_CutsceneSeen.ballHigh, 0.5f);
    EXPECT_TRUE(g_CutsceneSeen.finalState.flagUp);
    EXPECT_EQ(g_CutsceneSeen.finalState.flagCopies, 1);
    EXPECT_FLOAT_EQ(g_CutsceneSeen.finalState.lift, 1.0f);
    // The recording events spawned the recorder at 3.5 s and took it away at 3.55 s; the run plays the level as a
    // developer build does, so the recorder wrote its pictures (a release build writes none, see RecordingTests).
    EXPECT_GE(g_CutsceneSeen.recorderFrom, 3.5f);
    EXPECT_LT(g_CutsceneSeen.recorderUntil, 3.55f);
    EXPECT_GT(g_CutsceneSeen.lastTime, 3.55f);
    const fs::path recordings = folder / "saves" / "Recordings";
    EXPECT_TRUE(fs::exists(recordings / "Screenshot_0.png"));
    EXPECT_TRUE(fs::exists(recordings / "Screenshot_1.png"));

    // The last frame played was the last presented.
    const struct
    {
        int32_t frame;
        std::string image;
    } pictures[] = {{g_CutsceneSeen.pictureFrame, run.image},
                    {g_CutsceneSeen.dissolveFrame, std::string("dissolve-gles") + std::to_string(run.gles)},
                    {g_CutsceneSeen.wipeFrame, std::string("wipe-gles") + std::to_string(run.gles)}};
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE(picture.image);
        ASSERT_GE(picture.frame, 0);
        const long presented = picture.frame + (kFrames - g_LastFrame);
        ImageRGBA8 frame;
        ASSERT_TRUE(ReadPngRGBA8(OrrinFrameFileName(play.options.framesDir, presented), frame)) << presented;
        const ImageComparison result = CompareWithReference(frame, picture.image, run.Tolerance());
        EXPECT_TRUE(result.matches) << result.message;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CutsceneLabTest,
                         testing::Values(LevelRun{3, "cutscene-lab-gles3"}, LevelRun{2, "cutscene-lab-gles2"},
                                         LevelRun{3, "cutscene-lab-gles3", true}),
                         LevelRunName);
} // namespace
