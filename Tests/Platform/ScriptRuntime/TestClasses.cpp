/*
 * Supplies the bodies of the shared test classes and registers them with the script runtime. The
 * fixture's suite setup starts the runtime and then populates TestImage, which names its classes
 * through PopulateTests. The registration blocks at the end tie script names to C++ members, and
 * dispatch depends on those names: Speak and Greet look up a slot or interface method and land in
 * whichever body was registered for the object's class.
 */
#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ShadowStack.h"

#include <cmath>

using namespace ScriptRuntime;

namespace ScriptTests
{

Animal* Animal::s_Favourite = nullptr;
// Carries over from one test to the next, so compare it with an earlier reading rather than with
// zero.
int32_t Animal::s_Recorded = 0;
std::atomic<int> Tracked::s_Finalized{0};
std::atomic<bool> Tracked::s_FinalizedOffMainThread{false};

System::String* IGreeter::Greet(System::String* name)
{
    // Looked up on the first call and reused for every implementer, since the method belongs to
    // the interface and not to the object's class.
    static const MethodInfo* const s_Method = GetInterfaceMethod(GetScriptClass(), "Greet", 1);
    return CallInterface<System::String*>(AsObject(), s_Method, name);
}

// SpeakImpl names the slot here, not the body to run: on a Dog this call reaches SpeakOverride.
System::String* Animal::Speak()
{
    return CallVirtual<&Animal::SpeakImpl>(this);
}

System::String* Animal::SpeakImpl()
{
    return Str("...");
}

// Cuts at the first space: "a b c" gives "a" and "b c". Without a space, head is the same string
// object and tail is null. As text is passed by value, writing head cannot disturb the second
// Substring.
void Animal::Split(System::String* text, System::String*& head, System::String*& tail)
{
    int32_t space = NullCheck(text)->IndexOf(u' ');
    head = space < 0 ? text : text->Substring(0, space);
    tail = space < 0 ? nullptr : text->Substring(space + 1);
}

float Animal::Length(Point point)
{
    return std::sqrt(point.x * point.x + point.y * point.y);
}

void Animal::Move(Point& point)
{
    // Stored before the caller's point changes: from x = 1, position.x becomes 1 and the caller
    // sees 2.
    position = point;
    point.x += 1.0f;
}

void Animal::Fail(System::String* message)
{
    // Entered before raising, so that this method is on the script stack when the exception is
    // made.
    SCRIPT_FRAME();
    RaiseArgumentException(ToUtf8(message).c_str());
}

void Animal::FailNull()
{
    SCRIPT_FRAME();
    RaiseNullReferenceException("(null)");
}

// Yields boxed 1 up to and including to; zero or a negative bound yields nothing.
Enumerator Animal::Count(int32_t to)
{
    for (int32_t i = 1; i <= to; ++i)
        co_yield Box(i);
}

System::String* Dog::SpeakOverride()
{
    return Str("Woof");
}

System::String* Dog::Greet(System::String* name)
{
    return System::String::Concat(Str("Hello "), name);
}

void Tracked::FinalizeOverride()
{
    // The flag is set before the count rises, so whoever sees the new count also sees the flag.
    if (!IsMainThread())
        s_FinalizedOffMainThread = true;
    ++s_Finalized;
}

// GoogleTest runs this for each suite that inherits it, so both calls must bear repeating in one
// process.
void ScriptRuntimeTest::SetUpTestSuite()
{
    Initialize();
    TestImage()->EnsurePopulated();
}

namespace
{
// A class may belong to TestImage without being listed here, as Brood and Nest do.
void PopulateTests()
{
    ClassOf<Animal>();
    ClassOf<Dog>();
    ClassOf<Kennel>();
    ClassOf<ChainLink>();
    ClassOf<Tracked>();
    ClassOf<IGreeter>();
    ClassOf<Point>();
    ClassOf<Mood>();
}
}

SCRIPT_DEFINE_IMAGE(TestImage, "Tests.dll", PopulateTests)

}

