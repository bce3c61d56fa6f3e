#include "Tests/Support/BehaviourTestSupport.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/IMGUIScriptHooks.h"
#include "Runtime/Scripting/ScriptBehaviourHostLists.h"
#include "Runtime/Utilities/FixedBlockPool.h"

#include <map>

using Log = std::vector<std::string>;

namespace
{
constexpr int kFocusHint = 5150;

// What one behaviour's GUI method does with the events it gets: logs their type as the GUI state holds it,
// asks for keyboard-focusable identifiers, and uses the event types it is told to use.
struct GUIScript
{
    int focusableControls = 0;
    std::vector<int> uses;
    std::vector<int> ids;
};

class GUIManagerTest : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        InitializeGUIManager();
        InstallIMGUIScriptHooks();
        GetGUIEventQueue().Clear();
        Game::LifecycleProbe::s_Hook = [this](Game::LifecycleProbe& probe, const std::string& entry)
        {
            if (entry == "GUI")
                RunScript(probe);
        };
    }
    void TearDown() override
    {
        GetGUIEventQueue().Clear();
        Game::LifecycleProbe::s_Hook = nullptr;
        ScriptBehaviourTest::TearDown();
        UninstallIMGUIScriptHooks();
        CleanupGUIManager();
    }

    ScriptBehaviour* AddGUI(const char* name, GUIScript script = {})
    {
        ScriptBehaviour* behaviour = AddBehaviour(name, ScriptRuntime::ClassOf<Game::HostEntriesProbe>());
        m_Scripts[InstanceOf<Game::LifecycleProbe>(behaviour)] = std::move(script);
        return behaviour;
    }
    GUIScript& ScriptOf(ScriptBehaviour* behaviour) { return m_Scripts[InstanceOf<Game::LifecycleProbe>(behaviour)]; }

    void RunScript(Game::LifecycleProbe& probe)
    {
        GUIScript& script = m_Scripts[&probe];
        GUIState& state = GetGUIState();
        InputEvent& event = state.GetCurrentEvent();
        m_Types.push_back(event.type);
        script.ids.clear();
        for (int i = 0; i < script.focusableControls; ++i)
            script.ids.push_back(state.GetControlIDWithoutRect(kFocusHint, kFocusKeyboard));
        for (int type : script.uses)
            if (event.type == type)
                event.type = InputEvent::kUsed;
    }

    static InputEvent Event(int type, float x = 0, float y = 0)
    {
        InputEvent event;
        event.type = type;
        event.mousePositionX = x;
        event.mousePositionY = y;
        return event;
    }
    // The names of the behaviours called, from the log.
    static Log Calls()
    {
        Log calls;
        for (const std::string& entry : BehaviourLog())
            if (entry.size() > 4 && entry.compare(entry.size() - 4, 4, ":GUI") == 0)
                calls.push_back(entry.substr(0, entry.size() - 4));
        return calls;
    }

    std::map<Game::LifecycleProbe*, GUIScript> m_Scripts;
    std::vector<int> m_Types;
};

// With no GUI behaviour every event comes back unchanged, the mouse is not used and the queue keeps it all.
// Guards against the manager consuming input when no GUI listens.
TEST_F(GUIManagerTest, WithoutBehavioursNothingChanges)
{
    GUIManager& manager = GetGUIManager();
    for (int type : {int(InputEvent::kMouseDown), int(InputEvent::kMouseUp), int(InputEvent::kKeyDown)})
        GetGUIEventQueue().Push(Event(type));
    manager.ProcessInputEvents();
    EXPECT_FALSE(manager.GetMouseUsed());
    EXPECT_EQ(GetGUIEventQueue().GetCount(), 3);
    InputEvent event = Event(InputEvent::kMouseDown);
    manager.DoGUIEvent(event, true);
    EXPECT_EQ(event.type, InputEvent::kMouseDown);
}

// Mouse moves never reach GUI code; used events leave the queue and the others stay, in order.
// Guards against used events reaching scripts that pop the queue, and moves costing a GUI pass.
TEST_F(GUIManagerTest, UsedEventsLeaveTheQueue)
{
    AddGUI("A", GUIScript{0, {InputEvent::kKeyDown}, {}});
    BehaviourLog().clear();
    GUIEventQueue& queue = GetGUIEventQueue();
    queue.Push(Event(InputEvent::kMouseDown));
    queue.Push(Event(InputEvent::kMouseMove));
    queue.Push(Event(InputEvent::kKeyDown));
    GetGUIManager().ProcessInputEvents();
    ASSERT_EQ(queue.GetCount(), 2);
    EXPECT_EQ(queue.GetAt(0).type, InputEvent::kMouseDown);
    EXPECT_EQ(queue.GetAt(1).type, InputEvent::kMouseMove);
    // A layout call and the event itself, for each of the two events sent.
    EXPECT_EQ(m_Types, (std::vector<int>{InputEvent::kLayout, InputEvent::kMouseDown, InputEvent::kLayout,
                                         InputEvent::kKeyDown}));
}

