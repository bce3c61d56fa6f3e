/*
 * Samples the main menu once per frame while the game plays, then checks after the run what was
 * gathered. The start hook handed to the run installs a per-frame watcher, which files what it
 * sees under the name of the current cutscene in one shared record. The expectations read that
 * record once the run has returned, so the hook and the checks must live in the same process.
 * Nothing clears the record between runs, so each test needs a child process of its own.
 */
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/GrumHero.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// The first level's main menu played on the null device, in a child of its own (the engine starts once per
// process): its idle variations with their cutscenes, for both characters.

namespace
{
namespace fs = std::filesystem;

// A null string reads as empty, so the watcher can compare names without a null check of its own.
std::string FrontEndVariationText(System::String* text)
{
    return text != nullptr ? text->ToUtf8() : std::string();
}

ScriptRuntime::Ref<OrrinEngine::GameObject> FrontEndVariationFind(const char* path)
{
    return OrrinEngine::GameObject::Find(System::String::New(path));
}

// What one idle variation did while its cutscene was current.
struct FrontEndVariationSeen
{
    bool heroPlayedIt = false;
    bool propShown = false;
    bool voicePlayed = false;
};

// Global because the hook is a plain function pointer and can carry no state.
struct FrontEndVariationWatch
{
    std::string character;
    std::map<std::string, FrontEndVariationSeen> seen; // by cutscene name
    // Holds the last such name; empty means none was seen.
    std::string other;                              // a cutscene other than the variations, played in the menu
};
FrontEndVariationWatch s_FrontEndVariationWatch;

void WatchFrontEndVariations()
{
    Game::IRunState* game = Game::GetRunState();
    Game::CutsceneManager* cutscenes = Game::CutsceneManager::get_Instance();
    Game::CharacterManager* characters = Game::CharacterManager::get_Instance();
    Game::GrumHero* hero = Game::GrumHero::Live();
    // Frames before these objects exist, outside the menu or between cutscenes leave the record
    // untouched.
    if (!game || !cutscenes || !characters || !hero || game->State() != Game::GameControllerState::MainMenu ||
        cutscenes->m_CurrentCutscene == nullptr)
        return;
    FrontEndVariationWatch& watch = s_FrontEndVariationWatch;
    watch.character = FrontEndVariationText(characters->get_CharacterName());
    const std::string name = FrontEndVariationText(cutscenes->m_CurrentCutscene->m_Name);
    const std::string prefix = watch.character + "_";
    // Searching back from position 0 makes this a starts-with test: for Zandor,
    // "Zandor_FrontEndVariation03" passes and leaves "FrontEndVariation03" as the variant.
    if (name.rfind(prefix, 0) != 0)
    {
        watch.other = name;
        return;
    }
    // The first frame of a cutscene creates its entry, so the map's size is the number of
    // different variations seen.
    FrontEndVariationSeen& seen = watch.seen[name];
    const std::string variant = name.substr(prefix.size());
    // The flags latch: one frame with the move, a prop or the voice is enough for the whole run.
    seen.heroPlayedIt = seen.heroPlayedIt || hero->IsAnimationPlaying(System::String::New(variant));
    // The third variation's props hang under the foot mark, those looked up for the others under
    // the hand mark.
    std::string mark = variant == "FrontEndVariation03" ? "World/Hero/Grum/Menu Marks/Foot/" : "World/Hero/Grum/Menu Marks/Hand/";
    for (const std::string prop : {"Grum Coin", "Zandor Gem", "Grum Token", "Zandor Token"})
        if (ScriptRuntime::Ref<OrrinEngine::GameObject> shown = FrontEndVariationFind((mark + prop).c_str()))
            seen.propShown = seen.propShown || shown->get_activeInHierarchy();
    if (ScriptRuntime::Ref<OrrinEngine::GameObject> voice = FrontEndVariationFind("World/Hero/Grum/Menu Voice"))
        if (auto* source = voice->GetComponent<OrrinEngine::AudioSource>().Get())
            seen.voicePlayed = seen.voicePlayed || source->get_isPlaying();
}

void StartWatchingFrontEndVariations()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchFrontEndVariations);
}

// Thirty-five seconds in the main menu: each of the three variations comes up within three draws, each with the
// hero's move, its cutscene and what the cutscene does (the props, the voice).
void ExpectFrontEndVariations(const fs::path& folder, const std::string& character)
{
    // 1050 frames are 35 seconds at 30 frames a second.
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(folder, 1050, &StartWatchingFrontEndVariations);
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const FrontEndVariationWatch& watch = s_FrontEndVariationWatch;
    EXPECT_EQ(watch.character, character);
    EXPECT_EQ(watch.other, "");
    // Stops here on a wrong count, since the loop below would pass on an empty map.
    ASSERT_EQ(watch.seen.size(), 3u);
    for (const auto& [name, seen] : watch.seen)
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.heroPlayedIt);
        // The variation ending in 02 must play the voice and show no prop; the other two must do
        // the reverse.
        const bool voiced = name.ends_with("02");
        EXPECT_EQ(seen.propShown, !voiced);
        EXPECT_EQ(seen.voicePlayed, voiced);
    }
}

void FrontEndVariationSeed(const fs::path& folder, const std::string& lines)
{
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << lines;
}
} // namespace

TEST(FrontEndVariationRunTest, ZandorOnAFirstStart)
{
    if (RanInChildProcess("GRUM_MENU_VARIATIONS_ZANDOR_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-menu-variations");
    // No preferences are written here, so the character is the one a fresh profile starts with.
    ExpectFrontEndVariations(temp.Path(), "Zandor");
}

TEST(FrontEndVariationRunTest, Grum)
{
    if (RanInChildProcess("GRUM_MENU_VARIATIONS_GRUM_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-menu-variations");
    // Must be written before the run starts; the 0 selects Grum in place of the first start's
    // Zandor.
    FrontEndVariationSeed(temp.Path(), "i\tOutfit_Character\t0\n");
    ExpectFrontEndVariations(temp.Path(), "Grum");
}
