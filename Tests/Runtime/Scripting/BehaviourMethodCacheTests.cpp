#include "Tests/Support/BehaviourTestSupport.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Tests/Support/LogCapture.h"

#include <thread>

namespace SR = ScriptRuntime;

namespace
{
class BehaviourMethodCacheTest : public ScriptBehaviourTest
{
protected:
    ScriptAssetCache* Acquire(SR::Class* klass) { return ScriptAssetCache::Acquire(klass, false, nullptr); }
    static int MessageSlot(const EngineMessage& message) { return kScriptMessageSlotBase + message.index; }
};
} // namespace

// Each class gets its script type; only behaviours and scriptable objects get method slots.
TEST_F(BehaviourMethodCacheTest, ScriptTypes)
{
    struct Case
    {
        SR::Class* klass;
        int type;
    };
    const Case cases[] = {
        {SR::ClassOf<Game::LifecycleProbe>(), kScriptTypeBehaviour},
        {SR::ClassOf<FakeEngine::ScriptableObject>(), kScriptTypeScriptableObject},
        {SR::ClassOf<Game::PlainClass>(), kScriptTypeClassIsNotDerived},
        {SR::ClassOf<Game::AbstractBehaviour>(), kScriptTypeClassIsAbstract},
        {nullptr, kScriptTypeScriptMissing},
    };
    for (const Case& c : cases)
    {
        ScriptAssetCache* cache = Acquire(c.klass);
        EXPECT_EQ(cache->GetScriptType(), c.type) << (c.klass ? c.klass->name : "null");
        EXPECT_EQ(cache->GetMethods().empty(), !IsValidScriptType(c.type));
        ScriptAssetCache::Release(cache);
    }
    EXPECT_EQ(GetScriptTypeErrorMessage(kScriptTypeClassIsAbstract, "C"),
              "The class named 'C' is abstract. The script class can't be abstract!");
    EXPECT_EQ(GetScriptTypeErrorMessage(kScriptTypeClassNotFound, ""), "The class named 'Unknown' does not exist!");
}

// Methods of the wrong form are refused once, with their message, and leave the slot empty; the right forms
// (including System.Object and base-class parameters) are kept, and the most derived declaration wins.
TEST_F(BehaviourMethodCacheTest, FormsAreChecked)
{
    LogCapture log;
    ScriptAssetCache* bad = Acquire(SR::ClassOf<Game::BadUpdate>());
    EXPECT_FALSE(bad->GetMethod(kSlotUpdate));
    EXPECT_FALSE(bad->GetMethod(kSlotOnEnable));
    EXPECT_FALSE(bad->GetMethod(kSlotRenderImage));
    EXPECT_FALSE(bad->GetMethod(MessageSlot(kOnCollisionEnter)));
    EXPECT_FALSE(bad->GetMethod(MessageSlot(kOnApplicationPause)));
    EXPECT_EQ(log.Count("Script error (BadUpdate): Update() can not take parameters."), 1);
    EXPECT_EQ(log.Count("Script error (BadUpdate): OnEnable() can not be a coroutine."), 1);
    EXPECT_EQ(log.Count("Script error (BadUpdate): OnRenderImage.\nThe function must have exactly 2 parameters.\n"
                        "The function will be ignored."),
              1);
    EXPECT_EQ(log.Count("Script error: OnCollisionEnter\nThis message parameter has to be of type: Collision\n"
                        "The message will be ignored."),
              1);
    EXPECT_EQ(log.Count("Script error: OnApplicationPause\nThis message parameter has to be of type: \n"), 1);

    ScriptAssetCache* good = Acquire(SR::ClassOf<Game::GoodForms>());
    EXPECT_TRUE(good->GetMethod(kSlotUpdate));
    EXPECT_TRUE(good->GetMethod(kSlotStart));
    EXPECT_TRUE(good->GetMethod(kSlotCoroutineStart));
    EXPECT_TRUE(good->GetMethod(kSlotRenderImage));
    EXPECT_TRUE(good->GetMethod(MessageSlot(kOnCollisionEnter)));
    EXPECT_TRUE(good->GetMethod(MessageSlot(kOnCollisionExit)));
    EXPECT_TRUE(good->GetMethod(MessageSlot(kOnApplicationPause)));

    log.All();
    ScriptAssetCache* hiding = Acquire(SR::ClassOf<Game::HidingForms>());
    EXPECT_EQ(hiding->GetMethod(kSlotUpdate).method->declaringClass, SR::ClassOf<Game::HidingForms>());
    EXPECT_FALSE(hiding->GetMethod(kSlotRenderImage));
    EXPECT_EQ(log.Count("Script error(HidingForms): OnRenderImage.\nThe function parameters have to be of type: "
                        "RenderTexture and RenderTexture.\nThe function will be ignored."),
              1);
    for (ScriptAssetCache* cache : {bad, good, hiding})
        ScriptAssetCache::Release(cache);
}

