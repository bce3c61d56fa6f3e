/*
 * Checks the searches that give scripts a game object's components: by type, by script asset, by
 * name, as an array and into an existing list. Each test builds a small hierarchy with Make and
 * AddScript, runs a search and compares the hits by identity. GetComponent and
 * GetComponentsInternal are reached through Call under their bridge names, with wrappers and type
 * objects as arguments; the other searches are called directly as engine functions. Where several
 * components match, the expected hit depends on the order they were added in, so the AddScript
 * calls cannot be reordered freely.
 */
#include "Tests/Runtime/ScriptBindings/BridgeTestSupport.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptComponentQueries.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

using BridgeGame::DerivedReceiver;
using BridgeGame::Plain;
using BridgeGame::Receiver;
using ScriptRuntime::ClassOf;

namespace
{
using GetComponentFn = ScriptingObjectPtr (*)(ScriptingObjectPtr, ScriptingObjectPtr);
using GetComponentsFn = ScriptingArrayPtr (*)(ScriptingObjectPtr, ScriptingObjectPtr, bool, bool, bool, bool);

// Has no set-up of its own. Find and Natives are used as a pair, so that a hierarchy search can be
// compared with a plain list of engine objects.
class BridgeComponentQueries : public BridgeTest
{
protected:
    // The engine objects behind the wrappers of a result array, in order.
    static std::vector<Object*> Natives(ScriptingArrayPtr array)
    {
        std::vector<Object*> out;
        // An empty result gives an empty vector, and hits keep their array order, which the
        // comparisons depend on.
        for (int32_t i = 0; i < ScriptingArrayLength(array); ++i)
            out.push_back(static_cast<Object*>(ScriptingObjectGetCachedPtr(ScriptingArrayGetElement(array, i))));
        return out;
    }
    // A field of the list read through its script metadata, as scripts see it.
    template <class T>
    static T& ListField(void* list, const char* name)
    {
        ScriptingObjectPtr object = static_cast<ScriptingObjectPtr>(list);
        // The field is used without a check, so the name must be one the list's class really has,
        // and T must match its type.
        ScriptingFieldPtr field = ScriptingClassGetFieldByName(ScriptingObjectGetClass(object), name);
        // The offset counts from the start of the object itself, and the reference returned points
        // into the live list rather than at a copy.
        return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + ScriptingFieldGetOffset(field));
    }
    ScriptingArrayPtr Find(Orrin::GameObject* gameObject, ScriptRuntime::Class* klass, bool recursive,
                           bool includeInactive, bool parents)
    {
        // Only position tells the four flags apart: a fixed true, then recursive, includeInactive
        // and parents.
        return Call<GetComponentsFn>("OrrinEngine.GameObject::GetComponentsInternal")(
            GetOrCreateScriptingWrapper(gameObject), TypeOf(klass), true, recursive, includeInactive, parents);
    }
};

// A script type finds behaviours of that class and of derived classes; an engine type finds its components.
TEST_F(BridgeComponentQueries, GetComponentBySelfType)
{
    Orrin::GameObject* hero = Make("hero");
    ScriptBehaviour* plain = AddScript(hero, ClassOf<Plain>());
    ScriptBehaviour* derived = AddScript(hero, ClassOf<DerivedReceiver>());
    GetComponentFn getComponent = Call<GetComponentFn>("OrrinEngine.GameObject::GetComponent");
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(hero);

    // Plain was added first but is no Receiver, so the search has to pass over it and accept the
    // derived class.
    EXPECT_EQ(getComponent(wrapper, TypeOf(ClassOf<Receiver>())), derived->GetInstance());
    EXPECT_EQ(getComponent(wrapper, TypeOf(ClassOf<Plain>())), plain->GetInstance());
    // Both behaviours match the common base, so this one shows that the first added wins.
    EXPECT_EQ(getComponent(wrapper, TypeOf(ClassOf<FakeEngine::ScriptBehaviourBase>())), plain->GetInstance());
    ScriptingObjectPtr transform = getComponent(wrapper, TypeOf(ClassOf<FakeEngine::Transform>()));
    EXPECT_EQ(ScriptingObjectGetCachedPtr(transform), hero->GetTransformComponent());
    EXPECT_EQ(ScriptingObjectGetClass(transform), ClassOf<FakeEngine::Transform>());

    // A null type raises a script exception instead of answering null as an unsuccessful search
    // does.
    EXPECT_EQ(Raised([&] { getComponent(wrapper, nullptr); }), "System.ArgumentException: Type cannot be null.");
}

