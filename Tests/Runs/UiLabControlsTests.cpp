#include "Tests/Runs/LevelRunSupport.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Platform/Image/ImageRGBA8.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Image/PngRGBA8.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/TempFolder.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/TypewriterEffect.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UICenterOnChild.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UIInput.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPopupList.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UISlider.h"
#include "UiToolkit/UIToggle.h"
#include "UiToolkit/UIWrapContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// The toolkit's controls page played by the engine with a scripted finger and keyboard: every control answers
// its touches, the page ends in a stored state, and two moments of it are pictures on both devices (the
// localised label shows the mobile text of its key in English, then in the chosen French).

namespace
{
namespace fs = std::filesystem;
using UiToolkit::EventDelegate;

const char* const kUiControlsChildVariable = "GRUM_UI_CONTROLS_CHILD";
// The run's frames at 30 a second: the language list open, and the end.
constexpr int kUiControlsOpenFrame = 126;
constexpr int kUiControlsFrames = 345;

struct UiControlsRecord
{
    std::vector<std::string> centred;
    int lowestEntry = 1000;
    int highestEntry = -1000;
    std::vector<float> volumes;
    std::vector<std::string> toggles;
    std::vector<std::string> languages;
    std::vector<std::string> submitted;
    std::string typed;
    // The items of each shelf after each layout, by shelf.
    std::map<std::string, std::vector<std::string>> shelves;
    // The frame at which the held ring first lay on the left shelf.
    int ringDroppedFrame = -1;
    std::string percent;
};
UiControlsRecord g_UiControls;

OrrinEngine::GameObject* FindUiControlsObject(const char* name)
{
    return OrrinEngine::GameObject::Find(System::String::New(name)).Get();
}

template <class T>
T* FindUiControlsComponent(const char* name)
{
    OrrinEngine::GameObject* object = FindUiControlsObject(name);
    return object != nullptr ? object->GetComponent<T>().Get() : nullptr;
}

EventDelegate::Callback* UiControlsCallback(void (*body)())
{
    return EventDelegate::Callback::FromLambda<EventDelegate::Callback>(body);
}

std::string UiControlsText(System::String* text)
{
    return text != nullptr ? text->ToUtf8() : std::string();
}

void WatchUiControlsShelf(const char* name)
{
    auto* grid = FindUiControlsComponent<UiToolkit::UIGrid>(name);
    ASSERT_NE(grid, nullptr) << name;
    // The name is a literal, so the delegate may hold it.
    grid->onReposition = UiToolkit::UIGrid::OnReposition::FromLambda<UiToolkit::UIGrid::OnReposition>([name] {
        const std::string shelf = name;
        std::vector<std::string> items;
        OrrinEngine::Transform* t = FindUiControlsObject(name)->get_transform().Get();
        for (int32_t i = 0; i < t->get_childCount(); ++i)
            items.push_back(t->GetChild(i)->get_name()->ToUtf8());
        g_UiControls.shelves[shelf] = items;
        if (g_UiControls.ringDroppedFrame < 0 && shelf == "Left Shelf/Items" &&
            std::find(items.begin(), items.end(), "D Ring") != items.end())
            g_UiControls.ringDroppedFrame = OrrinEngine::Time::get_frameCount();
    });
}

void WatchUiControls()
{
    g_UiControls = UiControlsRecord();
    // The page is played with a keyboard beside the screen, which the camera's wake on a phone turns off.
    ASSERT_NE(UiToolkit::UICamera::get_eventHandler(), nullptr);
    UiToolkit::UICamera::get_eventHandler()->useKeyboard = true;
    auto* strip = FindUiControlsComponent<UiToolkit::UICenterOnChild>("Strip Grid");
    auto* entries = FindUiControlsComponent<UiToolkit::UIWrapContent>("Entry Items");
    auto* volume = FindUiControlsComponent<UiToolkit::UISlider>("Volume");
    auto* language = FindUiControlsComponent<UiToolkit::UIPopupList>("Language");
    auto* name = FindUiControlsComponent<UiToolkit::UIInput>("Name");
    auto* typewriter = FindUiControlsComponent<UiToolkit::TypewriterEffect>("Typewriter");
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(entries, nullptr);
    ASSERT_NE(volume, nullptr);
    ASSERT_NE(language, nullptr);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(typewriter, nullptr);
    using Centred = UiToolkit::UICenterOnChild::OnCenterCallback;
    strip->onCenter = Centred::FromLambda<Centred>([](OrrinEngine::GameObject* go) {
        g_UiControls.centred.push_back(go != nullptr ? go->get_name()->ToUtf8() : "none");
    });
    // The page's twelve items show the entries they stand for.
    using Initialize = UiToolkit::UIWrapContent::OnInitializeItem;
    entries->onInitializeItem = Initialize::FromLambda<Initialize>([](OrrinEngine::GameObject* go, int32_t, int32_t real) {
        const int entry = 1 - real;
        g_UiControls.lowestEntry = std::min(g_UiControls.lowestEntry, entry);
        g_UiControls.highestEntry = std::max(g_UiControls.highestEntry, entry);
        go->GetComponent<UiToolkit::UILabel>()->set_text(System::String::New("Entry " + std::to_string(entry)));
    });
    EventDelegate::Add(volume->onChange, UiControlsCallback([] {
                           g_UiControls.volumes.push_back(FindUiControlsComponent<UiToolkit::UISlider>("Volume")->get_value());
                       }));
    for (const char* toggle : {"Option A", "Option B", "Sound"})
        EventDelegate::Add(FindUiControlsComponent<UiToolkit::UIToggle>(toggle)->onChange, UiControlsCallback([] {
                               UiToolkit::UIToggle* current = UiToolkit::UIToggle::current;
                               g_UiControls.toggles.push_back(current->get_gameObject()->get_name()->ToUtf8() +
                                                              (current->get_value() ? " on" : " off"));
                           }));
    EventDelegate::Add(language->onChange, UiControlsCallback([] {
                           g_UiControls.languages.push_back(UiControlsText(UiToolkit::UIPopupList::current->get_value()));
                       }));
    EventDelegate::Add(name->onSubmit, UiControlsCallback([] {
                           g_UiControls.submitted.push_back(
                               UiControlsText(FindUiControlsComponent<UiToolkit::UIInput>("Name")->get_value()));
                       }));
    EventDelegate::Add(FindUiControlsComponent<UiToolkit::UIInput>("Password")->onSubmit, UiControlsCallback([] {
                           g_UiControls.submitted.push_back(
                               UiControlsText(FindUiControlsComponent<UiToolkit::UIInput>("Password")->get_value()));
                       }));
    EventDelegate::Add(typewriter->onFinished, UiControlsCallback([] {
                           g_UiControls.typed =
                               UiControlsText(FindUiControlsComponent<UiToolkit::UILabel>("Typewriter")->get_text());
                       }));
    WatchUiControlsShelf("Left Shelf/Items");
    WatchUiControlsShelf("Right Shelf/Items");
    EventDelegate::Add(FindUiControlsComponent<UiToolkit::UIProgressBar>("Progress")->onChange, UiControlsCallback([] {
                           g_UiControls.percent = UiControlsText(
                               FindUiControlsComponent<UiToolkit::UILabel>("Progress/Percent")->get_text());
                       }));
}

// The preferences the run stored, key to value.
std::map<std::string, std::string> ReadUiControlsPreferences(const fs::path& file)
{
    std::map<std::string, std::string> values;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
    {
        const size_t kind = line.find('\t');
        const size_t key = kind == std::string::npos ? kind : line.find('\t', kind + 1);
        if (key != std::string::npos)
            values[line.substr(kind + 1, key - kind - 1)] = line.substr(key + 1);
    }
    return values;
}

class UiLabControlsTest : public testing::TestWithParam<LevelRun>
{
};

TEST_P(UiLabControlsTest, PlayedByTouchesAndKeys)
{
    const LevelRun& run = GetParam();
    if (RanInChildProcess(kUiControlsChildVariable))
        return;
    const fs::path dataBuilder = DataBuilderProgram();
    if (dataBuilder.empty())
        GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-uicontrols");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = temp.Path();
    const fs::path fixtures = fs::path(GRUM_TEST_FIXTURES) / "uilab";
    const fs::path content = folder / "Content";
    fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
    // The developer build's controls page, played here as the first level of a plain build.
    PlayFirst(content, "Developer/UiLab/UiControls.scene");
    const RunResult built = BuildLevelData(dataBuilder, folder);
    ASSERT_EQ(built.status, 0) << built.output;

    // A player who came back: the toggle group's last choice is stored, and the page restores it.
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config" / "Preferences.txt") << "s\tDORU State: Options\tOption A\n";
    LevelPlay play(folder, kUiControlsFrames, run, fixtures / "Tablet.profile", "");
    play.options.screenshot.clear();
    play.options.framesDir = (folder / "frames").string();
    // Only the two compared frames are drawn and saved, by their played numbers (the first frame is not
    // presented); every frame still plays, so the controls see the whole script.
    play.options.framesAt = {kUiControlsOpenFrame + 1, kUiControlsFrames};
    play.options.drawAhead = 2;
    play.options.inputScript = (fixtures / "Controls.input").string();
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    ASSERT_TRUE(loaded.Register(&PastTheStartScene<&WatchUiControls>));
    const int status = play.Run();
    loaded.Unregister(&PastTheStartScene<&WatchUiControls>);
    ASSERT_EQ(status, 0);

    const UiControlsRecord& seen = g_UiControls;
    // The strip starts centred on its first item; the flick glides on and one further item is centred.
    ASSERT_GE(seen.centred.size(), 2u);
    EXPECT_EQ(seen.centred.front(), "Item 00");
    EXPECT_NE(seen.centred.back(), "Item 00");
    // The flicked list recycles its twelve items over entries within 1 to 200.
    EXPECT_EQ(seen.lowestEntry, 1);
    EXPECT_GT(seen.highestEntry, 12);
    EXPECT_LE(seen.highestEntry, 200);
    // Each control tells its delegates its first state when it starts; the tap lands on the fourth of five steps and
    // the selected slider's left arrow takes it one step back.
    EXPECT_EQ(seen.volumes, (std::vector<float>{1.0f, 0.75f, 0.5f}));
    // The group's stored choice checks its first toggle before the toggles start (in the order of their
    // identifiers, which here starts the first).
    EXPECT_EQ(seen.toggles,
              (std::vector<std::string>{"Sound on", "Option A on", "Option B off", "Option A off", "Option B on",
                                        "Sound off"}));
    EXPECT_EQ(seen.languages, (std::vector<std::string>{"English", "French"}));
    EXPECT_EQ(seen.percent, "35%");
    // The name field capitalises and drops the doubled space; the password field is submitted as typed.
    EXPECT_EQ(seen.submitted, (std::vector<std::string>{"Mary O'neil", "secret"}));
    // The typewriter types the label's wrapped text.
    EXPECT_EQ(seen.typed, "Loading 3.5 levels: the toolkit types this line out at twenty\ncharacters a second.");
    // The star, carried only along the shelves, was carried over; the plus's copy left nothing behind; the heart,
    // lifted only up or down, stayed when dragged along its shelf; the locked cross stayed; the ring came over only
    // with the held finger (the swipe at 10 s, released at 10.3 s, did not lift it).
    EXPECT_EQ(seen.shelves.at("Left Shelf/Items"), (std::vector<std::string>{"B Heart", "C Plus", "D Ring"}));
    EXPECT_EQ(seen.shelves.at("Right Shelf/Items"), (std::vector<std::string>{"E Cross", "A Star"}));
    EXPECT_GT(seen.ringDroppedFrame, 10.9 * 30);

    // What the page stored: the slider, the checkbox, the language and the name, and never the password.
    const std::map<std::string, std::string> stored = ReadUiControlsPreferences(folder / "config" / "Preferences.txt");
    EXPECT_EQ(stored.count("DORU State: Volume") ? stored.at("DORU State: Volume") : "", "0.5");
    // The slider set the toolkit's sound volume, which keeps it under its own key.
    EXPECT_EQ(stored.count("Sound") ? stored.at("Sound") : "", "0.5");
    EXPECT_EQ(stored.count("DORU State: Sound") ? stored.at("DORU State: Sound") : "", "0");
    // The group's parent stored the toggle the tap checked, when the page closed.
    EXPECT_EQ(stored.count("DORU State: Options") ? stored.at("DORU State: Options") : "", "Option B");
    EXPECT_EQ(stored.count("Language") ? stored.at("Language") : "", "French");
    EXPECT_EQ(stored.count("Player Name") ? stored.at("Player Name") : "", "Mary O'neil");
    EXPECT_EQ(stored.count("Password"), 0u);
    for (const auto& [key, value] : stored)
        EXPECT_EQ(value.find("secret"), std::string::npos) << key;

    const std::pair<int, std::string> pictures[] = {{kUiControlsOpenFrame + 1, "controls-open"},
                                                    {kUiControlsFrames, "controls-end"}};
    for (const auto& [frame, name] : pictures)
    {
        ImageRGBA8 picture;
        ASSERT_TRUE(ReadPngRGBA8(OrrinFrameFileName(play.options.framesDir, frame), picture)) << frame;
        const ImageComparison result =
            CompareWithReference(picture, name + (run.metal ? "-metal" : "-gles" + std::to_string(run.gles)),
                                 run.Tolerance());
        EXPECT_TRUE(result.matches) << result.message;
    }
}

// Metal has pictures of its own: glyph edges on pixel centres fall to the other row with its rows running from the
// top (against OpenGL ES 3, 337 and 276 of 786,432 pixels on rows of glyph edges differ by more than 2, by up to 63).
INSTANTIATE_TEST_SUITE_P(Levels, UiLabControlsTest,
                         testing::Values(LevelRun{3, ""}, LevelRun{2, ""}, LevelRun{3, "", true}), LevelRunName);
} // namespace
