#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <string>

using namespace ScriptRuntime;

namespace ScriptTests
{

// A generic script class written once: every instance gets its own class with the members registered by the
// one definition.
template <class T>
class Pool : public System::Object
{
    SCRIPT_GENERIC_CLASS(Pool, "Tests", "Pool", TestImage, System::Object)
public:
    Pool() { m_Free = New<System::Collections::Generic::List<T>>(); }
    void Return(T item) { m_Free->Add(item); }
    T Take()
    {
        if (m_Free->get_Count() == 0)
            return T();
        T item = (*m_Free)[m_Free->get_Count() - 1];
        m_Free->RemoveAt(m_Free->get_Count() - 1);
        return item;
    }
    int32_t get_Count() { return m_Free->get_Count(); }

    static void DefineScriptClass(ClassBuilder<Pool>& builder)
    {
        builder.template Field<&Pool::m_Free>("m_Free", kFieldPrivate);
        builder.template Constructor<>();
        builder.template Method<&Pool::Return>("Return").Parameters({"item"});
        builder.template Method<&Pool::Take>("Take");
        builder.template Method<&Pool::get_Count>("get_Count");
    }

private:
    System::Collections::Generic::List<T>* m_Free;
};

// A generic class deriving from another generic class.
template <class K, class V>
class NamedTable : public System::Collections::Generic::Dictionary<K, V>
{
    SCRIPT_GENERIC_CLASS(NamedTable, "Tests", "NamedTable", TestImage, System::Collections::Generic::Dictionary<K, V>)
public:
    System::String* name = nullptr;
    static void DefineScriptClass(ClassBuilder<NamedTable>& builder)
    {
        builder.template Field<&NamedTable::name>("name");
        builder.template Constructor<>();
    }
};

// Two interfaces that share a base in metadata only (a diamond), and a class implementing both.
struct IShape
{
    SCRIPT_INTERFACE(IShape)
    int32_t Corners() { SCRIPT_INTERFACE_CALL(int32_t, "Corners", 0); }
};
struct IFilled
{
    SCRIPT_INTERFACE(IFilled)
};
struct IOutlined
{
    SCRIPT_INTERFACE(IOutlined)
};

class Square : public System::Object, public IFilled, public IOutlined, public IShape
{
    SCRIPT_CLASS(Square)
public:
    int32_t Corners() { return 4; }
};

// The C++ form of the diamond: two interfaces deriving from one base struct.
struct ILeftOfDiamond : IShape
{
    SCRIPT_INTERFACE(ILeftOfDiamond)
};
struct IRightOfDiamond : IShape
{
    SCRIPT_INTERFACE(IRightOfDiamond)
};
class Kite : public System::Object, public ILeftOfDiamond, public IRightOfDiamond
{
    SCRIPT_CLASS(Kite)
public:
    int32_t Corners() { return 4; }
};

// Implements an interface method with a public method of another signature; the explicit implementation is
// the one interface calls reach.
class Countdown : public System::Object, public System::Collections::IEnumerator
{
    SCRIPT_CLASS(Countdown)
public:
    int32_t left = 3;
    bool MoveNext() { return left-- > 0; }
    int32_t get_Current() { return left; }
    System::Object* CurrentObject() { return Box(left); }
    void Reset() { left = 3; }
};

// Claims an interface method with a method of another signature and no explicit implementation.
class Mismatched : public System::Object, public System::Collections::IEnumerator
{
    SCRIPT_CLASS(Mismatched)
public:
    bool MoveNext() { return false; }
    int32_t get_Current() { return 0; }
    void Reset() {}
};

}

SCRIPT_DEFINE_INTERFACE(ScriptTests::IShape, "Tests", "IShape", ScriptTests::TestImage)
{
    builder.AbstractMethod<int32_t()>("Corners");
}

SCRIPT_DEFINE_INTERFACE(ScriptTests::IFilled, "Tests", "IFilled", ScriptTests::TestImage)
{
    builder.Implements<ScriptTests::IShape>();
}

