#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/System/PlatformSanitizer.h"

#include <cstring>
#include <vector>

#if PLATFORM_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

using namespace ScriptRuntime;

namespace ScriptTests
{

class MetadataTest : public ScriptRuntimeTest
{
};

// Lookups by name find registered classes in their image, and nothing for unknown names.
TEST_F(MetadataTest, ClassesByName)
{
    EXPECT_EQ(TestImage()->FindClass("Tests", "Dog"), ClassOf<Dog>());
    EXPECT_EQ(GetCorlibImage()->FindClass("System", "String"), ClassOf<System::String>());
    EXPECT_EQ(GetCorlibImage()->FindClass("System.Collections.Generic", "List`1")->traits & kClassGenericDefinition,
              uint32_t(kClassGenericDefinition));
    EXPECT_EQ(TestImage()->FindClass("Tests", "Cat"), nullptr);
    EXPECT_EQ(TestImage()->FindClass("Other", "Dog"), nullptr);
    EXPECT_EQ(FindImage("Tests"), TestImage());
    EXPECT_EQ(FindImage("Tests.exe"), TestImage());
    EXPECT_EQ(FindImage("Missing.dll"), nullptr);
    Class* dog = ClassOf<Dog>();
    EXPECT_EQ(dog->parent, ClassOf<Animal>());
    EXPECT_STREQ(GetClassFullName(dog), "Tests.Dog");
}

// Each flag combination of the method search, the parent walk and the declared-only flag.
TEST_F(MetadataTest, FindMethodFlags)
{
    Class* dog = ClassOf<Dog>();
    const struct
    {
        const char* name;
        int32_t count;
        uint32_t flags;
        Class* declaring; // null: not found
    } cases[] = {
        {"Add", 2, 0, ClassOf<Animal>()},
        {"Add", -1, 0, ClassOf<Animal>()},
        {"Add", 1, 0, nullptr},
        {"Add", 2, kFindInstanceOnly, ClassOf<Animal>()},
        {"Add", 2, kFindStaticOnly, nullptr},
        {"Add", 2, kFindNoParameters, nullptr},
        {"Twice", 1, kFindStaticOnly, ClassOf<Animal>()},
        {"Twice", 1, kFindInstanceOnly, nullptr},
        {"Twice", 1, kFindInstanceOnly | kFindStaticOnly, nullptr},
        {"Step", 0, kFindNoParameters | kFindInstanceOnly, dog},
        {"Step", -1, kFindDeclaredOnly, dog},
        {"Add", 2, kFindDeclaredOnly, nullptr},
        {"Speak", 0, 0, dog},
        {"Overload", 2, 0, ClassOf<Animal>()},
        {"add", 2, 0, nullptr},
        {"Missing", -1, 0, nullptr},
    };
    for (const auto& c : cases)
    {
        MethodInfo* method = FindMethod(dog, c.name, c.count, c.flags);
        EXPECT_EQ(method ? method->declaringClass : nullptr, c.declaring) << c.name << " " << c.count << " " << c.flags;
        // The cached lookup answers as the walk does.
        EXPECT_EQ(method, FindMethodUncached(dog, c.name, c.count, c.flags)) << c.name;
        EXPECT_EQ(method, FindMethod(dog, c.name, c.count, c.flags)) << c.name;
    }
    MethodInfo* overload = FindMethod(dog, "Overload", -1, 0);
    ASSERT_NE(overload, nullptr);
    EXPECT_EQ(overload->parameterCount, 1); // the first declared wins
}

// The cache remembers answers by the text's address; a buffer that now holds another text (longer, shorter,
// or differing in one byte) must get the answer for its new text, not the remembered one.
TEST_F(MetadataTest, CachedLookupChecksTheTextAtTheAddress)
{
    Class* dog = ClassOf<Dog>();
    char buffer[16];
    const struct
    {
        const char* text;
        const char* found; // null: not found
    } cases[] = {
        {"Speak", "Speak"}, {"Speak", "Speak"}, {"Speaks", nullptr}, {"Spea", nullptr},
        {"Step", "Step"},   {"Stop", nullptr},  {"Step", "Step"},    {"", nullptr},
    };
    for (const auto& c : cases)
    {
        std::memset(buffer, 'x', sizeof buffer);
        std::strcpy(buffer, c.text);
        MethodInfo* method = FindMethod(dog, buffer, -1, 0);
        EXPECT_STREQ(method ? method->name : nullptr, c.found) << c.text;
    }
}

// Subclass tests cover classes, interfaces (also through parents), arrays and value types.
TEST_F(MetadataTest, SubclassesAndInterfaces)
{
    EXPECT_TRUE(IsSubclassOf(ClassOf<Dog>(), ClassOf<Animal>()));
    EXPECT_TRUE(IsSubclassOf(ClassOf<Dog>(), ClassOf<System::Object>()));
    EXPECT_TRUE(IsSubclassOf(ClassOf<Dog>(), ClassOf<IGreeter>()));
    EXPECT_FALSE(IsSubclassOf(ClassOf<Animal>(), ClassOf<IGreeter>()));
    EXPECT_FALSE(IsSubclassOf(ClassOf<Animal>(), ClassOf<Dog>()));
    EXPECT_TRUE(IsSubclassOf(ClassOf<CoroutineEnumerator>(), ClassOf<System::Collections::IEnumerator>()));
    EXPECT_TRUE(IsSubclassOf(ClassOf<int32_t>(), ClassOf<System::ValueType>()));
    EXPECT_TRUE(IsSubclassOf(ClassOf<Mood>(), GetEnumBaseClass()));
    EXPECT_TRUE(IsAssignableFrom(ClassOf<ArrayOf<Animal*>>(), ClassOf<ArrayOf<Dog*>>()));
    EXPECT_FALSE(IsAssignableFrom(ClassOf<ArrayOf<int32_t>>(), ClassOf<ArrayOf<uint32_t>>()));
    EXPECT_FALSE(IsSubclassOf(nullptr, ClassOf<Animal>()));
}

// Array classes: one per element class and rank, references pointer-sized, plain values pointer-free.
TEST_F(MetadataTest, ArrayClasses)
{
    Class* floats = GetArrayClass(ClassOf<float>(), 1);
    EXPECT_EQ(floats, GetArrayClass(ClassOf<float>(), 1));
    EXPECT_EQ(floats, ClassOf<ArrayOf<float>>());
    EXPECT_STREQ(floats->name, "Single[]");
    EXPECT_EQ(floats->elementClass, ClassOf<float>());
    EXPECT_TRUE(floats->IsPointerFree());
    EXPECT_EQ(floats->kind, TypeKind::SZArray);
    Class* animals = GetArrayClass(ClassOf<Animal>(), 1);
    EXPECT_FALSE(animals->IsPointerFree());
    EXPECT_EQ(ClassOf<Animal>()->elementSize, int32_t(sizeof(void*)));
    Class* grid = GetArrayClass(ClassOf<int32_t>(), 2);
    EXPECT_STREQ(grid->name, "Int32[,]");
    EXPECT_EQ(grid->rank, 2);
    EXPECT_NE(grid, GetArrayClass(ClassOf<int32_t>(), 1));
    auto* array = System::Array::New(ClassOf<Point>(), 3);
    EXPECT_EQ(reinterpret_cast<char*>(array->GetData()) - reinterpret_cast<char*>(array), kArrayHeaderSize);
    EXPECT_EQ(array->GetElementSize(), int32_t(sizeof(Point)));
    EXPECT_THROW(System::Array::New(ClassOf<int32_t>(), -1), ScriptException);
}

// Field records carry name, type, offset (header included) and flags; structs and enums have their sizes.
TEST_F(MetadataTest, FieldsAndValueTypes)
{
    Class* animal = ClassOf<Animal>();
    FieldInfo* legs = FindField(animal, "legs");
    ASSERT_NE(legs, nullptr);
    EXPECT_EQ(legs->GetType()->klass, ClassOf<int32_t>());
    Animal* probe = New<Animal>();
    EXPECT_EQ(legs->offset, int32_t(reinterpret_cast<char*>(&probe->legs) - reinterpret_cast<char*>(probe)));
    EXPECT_EQ(FindField(animal, "name")->GetType()->kind, TypeKind::String);
    EXPECT_TRUE(FindField(animal, "s_Favourite")->IsStatic());
    EXPECT_EQ(FindField(animal, "missing"), nullptr);
    Class* point = ClassOf<Point>();
    EXPECT_TRUE(point->IsValueType());
    EXPECT_EQ(point->valueSize, int32_t(sizeof(Point)));
    EXPECT_EQ(FindField(point, "y")->offset, kObjectHeaderSize + 4); // boxed layout
    Class* mood = ClassOf<Mood>();
    EXPECT_TRUE(mood->IsEnum());
    EXPECT_EQ(mood->elementClass, ClassOf<int32_t>());
    EXPECT_EQ(ToUtf8(Box(Mood::Angry)->ToString()), "Angry");
    EXPECT_EQ(ToUtf8(Box(static_cast<Mood>(7))->ToString()), "7");
    EXPECT_EQ(ClassOf<Animal>()->valueSize, -1);
    EXPECT_EQ(ClassOf<double>()->kind, TypeKind::R8);
    EXPECT_EQ(ClassOf<void*>()->kind, TypeKind::I);
}

// Virtual calls reach the override of the object's class, interface calls the implementing method.
TEST_F(MetadataTest, VirtualAndInterfaceDispatch)
{
    Animal* animal = New<Animal>();
    Animal* dog = New<Dog>();
    EXPECT_EQ(ToUtf8(animal->Speak()), "...");
    EXPECT_EQ(ToUtf8(dog->Speak()), "Woof");
    MethodInfo* speak = FindMethod(ClassOf<Animal>(), "Speak", 0, 0);
    EXPECT_EQ(GetVirtualMethod(dog->GetClass(), speak)->declaringClass, ClassOf<Dog>());
    EXPECT_EQ(GetVirtualMethod(animal->GetClass(), speak), speak);
    IGreeter* greeter = As<IGreeter>(dog);
    ASSERT_NE(greeter, nullptr);
    EXPECT_EQ(ToUtf8(greeter->Greet(Str("Grum"))), "Hello Grum");
    EXPECT_EQ(As<IGreeter>(animal), nullptr);
    EXPECT_THROW(Cast<Dog>(animal), ScriptException);
    EXPECT_EQ(ToUtf8(dog->GetType()->get_FullName()), "Tests.Dog");
    EXPECT_EQ(dog->GetType(), System::Type::GetTypeFromClass(ClassOf<Dog>()));
    EXPECT_TRUE(System::Object::Equals(Box(3), Box(3)));
    EXPECT_FALSE(System::Object::Equals(Box(3), Box(3u)));
}

// Objects made without a constructor are zeroed with their class set; abstract classes are refused.
TEST_F(MetadataTest, AllocationWithoutConstructor)
{
    System::Object* raw = AllocateObject(ClassOf<Animal>());
    EXPECT_EQ(raw->GetClass(), ClassOf<Animal>());
    EXPECT_EQ(reinterpret_cast<Animal*>(raw)->legs, 0);
    EXPECT_EQ(New<Animal>(6)->legs, 6);
    EXPECT_THROW(AllocateObject(ClassOf<System::ValueType>()), ScriptException);
    EXPECT_THROW(AllocateObject(ClassOf<IGreeter>()), ScriptException);
    EXPECT_EQ(Unbox<int32_t>(Box(41)), 41);
    EXPECT_THROW(Unbox<float>(Box(41)), ScriptException);
    EXPECT_EQ(Unbox<int32_t>(Box(Mood::Angry)), 2); // an enum unboxes as its underlying type
}

// Metadata records live in collector memory, which the leak checker does not scan by itself; what they own is
// reachable and must not be reported as leaked.
TEST_F(MetadataTest, WhatPermanentRecordsOwnIsNoLeak)
{
#if PLATFORM_ADDRESS_SANITIZER
    auto* owned = NewPermanent<std::vector<int>>(size_t(1000), 7);
    ASSERT_EQ(owned->size(), 1000u);
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#else
    GTEST_SKIP() << "needs the leak checker";
#endif
}

}
