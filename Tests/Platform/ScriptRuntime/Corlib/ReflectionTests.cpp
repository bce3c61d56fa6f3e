/*
 * Exercises the runtime's reflection on an enum, a class, a subclass and a delegate declared here
 * for the purpose. Definition blocks outside the namespace register their members with a builder,
 * under the names and visibility that lookups then see. Each test goes from a Type to a field,
 * property, method, constructor or enum value, uses it, and often checks the effect on the C++
 * object itself. Value types cross this boundary boxed, while references are passed as they are.
 * Refusals are checked by the full name of the managed exception.
 */
#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Tests/Platform/ScriptRuntime/Corlib/CorlibTestSupport.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <set>
#include <string>

using namespace ScriptRuntime;
using System::Reflection::BindingFlags;

namespace ScriptTests
{

// One list feeds both the C++ enum and the runtime's table, so names and values cannot drift
// apart. Everything is 1 + 2 + 4, a named value that is also a combination. The order matters to
// the tests, which index the names by position.
#define TEST_ENUM_Powers(ENTRY) \
    ENTRY(None, 0)              \
    ENTRY(Jump, 1)              \
    ENTRY(Dash, 2)              \
    ENTRY(Fly, 4)               \
    ENTRY(Everything, 7)

enum class Powers : int32_t
{
    TEST_ENUM_Powers(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(Powers);

// Supplies the cases the lookups need: overloads, a static method, an out parameter, a read-only
// property and members registered as private. A member added here stays invisible to reflection
// until the definition block registers it. Secret is public in C++ and private only through its
// registration.
class Hero : public System::Object
{
    SCRIPT_CLASS(Hero)
public:
    Hero() = default;
    Hero(System::String* name, int32_t score) : score(score), m_Name(name) {}

    // The tests count from this default: doubling it gives 20 and a hit of 4 leaves 6.
    int32_t score = 10;
    Point spawn{};
    static int32_t s_Heroes;

    float get_Speed() { return m_Speed; }
    void set_Speed(float value) { m_Speed = value; }
    // Has no matching setter, which makes the Name property read-only.
    System::String* get_Name() { return m_Name; }
    bool TryScore(int32_t points, int32_t& total)
    {
        total = score + points;
        return points > 0;
    }
    // The two overloads share one registered name, so a lookup by name alone cannot choose. They
    // also give different results for 2, namely 12 and 20 from a score of 10, which shows which
    // one ran.
    void Boost(int32_t amount) { score += amount; }
    void Boost(float factor) { score = int32_t(float(score) * factor); }
    int32_t Secret() { return 99; }
    static int32_t Count() { return s_Heroes; }
    void OnHit(int32_t damage) { score -= damage; }

private:
    // Not registered as a field, so reflection reaches it only through the Speed accessors.
    float m_Speed = 1.5f;
    System::String* m_Name = nullptr;
};

// No test changes this value, so they can all expect 3 in any order.
int32_t Hero::s_Heroes = 3;

// Registers nothing but a constructor, so a field or method of Hero found through it must be
// inherited.
class Sidekick : public Hero
{
    SCRIPT_CLASS(Sidekick)
};

// Takes one int32 and returns nothing, the signature a method must fit to be bound by name.
class DamageHandler : public ScriptRuntime::DelegateOf<void(int32_t)>
{
    SCRIPT_CLASS(DamageHandler)
};

}

// Being a flags table, it lets a combined value print as a list of names; 5 becomes "Jump, Fly".
SCRIPT_DEFINE_FLAGS_ENUM_TABLE(ScriptTests, Powers, "Tests", "Powers", ScriptTests::TestImage, TEST_ENUM_Powers)

SCRIPT_DEFINE_CLASS(ScriptTests::Hero, System::Object, "Tests", "Hero", ScriptTests::TestImage)
{
    using ScriptTests::Hero;
    builder.Field<&Hero::score>("score");
    builder.Field<&Hero::spawn>("spawn");
    // The private flag hides the field from a lookup that does not ask for NonPublic.
    builder.Field<&Hero::m_Name>("m_Name", kFieldPrivate);
    builder.StaticField<&Hero::s_Heroes>("s_Heroes");
    // Has no C++ member behind it: the value lives in the registration, is read without a target
    // and cannot be set.
    builder.Constant("MaxLives", int32_t(5));
    builder.Constructor<>();
    // The activator chooses between this constructor and the empty one by the arguments it is
    // given.
    builder.Constructor<System::String*, int32_t>();
    // No property is registered as such. The get_ and set_ prefixes are what turn these methods
    // into the properties Speed and Name.
    builder.Method<&Hero::get_Speed>("get_Speed");
    builder.Method<&Hero::set_Speed>("set_Speed");
    builder.Method<&Hero::get_Name>("get_Name");
    // The word "out" before the name is a marker: it sets the parameter's out flag and is not part
    // of the reported name.
    builder.Method<&Hero::TryScore>("TryScore").Parameters({"points", "out total"});
    // The cast picks one overload, since the bare member address would be ambiguous as a template
    // argument.
    builder.Method<static_cast<void (Hero::*)(int32_t)>(&Hero::Boost)>("Boost");
    builder.Method<static_cast<void (Hero::*)(float)>(&Hero::Boost)>("Boost");
    builder.Method<&Hero::Secret>("Secret", kMethodPrivate);
    builder.Method<&Hero::Count>("Count");
    builder.Method<&Hero::OnHit>("OnHit");
}

SCRIPT_DEFINE_CLASS(ScriptTests::Sidekick, ScriptTests::Hero, "Tests", "Sidekick", ScriptTests::TestImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS_FLAGS(ScriptTests::DamageHandler, System::MulticastDelegate, "Tests", "DamageHandler",
                          ScriptTests::TestImage, kTypePublic | kTypeSealed)
{
    // The signature is repeated from the base class of DamageHandler, and the two must stay the
    // same.
    ScriptRuntime::DelegateOf<void(int32_t)>::DefineInvoke<ScriptTests::DamageHandler>(builder.GetClass());
}

namespace ScriptTests
{

class ReflectionTest : public ScriptRuntimeTest
{
};

// The tests compare the result by pointer, which relies on one Type object for each class.
System::Type* HeroType()
{
    return System::Type::GetTypeFromClass(ClassOf<Hero>());
}

// Fields read and written by name: values boxed, statics without a target, literals read only, wrong types
// and wrong targets refused.
TEST_F(ReflectionTest, FieldsByName)
{
    auto* hero = New<Hero>(Str("Grum"), 7);
    System::Reflection::FieldInfo* score = HeroType()->GetField(Str("score"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(Unbox<int32_t>(score->GetValue(hero)), 7);
    score->SetValue(hero, Box(12));
    EXPECT_EQ(hero->score, 12);
    // A boxed double is not narrowed to the int32 field. A missing target and a target of an
    // unrelated class raise different exceptions.
    EXPECT_EQ(Raises([&] { score->SetValue(hero, Box(1.5)); }), "System.ArgumentException");
    EXPECT_EQ(Raises([&] { score->GetValue(nullptr); }), "System.Reflection.TargetException");
    EXPECT_EQ(Raises([&] { score->GetValue(New<Animal>()); }), "System.ArgumentException");
    System::Reflection::FieldInfo* spawn = HeroType()->GetField(Str("spawn"));
    spawn->SetValue(hero, Box(Point{1, 2}));
    EXPECT_EQ(hero->spawn.y, 2);
    // For a field of value type, null means the zero value, so y goes from 2 back to 0.
    spawn->SetValue(hero, nullptr);
    EXPECT_EQ(hero->spawn.y, 0);
    EXPECT_EQ(HeroType()->GetField(Str("m_Name")), nullptr); // private without NonPublic
    // Explicit flags replace the defaults, so Instance has to be given along with NonPublic.
    System::Reflection::FieldInfo* name =
        HeroType()->GetField(Str("m_Name"), BindingFlags(int32_t(BindingFlags::NonPublic) | int32_t(BindingFlags::Instance)));
    ASSERT_NE(name, nullptr);
    // A string is a reference, so GetValue returns the object itself and a cast takes the place of
    // Unbox.
    EXPECT_EQ(ToUtf8(reinterpret_cast<System::String*>(name->GetValue(hero))), "Grum");
    System::Reflection::FieldInfo* heroes = HeroType()->GetField(Str("s_Heroes"));
    // A static field or a constant ignores the target, so null is fine here.
    EXPECT_EQ(Unbox<int32_t>(heroes->GetValue(nullptr)), 3);
    System::Reflection::FieldInfo* lives = HeroType()->GetField(Str("MaxLives"));
    EXPECT_TRUE(lives->get_IsLiteral());
    EXPECT_EQ(Unbox<int32_t>(lives->GetValue(nullptr)), 5);
    EXPECT_EQ(Raises([&] { lives->SetValue(nullptr, Box(6)); }), "System.FieldAccessException");
    // Inherited members are found from the subclass.
    EXPECT_NE(System::Type::GetTypeFromClass(ClassOf<Sidekick>())->GetField(Str("score")), nullptr);
}

// Properties from their accessor methods, read and written through reflection.
TEST_F(ReflectionTest, Properties)
{
    auto* hero = New<Hero>(Str("Grum"), 1);
    System::Reflection::PropertyInfo* speed = HeroType()->GetProperty(Str("Speed"));
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(speed->get_CanRead());
    EXPECT_TRUE(speed->get_CanWrite());
    EXPECT_EQ(speed->get_PropertyType(), System::Type::GetTypeFromClass(ClassOf<float>()));
    EXPECT_FLOAT_EQ(Unbox<float>(speed->GetValue(hero)), 1.5f);
    speed->SetValue(hero, Box(3.0f));
    EXPECT_FLOAT_EQ(hero->get_Speed(), 3.0f);
    // The lower-case name matches only because of IgnoreCase; Public and Instance must be repeated
    // because the flags replace the defaults.
    System::Reflection::PropertyInfo* name = HeroType()->GetProperty(Str("name"), BindingFlags(int32_t(BindingFlags::Public) |
                                                                                               int32_t(BindingFlags::Instance) |
                                                                                               int32_t(BindingFlags::IgnoreCase)));
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->get_CanWrite());
    EXPECT_EQ(Raises([&] { name->SetValue(hero, Str("x")); }), "System.ArgumentException");
    // A set makes the check independent of the order in which properties are listed, and further
    // ones would do no harm.
    std::set<std::string> names;
    for (System::Reflection::PropertyInfo* property : *HeroType()->GetProperties())
        names.insert(ToUtf8(property->get_Name()));
    EXPECT_TRUE(names.count("Speed") && names.count("Name"));
}

// Methods by name and binding flags; overloads by parameter types; parameters with names and out flags.
TEST_F(ReflectionTest, MethodsByNameAndFlags)
{
    System::Type* type = HeroType();
    EXPECT_EQ(Raises([&] { type->GetMethod(Str("Boost")); }), "System.Reflection.AmbiguousMatchException");
    // The parameter types settle what the name alone cannot, here in favour of the float overload.
    auto* floatParameter = ArrayOf<System::Type*>::New(1);
    (*floatParameter)[0] = System::Type::GetTypeFromClass(ClassOf<float>());
    System::Reflection::MethodInfo* boost = type->GetMethod(Str("Boost"), floatParameter);
    ASSERT_NE(boost, nullptr);
    auto* hero = New<Hero>();
    auto* arguments = ArrayOf<System::Object*>::New(1);
    (*arguments)[0] = Box(2.0f);
    boost->Invoke(hero, arguments);
    EXPECT_EQ(hero->score, 20);
    // Private methods are left out by default and found with NonPublic. A static method is
    // likewise missed when only Instance is asked for.
    EXPECT_EQ(type->GetMethod(Str("Secret")), nullptr);
    EXPECT_NE(type->GetMethod(Str("Secret"), BindingFlags(int32_t(BindingFlags::NonPublic) | int32_t(BindingFlags::Instance))), nullptr);
    EXPECT_EQ(type->GetMethod(Str("Count"), BindingFlags(int32_t(BindingFlags::Public) | int32_t(BindingFlags::Instance))), nullptr);
    System::Reflection::MethodInfo* count =
        type->GetMethod(Str("Count"), BindingFlags(int32_t(BindingFlags::Public) | int32_t(BindingFlags::Static)));
    ASSERT_NE(count, nullptr);
    // A static method without parameters needs neither a target nor an argument array.
    EXPECT_EQ(Unbox<int32_t>(count->Invoke(nullptr, nullptr)), 3);
    // Static members of a base need FlattenHierarchy.
    System::Type* sidekick = System::Type::GetTypeFromClass(ClassOf<Sidekick>());
    EXPECT_EQ(sidekick->GetMethod(Str("Count"), BindingFlags(int32_t(BindingFlags::Public) | int32_t(BindingFlags::Static))), nullptr);
    EXPECT_NE(sidekick->GetMethod(Str("Count"), BindingFlags(int32_t(BindingFlags::Public) | int32_t(BindingFlags::Static) |
                                                             int32_t(BindingFlags::FlattenHierarchy))),
              nullptr);
    // DeclaredOnly stops the search at Sidekick, which registers no Boost. The result is therefore
    // null, not the ambiguity the base class would cause.
    EXPECT_EQ(sidekick->GetMethod(Str("Boost"), BindingFlags(int32_t(BindingFlags::Public) | int32_t(BindingFlags::Instance) |
                                                             int32_t(BindingFlags::DeclaredOnly))),
              nullptr);

    ArrayOf<System::Reflection::ParameterInfo*>* parameters = type->GetMethod(Str("TryScore"))->GetParameters();
    ASSERT_EQ(parameters->get_Length(), 2);
    EXPECT_EQ(ToUtf8((*parameters)[0]->get_Name()), "points");
    EXPECT_FALSE((*parameters)[0]->get_IsOut());
    EXPECT_EQ(ToUtf8((*parameters)[1]->get_Name()), "total");
    EXPECT_TRUE((*parameters)[1]->get_IsOut());
    // The out parameter reports plain int32 as its type; only the flag tells that it is passed by
    // reference.
    EXPECT_EQ((*parameters)[1]->get_ParameterType(), System::Type::GetTypeFromClass(ClassOf<int32_t>()));
}

// Delegates bound by method name, to an instance method or a static one; a name without a fitting method is
// refused.
TEST_F(ReflectionTest, CreateDelegateByName)
{
    auto* hero = New<Hero>();
    System::Type* handlerType = System::Type::GetTypeFromClass(ClassOf<DamageHandler>());
    // Passing an object binds it as the target, so the call lowers this hero's score from 10 to 6.
    auto* handler = reinterpret_cast<DamageHandler*>(System::Delegate::CreateDelegate(handlerType, hero, Str("OnHit")));
    handler->Invoke(4);
    EXPECT_EQ(hero->score, 6);
    EXPECT_EQ(Raises([&] { System::Delegate::CreateDelegate(handlerType, hero, Str("Missing")); }),
              "System.ArgumentException");
    EXPECT_EQ(Raises([&] { System::Delegate::CreateDelegate(handlerType, hero, Str("Secret")); }),
              "System.ArgumentException"); // no parameters: not the delegate's signature
    System::Type* funcType = System::Type::GetTypeFromClass(ClassOf<System::Func<int32_t>>());
    // Passing a Type instead of an object asks for a static method of that type.
    auto* counter = reinterpret_cast<System::Func<int32_t>*>(
        System::Delegate::CreateDelegate(funcType, HeroType(), Str("Count")));
    EXPECT_EQ(counter->Invoke(), 3);
}

// Activation through the registered constructors.
TEST_F(ReflectionTest, Activator)
{
    // Without arguments the empty constructor runs, so the score keeps its default of 10.
    auto* made = reinterpret_cast<Hero*>(System::Activator::CreateInstance(HeroType()));
    EXPECT_EQ(made->score, 10);
    auto* arguments = ArrayOf<System::Object*>::New(2);
    (*arguments)[0] = Str("Kai");
    (*arguments)[1] = Box(4);
    auto* named = reinterpret_cast<Hero*>(System::Activator::CreateInstance(HeroType(), arguments));
    EXPECT_EQ(ToUtf8(named->get_Name()), "Kai");
    EXPECT_EQ(named->score, 4);
    (*arguments)[1] = Str("four");
    // The same array now holds a string where the constructor takes an int32. No constructor fits,
    // and this is reported as a missing method, not as a bad argument.
    EXPECT_EQ(Raises([&] { System::Activator::CreateInstance(HeroType(), arguments); }), "System.MissingMethodException");
    // A value type comes back boxed with its fields at zero.
    EXPECT_EQ(Unbox<Point>(System::Activator::CreateInstance(System::Type::GetTypeFromClass(ClassOf<Point>()))).x, 0);
    EXPECT_EQ(Raises([&] { System::Activator::CreateInstance(System::Type::GetTypeFromClass(ClassOf<System::Array>())); }),
              "System.MissingMethodException");
}

// Types by full name, the loaded assemblies and their types, and the kind of a type.
TEST_F(ReflectionTest, TypesAndAssemblies)
{
    EXPECT_EQ(System::Type::GetType(Str("Tests.Hero")), HeroType());
    // The part after the comma names the assembly to search.
    EXPECT_EQ(System::Type::GetType(Str("System.Int32, corlib")), System::Type::GetTypeFromClass(ClassOf<int32_t>()));
    // An unknown name gives null and does not raise.
    EXPECT_EQ(System::Type::GetType(Str("Tests.Nobody")), nullptr);
    // Without this flag the test would pass even if the loop never met the Tests assembly.
    bool sawTests = false;
    for (System::Reflection::Assembly* assembly : *System::AppDomain::get_CurrentDomain()->GetAssemblies())
    {
        if (ToUtf8(assembly->get_FullName()) != "Tests")
            continue;
        sawTests = true;
        bool sawHero = false;
        for (System::Type* type : *assembly->GetTypes())
            sawHero = sawHero || type == HeroType();
        EXPECT_TRUE(sawHero);
    }
    EXPECT_TRUE(sawTests);
    System::Type* listType = System::Type::GetTypeFromClass(ClassOf<System::Collections::Generic::List<int32_t>>());
    EXPECT_TRUE(listType->get_IsGenericType());
    EXPECT_TRUE(listType->GetGenericTypeDefinition()->get_IsGenericTypeDefinition());
    auto* arguments = ArrayOf<System::Type*>::New(1);
    (*arguments)[0] = System::Type::GetTypeFromClass(ClassOf<int32_t>());
    // Going from the closed list type to its definition and back with the same argument must end
    // at the same Type object.
    EXPECT_EQ(listType->GetGenericTypeDefinition()->MakeGenericType(arguments), listType);
    // The receiver is the type assigned to: a Hero variable can hold a Sidekick, but not the other
    // way round.
    EXPECT_TRUE(System::Type::GetTypeFromClass(ClassOf<System::Collections::IList>())->IsAssignableFrom(listType));
    EXPECT_TRUE(HeroType()->IsAssignableFrom(System::Type::GetTypeFromClass(ClassOf<Sidekick>())));
    EXPECT_FALSE(System::Type::GetTypeFromClass(ClassOf<Sidekick>())->IsAssignableFrom(HeroType()));
    EXPECT_TRUE(System::Type::GetTypeFromClass(ClassOf<int32_t>())->get_IsPrimitive());
    EXPECT_FALSE(HeroType()->get_IsValueType());
}

// Enum values and names, parsing of names, numbers and flag lists, and the text of combined flags.
TEST_F(ReflectionTest, Enums)
{
    System::Type* powers = System::Type::GetTypeFromClass(ClassOf<Powers>());
    ArrayOf<System::String*>* names = System::Enum::GetNames(powers);
    // Names and values come in the order of the list, so index 3 is Fly and index 4 is Everything.
    ASSERT_EQ(names->get_Length(), 5);
    EXPECT_EQ(ToUtf8((*names)[3]), "Fly");
    System::Array* values = System::Enum::GetValues(powers);
    // The array's elements are of the enum type, not of its underlying int32.
    EXPECT_EQ(values->GetElementClass(), ClassOf<Powers>());
    EXPECT_EQ(Unbox<Powers>(values->GetValue(4)), Powers::Everything);
    EXPECT_EQ(ParseEnum<Powers>(Str("Dash")), Powers::Dash);
    // With case ignored and spaces trimmed, the parts are combined as bits: 1 and 4 give 5, which
    // has no name of its own. A number is accepted in the same way, even for an unnamed value such
    // as 6.
    EXPECT_EQ(ParseEnum<Powers>(Str(" jump , fly "), true), Powers(5));
    EXPECT_EQ(ParseEnum<Powers>(Str("6")), Powers(6));
    EXPECT_EQ(Raises([] { ParseEnum<Powers>(Str("Swim")); }), "System.ArgumentException");
    // Case counts unless the second argument says otherwise.
    EXPECT_EQ(Raises([] { ParseEnum<Powers>(Str("dash")); }), "System.ArgumentException");
    EXPECT_EQ(Raises([] { ParseEnum<Powers>(Str("")); }), "System.ArgumentException");
    // An exact name comes first, so 7 prints as "Everything" and not as three names. 5 is split
    // into its flags, and 8, which no entry covers, falls back to the number.
    EXPECT_EQ(ToUtf8(Box(Powers(5))->ToString()), "Jump, Fly");
    EXPECT_EQ(ToUtf8(Box(Powers(7))->ToString()), "Everything");
    EXPECT_EQ(ToUtf8(Box(Powers(8))->ToString()), "8");
    EXPECT_EQ(ToUtf8(Box(Mood(1))->ToString()), "1"); // not a flags enum
    EXPECT_TRUE(System::Enum::IsDefined(powers, Box(Powers::Fly)));
    // Needs an entry with exactly this value; 3 is a valid mix of Jump and Dash but is not listed.
    EXPECT_FALSE(System::Enum::IsDefined(powers, Box(Powers(3))));
    EXPECT_TRUE(System::Enum::IsDefined(powers, Str("Jump")));
}

}