SCRIPT_DEFINE_INTERFACE(ScriptTests::IOutlined, "Tests", "IOutlined", ScriptTests::TestImage)
{
    builder.Implements<ScriptTests::IShape>();
}

SCRIPT_DEFINE_CLASS(ScriptTests::Square, System::Object, "Tests", "Square", ScriptTests::TestImage)
{
    builder.Implements<ScriptTests::IFilled>();
    builder.Implements<ScriptTests::IOutlined>();
    builder.Method<&ScriptTests::Square::Corners>("Corners");
}

SCRIPT_DEFINE_INTERFACE(ScriptTests::ILeftOfDiamond, "Tests", "ILeftOfDiamond", ScriptTests::TestImage)
{
    builder.Implements<ScriptTests::IShape>();
}

SCRIPT_DEFINE_INTERFACE(ScriptTests::IRightOfDiamond, "Tests", "IRightOfDiamond", ScriptTests::TestImage)
{
    builder.Implements<ScriptTests::IShape>();
}

SCRIPT_DEFINE_CLASS(ScriptTests::Kite, System::Object, "Tests", "Kite", ScriptTests::TestImage)
{
    builder.Implements<ScriptTests::ILeftOfDiamond>();
    builder.Implements<ScriptTests::IRightOfDiamond>();
    builder.Method<&ScriptTests::Kite::Corners>("Corners");
}

SCRIPT_DEFINE_CLASS(ScriptTests::Countdown, System::Object, "Tests", "Countdown", ScriptTests::TestImage)
{
    using ScriptTests::Countdown;
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&Countdown::MoveNext>("MoveNext");
    builder.Method<&Countdown::get_Current>("get_Current");
    builder.Method<&Countdown::CurrentObject>("System.Collections.IEnumerator.get_Current", kMethodPrivate);
    builder.Method<&Countdown::Reset>("Reset");
}

SCRIPT_DEFINE_CLASS(ScriptTests::Mismatched, System::Object, "Tests", "Mismatched", ScriptTests::TestImage)
{
    using ScriptTests::Mismatched;
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&Mismatched::MoveNext>("MoveNext");
    builder.Method<&Mismatched::get_Current>("get_Current");
    builder.Method<&Mismatched::Reset>("Reset");
}

