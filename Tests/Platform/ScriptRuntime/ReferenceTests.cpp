#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/CollectorAllocator.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace ScriptRuntime;

namespace RefTests
{
ScriptRuntime::Image* Image();

class Target : public System::Object
{
    SCRIPT_CLASS(Target)
public:
    int32_t hits = 0;
    void Hit() { ++hits; }
};

class Holder : public System::Object
{
    SCRIPT_CLASS(Holder)
public:
    Ref<Target> target;
    Target* plain = nullptr;

    int32_t HitTarget()
    {
        target->Hit();
        return target->hits;
    }
    Ref<Target> Pass(Ref<Target> value) { return value; }
    void Take(Ref<Target>& out) { out = plain; }
};

// Gathers links in a vector held inside itself: the only holder of the links.
class Bag : public System::Object
{
    SCRIPT_CLASS(Bag)
public:
    ScannedVector<ScriptTests::ChainLink*> links;
};

namespace
{
void Populate()
{
    ClassOf<Target>();
    ClassOf<Holder>();
    ClassOf<Bag>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "RefTests.dll", Populate)
}

SCRIPT_DEFINE_CLASS(RefTests::Target, System::Object, "RefTests", "Target", RefTests::Image)
{
    SCRIPT_FIELD(hits);
    SCRIPT_METHOD(Hit);
}

SCRIPT_DEFINE_CLASS(RefTests::Holder, System::Object, "RefTests", "Holder", RefTests::Image)
{
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(plain);
    SCRIPT_METHOD(HitTarget);
    SCRIPT_METHOD(Pass);
    SCRIPT_METHOD(Take);
}

SCRIPT_DEFINE_CLASS(RefTests::Bag, System::Object, "RefTests", "Bag", RefTests::Image)
{
}

namespace
{
using RefTests::Holder;
using RefTests::Target;

class ReferenceTest : public ScriptTests::ScriptRuntimeTest
{
};

std::string RaisedClass(void (*call)(Holder*), Holder* holder)
{
    try
    {
        call(holder);
    }
    catch (const ScriptException& e)
    {
        return GetClassFullName(reinterpret_cast<System::Object*>(e.GetException())->GetClass());
    }
    return "(nothing raised)";
}

// A null Ref raises the runtime's null-reference exception on every kind of access, where a T* takes the
// process down; the script call that made it fails and its caller goes on.
TEST_F(ReferenceTest, NullAccessRaisesNullReferenceException)
{
    Holder* holder = New<Holder>();
    const struct
    {
        const char* what;
        void (*call)(Holder*);
    } cases[] = {
        {"member call", [](Holder* h) { h->target->Hit(); }},
        {"field read", [](Holder* h) { (void)h->target->hits; }},
        {"dereference", [](Holder* h) { (void)(*h->target).hits; }},
        {"dispatch by slot", [](Holder* h) { (void)CallSlot<System::String*>(h->plain, kSlotToString); }},
        {"typed virtual call",
         [](Holder* h) {
             (void)CallVirtual<&System::Object::ObjectToString>(reinterpret_cast<System::Object*>(h->plain));
         }},
        {"interface call",
         [](Holder* h) {
             CallInterface<void>(reinterpret_cast<System::Object*>(h->plain),
                                 GetInterfaceMethod(ClassOf<System::IDisposable>(), "Dispose", 0));
         }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaisedClass(c.call, holder), "System.NullReferenceException") << c.what;

    System::Exception* exception = nullptr;
    Invoke(FindMethod(ClassOf<Holder>(), "HitTarget", 0, 0), reinterpret_cast<System::Object*>(holder), nullptr, 0,
           &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_STREQ(GetClassFullName(reinterpret_cast<System::Object*>(exception)->GetClass()),
                 "System.NullReferenceException");

    holder->target = New<Target>();
    EXPECT_EQ(holder->HitTarget(), 1);
}

// A Ref field, parameter or result has the metadata of a plain reference, so the serializer, the liveness scan and
// invocation by metadata treat the two alike; by-reference Ref parameters take the caller's slot.
TEST_F(ReferenceTest, RefHasThePlainReferenceMetadata)
{
    Class* klass = ClassOf<Holder>();
    FieldInfo* target = FindField(klass, "target");
    FieldInfo* plain = FindField(klass, "plain");
    EXPECT_EQ(target->GetType(), plain->GetType());
    EXPECT_EQ(target->GetType(), TypeOf<Target*>());
    const std::vector<int32_t>& offsets = klass->referenceOffsets;
    EXPECT_NE(std::find(offsets.begin(), offsets.end(), target->offset), offsets.end());
    EXPECT_NE(std::find(offsets.begin(), offsets.end(), plain->offset), offsets.end());

    MethodInfo* pass = FindMethod(klass, "Pass", 1, 0);
    EXPECT_EQ(pass->GetParameterType(0), TypeOf<Target*>());
    EXPECT_EQ(pass->GetReturnType(), TypeOf<Target*>());
    Holder* holder = New<Holder>();
    Target* given = New<Target>();
    void* arguments[] = {given};
    System::Exception* exception = nullptr;
    EXPECT_EQ(Invoke(pass, reinterpret_cast<System::Object*>(holder), arguments, 1, &exception),
              reinterpret_cast<System::Object*>(given));
    EXPECT_EQ(exception, nullptr);
    using Typed = Target* (*)(System::Object*, Target*);
    EXPECT_EQ(reinterpret_cast<Typed>(pass->methodPointer)(reinterpret_cast<System::Object*>(holder), given), given);

    MethodInfo* take = FindMethod(klass, "Take", 1, 0);
    EXPECT_EQ(take->GetParameterType(0), TypeOf<Target*&>());
    holder->plain = given;
    System::Object* slot = nullptr;
    void* outArguments[] = {&slot};
    Invoke(take, reinterpret_cast<System::Object*>(holder), outArguments, 1, &exception);
    EXPECT_EQ(slot, reinterpret_cast<System::Object*>(given));
}

constexpr int kLinks = 2000;

[[gnu::noinline]] void FillWithLinks(ScannedVector<ScriptTests::ChainLink*>& links)
{
    for (int i = 0; i < kLinks; ++i)
    {
        auto* link = New<ScriptTests::ChainLink>();
        link->first = i;
        link->second = ~int64_t(i);
        links.push_back(link);
    }
}

// Reclaimed memory of the same size is handed out again and written over.
[[gnu::noinline]] void Churn()
{
    for (int round = 0; round < 3; ++round)
    {
        Collect();
        for (int i = 0; i < 4 * kLinks; ++i)
        {
            auto* garbage = New<ScriptTests::ChainLink>();
            garbage->first = -1;
            garbage->second = -1;
        }
    }
}

// A vector of script objects inside a script object keeps them alive when it allocates from the collector's
// scanned memory: after collections and reuse of freed memory every element is still the object it was.
TEST_F(ReferenceTest, ScannedVectorKeepsItsElements)
{
    auto* bag = New<RefTests::Bag>();
    FillWithLinks(bag->links);
    Churn();
    int intact = 0;
    for (int i = 0; i < kLinks; ++i)
    {
        ScriptTests::ChainLink* link = bag->links[size_t(i)];
        intact += link->GetClass() == ClassOf<ScriptTests::ChainLink>() && link->first == i &&
                  link->second == ~int64_t(i);
    }
    EXPECT_EQ(intact, kLinks);
}

}
