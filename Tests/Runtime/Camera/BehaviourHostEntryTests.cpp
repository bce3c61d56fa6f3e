#include "Tests/Support/BehaviourTestSupport.h"
#include "Tests/Support/ScriptExceptionRecorder.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Scripting/ScriptBehaviourHostLists.h"

using Orrin::GameObject;
using Log = std::vector<std::string>;

namespace
{
ScriptRuntime::Class* Host()
{
    return ScriptRuntime::ClassOf<Game::HostEntriesProbe>();
}

// The GUI layer's side of a GUI call, as a log of what the behaviour asked of it.
struct FakeGUI
{
    static inline std::vector<std::string> calls;
    static inline int eventType = 0;
    static inline int made = 0;
    static ScriptGUIHooks Hooks()
    {
        return ScriptGUIHooks{
            [] { return static_cast<void*>(new int(++made)); },
            [](void* state) {
                calls.push_back("destroy:" + std::to_string(*static_cast<int*>(state)));
                delete static_cast<int*>(state);
            },
            [] { calls.push_back("begin"); },
            [](void* state) { calls.push_back("set:" + std::to_string(*static_cast<int*>(state))); },
            [] { calls.push_back("endState"); },
            [] { calls.push_back("end"); },
            [] { calls.push_back("endThroughException"); },
            [] { return eventType; },
        };
    }
};

// The audio module's custom filters, as a log.
class FakeAudioHost : public ScriptAudioFilterHost
{
public:
    void* CreateCustomFilter(ScriptBehaviour&) override
    {
        calls.push_back("create");
        return &filter;
    }
    void* GetOrCreateDSP(void*) override { return &dsp; }
    void* GetDSP(void*) override { return &dsp; }
    void SetBypass(void*, bool bypass) override { calls.push_back(bypass ? "bypass:on" : "bypass:off"); }
    void DestroyFilter(void*) override { calls.push_back("destroy"); }

    std::vector<std::string> calls;
    int filter = 0;
    int dsp = 0;
};

class HostEntryTest : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        FakeGUI::calls.clear();
        FakeGUI::eventType = 0;
        FakeGUI::made = 0;
    }
    void TearDown() override
    {
        SetScriptGUIHooks(nullptr);
        SetScriptAudioFilterHost(nullptr);
        ScriptBehaviourTest::TearDown();
    }
};
} // namespace

// Enabling joins the render-object and GUI lists and disabling leaves them; Start runs before the first of
// those calls; a script without the methods joins neither and the calls do nothing for it.
TEST_F(HostEntryTest, RenderObjectAndGUIListsFollowEnabled)
{
    ScriptBehaviour* host = AddBehaviour("h", Host());
    ScriptBehaviour* plain = AddBehaviour("p", ScriptRuntime::ClassOf<Game::LifecycleProbe>());
    EXPECT_EQ(GetRenderObjectList().size(), 1u);
    EXPECT_EQ(GetGUIBehaviourList().size(), 1u);

    BehaviourLog().clear();
    RenderObjectsOfList();
    EXPECT_FALSE(DispatchGUIEventToList(1, 0));
    EXPECT_FALSE(plain->CallOnGUI(1, 0));
    EXPECT_EQ(BehaviourLog(), (Log{"h:Start", "h:OnRenderObject", "h:GUI"}));

    host->SetEnabled(false);
    EXPECT_TRUE(GetRenderObjectList().empty());
    EXPECT_TRUE(GetGUIBehaviourList().empty());
    BehaviourLog().clear();
    RenderObjectsOfList();
    DispatchGUIEventToList(1, 0);
    EXPECT_EQ(BehaviourLog(), Log{});

    host->SetEnabled(true);
    EXPECT_EQ(GetRenderObjectList().size(), 1u);
    // A second member: render objects in join order, GUI events to the newest first.
    ScriptBehaviour* second = AddBehaviour("s", Host());
    BehaviourLog().clear();
    RenderObjectsOfList();
    DispatchGUIEventToList(1, 0);
    EXPECT_EQ(BehaviourLog(), (Log{"h:OnRenderObject", "s:Start", "s:OnRenderObject", "s:GUI", "h:GUI"}));
    DestroyObjectImmediately(second->GetGameObjectPtr());
    DestroyObjectImmediately(host->GetGameObjectPtr());
    EXPECT_TRUE(GetRenderObjectList().empty());
    EXPECT_TRUE(GetGUIBehaviourList().empty());
}

