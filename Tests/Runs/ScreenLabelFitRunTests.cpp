#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Generic.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"
#include "UiToolkit/UILabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Every label of the shipped front end, shown or not, laid out by the toolkit's own text layout in its own frame
// once the main menu is up: a text that its frame clips, or that only fits when shrunk well below its font size,
// is a fault of the screen's data.

namespace
{
// Below this the toolkit's shrinking makes a text visibly smaller than its neighbours of the same font size.
constexpr float kLeastScale = 0.9f;

struct LabelFitWatch
{
    bool checked = false;
    int labels = 0;
    std::vector<std::string> faults;
};
LabelFitWatch s_LabelFitWatch;

// Wrapping turns spaces into line breaks: what is compared is the text without either.
std::string LabelFitWithoutBreaks(System::String* text)
{
    std::string plain = text ? text->ToUtf8() : std::string();
    plain.erase(std::remove_if(plain.begin(), plain.end(), [](char c) { return c == '\n' || c == ' '; }), plain.end());
    return plain;
}

void CheckLabelsFit()
{
    LabelFitWatch& watch = s_LabelFitWatch;
    Game::IRunState* game = Game::GetRunState();
    Game::UI* ui = Game::UI::get_Instance();
    if (watch.checked || !game || !ui || game->State() != Game::GameControllerState::MainMenu)
        return;
    watch.checked = true;
    auto* labels = reinterpret_cast<ScriptRuntime::ArrayOf<UiToolkit::UILabel*>*>(
        ui->get_transform()->get_root()->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<UiToolkit::UILabel>(), true));
    for (int32_t i = 0; labels && i < labels->get_Length(); ++i)
    {
        UiToolkit::UILabel* label = (*labels)[i];
        const std::string text = LabelFitWithoutBreaks(label->get_text());
        if (text.empty() || label->get_overflowMethod() == UiToolkit::LabelOverflow::ResizeFreely ||
            label->get_overflowMethod() == UiToolkit::LabelOverflow::ResizeHeight)
            continue;
        ++watch.labels;
        label->ProcessText();
        const std::string path = Game::Generic::GameObjectPath(label->get_gameObject().Get())->ToUtf8() + ": \"" +
                                 label->get_text()->ToUtf8() + "\"";
        // A crisp label shrinks by printing at a smaller size, any other by scaling its glyphs.
        const int32_t size = label->get_defaultFontSize();
        const float shrunk = size > 0 ? label->mScale * float(label->mPrintedSize) / float(size) : 1.0f;
        char scale[16];
        snprintf(scale, sizeof scale, "%.0f%%", double(shrunk) * 100.0);
        if (LabelFitWithoutBreaks(label->get_processedText()).size() < text.size())
            watch.faults.push_back(path + " clipped by its frame");
        else if (shrunk < kLeastScale)
            watch.faults.push_back(path + " fits only at " + scale + " of its size");
    }
}

void StartCheckingLabels()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &CheckLabelsFit);
}
} // namespace

TEST(ScreenLabelFitRunTest, EveryShippedLabelFitsItsFrame)
{
    if (RanInChildProcess("GRUM_SCREEN_LABEL_FIT_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-screen-label-fit");
    const std::filesystem::path folder = temp.Path();
    std::filesystem::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << "i\tTutorialComplete\t1\n";
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(folder, 150, &StartCheckingLabels);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(s_LabelFitWatch.checked) << "the main menu never came up";
    EXPECT_GT(s_LabelFitWatch.labels, 100);
    std::string faults;
    for (const std::string& fault : s_LabelFitWatch.faults)
        faults += fault + "\n";
    EXPECT_TRUE(s_LabelFitWatch.faults.empty()) << faults;
}
