/*
 * Checks the free functions the engine uses to reach the script runtime: class and method lookup,
 * strings, exceptions, objects, arrays, lists and the liveness walk. Most expected classes come
 * from ClassOf, and some results are read back through the object's own C++ type, so a backend
 * answer is compared with something other than itself. Calls that raise go through one helper that
 * turns the C++ throw into a plain pointer. The image list, the class-ID bindings and the
 * constructor counter outlive a single call, so the order of steps matters in the tests that touch
 * them.
 */
#include "Tests/Runtime/Scripting/ScriptingTestClasses.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Tests/Support/LogCapture.h"

#include <string>

namespace
{
// Runs a raising call and returns the script exception it raised.
template <class F>
System::Exception* Raised(F call)
{
    // Only ScriptException is caught. Any other C++ exception passes through to the test framework
    // and is not mistaken for a script exception.
    try
    {
        call();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return e.GetException();
    }
    // Reached only when the call returned normally, so null means that nothing was raised.
    return nullptr;
}
}

class ScriptingBackendTest : public ScriptingTest
{
};

// The core library is searched before the script manager's images; a missing class is null.
TEST_F(ScriptingBackendTest, FindScriptingClassSearchesTheCoreLibraryFirst)
{
    // The engine assembly is named here, yet the core library's String is the answer: the assembly
    // name does not override the search order.
    ScriptingClassPtr string = FindScriptingClass("OrrinEngine.dll", "System", "String");
    EXPECT_EQ(string, ScriptRuntime::ClassOf<System::String>());
    // Asking the image directly finds its own System.String. Two classes therefore share the name,
    // and the result above proves the order and not merely that a single candidate exists.
    EXPECT_EQ(ScriptingClassFromName(BackendFake::Image(), "System", "String"),
              ScriptRuntime::ClassOf<BackendFake::FakeString>());
    EXPECT_EQ(FindScriptingClass("", "OrrinEngine", "Probe"), ScriptRuntime::ClassOf<BackendFake::Probe>());
    EXPECT_EQ(FindScriptingClass("", "OrrinEngine", "Missing"), nullptr);
    EXPECT_STREQ(ScriptingClassGetAssemblyName(string), "corlib.dll");
    EXPECT_STREQ(ScriptingClassGetNamespace(FindScriptingClass("", "System.Collections", "IEnumerator")),
                 "System.Collections");
    // With no images left, Probe, which was found a moment ago, is null, so an earlier hit must
    // not be remembered past a change of images. This stays last because the lookups above need
    // the images.
    ScriptingSetAssemblyImages({});
    EXPECT_EQ(FindScriptingClass("", "OrrinEngine", "Probe"), nullptr);
}

// Engine-namespace classes by name; a missing required one is logged once, an optional one is not.
TEST_F(ScriptingBackendTest, GetScriptingClassByName)
{
    LogCapture log;
    EXPECT_EQ(GetScriptingClassByName("Probe", false), ScriptRuntime::ClassOf<BackendFake::Probe>());
    EXPECT_EQ(GetScriptingClassByName("Nothing", true), nullptr);
    // Checked before the required lookup, so that the single message counted below can only come
    // from that call.
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(GetScriptingClassByName("Nothing", false), nullptr);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "Script Class Nothing couldn't be found! This might lead to random crashes later on!");
}