// The GUI method runs inside the GUI layer's bracket with the behaviour's own state (made once, freed with the
// behaviour) and reports a used event; an exception is captured, the bracket is closed through the exception
// path, the exception is logged against the behaviour and the event counts as not used.
TEST_F(HostEntryTest, GUIBracketAndException)
{
    const ScriptGUIHooks hooks = FakeGUI::Hooks();
    SetScriptGUIHooks(&hooks);
    ScriptBehaviour* host = AddBehaviour("h", Host());

    FakeGUI::eventType = kGUIEventUsed;
    EXPECT_TRUE(host->CallOnGUI(1, 0));
    FakeGUI::eventType = 0;
    EXPECT_FALSE(host->CallOnGUI(1, 0));
    EXPECT_EQ(FakeGUI::calls, (Log{"begin", "set:1", "endState", "end", "begin", "set:1", "endState", "end"}));

    FakeGUI::calls.clear();
    Game::HostEntriesProbe::s_GUIThrows = true;
    FakeGUI::eventType = kGUIEventUsed;
    {
        ScriptExceptionRecorder exceptions;
        EXPECT_FALSE(host->CallOnGUI(1, 0));
        EXPECT_EQ(exceptions.InstanceIDs(), std::vector<int>{host->GetInstanceID()});
    }
    EXPECT_EQ(FakeGUI::calls, (Log{"begin", "set:1", "endThroughException", "endState"}));

    FakeGUI::calls.clear();
    DestroyObjectImmediately(host->GetGameObjectPtr());
    EXPECT_EQ(FakeGUI::calls, Log{"destroy:1"});
}

// With a camera on the game object, enabling adds the image filter and disabling removes it; the filter's
// call runs Start first, then OnRenderImage with the two textures' script objects. Without a camera there is
// no filter.
TEST_F(HostEntryTest, ImageFilterJoinsTheCamera)
{
    RegisterTestClasses<Camera>();
    GameObject* g = Make("cam", nullptr, false);
    auto* camera = CreateObjectFromCode<Camera>();
    g->AttachComponent(camera);
    ScriptBehaviour* host = AddBehaviour("cam", Host(), true, g);
    g->Activate();
    const int cameraID = camera->GetInstanceID();
    ASSERT_EQ(GetCameraImageFilters(cameraID).size(), 1u);
    const ImageFilter filter = GetCameraImageFilters(cameraID)[0];
    EXPECT_EQ(filter.behaviour, host);
    EXPECT_FALSE(filter.transformsToLDR);
    EXPECT_FALSE(filter.opaque);

    BehaviourLog().clear();
    filter.callback(filter.behaviour, nullptr, nullptr);
    EXPECT_EQ(BehaviourLog(), (Log{"cam:Start", "cam:OnRenderImage:null,null"}));

    host->SetEnabled(false);
    EXPECT_TRUE(GetCameraImageFilters(cameraID).empty());

    AddBehaviour("alone", Host());
    EXPECT_TRUE(GetCameraImageFilters(cameraID).empty());
}

// The audio filter is made on the first enable of a script with OnAudioFilterRead, bypass follows enabled,
// the filter goes with the behaviour, and the filter's call reaches the script. Without the method or
// without an audio module nothing is made.
TEST_F(HostEntryTest, AudioFilterBypassFollowsEnabled)
{
    EXPECT_EQ(AddBehaviour("none", Host())->GetOrCreateAudioFilterDSP(), nullptr);

    FakeAudioHost audio;
    SetScriptAudioFilterHost(&audio);
    ScriptBehaviour* host = AddBehaviour("a", Host());
    ScriptBehaviour* plain = AddBehaviour("p", ScriptRuntime::ClassOf<Game::LifecycleProbe>());
    EXPECT_EQ(plain->GetOrCreateAudioFilterDSP(), nullptr);
    EXPECT_EQ(host->GetAudioFilterDSP(), &audio.dsp);
    host->SetEnabled(false);
    host->SetEnabled(true);
    EXPECT_EQ(audio.calls, (Log{"create", "bypass:off", "bypass:on", "bypass:off"}));

    BehaviourLog().clear();
    host->CallAudioFilterRead(ScriptRuntime::ArrayOf<float>::New(4), 2);
    EXPECT_EQ(BehaviourLog(), Log{"a:OnAudioFilterRead:4x2"});

    audio.calls.clear();
    DestroyObjectImmediately(host->GetGameObjectPtr());
    EXPECT_EQ(audio.calls, (Log{"bypass:on", "destroy"}));
}
