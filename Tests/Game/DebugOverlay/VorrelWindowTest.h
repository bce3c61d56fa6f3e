#pragma once

#include "Game/DebugOverlay/Vorrel.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/ScriptApi/GUI/GUIPlayerFrames.h"
#include "Tests/Support/HostInputFeed.h"

#include <vector>

namespace OrrinEngine
{
class GUILayoutEntry;
class GUILayoutGroup;
}

// The developer overlay woken on the player's frames with the GUI module running: a screen of a chosen size,
// touches and keys through the script input, clicks on the overlay's controls found in its window's layout.
class VorrelWindowTest : public GameSceneTest, protected GUIPlayerFrames
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen in pixels; touches and scripts share its size.
    void SetScreen(float width, float height);
    // A woken overlay that watches for its gesture, with the skin's "Line" and "Bar1" styles.
    Game::Vorrel* WokenOverlay();
    // One frame with these touches held (pixels from the bottom left, as scripts see them).
    void HoldTouches(const std::vector<OrrinEngine::Vector2>& points);
    // One frame with these keys going down (the engine's key codes).
    void PressKeys(const std::vector<int>& keys);
    void Frames(int count);
    // Frames of this length in seconds, for the read-outs and the profiler.
    void FramesOf(int count, double seconds);
    // A click on an entry of the console's list area, whose coordinates are those of its scroll view.
    void ClickAreaEntry(const std::vector<int>& path);

    // The window's layout entry at this path of group indices, or null; the window must have been drawn.
    OrrinEngine::GUILayoutEntry* Entry(const std::vector<int>& path, int32_t windowID = Game::Vorrel::kPageWindowID);
    // The entries of the first area the window opened (the console's list), or null.
    OrrinEngine::GUILayoutGroup* Area(int32_t windowID = Game::Vorrel::kPageWindowID);
    // The area's entry at this path, or null.
    OrrinEngine::GUILayoutEntry* AreaEntry(const std::vector<int>& path);
    // A click at a point of the page window, in the overlay's units, scaled onto the screen.
    void ClickInWindow(float x, float y);
    void ClickEntry(const std::vector<int>& path, float alongX = 0.5f);
    // The title bar's close and minimise buttons and the console's option button.
    void ClickClose();
    void ClickOption();
    // The tab of a tab bar entry with this many tabs.
    void ClickTab(const std::vector<int>& path, int32_t tab, int32_t tabs);

    Game::Vorrel* overlay = nullptr;
    float m_ScreenWidth = 640;
    float m_ScreenHeight = 960;

private:
    double m_TouchTime = 0;
    std::vector<int> m_HeldTouches;
    HostInputFeed m_Host;
};