// Any parameter count finds the first method of the name, the class before its parents; flag 8 stays in the
// class.
TEST_F(ScriptingBackendTest, FindMethodSearchOrder)
{
    ScriptingClassPtr child = ScriptRuntime::ClassOf<BackendFake::ProbeChild>();
    // A count of -1 accepts any number of parameters. The child's own two-parameter Twin hides the
    // parent's one-parameter Twin here, while asking for exactly 1 skips the child's and goes on
    // to the parent.
    ScriptingMethodPtr twin = ScriptingClassFindMethod(child, "Twin", -1, 0);
    EXPECT_EQ(ScriptingMethodGetParameterCount(twin), 2);
    EXPECT_EQ(ScriptingMethodGetParameterCount(ScriptingClassFindMethod(child, "Twin", 1, 0)), 1);
    EXPECT_TRUE(ScriptingClassFindMethod(child, "Twin", 1, kScriptingSearchThisClassOnly).IsNull());
    EXPECT_TRUE(ScriptingClassFindMethod(child, "Sum", -1, kScriptingSearchThisClassOnly).IsNull());
    EXPECT_FALSE(ScriptingClassFindMethod(child, "Sum", 2).IsNull());
    // Sum is found without flags just above, so a null here comes from the instance-only flag
    // alone.
    EXPECT_TRUE(ScriptingClassFindMethod(child, "Sum", 2, kScriptingInstanceMethodsOnly).IsNull());
    EXPECT_TRUE(ScriptingClassFindMethod(nullptr, "Sum", 2).IsNull());
    // Index 2 is one past the end of a two-parameter list and must give null.
    EXPECT_EQ(ScriptingMethodGetParameterType(twin, 2), nullptr);
    EXPECT_EQ(ScriptingTypeGetKind(ScriptingMethodGetParameterType(twin, 0)), 8);
    std::vector<ScriptingMethodPtr> instanceMethods;
    GetScriptingMethodsWithFlags(child, kScriptingInstanceMethodsOnly, instanceMethods);
    // The size is a lower bound, so adding methods to the test classes does not break it. It is an
    // ASSERT because element 0 is read next.
    ASSERT_GE(instanceMethods.size(), 3u);
    EXPECT_EQ(ScriptingMethodGetParameterCount(instanceMethods[0]), 2); // the class's own first
    for (ScriptingMethodPtr method : instanceMethods)
        EXPECT_TRUE(ScriptingMethodIsInstance(method));
}

// Strings: null gives empty text, unpaired surrogates their three-byte form, invalid UTF-8 a script exception.
TEST_F(ScriptingBackendTest, Strings)
{
    // Starts with text in it, to show that a null string clears the output instead of leaving it
    // untouched.
    std::string text = "stale";
    ScriptingStringToStdString(text, nullptr);
    EXPECT_EQ(text, "");
    // 0xDC05 splits into the bits 1101, 110000 and 000101, which the three-byte form carries as
    // ED, B0 and 85.
    const char16_t lowSurrogate[] = {0xDC05};
    ScriptingStringToStdString(text, System::String::NewUtf16(lowSurrogate, 1));
    EXPECT_EQ(text, "\xED\xB0\x85");
    // The length is passed explicitly on both sides because the text holds a zero byte; anything
    // that measured it as a C string would stop after "a".
    EXPECT_EQ(ScriptingStringToUTF8(ScriptingStringNewLength("a\0b", 3)), std::string("a\0b", 3));
    // C3 opens a two-byte sequence and the text ends there, so the decoder has no second byte to
    // read.
    System::Exception* invalid = Raised([] { ScriptingStringNew("bad \xC3"); });
    ASSERT_NE(invalid, nullptr);
    EXPECT_EQ(invalid->GetClass(), ScriptRuntime::ClassOf<System::ArgumentException>());
    EXPECT_EQ(ScriptingArrayLength(nullptr), 0);
}

