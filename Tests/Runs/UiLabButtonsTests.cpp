#include "Tests/Runs/LevelRunSupport.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/CallbackArray.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Sprite.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/TempFolder.h"
#include "ScriptApi/Audio/Audio.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/RealTime.h"
#include "UiToolkit/TypewriterEffect.h"
#include "UiToolkit/TweenColor.h"
#include "UiToolkit/TweenRotation.h"
#include "UiToolkit/TweenScale.h"
#include "UiToolkit/UI2DSprite.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIButtonKeys.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIEventTrigger.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPlayAnimation.h"
#include "UiToolkit/UIPlaySound.h"
#include "UiToolkit/UIPlayTween.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UIToggle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

// The UI lab's buttons page played by the engine with scripted taps and keys: two buttons whose clicks grow and
// shrink a badge through the delegates stored in the level, an overlay root whose button plays a legacy clip and an
// animator's state, keys that move the selection and click, a check box that mutes a button, a switch whose
// reactions, forwarded press, trigger and message light a lamp, drags of a card, a pad's corner and the overlay's
// camera, engine-sprite buttons (one switched off), a typed caption and a lantern sprite.

namespace
{
namespace fs = std::filesystem;

const char* const kUiButtonsChildVariable = "GRUM_UI_BUTTONS_CHILD";

struct UiButtonsRecord
{
    int growClicks = 0;
    int shrinkClicks = 0;
    // The badge's x scale each time its tween ends.
    std::vector<float> badgeScales;
    // The selected object each time the badge's tween ended.
    std::vector<std::string> badgeSelections;
    // The selected object when the level came in.
    std::string firstSelection;
    int spins = 0;
    // The star's turn about the view axis (quaternion z) when a spin ended.
    float spinnerEndZ = 1.0f;
    // The interface sound last played when the first spin ended.
    std::string lastClip;
    // The dot's x scale each time the animator's play ends.
    std::vector<float> pulseScales;
    // Whether each Shrink click came from the keys (the controller scheme) rather than a finger.
    std::vector<bool> shrinkByKeys;
    // The interface sound last played at each Grow click ("" once the check box reset it).
    std::vector<std::string> growClips;
    // Each change of the check box, with the state of what it drives.
    std::vector<std::string> mutes;
    // The check box's x scale each time its tween trigger's play ends.
    std::vector<float> muteScales;
    // At the switch's press: the end of its turn (degrees about z) and of the lamp's swell.
    float switchTurn = 0.0f;
    float lampSwell = 0.0f;
    // When the lamp's fade ends: its colour and the rays' x scales.
    std::vector<float> lampColour;
    std::vector<float> rayScales;
    // At the end of each drag: the card's place, the pad's size and the overlay camera's x.
    std::vector<float> windowPlace;
    std::vector<int> padSize;
    float overlayCameraX = 0.0f;
    // The engine-sprite button's face at its presses, releases, selections and drags over it.
    std::vector<std::string> swatchFaces;
    // The switched-off engine-sprite button's face at the last of them.
    std::string offSwatchFace;
    // The caption when its typing ended, the real time then, and its size half typed and at the end.
    std::string caption;
    float captionTime = 0.0f;
    std::vector<int> captionSizes;
    // When the lamp's fade ends: the lantern's width over its height.
    float lanternAspect = 0.0f;
};
UiButtonsRecord g_UiButtons;

template <class T>
T* FindUiButtonsComponent(const char* name)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object = OrrinEngine::GameObject::Find(System::String::New(name));
    return object.Get() != nullptr ? object->GetComponent<T>().Get() : nullptr;
}

OrrinEngine::Transform* FindUiButtonsChild(const char* parent, const char* name)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object = OrrinEngine::GameObject::Find(System::String::New(parent));
    return object.Get() != nullptr ? object->get_transform()->Find(System::String::New(name)) : nullptr;
}

std::string UiButtonsLastClip()
{
    return UiToolkit::DORUTools::mLastClip
               ? ScriptRuntime::ToUtf8(reinterpret_cast<OrrinEngine::Object*>(UiToolkit::DORUTools::mLastClip)->get_name())
               : "";
}

