/*
 * Drives a developer overlay the way a player would, turning places in its window's layout into
 * screen clicks and feeding touches and keys through the script input before a frame runs. Clicks
 * on controls funnel into ClickInWindow: a path finds a layout entry, its rectangle gives a point
 * in the window, and the overlay's scale turns that into pixels. The click helpers read the shared
 * overlay pointer, so WokenOverlay has to come first, and a frame must have drawn the window
 * before its entries can be found.
 */
#include "Tests/Game/DebugOverlay/VorrelWindowTest.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/ScriptBindings/ScriptApplication.h"
#include "ScriptApi/GUI/GUILayoutEntry.h"
#include "ScriptApi/GUI/GUILayoutUtility.h"
#include "ScriptApi/GUI/GUIScrollGroup.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "Tests/ScriptApi/GUI/GUILayoutEntryPath.h"

void VorrelWindowTest::SetUp()
{
    GameSceneTest::SetUp();
    StartGUI();
    SetScriptPlatform(8);
    SetScreen(640, 960);
    // The overlay's own styles, which its skin in the scene data carries.
    OrrinEngine::GUIStyle* line = ScriptRuntime::New<OrrinEngine::GUIStyle>();
    line->set_name(System::String::New("Line"));
    OrrinEngine::GUIStyle* bar = ScriptRuntime::New<OrrinEngine::GUIStyle>();
    bar->set_name(System::String::New("Bar1"));
    auto* styles = ScriptRuntime::ArrayOf<OrrinEngine::GUIStyle*>::New(2);
    styles->Data()[0] = line;
    styles->Data()[1] = bar;
    m_Skin->set_customStyles(styles);
}

void VorrelWindowTest::TearDown()
{
    // A test may have switched the platform to try the keyboard, so the touch platform is put back
    // for whatever runs next.
    SetScriptPlatform(8);
    GetScriptInputSnapshot().Reset();
    StopGUI();
    GameSceneTest::TearDown();
}

// The height is kept here because HoldTouches flips its points with it; a size changed by another
// route would leave touches mirrored about the old height.
void VorrelWindowTest::SetScreen(float width, float height)
{
    m_ScreenWidth = width;
    m_ScreenHeight = height;
    GetScreenManager().SetScreenSize(width, height);
    GetScriptInputSnapshot().SetScreen(height, 1.0f);
}

Game::Vorrel* VorrelWindowTest::WokenOverlay()
{
    overlay = AddOverlay();
    // Start runs with the first frame.
    PlayerFrame();
    return overlay;
}

// Lifts whatever the previous call held, then starts the new touches with ids from 0, so an empty
// list only releases.
void VorrelWindowTest::HoldTouches(const std::vector<OrrinEngine::Vector2>& points)
{
    auto send = [this](int id, HostTouchPhase phase, float x, float y) {
        HostInputEvent event;
        event.type = HostInputEventType::kTouch;
        event.time = m_TouchTime;
        event.touchId = id;
        event.phase = phase;
        event.x = x;
        // Points count up from the bottom and host events down from the top: on a 960 pixel
        // screen, y 950 is sent as 10.
        event.y = m_ScreenHeight - y;
        m_Host.HandleEvent(event);
    };
    for (int id : m_HeldTouches)
        send(id, kHostTouchEnded, 0, 0);
    m_HeldTouches.clear();
    int id = 0;
    for (const OrrinEngine::Vector2& point : points)
    {
        send(id, kHostTouchBegan, point.x, point.y);
        m_HeldTouches.push_back(id++);
    }
    m_TouchTime += 1.0 / 60.0;
    ScriptInputBeginFrame(m_TouchTime);
    PlayerFrame();
}

void VorrelWindowTest::PressKeys(const std::vector<int>& keys)
{
    Type("", keys);
    // Without these releases a key would stay down into the next call, and right Alt from one
    // press could complete the shortcut with a later "0" alone.
    for (int key : keys)
    {
        HostInputEvent event;
        event.type = HostInputEventType::kKeyUp;
        event.keyCode = key;
        GetScriptInputSnapshot().HandleEvent(event);
    }
    Type("");
}

void VorrelWindowTest::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        PlayerFrame();
}

void VorrelWindowTest::FramesOf(int count, double seconds)
{
    for (int i = 0; i < count; ++i)
    {
        // The clock moves before the loop runs, so each frame sees its own step; 90 frames of 1/30
        // s add up to three seconds.
        VirtualClock::Advance(seconds);
        PlayerLoop(false, true, nullptr);
    }
}

