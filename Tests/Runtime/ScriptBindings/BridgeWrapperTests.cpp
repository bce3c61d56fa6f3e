#include "Tests/Runtime/ScriptBindings/BridgeTestSupport.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Tests/Support/LogCapture.h"

using BridgeGame::Receiver;
using ScriptRuntime::ClassOf;

namespace
{
using CompareFn = bool (*)(ScriptingObjectPtr, ScriptingObjectPtr);
using GameObjectBoolFn = bool (*)(ScriptingObjectPtr);
using TransformFn = void (*)(ScriptingObjectPtr);

class BridgeWrappers : public BridgeTest
{
};

// One wrapper per engine object, of the object's own script class, bound both ways; behaviours get none here.
TEST_F(BridgeWrappers, WrapperIsMadeOnceAndBound)
{
    Orrin::GameObject* hero = Make("hero");
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(hero);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(GetOrCreateScriptingWrapper(hero), wrapper);
    EXPECT_EQ(WrapperForInstanceID(hero->GetInstanceID()), wrapper);
    EXPECT_EQ(ScriptingObjectGetClass(wrapper), ClassOf<FakeEngine::GameObject>());
    EXPECT_EQ(ScriptingObjectGetInstanceID(wrapper), hero->GetInstanceID());
    EXPECT_EQ(ScriptingObjectGetCachedPtr(wrapper), hero);

    // A second script object offered for a bound engine object is not bound.
    ScriptingObjectPtr stray = ScriptingObjectNew(ClassOf<FakeEngine::GameObject>());
    EXPECT_EQ(AttachScriptingWrapper(stray, hero), wrapper);
    EXPECT_EQ(ScriptingObjectGetInstanceID(stray), 0);

    ScriptBehaviour* bare = Add<ScriptBehaviour>(hero);
    EXPECT_EQ(GetOrCreateScriptingWrapper(bare), nullptr);
    EXPECT_EQ(GetOrCreateScriptingWrapper(nullptr), nullptr);
    EXPECT_EQ(WrapperForInstanceID(0), nullptr);
}

// After the engine object is destroyed its wrapper compares equal to null, keeps its instance ID, and an
// internal call on it raises an empty NullReferenceException.
TEST_F(BridgeWrappers, DestroyedObjectWrapperEqualsNull)
{
    Orrin::GameObject* hero = Make("hero");
    ScriptBehaviour* receiver = AddScript(hero, ClassOf<Receiver>());
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(hero);
    ScriptingObjectPtr instance = receiver->GetInstance();
    ScriptingObjectPtr other = GetOrCreateScriptingWrapper(Make("other"));
    const int id = hero->GetInstanceID();
    CompareFn compare = Call<CompareFn>("OrrinEngine.Object::CompareBaseObjectsInternal");

    EXPECT_FALSE(compare(wrapper, nullptr));
    EXPECT_FALSE(compare(wrapper, other));
    EXPECT_TRUE(compare(wrapper, wrapper));
    EXPECT_TRUE(compare(nullptr, nullptr));

    DestroyObjectImmediately(hero);
    EXPECT_TRUE(compare(wrapper, nullptr));
    EXPECT_TRUE(compare(nullptr, instance));
    EXPECT_FALSE(compare(wrapper, other));
    EXPECT_EQ(ScriptingObjectGetInstanceID(wrapper), id);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(wrapper), nullptr);
    EXPECT_EQ(Raised([&] { Call<GameObjectBoolFn>("OrrinEngine.GameObject::get_activeSelf")(wrapper); }),
              "System.NullReferenceException: ");
}

// A wrapper that only script code refers to survives collections while its engine object lives; the engine's
// handle goes with the object.
TEST_F(BridgeWrappers, WrapperSurvivesCollectionsWhileObjectLives)
{
    Orrin::GameObject* hero = Make("hero");
    const int handlesBefore = ScriptRuntime::GCHandleCount();
    // Kept only as a number, so this frame holds no reference the collector could see.
    const uintptr_t hidden = reinterpret_cast<uintptr_t>(GetOrCreateScriptingWrapper(hero)) ^ 0x5a5a5a5au;
    EXPECT_EQ(ScriptRuntime::GCHandleCount(), handlesBefore + 1);
    for (int i = 0; i < 3; ++i)
        ScriptingCollectGarbage();
    ScriptingRunPendingFinalizers();

    ScriptingObjectPtr wrapper = reinterpret_cast<ScriptingObjectPtr>(hidden ^ 0x5a5a5a5au);
    EXPECT_EQ(GetOrCreateScriptingWrapper(hero), wrapper);
    EXPECT_EQ(ScriptingObjectGetClass(wrapper), ClassOf<FakeEngine::GameObject>());
    EXPECT_EQ(ScriptingObjectGetInstanceID(wrapper), hero->GetInstanceID());

    DestroyObjectImmediately(hero);
    EXPECT_EQ(ScriptRuntime::GCHandleCount(), handlesBefore);
}