// The keys' half of the page: which clicks came from the keys, the check box and what Grow sounded.
void WatchUiButtonsKeys(UiToolkit::UIButton* grow, UiToolkit::UIButton* shrink)
{
    using UiToolkit::EventDelegate;
    // The older links became navigation links when Spin was enabled.
    auto* spinKeys = FindUiButtonsComponent<UiToolkit::UIButtonKeys>("Spin");
    ASSERT_NE(spinKeys, nullptr);
    EXPECT_TRUE(spinKeys->selectOnUp == nullptr);
    ASSERT_NE(spinKeys->onUp, nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(spinKeys->onUp->get_name()), "Shrink");
    EventDelegate::Add(shrink->onClick, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           g_UiButtons.shrinkByKeys.push_back(UiToolkit::UICamera::currentScheme ==
                                                              UiToolkit::UICameraControlScheme::Controller);
                       }));
    EventDelegate::Add(grow->onClick, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           g_UiButtons.growClips.push_back(UiButtonsLastClip());
                           // The first click comes while the caption is half typed.
                           if (g_UiButtons.growClips.size() == 1)
                           {
                               auto* label = FindUiButtonsComponent<UiToolkit::UILabel>("Caption");
                               g_UiButtons.captionSizes = {label->get_width(), label->get_height()};
                           }
                       }));
    auto* mute = FindUiButtonsComponent<UiToolkit::UIToggle>("Mute");
    ASSERT_NE(mute, nullptr);
    EventDelegate::Add(mute->onChange, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           const bool on = UiToolkit::UIToggle::current->get_value();
                           auto* sound = FindUiButtonsComponent<UiToolkit::UIPlaySound>("Grow");
                           OrrinEngine::Transform* note = FindUiButtonsChild("UI Root", "Note");
                           g_UiButtons.mutes.push_back(std::string(on ? "on" : "off") +
                                                       (sound->get_enabled() ? " sound" : " silent") +
                                                       (note && note->get_gameObject()->get_activeSelf() ? " note" : ""));
                           // From here on Grow's clicks tell whether anything sounded.
                           if (on)
                               UiToolkit::DORUTools::mLastClip = nullptr;
                       }));
    EventDelegate::Add(FindUiButtonsComponent<UiToolkit::UIPlayTween>("Mute")->onFinished,
                       EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           g_UiButtons.muteScales.push_back(
                               FindUiButtonsComponent<UiToolkit::UIToggle>("Mute")->get_transform()->get_localScale().x);
                       }));
}

// The lantern, a sprite renderer, is as tall as it is wide: its bounds come from its sprite.
void RecordUiButtonsLantern()
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> lantern = OrrinEngine::GameObject::Find(System::String::New("Lantern"));
    if (!lantern.Get())
        return;
    const OrrinEngine::Vector3 size = lantern->GetComponent<OrrinEngine::SpriteRenderer>()->get_bounds().get_size();
    g_UiButtons.lanternAspect = size.y != 0.0f ? size.x / size.y : 0.0f;
}

// The switch's half: its press turns it and swells the lamp, its click lights the lamp and flares the active rays.
void WatchUiButtonsSwitch()
{
    using UiToolkit::EventDelegate;
    auto* trigger = FindUiButtonsComponent<UiToolkit::UIEventTrigger>("Switch");
    auto* lamp = FindUiButtonsComponent<UiToolkit::TweenColor>("Lamp");
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(lamp, nullptr);
    // The trigger comes after the reactions and the forwarder on the switch, so their tweens have begun.
    EventDelegate::Add(trigger->onPress, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           auto* turn = FindUiButtonsComponent<UiToolkit::TweenRotation>("Switch");
                           auto* swell = FindUiButtonsComponent<UiToolkit::TweenScale>("Lamp");
                           g_UiButtons.switchTurn = turn ? turn->to.z : 0.0f;
                           g_UiButtons.lampSwell = swell ? swell->to.x : 0.0f;
                       }));
    EventDelegate::Add(lamp->onFinished, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           const OrrinEngine::Color c = FindUiButtonsComponent<UiToolkit::UISprite>("Lamp")->get_color();
                           g_UiButtons.lampColour = {c.r, c.g, c.b};
                           RecordUiButtonsLantern();
                           g_UiButtons.rayScales.clear();
                           for (const char* ray : {"Ray A", "Ray B", "Ray C"})
                           {
                               OrrinEngine::Transform* t = FindUiButtonsChild("Rays", ray);
                               g_UiButtons.rayScales.push_back(t ? t->get_localScale().x : 0.0f);
                           }
                       }));
}

// Calls `body` when a drag that started on the named object ends, through a trigger the test adds there.
void OnUiButtonsDragEnd(const char* name, void (*body)())
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object = OrrinEngine::GameObject::Find(System::String::New(name));
    ASSERT_NE(object.Get(), nullptr) << name;
    ScriptRuntime::Ref<UiToolkit::UIEventTrigger> trigger = object->AddComponent<UiToolkit::UIEventTrigger>();
    ASSERT_NE(trigger.Get(), nullptr) << name;
    UiToolkit::EventDelegate::Add(trigger->onDragEnd,
                                  UiToolkit::EventDelegate::Callback::FromLambda<UiToolkit::EventDelegate::Callback>(body));
}