OrrinEngine::GUILayoutEntry* VorrelWindowTest::Entry(const std::vector<int>& path, int32_t windowID)
{
    return WindowLayoutEntry(windowID, path);
}

OrrinEngine::GUILayoutEntry* VorrelWindowTest::AreaEntry(const std::vector<int>& path)
{
    OrrinEngine::GUILayoutGroup* area = Area();
    return area ? GUILayoutEntryAt(area, path) : nullptr;
}

void VorrelWindowTest::ClickAreaEntry(const std::vector<int>& path)
{
    OrrinEngine::GUILayoutEntry* entry = AreaEntry(path);
    ASSERT_NE(entry, nullptr) << "no control at that place in the list";
    const OrrinEngine::Rect r = entry->rect;
    const OrrinEngine::Rect list = overlay->m_ScrollPosRect;
    // With the list at y 100, an entry at 40 that is 20 high and a scroll of 30, the click lands
    // at 100 + 40 + 10 - 30 = 120.
    ClickInWindow(list.get_x() + r.get_x() + r.get_width() / 2 - overlay->m_ScrollPos.x,
                  list.get_y() + r.get_y() + r.get_height() / 2 - overlay->m_ScrollPos.y);
}

OrrinEngine::GUILayoutGroup* VorrelWindowTest::Area(int32_t windowID)
{
    OrrinEngine::LayoutCache* cache = nullptr;
    // A window never laid out, or one that opened no area, gives null instead of failing on the
    // missing first item.
    if (!OrrinEngine::GUILayoutUtility::storedWindows->TryGetValue(windowID, cache) || cache == nullptr ||
        cache->windows->entries->get_Count() == 0)
        return nullptr;
    return ScriptRuntime::As<OrrinEngine::GUILayoutGroup>(
        reinterpret_cast<System::Object*>(cache->windows->entries->get_Item(0)));
}

void VorrelWindowTest::ClickInWindow(float x, float y)
{
    // One factor serves both axes. At 2048 pixels for 700 units, a window at x 150 clicked at 200
    // gives 350 * 2048 / 700 = 1024, the middle of the screen.
    const float scale = overlay->m_tScale.x;
    Click((overlay->m_WindowRect.get_x() + x) * scale, (overlay->m_WindowRect.get_y() + y) * scale);
}

void VorrelWindowTest::ClickEntry(const std::vector<int>& path, float alongX)
{
    OrrinEngine::GUILayoutEntry* entry = Entry(path);
    // The assertion leaves only this helper; the test carries on with the failure recorded.
    ASSERT_NE(entry, nullptr) << "no control at that place in the window";
    // A scroll view's entries are placed in its content, which starts at the view, moved by the page's scroll.
    float x = 0, y = 0;
    // Visits each proper prefix of the path, from the empty one (the root) to the entry's parent,
    // but not the entry itself.
    for (size_t depth = 0; depth + 1 <= path.size(); ++depth)
    {
        OrrinEngine::GUILayoutEntry* outer = Entry(std::vector<int>(path.begin(), path.begin() + depth));
        if (ScriptRuntime::As<OrrinEngine::GUIScrollGroup>(reinterpret_cast<System::Object*>(outer)) != nullptr)
        {
            x += outer->rect.get_x() - overlay->m_ScrollPos.x;
            y += outer->rect.get_y() - overlay->m_ScrollPos.y;
        }
    }
    const OrrinEngine::Rect r = entry->rect;
    ClickInWindow(x + r.get_x() + r.get_width() * alongX, y + r.get_y() + r.get_height() / 2);
}

void VorrelWindowTest::ClickClose()
{
    const OrrinEngine::Rect r = overlay->m_ExitRect;
    ClickInWindow(r.get_x() + r.get_width() / 2, r.get_y() + r.get_height() / 2);
}

void VorrelWindowTest::ClickOption()
{
    const OrrinEngine::Rect r = overlay->m_OptionRect;
    ClickInWindow(r.get_x() + r.get_width() / 2, r.get_y() + r.get_height() / 2);
}

void VorrelWindowTest::ClickTab(const std::vector<int>& path, int32_t tab, int32_t tabs)
{
    // Aims at the middle of a tab, counted from 0 and taking equal widths: tab 2 of 4 is 2.5 / 4 =
    // 0.625 along the bar.
    ClickEntry(path, (float(tab) + 0.5f) / float(tabs));
}
