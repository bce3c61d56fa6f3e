#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ShadowStack.h"

#include <string>

using namespace ScriptRuntime;

namespace RegistrationTests
{
ScriptRuntime::Image* Image();

// No user-provided constructor and no constructor line; `bound` stands for what the engine binds before the
// constructor runs.
class Implicit : public System::Object
{
    SCRIPT_CLASS(Implicit)
public:
    int32_t initialised = 7;
    int32_t bound;
};

// The same with the constructor registered by hand.
class Explicit : public System::Object
{
    SCRIPT_CLASS(Explicit)
public:
    int32_t initialised = 7;
    int32_t bound;
};

class Base : public System::Object
{
    SCRIPT_CLASS(Base)
public:
    int32_t Hit(float) { return 1; }
};

// Overloads Hit with an int version of its own and overrides the float one: each call must reach its own.
class Derived : public Base
{
    SCRIPT_CLASS(Derived)
public:
    int32_t HitInt(int32_t) { return 2; }
    int32_t HitFloat(float) { return 3; }
};

struct ISized
{
    SCRIPT_INTERFACE(ISized)
};

// Its first "Size" has the interface method's name and arity but another parameter type.
class Sized : public System::Object, public ISized
{
    SCRIPT_CLASS(Sized)
public:
    int32_t initialised = 7;
    int32_t bound;
    int32_t SizeOfFloat(float) { return 1; }
    int32_t SizeOfInt(int32_t) { return 2; }
};

class Misfit : public Base
{
    SCRIPT_CLASS(Misfit)
public:
    int32_t HitInt(int32_t) { return 4; }
};

// Registered in full, with padding after the bool.
class Covered : public System::Object
{
    SCRIPT_CLASS(Covered)
public:
    int32_t count = 0;
    bool flag = false;
    System::Object* target = nullptr;
};

// Each leaves one member out of its registration: inside, and at the end.
class MissingInside : public System::Object
{
    SCRIPT_CLASS(MissingInside)
public:
    int32_t first = 0;
    int32_t hidden = 0;
    int32_t last = 0;
};
class MissingAtTheEnd : public Covered
{
    SCRIPT_CLASS(MissingAtTheEnd)
public:
    float speed = 0;
    System::Object* hidden = nullptr;
};

class Walker : public System::Object
{
    SCRIPT_CLASS(Walker)
public:
    Enumerator Walk()
    {
        SCRIPT_FRAME();
        co_yield nullptr;
        co_yield nullptr;
    }
};

namespace
{
void Populate()
{
    ClassOf<Implicit>();
    ClassOf<Explicit>();
    ClassOf<Base>();
    ClassOf<Derived>();
    ClassOf<ISized>();
    ClassOf<Sized>();
    ClassOf<Walker>();
    ClassOf<Covered>();
    ClassOf<MissingInside>();
    ClassOf<MissingAtTheEnd>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "RegistrationTests.dll", Populate)
}

using namespace RegistrationTests;

SCRIPT_DEFINE_CLASS(RegistrationTests::Implicit, System::Object, "RegistrationTests", "Implicit",
                    RegistrationTests::Image)
{
    SCRIPT_FIELD(initialised);
    SCRIPT_FIELD(bound);
}

SCRIPT_DEFINE_CLASS(RegistrationTests::Explicit, System::Object, "RegistrationTests", "Explicit",
                    RegistrationTests::Image)
{
    builder.Constructor<>();
    SCRIPT_FIELD(initialised);
    SCRIPT_FIELD(bound);
}

SCRIPT_DEFINE_CLASS(RegistrationTests::Base, System::Object, "RegistrationTests", "Base", RegistrationTests::Image)
{
    builder.Virtual<&Base::Hit>("Hit");
}

SCRIPT_DEFINE_CLASS(RegistrationTests::Derived, RegistrationTests::Base, "RegistrationTests", "Derived",
                    RegistrationTests::Image)
{
    builder.Virtual<&Derived::HitInt>("Hit");
    builder.Override<&Derived::HitFloat>("Hit");
}

SCRIPT_DEFINE_INTERFACE(RegistrationTests::ISized, "RegistrationTests", "ISized", RegistrationTests::Image)
{
    builder.AbstractMethod<int32_t(int32_t)>("Size");
}

SCRIPT_DEFINE_CLASS(RegistrationTests::Sized, System::Object, "RegistrationTests", "Sized", RegistrationTests::Image)
{
    builder.Implements<ISized>();
    SCRIPT_FIELD(initialised);
    SCRIPT_FIELD(bound);
    builder.Method<&Sized::SizeOfFloat>("Size");
    builder.Method<&Sized::SizeOfInt>("Size");
}

SCRIPT_DEFINE_CLASS(RegistrationTests::Walker, System::Object, "RegistrationTests", "Walker", RegistrationTests::Image)
{
    SCRIPT_METHOD(Walk);
}

SCRIPT_DEFINE_CLASS(RegistrationTests::Covered, System::Object, "RegistrationTests", "Covered",
                    RegistrationTests::Image)
{
    SCRIPT_FIELD(count);
    SCRIPT_FIELD(flag);
    SCRIPT_FIELD(target);
}

SCRIPT_DEFINE_CLASS(RegistrationTests::MissingInside, System::Object, "RegistrationTests", "MissingInside",
                    RegistrationTests::Image)
{
    SCRIPT_FIELD(first);
    SCRIPT_FIELD(last);
}

SCRIPT_DEFINE_CLASS(RegistrationTests::MissingAtTheEnd, RegistrationTests::Covered, "RegistrationTests",
                    "MissingAtTheEnd", RegistrationTests::Image)
{
    SCRIPT_FIELD(speed);
}

namespace
{

class RegistrationTest : public ScriptTests::ScriptRuntimeTest
{
};

// The runtime's constructor of a class default-initialises: member initialisers apply and what was bound
// before stays, whether the constructor line was written or left out, and for a class that implements an
// interface too.
TEST_F(RegistrationTest, ParameterlessConstructorDefaultInitialises)
{
    for (Class* klass : {ClassOf<Implicit>(), ClassOf<Explicit>(), ClassOf<Sized>()})
    {
        SCOPED_TRACE(klass->name);
        System::Object* object = AllocateObject(klass);
        auto field = [&](const char* name) {
            return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(object) + FindField(klass, name)->offset);
        };
        *field("bound") = 42;
        MethodInfo* constructor = FindMethod(klass, ".ctor", 0, kFindInstanceOnly | kFindDeclaredOnly);
        ASSERT_NE(constructor, nullptr);
        System::Exception* exception = nullptr;
        Invoke(constructor, object, nullptr, 0, &exception);
        EXPECT_EQ(exception, nullptr);
        EXPECT_EQ(*field("initialised"), 7);
        EXPECT_EQ(*field("bound"), 42);
        EXPECT_EQ(object->GetClass(), klass);
    }
}

// Members left out of a registration show as bytes no field covers, padding aside.
TEST_F(RegistrationTest, UnregisteredMembersAreFound)
{
    auto ranges = [](Class* klass) {
        std::string text;
        for (const ByteRange& range : FindUnregisteredBytes(klass))
            text += "[" + std::to_string(range.begin) + "," + std::to_string(range.end) + ")";
        return text;
    };
    EXPECT_EQ(ranges(ClassOf<Covered>()), "");
    EXPECT_EQ(ranges(ClassOf<MissingInside>()), "[12,16)");
    EXPECT_EQ(ranges(ClassOf<MissingAtTheEnd>()), "[28,40)");
}

// An object made outside the runtime (here on the stack) has no class to take: it is refused, also right after
// an allocation whose class a stale construction record would have handed it.
TEST_F(RegistrationTest, ObjectsOutsideTheRuntimeAreRefused)
{
    auto makeOnStack = [] {
        Implicit local;
        return local.GetClass();
    };
    EXPECT_THROW(makeOnStack(), ScriptException);
    New<Explicit>();
    AllocateObject(ClassOf<Implicit>());
    EXPECT_THROW(makeOnStack(), ScriptException);
}

// An override replaces the base method of its own signature only: the int overload of the same name and arity
// takes a slot of its own, and each call reaches the method written for it.
TEST_F(RegistrationTest, OverridesMatchParameterTypes)
{
    System::Object* derived = New<Derived>();
    EXPECT_EQ(CallVirtual<&Base::Hit>(derived, 1.5f), 3);
    EXPECT_EQ(CallVirtual<&Derived::HitInt>(derived, 1), 2);
    EXPECT_EQ(CallVirtual<&Base::Hit>(New<Base>(), 1.5f), 1);

    const MethodInfo* size = GetInterfaceMethod(ClassOf<ISized>(), "Size", 1);
    EXPECT_EQ(CallInterface<int32_t>(New<Sized>(), size, 4), 2);
}

// A SCRIPT_FRAME in a coroutine body stays with the suspended body: after each step the script stack is the
// caller's again, not a chain through the step's finished frame.
TEST_F(RegistrationTest, CoroutineFramesDoNotOutliveTheirStep)
{
    Walker* walker = New<Walker>();
    auto* routine = walker->Walk().GetEnumerator();
    const int depth = GetStackDepth();
    while (routine->MoveNext())
    {
        EXPECT_EQ(GetStackDepth(), depth);
        EXPECT_EQ(CaptureStack().size(), size_t(depth));
    }
    EXPECT_EQ(GetStackDepth(), depth);
}

// A finished coroutine has nothing left to finalise, so it queues no finaliser and frees in one collection.
TEST_F(RegistrationTest, FinishedCoroutinesNeedNoFinaliser)
{
    Collect();
    RunPendingFinalizers();
    constexpr int kRoutines = 500;
    [] {
        for (int i = 0; i < kRoutines; ++i)
        {
            auto* routine = New<Walker>()->Walk().GetEnumerator();
            while (routine->MoveNext())
            {
            }
        }
    }();
    Collect();
    EXPECT_LT(RunPendingFinalizers(), kRoutines / 10);
}

using RegistrationDeathTest = RegistrationTest;


// An override with no base method of its signature is a registration error, reported with the class and member.
TEST_F(RegistrationDeathTest, OverrideWithoutAMatchingBaseIsAnError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ClassOf<Misfit>()->EnsureReady(),
                 "Script metadata error in class 'RegistrationTests.Misfit', member 'Hit': an override has no virtual "
                 "method of the same signature");
}

}

SCRIPT_DEFINE_CLASS(RegistrationTests::Misfit, RegistrationTests::Base, "RegistrationTests", "Misfit",
                    RegistrationTests::Image)
{
    builder.Override<&Misfit::HitInt>("Hit");
}