// The name comparison that makes no string must agree with the UTF-8 of the string: each width of character, a
// pair and an unpaired surrogate, and texts that differ only by their end.
TEST_F(ScriptingBackendTest, StringEqualsUtf8WithoutMakingText)
{
    // D83D and DE00 join to U+1F600, whose UTF-8 is the four bytes F0 9F 98 80. A comparison that
    // encoded each half alone would give six bytes and fail.
    const char16_t pair[] = {u'a', 0xD83D, 0xDE00};
    const char16_t unpaired[] = {0xDC05, u'x'};
    // The last two rows set the null rules: a null string does not equal empty text, and null text
    // does not equal an empty string.
    const struct
    {
        ScriptingStringPtr string;
        const char* utf8;
        bool equal;
    } cases[] = {
        {ScriptingStringNew("Lane0"), "Lane0", true},
        {ScriptingStringNew("Lane0"), "Lane", false},
        {ScriptingStringNew("Lane"), "Lane0", false},
        {ScriptingStringNew(""), "", true},
        {ScriptingStringNew("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xC3\xA9 \xE2\x82\xAC", true},
        {ScriptingStringNew("caf\xC3\xA9"), "cafe", false},
        {System::String::NewUtf16(pair, 3), "a\xF0\x9F\x98\x80", true},
        {System::String::NewUtf16(unpaired, 2), "\xED\xB0\x85x", true},
        {nullptr, "", false},
        {ScriptingStringNew(""), nullptr, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ScriptingStringEqualsUTF8(c.string, c.utf8), c.equal) << (c.utf8 ? c.utf8 : "(null)");
        // The null rows are left out of the cross-check: a std::string must not be compared with a
        // null char pointer, and there is no string to convert in the other.
        if (c.string && c.utf8)
        {
            // The same expected answer is checked through the path that does build text, so the
            // two ways of comparing cannot drift apart.
            EXPECT_EQ(ScriptingStringToUTF8(c.string) == c.utf8, c.equal);
        }
    }
}

// Each raise operation makes the named class with the formatted message, cut to 5119 bytes.
TEST_F(ScriptingBackendTest, RaiseOperations)
{
    using namespace ScriptRuntime;
    // The calls raise while this table is being filled, before the loop starts. The leading ::
    // picks the global functions whatever the using directive brings in. The last row names a
    // class that does not exist: the raise must still happen, as a plain System.Exception that
    // keeps the message.
    const struct
    {
        System::Exception* exception;
        Class* klass;
        std::string message;
    } cases[] = {
        {Raised([] { RaiseIndexOutOfRangeException("index %d", 3); }), ClassOf<System::IndexOutOfRangeException>(),
         "index 3"},
        {Raised([] { ::RaiseNullReferenceException("%s", "gone"); }), ClassOf<System::NullReferenceException>(), "gone"},
        {Raised([] { ::RaiseArgumentException("bad %s", "arg"); }), ClassOf<System::ArgumentException>(), "bad arg"},
        {Raised([] { RaiseSecurityException("no"); }), ClassOf<System::Security::SecurityException>(), "no"},
        {Raised([] { RaiseNullReferenceExceptionEmpty(); }), ClassOf<System::NullReferenceException>(), ""},
        {Raised([] { RaiseScriptingException("System", "FormatException", "%d%%", 50); }),
         ClassOf<System::FormatException>(), "50%"},
        {Raised([] { RaiseOrrinException("refused %s", "op"); }), ClassOf<BackendFake::OrrinException>(), "refused op"},
        {Raised([] { ScriptingNullCheck(static_cast<int*>(nullptr)); }), ClassOf<System::NullReferenceException>(),
         "(null)"},
        {Raised([] { RaiseScriptingException("System", "NoSuchException", "fallback"); }), ClassOf<System::Exception>(),
         "fallback"},
    };
    for (const auto& c : cases)
    {
        // An ASSERT, since the next lines read through the pointer.
        ASSERT_NE(c.exception, nullptr) << c.message;
        EXPECT_EQ(c.exception->GetClass(), c.klass) << c.message;
        EXPECT_EQ(ToUtf8(c.exception->get_Message()), c.message);
    }
    // Each x is one byte, so of the 6000 bytes the last 881 are dropped and 5119 remain.
    const std::string longText(6000, 'x');
    System::Exception* cut = Raised([&] { ::RaiseArgumentException("%s", longText.c_str()); });
    EXPECT_EQ(ToUtf8(cut->get_Message()), std::string(5119, 'x'));
    int value = 1;
    // A pointer that is not null comes back unchanged.
    EXPECT_EQ(ScriptingNullCheck(&value), &value);
}

// The class-ID lookup falls back to base class IDs, stopping before the root.
TEST_F(ScriptingBackendTest, NewObjectForClassID)
{
    // Must run before the bindings are set, as it checks the answer without them.
    EXPECT_EQ(ScriptingObjectNewForClassID(114), nullptr); // nothing installed
    // The first function maps an ID to its class, the second an ID to its base, with 0 as the end.
    // For 7 there is no class, so the lookup goes to 5, again finds none, and at 3 gets Probe. ID
    // 9 has base 0 and gives null.
    ScriptingSetClassIDBindings(
        [](int32_t id) -> ScriptingClassPtr { return id == 3 ? ScriptRuntime::ClassOf<BackendFake::Probe>() : nullptr; },
        [](int32_t id) { return id == 7 ? 5 : id == 5 ? 3 : 0; });
    ScriptingObjectPtr object = ScriptingObjectNewForClassID(7);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(object), ScriptRuntime::ClassOf<BackendFake::Probe>());
    EXPECT_EQ(ScriptingObjectNewForClassID(9), nullptr);
    // The bindings stay installed after the call that set them, so they are cleared to keep them
    // out of other tests.
    ScriptingSetClassIDBindings(nullptr, nullptr);
}