// Two behaviours of equal depth: the layout goes to both in list order, an input event to A first and to B
// only while nobody used it, the repaint to B and then A.
// Guards against an event used twice, and a repaint drawn front to back.
TEST_F(GUIManagerTest, DispatchOrderAndUse)
{
    ScriptBehaviour* a = AddGUI("A");
    AddGUI("B");
    GUIManager& manager = GetGUIManager();
    BehaviourLog().clear();
    InputEvent down = Event(InputEvent::kMouseDown);
    manager.DoGUIEvent(down, true);
    EXPECT_EQ(Calls(), (Log{"A", "B", "A", "B"}));
    BehaviourLog().clear();
    manager.DoGUIEvent(down = Event(InputEvent::kMouseDown), true);
    EXPECT_EQ(Calls(), (Log{"A", "B", "A", "B"}));
    EXPECT_EQ(down.type, InputEvent::kMouseDown);

    ScriptOf(a).uses = {InputEvent::kMouseDown};
    BehaviourLog().clear();
    manager.DoGUIEvent(down = Event(InputEvent::kMouseDown), true);
    EXPECT_EQ(Calls(), (Log{"A", "B", "A"}));
    EXPECT_EQ(down.type, InputEvent::kUsed);
    EXPECT_TRUE(manager.GetMouseUsed());

    BehaviourLog().clear();
    manager.Repaint();
    EXPECT_EQ(Calls(), (Log{"A", "B", "B", "A"}));
    // A repaint with nothing drawn under the mouse clears the flag.
    EXPECT_FALSE(manager.GetMouseUsed());
}

// A click that no control uses takes the keyboard focus away; a used one keeps it and marks the mouse used.
// Guards against focus kept by a click beside every control, and a lost mouse-used flag.
TEST_F(GUIManagerTest, ClicksAndKeyboardFocus)
{
    ScriptBehaviour* a = AddGUI("A", GUIScript{2, {}, {}});
    GUIManager& manager = GetGUIManager();
    InputEvent tab = Event(InputEvent::kKeyDown);
    tab.character = 9;
    manager.DoGUIEvent(tab, true);
    const std::vector<int> ids = ScriptOf(a).ids;
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(manager.GetKeyboardState().keyboardControl, ids[0]);

    // Character 25 (a shifted tab on some keyboards) moves like 9; with Shift it goes back.
    InputEvent next = Event(InputEvent::kKeyDown);
    next.character = 25;
    manager.DoGUIEvent(next, true);
    EXPECT_EQ(manager.GetKeyboardState().keyboardControl, ids[1]);
    InputEvent back = Event(InputEvent::kKeyDown);
    back.character = 9;
    back.modifiers = InputEvent::kShift;
    manager.DoGUIEvent(back, true);
    EXPECT_EQ(manager.GetKeyboardState().keyboardControl, ids[0]);

    // A tab that a control uses does not move the focus.
    ScriptOf(a).uses = {InputEvent::kKeyDown};
    InputEvent usedTab = Event(InputEvent::kKeyDown);
    usedTab.character = 9;
    manager.DoGUIEvent(usedTab, true);
    EXPECT_EQ(manager.GetKeyboardState().keyboardControl, ids[0]);

    ScriptOf(a).uses = {InputEvent::kMouseDown};
    InputEvent click = Event(InputEvent::kMouseDown);
    manager.DoGUIEvent(click, true);
    EXPECT_EQ(manager.GetKeyboardState().keyboardControl, ids[0]);
    EXPECT_TRUE(manager.GetMouseUsed());

    ScriptOf(a).uses = {};
    click = Event(InputEvent::kMouseDown);
    manager.DoGUIEvent(click, true);
    EXPECT_EQ(manager.GetKeyboardState().keyboardControl, 0);
}