// By script asset: the first behaviour of the script's class or a derived one; an engine class by derivation;
// no script, or a script whose class is gone, finds nothing.
TEST_F(BridgeComponentQueries, ComponentOrScriptOfType)
{
    Orrin::GameObject* hero = Make("hero");
    ScriptBehaviour* plain = AddScript(hero, ClassOf<Plain>());
    ScriptBehaviour* derived = AddScript(hero, ClassOf<DerivedReceiver>());
    ScriptAsset* receiver = CreateScriptAssetForClass(ClassOf<Receiver>());
    EXPECT_EQ(GetComponentOrScriptOfType(*hero, ScriptBehaviour::kClassID, receiver), derived);
    EXPECT_EQ(GetComponentOrScriptOfType(*hero, ScriptBehaviour::kClassID, CreateScriptAssetForClass(ClassOf<Plain>())),
              plain);
    EXPECT_EQ(GetComponentOrScriptOfType(*hero, ScriptBehaviour::kClassID, nullptr), nullptr);
    // This asset names a class that BridgeGame.dll does not hold, so it is a script without a
    // class, unlike the null script above.
    ScriptAsset* gone = CreateObjectFromCode<ScriptAsset>();
    gone->Init("", "Gone", "BridgeGame", "BridgeGame.dll", false);
    gone->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(GetComponentOrScriptOfType(*hero, ScriptBehaviour::kClassID, gone), nullptr);
    // For an engine class the script argument plays no part: a Receiver asset still leads to the
    // transform.
    EXPECT_EQ(GetComponentOrScriptOfType(*hero, Transform::kClassID, receiver), hero->GetTransformComponent());
    // Behaviour is a base class here; the transform is not one, so the first script behaviour is
    // the hit, even with no script given.
    EXPECT_EQ(GetComponentOrScriptOfType(*hero, Behaviour::kClassID, nullptr), plain);
}

// The children walk is depth first and skips inactive subtrees unless asked; the parent walk goes up to the root.
TEST_F(BridgeComponentQueries, ChildrenAndParentsSearches)
{
    Orrin::GameObject* root = Make("root");
    Orrin::GameObject* child = Make("child", root);
    Orrin::GameObject* grandchild = Make("grandchild", child);
    Orrin::GameObject* off = Make("off", root, false);
    ScriptBehaviour* atRoot = AddScript(root, ClassOf<Receiver>());
    ScriptBehaviour* atGrandchild = AddScript(grandchild, ClassOf<DerivedReceiver>());
    ScriptBehaviour* atOff = AddScript(off, ClassOf<Receiver>());
    // A Plain in the middle matches no Receiver search, so the walks must carry on through an
    // object without a hit of its own.
    AddScript(child, ClassOf<Plain>());

    EXPECT_EQ(Natives(Find(root, ClassOf<Receiver>(), true, false, false)),
              (std::vector<Object*>{atRoot, atGrandchild}));
    // The inactive object is the root's second child, so its hit comes after the whole subtree of
    // the first.
    EXPECT_EQ(Natives(Find(root, ClassOf<Receiver>(), true, true, false)),
              (std::vector<Object*>{atRoot, atGrandchild, atOff}));
    // Without recursion only the root is searched, even though inactive objects are allowed.
    EXPECT_EQ(Natives(Find(root, ClassOf<Receiver>(), false, true, false)), (std::vector<Object*>{atRoot}));
    // The upward walk starts at the object itself, so the nearest hit comes first and the root's
    // last.
    EXPECT_EQ(Natives(Find(grandchild, ClassOf<Receiver>(), true, false, true)),
              (std::vector<Object*>{atGrandchild, atRoot}));
    EXPECT_EQ(Natives(Find(grandchild, ClassOf<FakeEngine::Transform>(), true, false, true)),
              (std::vector<Object*>{grandchild->GetTransformComponent(), child->GetTransformComponent(),
                                    root->GetTransformComponent()}));

    // A typed result array has the searched class as its element class.
    ScriptingArrayPtr typed = Find(root, ClassOf<Receiver>(), true, false, false);
    EXPECT_EQ(ScriptingObjectGetClass(reinterpret_cast<ScriptingObjectPtr>(typed))->elementClass, ClassOf<Receiver>());
}