// The reference data words of an engine object, and the answers for null.
TEST_F(ScriptingBackendTest, ReferenceData)
{
    ScriptingObjectPtr object = ScriptingObjectNew(ScriptRuntime::ClassOf<FakeEngine::EngineObject>());
    int marker = 0;
    ScriptingObjectSetInstanceID(object, -42);
    ScriptingObjectSetCachedPtr(object, &marker);
    // Looks at the same memory as its C++ type, so the setters are checked against the real fields
    // and not only against the matching getters.
    auto* engine = reinterpret_cast<FakeEngine::EngineObject*>(object);
    EXPECT_EQ(engine->m_OrrinRuntimeReferenceData.instanceID, -42);
    EXPECT_EQ(engine->m_OrrinRuntimeReferenceData.cachedPtr, &marker);
    EXPECT_EQ(ScriptingObjectGetInstanceID(object), -42);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(object), &marker);
    EXPECT_EQ(ScriptingObjectGetInstanceID(nullptr), 0);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(nullptr), nullptr);
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(ScriptingObjectGetClass(object), "m_OrrinRuntimeReferenceData");
    // The expected offset is a literal, so a change to the layout ahead of this field shows up
    // here.
    EXPECT_EQ(ScriptingFieldGetOffset(field), 8);
    EXPECT_FALSE(ScriptingFieldIsPublic(ScriptingFieldGetFlags(field)));
}

// Constructors run on objects made without them; a throwing one is reported, not propagated.
TEST_F(ScriptingBackendTest, Constructors)
{
    // The counter is static and may already have moved, so the test compares against its starting
    // value and not against zero.
    const int32_t before = BackendFake::Probe::s_Constructed;
    ScriptingObjectPtr probe = ScriptingObjectNew(ScriptRuntime::ClassOf<BackendFake::Probe>());
    // Allocation alone must not run the constructor; only the explicit call below raises the
    // count.
    EXPECT_EQ(BackendFake::Probe::s_Constructed, before);
    ScriptingObjectRunDefaultConstructor(probe);
    EXPECT_EQ(BackendFake::Probe::s_Constructed, before + 1);
    // Passing null must simply return; there is no result to compare.
    ScriptingObjectRunDefaultConstructor(nullptr);
}