// A cached pointer converts without a class test; without one, the resolved object must be of the class.
TEST_F(BridgeWrappers, ConversionToNative)
{
    Orrin::GameObject* hero = Make("hero");
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(hero);
    EXPECT_EQ(ScriptingObjectToNative(wrapper, Transform::kClassID), hero);

    ScriptingObjectSetCachedPtr(wrapper, nullptr);
    EXPECT_EQ(ScriptingObjectToNative(wrapper, Transform::kClassID), nullptr);
    EXPECT_EQ(ScriptingObjectToNative(wrapper, Orrin::GameObject::kClassID), hero);
    ScriptingObjectSetCachedPtr(wrapper, hero);

    EXPECT_EQ(ScriptingObjectToNative(nullptr, 0), nullptr);
    EXPECT_EQ(ScriptingObjectToInstanceID(nullptr), 0);
    EXPECT_EQ(Raised([] { ScriptingObjectToNativeOrThrow(nullptr, 0); }), "System.NullReferenceException: ");
}

// Object.FindObjectsOfType skips inactive game objects; the every-object mode takes them; both in ID order.
TEST_F(BridgeWrappers, FindObjectsOfTypeModes)
{
    Orrin::GameObject* a = Make("a");
    Orrin::GameObject* off = Make("off", nullptr, false);
    Orrin::GameObject* b = Make("b");
    auto natives = [](ScriptingArrayPtr array) {
        std::vector<Object*> out;
        for (int32_t i = 0; i < ScriptingArrayLength(array); ++i)
            out.push_back(static_cast<Object*>(ScriptingObjectGetCachedPtr(ScriptingArrayGetElement(array, i))));
        return out;
    };
    // Run-time instance IDs count downwards, so the later object comes first.
    ScriptingObjectPtr type = TypeOf(ClassOf<FakeEngine::GameObject>());
    EXPECT_EQ(natives(FindAllObjectsOfType(type, 1)), (std::vector<Object*>{b, a}));
    EXPECT_EQ(natives(FindAllObjectsOfType(type, 2)), (std::vector<Object*>{b, off, a}));

    LogCapture log;
    EXPECT_EQ(FindAllObjectsOfType(TypeOf(ClassOf<System::Object>()), 1), nullptr);
    EXPECT_TRUE(log.ContainsPart("The type has to be derived from OrrinEngine.Object. Type is Object."));
}

// Destroying a game object from scripts without delay stops its behaviours and its direct children's at once;
// deeper behaviours run until the destruction itself, and nothing is destroyed before the delayed pass.
TEST_F(BridgeWrappers, DestroyFromScriptStopsBehavioursOneLevelDown)
{
    Orrin::GameObject* root = Make("root");
    Orrin::GameObject* child = Make("child", root);
    Orrin::GameObject* grandchild = Make("grandchild", child);
    ScriptBehaviour* atRoot = AddScript(root, ClassOf<Receiver>());
    ScriptBehaviour* atChild = AddScript(child, ClassOf<Receiver>());
    ScriptBehaviour* atGrandchild = AddScript(grandchild, ClassOf<Receiver>());

    Call<void (*)(ScriptingObjectPtr, float)>("OrrinEngine.Object::Destroy")(GetOrCreateScriptingWrapper(root), 0.0f);
    EXPECT_FALSE(atRoot->GetEnabled());
    EXPECT_FALSE(atChild->GetEnabled());
    EXPECT_TRUE(atGrandchild->GetEnabled());
    EXPECT_NE(FindLoadedObject(root->GetInstanceID()), nullptr);
    EXPECT_EQ(m_Calls->GetCallCount(), 1u);

    // A null or already destroyed object is ignored without a word.
    LogCapture log;
    Call<void (*)(ScriptingObjectPtr, float)>("OrrinEngine.Object::Destroy")(nullptr, 0.0f);
    EXPECT_EQ(m_Calls->GetCallCount(), 1u);
    EXPECT_TRUE(log.Messages().empty());
}

// A child whose re-parenting is refused (its parent is being deactivated) is stepped over: DetachChildren ends.
TEST_F(BridgeWrappers, DetachChildrenEndsWhenReparentingIsRefused)
{
    Orrin::GameObject* parent = Make("parent");
    Orrin::GameObject* first = Make("first", parent);
    Make("second", parent);
    TransformFn detach = Call<TransformFn>("OrrinEngine.Transform::DetachChildren");
    ScriptingObjectPtr parentTransform = GetOrCreateScriptingWrapper(parent->GetTransformComponent());
    int calls = 0;
    AddRecorder(first)->onDeactivate = [&](MessageRecorder&) {
        ++calls;
        detach(parentTransform);
    };

    LogCapture log;
    parent->SetActive(false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(T(parent).GetChildrenCount(), 2);
    EXPECT_TRUE(log.ContainsPart("Cannot change GameObject hierarchy while activating or deactivating the parent."));

    detach(parentTransform);
    EXPECT_EQ(T(parent).GetChildrenCount(), 0);
    EXPECT_EQ(T(first).GetParent(), nullptr);
}

// A registered name whose function is null raises a named exception instead of calling through null.
TEST_F(BridgeWrappers, NullInternalCallSlotRaisesNamedException)
{
    RegisterInternalCall("OrrinEngine.BridgeProbe::Missing", nullptr);
    const std::string raised = Raised([] {
        SCRIPT_INTERNAL_CALL(void (*)(), "OrrinEngine.BridgeProbe::Missing()")();
    });
    EXPECT_EQ(raised, "System.MissingMethodException: The internal call 'OrrinEngine.BridgeProbe::Missing()' is not "
                      "registered.");
}
} // namespace