// GetComponent finds components on an inactive game object (the search includes inactive ones).
TEST_F(BridgeComponentQueries, GetComponentOnInactiveGameObject)
{
    Orrin::GameObject* off = Make("off", nullptr, false);
    ScriptBehaviour* receiver = AddScript(off, ClassOf<Receiver>());
    // The object itself is inactive, not just a parent, and the search takes no flag that could
    // ask for inactive ones.
    EXPECT_EQ(GetComponentByScriptType(*off, TypeOf(ClassOf<Receiver>())), receiver->GetInstance());
}

// A longer items array is kept: the hits at its start, null after them; the version grows on every fill.
TEST_F(BridgeComponentQueries, ListFormKeepsLongerStorage)
{
    Orrin::GameObject* hero = Make("hero");
    ScriptBehaviour* first = AddScript(hero, ClassOf<Receiver>());
    ScriptBehaviour* second = AddScript(hero, ClassOf<DerivedReceiver>());
    auto* list = ScriptRuntime::New<System::Collections::Generic::List<System::Object*>>();
    // Five old entries against two hits leave stale wrappers at indices 2 to 4, which the fill has
    // to clear.
    for (int i = 0; i < 5; ++i)
        list->Add(GetOrCreateScriptingWrapper(hero));
    const int32_t capacity = list->get_Capacity();
    // Read after the Add calls, since each of those moves the version too.
    const int32_t version = ListField<int32_t>(list, "_version");

    GetComponentsIntoList(*hero, TypeOf(ClassOf<Receiver>()), TypeOf(ClassOf<Receiver>()), false, true, false,
                          reinterpret_cast<ScriptingObjectPtr>(list));
    EXPECT_EQ(list->get_Count(), 2);
    EXPECT_EQ(list->get_Capacity(), capacity);
    EXPECT_EQ(list->get_Item(0), first->GetInstance());
    EXPECT_EQ(list->get_Item(1), second->GetInstance());
    // Index 2 is now past the count, where get_Item would raise, so the slot is read from the
    // storage array directly.
    EXPECT_EQ(ScriptingArrayGetElement(ListField<ScriptingArrayPtr>(list, "_items"), 2), nullptr);
    // One step for the whole fill, not one for each hit.
    EXPECT_EQ(ListField<int32_t>(list, "_version"), version + 1);

    EXPECT_EQ(Raised([&] {
                  GetComponentsIntoList(*hero, TypeOf(ClassOf<Receiver>()), TypeOf(ClassOf<Receiver>()), false, true,
                                        false, nullptr);
              }),
              "System.ArgumentException: The results list cannot be null");
}

// By name: an engine component class, a script class (with derived behaviours), or nothing.
TEST_F(BridgeComponentQueries, GetComponentByNameTable)
{
    Orrin::GameObject* hero = Make("hero");
    ScriptBehaviour* plain = AddScript(hero, ClassOf<Plain>());
    ScriptBehaviour* derived = AddScript(hero, ClassOf<DerivedReceiver>());
    // The hero carries only a class derived from Receiver, so Receiver's own script asset is made
    // here before the name is looked up.
    CreateScriptAssetForClass(ClassOf<Receiver>());
    struct Case
    {
        const char* name;
        // The engine object rather than its wrapper, or null where nothing should be found.
        // "Component" expects the transform, the first component that derives from it.
        void* expected;
    } cases[] = {
        {"Transform", hero->GetTransformComponent()},
        {"Component", hero->GetTransformComponent()},
        {"Receiver", derived},
        {"BridgeGame.DerivedReceiver", derived},
        {"BridgeGame.Plain", plain},
        {"Nothing", nullptr},
        {"", nullptr},
    };
    // The name is printed on failure, because all rows share one expectation.
    for (const Case& c : cases)
        EXPECT_EQ(ScriptingObjectGetCachedPtr(GetComponentByName(*hero, c.name)), c.expected) << c.name;
}
} // namespace
