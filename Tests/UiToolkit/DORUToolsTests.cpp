#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/AudioTestSupport.h"
#include "Tests/Support/ScriptStrings.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/TweenScale.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UISprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// The toolkit's tool functions: searches up a hierarchy, new children and widgets, names, depths moved and
// renumbered, small colour and number helpers, pixel snapping, and methods called by name down a hierarchy.

namespace DORUToolsTests
{
// Records each call of its private, parameterless hook by its object's name.
class HookRecorder : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(HookRecorder)
public:
    void Ping() { calls.push_back(ScriptRuntime::ToUtf8(get_name())); }
    void Other(int32_t) { calls.push_back("wrong overload"); }

    static inline std::vector<std::string> calls;
};

void PopulateDORUToolsTestImage()
{
    ScriptRuntime::ClassOf<HookRecorder>();
}
SCRIPT_DEFINE_IMAGE(Image, "DORUToolsTests.dll", PopulateDORUToolsTestImage)
}

SCRIPT_DEFINE_CLASS(DORUToolsTests::HookRecorder, OrrinEngine::ScriptBehaviour, "", "HookRecorder",
                    DORUToolsTests::Image)
{
    SCRIPT_METHOD(Ping, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Other);
}

namespace
{
using OrrinEngine::Transform;
using OrrinEngine::Vector3;
using UiToolkit::DORUTools;

class DORUToolsTest : public UiToolkitSceneTest
{
protected:
    void SetUp() override
    {
        m_TestImage = DORUToolsTests::Image();
        UiToolkitSceneTest::SetUp();
        DORUToolsTests::HookRecorder::calls.clear();
    }
    OrrinEngine::GameObject* Go(Transform* t) { return t->get_gameObject().Get(); }
    static std::string Text(System::String* s) { return ScriptRuntime::ToUtf8(s); }
};

// The game-object search counts inactive objects, the transform search skips them; new children are named
// after their type, sit at the parent's origin on its layer, and a new widget takes the next free depth.
TEST_F(DORUToolsTest, SearchesUpAndNewChildren)
{
    Transform* outer = AddChild("Outer", nullptr);
    auto* outerPanel = Go(outer)->AddComponent<UiToolkit::UIPanel>().Get();
    Transform* inner = AddChild("Inner", outer);
    auto* innerPanel = Go(inner)->AddComponent<UiToolkit::UIPanel>().Get();
    Transform* leaf = AddChild("Leaf", inner);
    Go(inner)->SetActive(false);
    EXPECT_EQ(DORUTools::FindInParents<UiToolkit::UIPanel>(Go(leaf)), innerPanel);
    EXPECT_EQ(DORUTools::FindInParents<UiToolkit::UIPanel>(leaf), outerPanel);
    EXPECT_EQ(DORUTools::FindInParents<UiToolkit::UIPanel>(static_cast<Transform*>(nullptr)), nullptr);
    Go(inner)->SetActive(true);

    Go(outer)->set_layer(5);
    outer->set_localScale(Vector3(2, 2, 2));
    AddWidget("Deep", outer, 10, 10)->set_depth(4);
    auto* sprite = DORUTools::AddWidget<UiToolkit::UISprite>(Go(outer));
    Transform* st = sprite->get_transform().Get();
    EXPECT_EQ(Text(sprite->get_name()), "Sprite");
    EXPECT_EQ(sprite->get_depth(), 5);
    EXPECT_EQ(sprite->get_width(), 100);
    EXPECT_EQ(sprite->get_height(), 100);
    EXPECT_EQ(sprite->get_gameObject()->get_layer(), 5);
    EXPECT_EQ(st->get_parent(), outer);
    EXPECT_EQ(st->get_localPosition(), Vector3());
    EXPECT_EQ(st->get_localScale(), Vector3(1, 1, 1));
    // Without an atlas the sprite is a simple one.
    auto* added = DORUTools::AddSprite(Go(outer), nullptr, Str("Star"));
    EXPECT_EQ(added->get_depth(), 6);
    EXPECT_EQ(added->get_type(), UiToolkit::SpriteType::Simple);
    EXPECT_EQ(Text(DORUTools::AddChild<UiToolkit::UILabel>(Go(outer))->get_name()), "Label");
    EXPECT_EQ(Text(DORUTools::AddChild<OrrinEngine::Camera>(Go(outer), true)->get_name()), "Camera");
    EXPECT_EQ(DORUTools::GetRoot(Go(leaf)), Go(outer));
}

// Type names lose the toolkit's and the engine's prefix; method names join the type after its last slash.
TEST_F(DORUToolsTest, TypeAndMethodNames)
{
    auto* panel = AddComponentOn<UiToolkit::UIPanel>("Panel");
    auto* tween = AddComponentOn<UiToolkit::TweenScale>("Tween");
    auto* cam = AddComponentOn<OrrinEngine::Camera>("Cam");
    auto object = [](auto* o) { return reinterpret_cast<OrrinEngine::Object*>(o); };
    EXPECT_EQ(Text(DORUTools::GetTypeName(object(panel))), "Panel");
    EXPECT_EQ(Text(DORUTools::GetTypeName(object(cam))), "Camera");
    EXPECT_EQ(Text(DORUTools::GetTypeName(object(tween))), "TweenScale");
    EXPECT_EQ(Text(DORUTools::GetTypeName(nullptr)), "Null");
    EXPECT_EQ(Text(DORUTools::GetTypeName<UiToolkit::UILabel>()), "Label");
    auto* plain = reinterpret_cast<System::Object*>(tween);
    EXPECT_EQ(Text(DORUTools::GetFuncName(plain, Str("Run"))), "TweenScale/Run");
    EXPECT_EQ(Text(DORUTools::GetFuncName(plain, Str(""))), "TweenScale");
    EXPECT_EQ(Text(DORUTools::GetFuncName(nullptr, Str("Run"))), "<null>");
}

// Raising a widget inside a panel moves it past the others and renumbers the scene's widgets from 0; a panel's
// object moves its panels; an object under no panel changes nothing.
TEST_F(DORUToolsTest, DepthsMoveAndRenumber)
{
    auto* panel = AddComponentOn<UiToolkit::UIPanel>("Panel");
    Transform* pt = panel->get_transform().Get();
    UiToolkit::UIWidget* a = AddWidget("A", pt, 10, 10);
    UiToolkit::UIWidget* b = AddWidget("B", pt, 10, 10);
    UiToolkit::UIWidget* c = AddWidget("C", pt, 10, 10);
    a->set_depth(3);
    b->set_depth(7);
    c->set_depth(9);
    Step(1);
    DORUTools::BringForward(Go(a->get_transform().Get()));
    EXPECT_EQ(a->get_depth(), 2);
    EXPECT_EQ(b->get_depth(), 0);
    EXPECT_EQ(c->get_depth(), 1);
    DORUTools::PushBack(Go(a->get_transform().Get()));
    EXPECT_EQ(std::vector<int>({a->get_depth(), b->get_depth(), c->get_depth()}), (std::vector<int>{0, 1, 2}));

    EXPECT_EQ(DORUTools::AdjustDepth(Go(pt), 5), 1);
    EXPECT_EQ(panel->get_depth(), 5);
    EXPECT_EQ(DORUTools::AdjustDepth(AddChild("Empty", nullptr)->get_gameObject().Get(), 5), 0);
    EXPECT_EQ(DORUTools::AdjustDepth(nullptr, 5), 0);
}

// Inclusive random ranges, premultiplied colours, colour codes, the clipboard and pixel snapping that leaves roots
// alone.
TEST_F(DORUToolsTest, SmallHelpers)
{
    EXPECT_EQ(DORUTools::RandomRange(3, 3), 3);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(DORUTools::RandomRange(0, 2));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    const OrrinEngine::Color pma = DORUTools::ApplyPMA(OrrinEngine::Color(1, 0.5f, 0.2f, 0.5f));
    EXPECT_FLOAT_EQ(pma.r, 0.5f);
    EXPECT_FLOAT_EQ(pma.g, 0.25f);
    EXPECT_FLOAT_EQ(pma.b, 0.1f);
    EXPECT_FLOAT_EQ(pma.a, 0.5f);
    EXPECT_EQ(Text(DORUTools::EncodeColor(OrrinEngine::Color(1, 0, 0.5f, 0.3f))), "FF0080");
    DORUTools::set_clipboard(Str("copied"));
    EXPECT_EQ(Text(DORUTools::get_clipboard()), "copied");

    Transform* root = AddChild("Root", nullptr);
    Go(root)->AddComponent<UiToolkit::UIRoot>();
    root->set_localPosition(Vector3(0.4f, 0, 0));
    Transform* child = AddChild("Child", root);
    child->set_localPosition(Vector3(0.5f, -0.5f, 1.49f));
    child->set_localScale(Vector3(1.2f, 0.6f, 1));
    DORUTools::MakePixelPerfect(root);
    EXPECT_EQ(root->get_localPosition(), Vector3(0.4f, 0, 0));
    EXPECT_EQ(child->get_localPosition(), Vector3(1, -1, 1));
    EXPECT_EQ(child->get_localScale(), Vector3(1, 1, 1));
}

// A hook found by name, of any visibility, runs on the root first and then down the children in order, inactive
// ones too; a class without it, or with it only taking arguments, is skipped.
TEST_F(DORUToolsTest, ExecuteAllRunsParentsFirst)
{
    using DORUToolsTests::HookRecorder;
    Transform* top = AddComponentOn<HookRecorder>("Top")->get_transform().Get();
    Transform* first = AddComponentOn<HookRecorder>("First", top)->get_transform().Get();
    AddComponentOn<HookRecorder>("Deeper", first);
    Transform* second = AddComponentOn<HookRecorder>("Second", top)->get_transform().Get();
    Go(second)->SetActive(false);
    DORUTools::ExecuteAll<HookRecorder>(Go(top), Str("Ping"));
    EXPECT_EQ(HookRecorder::calls, (std::vector<std::string>{"Top", "First", "Deeper", "Second"}));
    HookRecorder::calls.clear();
    DORUTools::ExecuteAll<HookRecorder>(Go(top), Str("Other"));
    DORUTools::Execute<UiToolkit::UIPanel>(Go(top), Str("Ping"));
    EXPECT_TRUE(HookRecorder::calls.empty());
}

// One clip sounds at most once per 0.1 s whatever the volume, and a call too quiet to play still holds the
// clip back; another clip plays meanwhile. The listener is put on the camera when the scene has none.
TEST_F(DORUToolsTest, InterfaceSoundsAreNotRepeatedWithinATenthOfASecond)
{
    TestAudioManager audio;
    auto clip = [](const char* name) {
        return reinterpret_cast<OrrinEngine::AudioClip*>(
            GetOrCreateScriptingWrapper(NewTestClip(name, EncodeTestWav(SineFrames(500, 0.2, 16000), 1, 16000))));
    };
    OrrinEngine::AudioClip* a = clip("A");
    OrrinEngine::AudioClip* b = clip("B");
    auto* cam = AddComponentOn<OrrinEngine::Camera>("Cam");
    DORUTools::mLastClip = nullptr;
    DORUTools::mLastTimestamp = 0.0f;
    DORUTools::set_soundVolume(1.0f);
    Step(2);

    OrrinEngine::AudioSource* played = DORUTools::PlaySound(a);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->get_gameObject().Get(), cam->get_gameObject().Get());
    EXPECT_EQ(DORUTools::PlaySound(a), nullptr);
    EXPECT_NE(DORUTools::PlaySound(b), nullptr);
    Step(1, 0.05);
    EXPECT_EQ(DORUTools::PlaySound(b), nullptr);
    Step(1, 0.06);
    EXPECT_NE(DORUTools::PlaySound(b), nullptr);
    EXPECT_EQ(DORUTools::PlaySound(a, 0.005f), nullptr);
    EXPECT_EQ(DORUTools::PlaySound(a), nullptr);
    Step(1, 0.11);
    EXPECT_NE(DORUTools::PlaySound(a), nullptr);
}

}