// The dragging half: a card, a pad's corner and the overlay's board.
void WatchUiButtonsDrags()
{
    OnUiButtonsDragEnd("Window", [] {
        const OrrinEngine::Vector3 p = OrrinEngine::GameObject::Find(System::String::New("Window"))
                                           ->get_transform()
                                           ->get_localPosition();
        g_UiButtons.windowPlace = {p.x, p.y};
    });
    OnUiButtonsDragEnd("Corner", [] {
        auto* pad = FindUiButtonsComponent<UiToolkit::UISprite>("Pad");
        g_UiButtons.padSize = {pad->get_width(), pad->get_height()};
    });
    ScriptRuntime::Ref<OrrinEngine::GameObject> swatch = OrrinEngine::GameObject::Find(System::String::New("Swatch"));
    ASSERT_NE(swatch.Get(), nullptr);
    ScriptRuntime::Ref<UiToolkit::UIEventTrigger> faces = swatch->AddComponent<UiToolkit::UIEventTrigger>();
    for (UiToolkit::EventDelegate::List* list :
         {faces->onPress, faces->onRelease, faces->onSelect, faces->onDeselect, faces->onDragOver, faces->onDragOut})
        UiToolkit::EventDelegate::Add(
            list, UiToolkit::EventDelegate::Callback::FromLambda<UiToolkit::EventDelegate::Callback>([] {
                auto face = [](const char* name) {
                    OrrinEngine::Sprite* sprite = FindUiButtonsComponent<UiToolkit::UI2DSprite>(name)->get_sprite2D();
                    return sprite ? ScriptRuntime::ToUtf8(sprite->get_name()) : std::string();
                };
                g_UiButtons.swatchFaces.push_back(face("Swatch"));
                g_UiButtons.offSwatchFace = face("Swatch Off");
            }));
    OnUiButtonsDragEnd("Board", [] {
        g_UiButtons.overlayCameraX = OrrinEngine::GameObject::Find(System::String::New("Overlay Camera"))
                                         ->get_transform()
                                         ->get_localPosition()
                                         .x;
    });
}