// A Start coroutine fills only the coroutine slot; a plain Start fills both.
TEST_F(BehaviourMethodCacheTest, StartCoroutineSlots)
{
    ScriptAssetCache* coroutine = Acquire(SR::ClassOf<Game::StartMainCoroutines>());
    EXPECT_FALSE(coroutine->GetMethod(kSlotStart));
    EXPECT_TRUE(coroutine->GetMethod(kSlotCoroutineStart));
    EXPECT_TRUE(coroutine->GetMethod(kSlotCoroutineMain));
    ScriptAssetCache* plain = Acquire(SR::ClassOf<Game::StartOnly>());
    EXPECT_TRUE(plain->GetMethod(kSlotStart));
    EXPECT_TRUE(plain->GetMethod(kSlotCoroutineStart));
    ScriptAssetCache::Release(coroutine);
    ScriptAssetCache::Release(plain);
}

// Holders of one class share a cache; when the last lets go the entry leaves the table, and a later use builds
// a fresh cache. The table is keyed by the whole class identity, not by a hash of it.
TEST_F(BehaviourMethodCacheTest, SharingAndRelease)
{
    const int before = GetRegisteredScriptCacheCount();
    ScriptAssetCache* a = Acquire(SR::ClassOf<Game::LifecycleProbe>());
    ScriptAssetCache* b = Acquire(SR::ClassOf<Game::LifecycleProbe>());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetRefCount(), 3);
    EXPECT_EQ(a->GetKey(), "BehaviourGame.dll:Game:LifecycleProbe");
    EXPECT_EQ(GetRegisteredScriptCacheCount(), before + 1);
    ScriptAssetCache::Release(a);
    EXPECT_EQ(b->GetRefCount(), 2);
    ScriptAssetCache::Release(b);
    EXPECT_EQ(GetRegisteredScriptCacheCount(), before);
    EXPECT_EQ(FindScriptCache("BehaviourGame.dll:Game:LifecycleProbe"), nullptr);
    ScriptAssetCache* fresh = Acquire(SR::ClassOf<Game::LifecycleProbe>());
    EXPECT_EQ(fresh->GetRefCount(), 2);
    ScriptAssetCache::Release(fresh);
}

// Builds, retains and releases from another thread while the main thread does the same never lose or
// double-free a cache (the loading thread builds caches for script assets).
TEST_F(BehaviourMethodCacheTest, ConcurrentAcquireAndRelease)
{
    SR::Class* klass = SR::ClassOf<Game::GoodForms>();
    ScriptAssetCache::Release(Acquire(klass));
    auto work = [&] {
        for (int i = 0; i < 2000; ++i)
            ScriptAssetCache::Release(Acquire(klass));
    };
    std::thread other([&] {
        SR::AttachCurrentThread();
        work();
        SR::DetachThread(SR::GetCurrentThread());
    });
    work();
    other.join();
    EXPECT_EQ(FindScriptCache(MakeScriptCacheKey(klass)), nullptr);
}