SCRIPT_DEFINE_STRUCT(ScriptTests, Point, "Tests", "Point", ScriptTests::TestImage)
{
    builder.Field<&ScriptTests::Point::x>("x");
    builder.Field<&ScriptTests::Point::y>("y");
}

SCRIPT_DEFINE_ENUM(ScriptTests, Mood, "Tests", "Mood", ScriptTests::TestImage)
{
    builder.Constant("Calm", ScriptTests::Mood::Calm);
    builder.Constant("Angry", ScriptTests::Mood::Angry);
}

SCRIPT_DEFINE_INTERFACE(ScriptTests::IGreeter, "Tests", "IGreeter", ScriptTests::TestImage)
{
    // Dog's Greet must keep this name and signature to be matched to it.
    builder.AbstractMethod<System::String*(System::String*)>("Greet");
}

SCRIPT_DEFINE_CLASS(ScriptTests::Animal, System::Object, "Tests", "Animal", ScriptTests::TestImage)
{
    using ScriptTests::Animal;
    builder.Field<&Animal::legs>("legs");
    builder.Field<&Animal::name>("name");
    builder.Field<&Animal::position>("position");
    builder.StaticField<&Animal::s_Favourite>("s_Favourite");
    builder.StaticField<&Animal::s_Recorded>("s_Recorded");
    builder.Constructor<>();
    builder.Constructor<int32_t>();
    // Registers SpeakImpl and not Speak, which dispatches through this slot and would call itself
    // without end.
    builder.Virtual<&Animal::SpeakImpl>("Speak");
    builder.Method<&Animal::Add>("Add");
    builder.Method<&Animal::Twice>("Twice");
    builder.Method<&Animal::Split>("Split");
    builder.Method<&Animal::Length>("Length");
    builder.Method<&Animal::Move>("Move");
    builder.Method<&Animal::IsCalm>("IsCalm");
    builder.Method<&Animal::Fail>("Fail");
    builder.Method<&Animal::FailNull>("FailNull");
    builder.Method<&Animal::Count>("Count");
    // The cast picks one overload; the bare name would be ambiguous as a template argument.
    builder.Method<static_cast<void (*)(int32_t)>(&Animal::Overload)>("Overload");
    builder.Method<static_cast<void (*)(int32_t, int32_t)>(&Animal::Overload)>("Overload");
    builder.Method<&Animal::Step>("Step");
    builder.Method<&Animal::Feed>("Feed");
    builder.Method<&Animal::Record>("Record");
    builder.Field<&Animal::food>("food");
}

SCRIPT_DEFINE_CLASS(ScriptTests::Dog, ScriptTests::Animal, "Tests", "Dog", ScriptTests::TestImage)
{
    using ScriptTests::Dog;
    builder.Implements<ScriptTests::IGreeter>();
    builder.Constructor<>();
    // Takes over the slot Animal opened as "Speak", so name and signature must both match.
    builder.Override<&Dog::SpeakOverride>("Speak");
    builder.Method<&Dog::Greet>("Greet");
    builder.Method<&Dog::Step>("Step");
}

SCRIPT_DEFINE_CLASS(ScriptTests::Kennel, System::Object, "Tests", "Kennel", ScriptTests::TestImage)
{
    builder.Field<&ScriptTests::Kennel::pens>("pens");
    builder.Field<&ScriptTests::Kennel::queue>("queue");
}

SCRIPT_DEFINE_CLASS(ScriptTests::ChainLink, System::Object, "Tests", "ChainLink", ScriptTests::TestImage)
{
    builder.Field<&ScriptTests::ChainLink::first>("first");
    builder.Field<&ScriptTests::ChainLink::second>("second");
    builder.Field<&ScriptTests::ChainLink::next>("next");
}

SCRIPT_DEFINE_CLASS(ScriptTests::Tracked, System::Object, "Tests", "Tracked", ScriptTests::TestImage)
{
    // Replaces the inherited Finalize, which is how the finaliser reaches the counters.
    builder.Override<&ScriptTests::Tracked::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
}