// Arrays store references pointer-sized and 32-bit values at 4-byte strides.
TEST_F(ScriptingBackendTest, Arrays)
{
    // The caller gives the element size as well as the class: pointer size for references, 4 for
    // the 32-bit numbers below.
    ScriptingArrayPtr objects = ScriptingArrayNew(ScriptRuntime::ClassOf<System::Object>(), sizeof(void*), 3);
    ScriptingObjectPtr probe = ScriptingObjectNew(ScriptRuntime::ClassOf<BackendFake::Probe>());
    ScriptingArraySetReference(objects, 2, probe);
    EXPECT_EQ(ScriptingArrayGetElement(objects, 2), probe);
    EXPECT_EQ(ScriptingArrayGetElement(objects, 0), nullptr);
    ScriptingArrayPtr numbers = ScriptingArrayNew(ScriptRuntime::ClassOf<int32_t>(), 4, 4);
    ScriptingArraySetElement(numbers, 3, 99);
    EXPECT_EQ(*ScriptingArrayElementAddress4(numbers, 3), 99);
    // The pointer is to int32_t, so + 3 moves 12 bytes from element 0 and must land on the address
    // given for element 3.
    EXPECT_EQ(static_cast<int32_t*>(ScriptingArrayElementAddress(numbers, 0, 4)) + 3, ScriptingArrayElementAddress4(numbers, 3));
    EXPECT_EQ(ScriptingArrayLength(numbers), 4);
    EXPECT_EQ(ScriptingArrayClassGetElementSize(ScriptRuntime::ClassOf<System::Object>()), int32_t(sizeof(void*)));
    EXPECT_EQ(ScriptingClassGetElementType(ScriptingObjectGetClass(numbers)), ScriptRuntime::ClassOf<int32_t>());
    // int32_t is not an array class, so it has no element type.
    EXPECT_EQ(ScriptingClassGetElementType(ScriptRuntime::ClassOf<int32_t>()), nullptr);
}

// The serializer's list queries and the enum error text.
TEST_F(ScriptingBackendTest, SerializerQueries)
{
    ScriptingClassPtr list = ScriptRuntime::ClassOf<System::Collections::Generic::List<int32_t>>();
    EXPECT_TRUE(IsCoreLibraryGenericList(list));
    EXPECT_FALSE(IsCoreLibraryGenericList(ScriptRuntime::ClassOf<BackendFake::Probe>()));
    EXPECT_STREQ(ScriptingFieldGetName(GetGenericListItemsField(list)), "_items");
    EXPECT_EQ(GetGenericListItemsField(ScriptRuntime::ClassOf<BackendFake::Probe>()), nullptr);
    std::string text;
    // The message is built from the field alone: its type with namespace, its name, and its class
    // without namespace.
    FormatUnsupportedEnumTypeError(text, ScriptingClassGetFieldFromName(ScriptRuntime::ClassOf<FakeEngine::ReferenceData>(), "cachedPtr"));
    EXPECT_EQ(text, "Unsupported enum type 'System.IntPtr' used for field 'cachedPtr' in class 'ReferenceData'");
    // Goes from class to System.Type object and back, and must end at the same class.
    ScriptingObjectPtr type = ScriptingClassGetSystemType(list);
    EXPECT_EQ(ScriptingClassFromSystemType(type), list);
    EXPECT_EQ(ScriptingClassFromSystemType(nullptr), nullptr);
}

// The liveness walk through the backend reports engine objects reachable from a root.
TEST_F(ScriptingBackendTest, Liveness)
{
    ScriptingArrayPtr roots = ScriptingArrayNew(ScriptRuntime::ClassOf<System::Object>(), sizeof(void*), 2);
    ScriptingObjectPtr engine = ScriptingObjectNew(ScriptRuntime::ClassOf<FakeEngine::EngineObject>());
    ScriptingArraySetReference(roots, 0, engine);
    // Probe is just as reachable as the engine object but is not of the class asked for, so it
    // must be missing from the report.
    ScriptingArraySetReference(roots, 1, ScriptingObjectNew(ScriptRuntime::ClassOf<BackendFake::Probe>()));
    std::vector<ScriptingObjectPtr> reported;
    ScriptingLivenessState* state = ScriptingLivenessBegin(
        ScriptRuntime::ClassOf<FakeEngine::EngineObject>(), 8,
        [](ScriptingObjectPtr* objects, int32_t count, void* user) {
            // Appends instead of assigning, so the result is right however many batches the
            // callback receives. The vector behind user has to live until the walk has ended.
            auto* out = static_cast<std::vector<ScriptingObjectPtr>*>(user);
            out->insert(out->end(), objects, objects + count);
        },
        &reported);
    ScriptingLivenessFromRoot(state, roots);
    ScriptingLivenessEnd(state);
    // Exact equality also shows that the root array itself is not reported and that the engine
    // object appears once.
    EXPECT_EQ(reported, std::vector<ScriptingObjectPtr>{engine});
}