// The repaint carries the mouse of the last queued event, and (0, 0) before any.
// Guards against hover drawn at a stale or undefined mouse position.
TEST_F(GUIManagerTest, RepaintUsesTheLastQueuedMouse)
{
    AddGUI("A");
    GUIManager& manager = GetGUIManager();
    std::vector<Vector2f> seen;
    Game::LifecycleProbe::s_Hook = [&](Game::LifecycleProbe&, const std::string& entry)
    {
        const InputEvent& event = GetGUIState().GetCurrentEvent();
        if (entry == "GUI" && event.type == InputEvent::kRepaint)
            seen.push_back(Vector2f(event.mousePositionX, event.mousePositionY));
    };
    manager.Repaint();
    GetGUIEventQueue().Push(Event(InputEvent::kMouseMove, 30, 40));
    manager.ProcessInputEvents();
    manager.Repaint();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0].x, 0);
    EXPECT_FLOAT_EQ(seen[1].x, 30);
    EXPECT_FLOAT_EQ(seen[1].y, 40);
}

// A behaviour destroyed by an earlier GUI call of the same event is not called.
// Guards against calling a destroyed behaviour through the dispatch list.
TEST_F(GUIManagerTest, BehaviourDestroyedDuringDispatchIsSkipped)
{
    AddGUI("A");
    ScriptBehaviour* b = AddGUI("B");
    Orrin::GameObject* victim = b->GetGameObjectPtr();
    Game::LifecycleProbe::s_Hook = [&](Game::LifecycleProbe& probe, const std::string& entry)
    {
        if (entry == "GUI" && victim != nullptr && probe.Native() != b)
        {
            DestroyObjectImmediately(victim);
            victim = nullptr;
        }
    };
    BehaviourLog().clear();
    InputEvent down = Event(InputEvent::kMouseDown);
    GetGUIManager().DoGUIEvent(down, true);
    EXPECT_EQ(Calls(), (Log{"A", "A"}));
}

// The merge keeps both orders and puts the receiving list's element first among equal depths.
// Guards against equal depths swapping, which would reorder behaviours from frame to frame.
TEST(GUIListNodeTest, MergeByDepth)
{
    auto fill = [](GUIListNode& head, std::initializer_list<std::pair<int, int>> entries)
    {
        for (auto [depth, tag] : entries)
        {
            auto* node = new (GetGUIListNodePool().Allocate()) GUIListNode();
            node->depth = depth;
            node->instanceID = tag;
            node->prev = head.prev;
            node->next = &head;
            head.prev->next = node;
            head.prev = node;
        }
    };
    auto read = [](const GUIListNode& head)
    {
        std::vector<std::pair<int, int>> out;
        for (const GUIListNode* node = head.next; node != &head; node = node->next)
            out.push_back({node->depth, node->instanceID});
        return out;
    };
    GUIListNode receiving, other;
    fill(receiving, {{1, 0}, {3, 0}, {5, 0}});
    fill(other, {{2, 1}, {3, 1}, {6, 1}});
    MergeByDepth(receiving, other);
    EXPECT_TRUE(other.IsEmptyHead());
    EXPECT_EQ(read(receiving), (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 0}, {3, 1}, {5, 0}, {6, 1}}));

    // The sort is stable: equal depths keep their order.
    GUIListNode list;
    fill(list, {{2, 0}, {1, 1}, {2, 2}, {0, 3}, {1, 4}});
    SortGUIListByDepth(list);
    EXPECT_EQ(read(list), (std::vector<std::pair<int, int>>{{0, 3}, {1, 1}, {1, 4}, {2, 0}, {2, 2}}));
    FreeGUIListNodes(receiving);
    FreeGUIListNodes(list);
    EXPECT_TRUE(list.IsEmptyHead());
    EXPECT_EQ(GetGUIListNodePool().GetBlockSize(), int32_t(sizeof(GUIListNode)));
}

// Clean-up without a manager only destroys the state; with one, the GUI behaviours leave its list but stay.
// Guards against shutdown crashing without a manager, and disabling behaviours it does not own.
TEST_F(GUIManagerTest, CleanupWithAndWithoutManager)
{
    CleanupGUIManager();
    EXPECT_EQ(GetGUIManagerPtr(), nullptr);
    CreateGUIState();
    CleanupGUIManager();
    EXPECT_EQ(GetGUIStatePtr(), nullptr);
    EXPECT_EQ(GetGUIManagerPtr(), nullptr);

    InitializeGUIManager();
    EXPECT_NE(GetGUIStatePtr(), nullptr);
    ScriptBehaviour* a = AddGUI("A");
    EXPECT_EQ(GetGUIBehaviourList().size(), 1u);
    CleanupGUIManager();
    EXPECT_TRUE(GetGUIBehaviourList().empty());
    EXPECT_TRUE(a->GetEnabled());
    InitializeGUIManager();
}
} // namespace