namespace ScriptTests
{

class GenericClassTest : public ScriptRuntimeTest
{
};

// Each instance of the template is its own class over its arguments, sharing one generic definition that the
// image lists; the one registration serves every instance, and metadata calls reach the instance's own code.
TEST_F(GenericClassTest, TemplateInstancesAreRegisteredFromOneDefinition)
{
    Class* ints = ClassOf<Pool<int32_t>>();
    Class* strings = ClassOf<Pool<System::String*>>();
    EXPECT_NE(ints, strings);
    EXPECT_STREQ(ints->name, "Pool`1");
    EXPECT_EQ(ints->genericDefinition, strings->genericDefinition);
    EXPECT_EQ(ints->genericArguments, (std::vector<Class*>{ClassOf<int32_t>()}));
    EXPECT_EQ(TestImage()->FindClass("Tests", "Pool`1"), ints->genericDefinition);
    EXPECT_TRUE(ints->genericDefinition->IsGenericDefinition());
    Class* arguments[] = {ClassOf<System::String*>()};
    EXPECT_EQ(FindGenericInstance(ints->genericDefinition, arguments, 1), strings);

    auto* pool = New<Pool<System::String*>>();
    System::Exception* exception = nullptr;
    System::Object* item = Str("shield");
    void* returnArguments[] = {item};
    Invoke(FindMethod(strings, "Return", 1, 0), pool, returnArguments, 1, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(pool->get_Count(), 1);
    EXPECT_EQ(ToUtf8(reinterpret_cast<System::String*>(Invoke(FindMethod(strings, "Take", 0, 0), pool, nullptr, 0, &exception))),
              "shield");
    auto* numbers = New<Pool<int32_t>>();
    numbers->Return(5);
    EXPECT_EQ(Unbox<int32_t>(Invoke(FindMethod(ints, "Take", 0, 0), numbers, nullptr, 0, &exception)), 5);
    EXPECT_STREQ(FindMethod(ints, "Return", 1, 0)->parameters[0].name, "item");
    // A value argument of another type is refused by the invoke check, not reinterpreted.
    InvokeBoxed(FindMethod(ints, "Return", 1, 0), numbers, &item, 1, &exception);
    EXPECT_NE(exception, nullptr);
}

// A generic class can derive from a generic class of the library; the base's members and layout are kept.
TEST_F(GenericClassTest, GenericSubclassOfTheLibrarysDictionary)
{
    using Table = NamedTable<System::String*, int32_t>;
    auto* table = New<Table>();
    table->name = Str("scores");
    table->Add(Str("grum"), 3);
    EXPECT_EQ(table->get_Item(Str("grum")), 3);
    Class* klass = ClassOf<Table>();
    using Base = System::Collections::Generic::Dictionary<System::String*, int32_t>;
    EXPECT_EQ(klass->parent, ClassOf<Base>());
    EXPECT_TRUE(IsSubclassOf(klass, ClassOf<System::Collections::IDictionary>()));
    EXPECT_NE(FindField(klass, "name"), nullptr);
    EXPECT_NE(FindMethod(klass, "ContainsKey", 1, 0), nullptr);
}

// Two interfaces sharing a base: the class has the base once, and calls through it reach the class.
TEST_F(GenericClassTest, InterfaceDiamondsSharingABaseInMetadata)
{
    auto* square = New<Square>();
    Class* klass = square->GetClass();
    EXPECT_TRUE(IsSubclassOf(klass, ClassOf<IShape>()));
    EXPECT_TRUE(IsSubclassOf(klass, ClassOf<IFilled>()));
    int32_t shapes = 0;
    for (const InterfaceOffset& entry : klass->interfaceOffsets)
        shapes += entry.interfaceClass == ClassOf<IShape>();
    EXPECT_EQ(shapes, 1);
    EXPECT_EQ(Cast<IShape>(AsObject(square))->Corners(), 4);
    EXPECT_TRUE(System::Type::GetTypeFromClass(ClassOf<IShape>())->IsAssignableFrom(square->GetType()));
}

// The C++ form of a diamond cannot keep every interface at offset 0: registration refuses it, naming the fix.
TEST_F(GenericClassTest, CppInterfaceDiamondIsRefusedAtRegistration)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ClassOf<Kite>()->EnsureReady(), "two C\\+\\+ bases of the class share an interface base");
}

// An interface method reaches the explicit implementation, not the public method of the same name whose
// result is an int.
TEST_F(GenericClassTest, ExplicitImplementationWinsOverAPublicMethodOfAnotherSignature)
{
    auto* countdown = New<Countdown>();
    System::Collections::IEnumerator* enumerator = countdown;
    ASSERT_TRUE(enumerator->MoveNext());
    System::Object* current = enumerator->get_Current();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(Unbox<int32_t>(current), 2);
    EXPECT_EQ(countdown->get_Current(), 2);
}

// Without an explicit implementation, an implementation of another signature is refused when the class is
// made ready, instead of being called with the wrong signature.
TEST_F(GenericClassTest, ImplementationOfAnotherSignatureIsRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ClassOf<Mismatched>()->EnsureReady(), "signature differs from System.Collections.IEnumerator.get_Current");
}

// A literal of script code is one interned string, made on the first call only.
TEST_F(GenericClassTest, LiteralsDoNotAllocatePerCall)
{
    auto literal = [] { return Literal<"Score: ">(); };
    System::String* first = literal();
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(literal(), first);
    EXPECT_EQ(ToUtf8(first), "Score: ");
    EXPECT_EQ(System::String::Intern(Str("Score: ")), first);
    EXPECT_EQ(System::String::IsInterned(Str("never interned text")), nullptr);
}

}