// Runs once the level is in: the stored click delegates came through the build, and the test listens beside
// them.
void WatchUiButtons()
{
    using UiToolkit::EventDelegate;
    auto* grow = FindUiButtonsComponent<UiToolkit::UIButton>("Grow");
    auto* shrink = FindUiButtonsComponent<UiToolkit::UIButton>("Shrink");
    auto* badge = FindUiButtonsComponent<UiToolkit::TweenScale>("Badge");
    ASSERT_NE(grow, nullptr);
    ASSERT_NE(shrink, nullptr);
    ASSERT_NE(badge, nullptr);
    ASSERT_EQ(grow->onClick->get_Count(), 1);
    EXPECT_TRUE(EventDelegate::IsValid(grow->onClick));
    EXPECT_EQ(ScriptRuntime::ToUtf8(grow->onClick->get_Item(0)->mMethodName), "PlayForward");
    EventDelegate::Add(grow->onClick, EventDelegate::Callback::FromLambda<EventDelegate::Callback>(
                                          [] { ++g_UiButtons.growClicks; }));
    EventDelegate::Add(shrink->onClick, EventDelegate::Callback::FromLambda<EventDelegate::Callback>(
                                            [] { ++g_UiButtons.shrinkClicks; }));
    EventDelegate::Add(badge->onFinished, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           auto* tween = FindUiButtonsComponent<UiToolkit::TweenScale>("Badge");
                           g_UiButtons.badgeScales.push_back(tween->get_transform()->get_localScale().x);
                           OrrinEngine::GameObject* selected = UiToolkit::UICamera::get_selectedObject();
                           g_UiButtons.badgeSelections.push_back(selected ? ScriptRuntime::ToUtf8(selected->get_name()) : "");
                       }));
    ScriptRuntime::Ref<OrrinEngine::GameObject> spin = OrrinEngine::GameObject::Find(System::String::New("Spin"));
    ASSERT_NE(spin.Get(), nullptr);
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UiToolkit::UIPlayAnimation*>> plays(
        reinterpret_cast<ScriptRuntime::ArrayOf<UiToolkit::UIPlayAnimation*>*>(
            spin->GetComponents(ScriptRuntime::TypeObjectOf<UiToolkit::UIPlayAnimation>())));
    ASSERT_EQ(plays->get_Length(), 2);
    EventDelegate::Add((*plays)[0]->onFinished,
                       EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           // The compressed clip ends where it began: the star stands upright again.
                           g_UiButtons.spinnerEndZ = std::abs(OrrinEngine::GameObject::Find(System::String::New("Spinner"))
                                                                  ->get_transform()
                                                                  ->get_localRotation()
                                                                  .z);
                           if (g_UiButtons.spins++ == 0 && UiToolkit::DORUTools::mLastClip)
                               g_UiButtons.lastClip = ScriptRuntime::ToUtf8(
                                   reinterpret_cast<OrrinEngine::Object*>(UiToolkit::DORUTools::mLastClip)->get_name());
                       }));
    EventDelegate::Add((*plays)[1]->onFinished, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           ScriptRuntime::Ref<OrrinEngine::GameObject> dot =
                               OrrinEngine::GameObject::Find(System::String::New("Dot"));
                           g_UiButtons.pulseScales.push_back(dot->get_transform()->get_localScale().x);
                       }));
    OrrinEngine::GameObject* selected = UiToolkit::UICamera::get_selectedObject();
    g_UiButtons.firstSelection = selected ? ScriptRuntime::ToUtf8(selected->get_name()) : "";
    WatchUiButtonsKeys(grow, shrink);
    WatchUiButtonsSwitch();
    WatchUiButtonsDrags();
    // The phone's UI cameras leave the keyboard off; the lab plays the keys a keyboard would send on a desktop.
    for (const char* camera : {"Camera", "Overlay Camera"})
        FindUiButtonsComponent<UiToolkit::UICamera>(camera)->useKeyboard = true;
    auto* caption = FindUiButtonsComponent<UiToolkit::UILabel>("Caption");
    auto* typewriter = FindUiButtonsComponent<UiToolkit::TypewriterEffect>("Caption");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(typewriter, nullptr);
    EventDelegate::Add(typewriter->onFinished, EventDelegate::Callback::FromLambda<EventDelegate::Callback>([] {
                           auto* label = FindUiButtonsComponent<UiToolkit::UILabel>("Caption");
                           g_UiButtons.caption = ScriptRuntime::ToUtf8(label->get_text());
                           g_UiButtons.captionTime = UiToolkit::RealTime::get_time();
                           g_UiButtons.captionSizes.push_back(label->get_width());
                           g_UiButtons.captionSizes.push_back(label->get_height());
                       }));
}

class UiLabButtonsTest : public testing::TestWithParam<LevelRun>
{
};

// A tap on Grow grows the badge, one on Shrink shrinks it back, a swipe that leaves Grow before lifting clicks
// nothing, and a double tap on Grow clicks twice and grows the badge once more.
TEST_P(UiLabButtonsTest, TapsClickAndTheBadgeFollows)
{
    const LevelRun& run = GetParam();
    if (RanInChildProcess(kUiButtonsChildVariable))
        return;
    const fs::path dataBuilder = DataBuilderProgram();
    if (dataBuilder.empty())
        GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-uibuttons");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = temp.Path();
    const fs::path fixtures = fs::path(GRUM_TEST_FIXTURES) / "uilab";
    const fs::path content = folder / "Content";
    fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
    fs::copy_file(fixtures / "Buttons.scene", content / "Levels" / "Buttons.scene");
    fs::copy(fixtures / "UiLab", content / "UiLab", fs::copy_options::recursive);
    PlayFirst(content, "Levels/Buttons.scene");
    const RunResult built = BuildLevelData(dataBuilder, folder);
    ASSERT_EQ(built.status, 0) << built.output;

    LevelPlay play(folder, 540, run.gles, fixtures / "Phone.profile", "buttons.png");
    play.options.inputScript = (fixtures / "Buttons.input").string();
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    ASSERT_TRUE(loaded.Register(&PastTheStartScene<&WatchUiButtons>));
    const int status = play.Run();
    loaded.Unregister(&PastTheStartScene<&WatchUiButtons>);
    ASSERT_EQ(status, 0);
    const UiButtonsRecord& seen = g_UiButtons;
    // Three taps and the G key clicked Grow; the G held with shift did not.
    EXPECT_EQ(seen.growClicks, 4);
    EXPECT_EQ(seen.shrinkClicks, 2);
    EXPECT_EQ(seen.badgeScales, (std::vector<float>{2.0f, 1.0f, 2.0f, 1.0f, 2.0f}));
    // Grow's presses played the click tone until the check box muted it.
    EXPECT_EQ(seen.lastClip, "Click");
    EXPECT_EQ(seen.growClips, (std::vector<std::string>{"Click", "Click", "Click", ""}));
    // Up from Spin followed its link to Shrink, return clicked it; tab went on down to Spin, return clicked it.
    EXPECT_EQ(seen.shrinkByKeys, (std::vector<bool>{false, true}));
    // Spin starts selected; the G key's click on Grow handed the selection to the switch.
    EXPECT_EQ(seen.firstSelection, "Spin");
    ASSERT_EQ(seen.badgeSelections.size(), 5u);
    EXPECT_EQ(seen.badgeSelections.back(), "Switch");
    EXPECT_EQ(seen.spins, 3);
    EXPECT_LT(seen.spinnerEndZ, 0.01f);
    ASSERT_EQ(seen.pulseScales.size(), 3u);
    EXPECT_NEAR(seen.pulseScales[0], 2.0f, 1e-3f);
    EXPECT_NEAR(seen.pulseScales[1], 1.0f, 1e-3f);
    EXPECT_NEAR(seen.pulseScales[2], 2.0f, 1e-3f);
    // The check box starts unchecked (told at its start), then the tap checks it: sound off, note hidden, swollen.
    ASSERT_FALSE(seen.mutes.empty());
    EXPECT_EQ(seen.mutes.back(), "on silent");
    ASSERT_FALSE(seen.muteScales.empty());
    EXPECT_NEAR(seen.muteScales.back(), 1.2f, 1e-3f);
    // The held switch turned by its pressed angle and the forwarded press swelled the lamp; the click lit the lamp
    // and flared the two active rays, the inactive third had no message.
    EXPECT_NEAR(seen.switchTurn, 348.0f, 1e-2f);
    EXPECT_NEAR(seen.lampSwell, 1.25f, 1e-4f);
    ASSERT_EQ(seen.lampColour.size(), 3u);
    EXPECT_NEAR(seen.lampColour[0], 1.0f, 1e-3f);
    EXPECT_NEAR(seen.lampColour[1], 0.9f, 1e-3f);
    EXPECT_NEAR(seen.lampColour[2], 0.2f, 1e-3f);
    EXPECT_EQ(seen.rayScales, (std::vector<float>{1.5f, 1.5f, 1.0f}));
    // The card followed the finger right and down, less the drag threshold and its first step; the pad grew
    // wider and stopped at its largest height; the board's drag to the right panned the overlay's camera left.
    ASSERT_EQ(seen.windowPlace.size(), 2u);
    EXPECT_GT(seen.windowPlace[0], -125.0f);
    EXPECT_LT(seen.windowPlace[0], -80.0f);
    EXPECT_LT(seen.windowPlace[1], -80.0f);
    EXPECT_GT(seen.windowPlace[1], -125.0f);
    ASSERT_EQ(seen.padSize.size(), 2u);
    EXPECT_GT(seen.padSize[0], 60);
    EXPECT_LT(seen.padSize[0], 100);
    EXPECT_EQ(seen.padSize[1], 60);
    EXPECT_LT(seen.overlayCameraX, -40.0f);
    EXPECT_GT(seen.overlayCameraX, -100.0f);
    // The engine-sprite button showed its pressed face while held and its own again on release; the keys' selection
    // gave it its hover face and taking the selection away its own; a drag from Shrink passing over pressed it.
    // The tap's selection came at its press.
    EXPECT_EQ(seen.swatchFaces, (std::vector<std::string>{"GlowHalf", "GlowHalf", "Glow", "Glow", "GlowRight", "Glow",
                                                          "GlowHalf", "Glow"}));
    EXPECT_EQ(seen.offSwatchFace, "GlowLow");
    // The caption's 25 characters at 20 a second, its line break's 0.3 s and the last fragment's 0.25 s fade:
    // done after about 1.8 s, the label as large half typed as at the end.
    EXPECT_EQ(seen.caption, "Tap, press keys\nand drag.");
    EXPECT_GT(seen.captionTime, 1.6f);
    EXPECT_LT(seen.captionTime, 3.0f);
    ASSERT_EQ(seen.captionSizes.size(), 4u);
    EXPECT_EQ(seen.captionSizes[0], seen.captionSizes[2]);
    EXPECT_EQ(seen.captionSizes[1], seen.captionSizes[3]);
    EXPECT_NEAR(seen.lanternAspect, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Levels, UiLabButtonsTest, testing::Values(LevelRun{3, "uibuttons-gles3"}), LevelRunName);
} // namespace
