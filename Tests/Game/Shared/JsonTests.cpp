#include "Game/Shared/JSONBuilder.h"
#include "Game/Shared/Json.h"
#include "Game/Shared/JsonTypes.h"
#include "Platform/ScriptRuntime/Corlib/StringBuilder.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Maths/Vector3.h"
#include "Tests/ScriptApi/ScriptApiTest.h"
#include "Tests/Support/ScriptStrings.h"

#include <cmath>
#include <string>

using Game::Json;
using Game::JsonArray;
using Game::JsonObject;
using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using System::Object;
using System::String;

namespace
{

std::string Text(Object* value)
{
    return reinterpret_cast<String*>(value)->ToUtf8();
}

std::string Write(Object* value)
{
    return Json::Serialize(value)->ToUtf8();
}

Object* Read(const std::string& utf8)
{
    return Json::Deserialize(Str(utf8));
}

std::u16string Utf16(Object* value)
{
    return std::u16string(reinterpret_cast<String*>(value)->View());
}

class JsonTest : public ScriptApiTest
{
};

// What comes out of a written tree is read back as the same tree: nested containers keep their order, texts
// their escapes and non-ASCII characters, numbers their kind.
TEST_F(JsonTest, NestedValuesRoundTrip)
{
    const std::string text = "{\"a\":[1,2.5,{\"b\":null,\"c\":true,\"d\":false}],\"e\":\"q\\\"b\\\\s/\\n\\t\\u00e9\\ud83d\\ude00\","
                             "\"f\":{},\"g\":[],\"h\":-9223372036854775808,\"i\":1.5E-07}";
    Object* tree = Read(text);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Write(tree), text);

    auto* root = reinterpret_cast<JsonObject*>(tree);
    auto* list = reinterpret_cast<JsonArray*>(root->get_Item(Str("a")));
    EXPECT_EQ(ScriptRuntime::Unbox<int64_t>((*list)[0]), 1);
    EXPECT_EQ(ScriptRuntime::Unbox<double>((*list)[1]), 2.5);
    EXPECT_EQ(Utf16(root->get_Item(Str("e"))), u"q\"b\\s/\n\t\u00e9\U0001F600");
    EXPECT_EQ(ScriptRuntime::Unbox<int64_t>(root->get_Item(Str("h"))), INT64_MIN);
}

// Numbers are 64-bit integers unless they hold a "." or an exponent; what does not parse as the chosen kind reads
// as its 0, and the kinds' extremes read as themselves.
TEST_F(JsonTest, NumbersByTheDecimalPointOrExponent)
{
    const struct
    {
        const char* text;
        bool isDouble;
        double value;
    } cases[] = {
        {"1", false, 1},
        {"-0", false, 0},
        {"9223372036854775807", false, 9223372036854775807.0},
        {"-9223372036854775808", false, -9223372036854775808.0},
        {"1.7976931348623157e308", true, 1.7976931348623157e308},
        {"99999999999999999999abc", false, 0},
        {"12abc", false, 0},
        {"-", false, 0},
        {"1.0", true, 1.0},
        {"1.0e5", true, 100000.0},
        {"2.5E-3", true, 0.0025},
        {"-1.25e+2", true, -125.0},
        {"1.2.3", true, 0.0},
        {"-.5", true, -0.5},
        // Exponents without a point were integers, and so 0.
        {"1e5", true, 100000.0},
        {"[1E22]", true, 1e22},
        {"[1e-2]", true, 0.01},
        {"[1E+2]", true, 100.0},
        {"[20e1]", true, 200.0},
        {"[123e45]", true, 123e45},
        {"-2E3", true, -2000.0},
        {"1e", true, 0.0},
    };
    for (const auto& c : cases)
    {
        Object* value = Read(c.text);
        ASSERT_NE(value, nullptr) << c.text;
        if (c.text[0] == '[')
        {
            auto* list = reinterpret_cast<JsonArray*>(value);
            ASSERT_EQ(list->get_Count(), 1) << c.text;
            value = (*list)[0];
        }
        if (c.isDouble)
        {
            ASSERT_EQ(value->GetClass(), ClassOf<double>()) << c.text;
            EXPECT_EQ(ScriptRuntime::Unbox<double>(value), c.value) << c.text;
        }
        else
        {
            ASSERT_EQ(value->GetClass(), ClassOf<int64_t>()) << c.text;
            EXPECT_EQ(double(ScriptRuntime::Unbox<int64_t>(value)), c.value) << c.text;
        }
    }
    // Negative zero survives as a double when written with its point.
    Object* negativeZero = Read("-0.0");
    ASSERT_EQ(negativeZero->GetClass(), ClassOf<double>());
    EXPECT_TRUE(std::signbit(ScriptRuntime::Unbox<double>(negativeZero)));
}

TEST_F(JsonTest, WrittenNumbers)
{
    EXPECT_EQ(Write(Box(1.0f)), "1");
    EXPECT_EQ(Write(Box(0.1f)), "0.1");
    EXPECT_EQ(Write(Box(1e20)), "1E+20");
    EXPECT_EQ(Write(Box(0.1)), "0.1");
    EXPECT_EQ(Write(Box(int32_t(100000000))), "100000000");
    EXPECT_EQ(Write(Box(uint64_t(18446744073709551615u))), "18446744073709551615");
    EXPECT_EQ(Write(Box(int8_t(-5))), "-5");
    // A single float written as 1 reads back as the integer 1.
    EXPECT_EQ(Read(Write(Box(1.0f)))->GetClass(), ClassOf<int64_t>());
    // No JSON form: written as null rather than as a word no reader takes.
    EXPECT_EQ(Write(Box(std::nan(""))), "null");
    EXPECT_EQ(Write(Box(-INFINITY)), "null");
}

TEST_F(JsonTest, WrittenTextsAndKeys)
{
    EXPECT_EQ(Write(Str("\xc3\xa9/\x01")), "\"\\u00e9/\\u0001\"");
    EXPECT_EQ(Write(Box(char16_t(u'x'))), "\"x\"");
    EXPECT_EQ(Write(nullptr), "null");
    auto* byNumber = ScriptRuntime::New<System::Collections::Generic::Dictionary<int32_t, Object*>>();
    byNumber->set_Item(5, Box(true));
    EXPECT_EQ(Write(reinterpret_cast<Object*>(byNumber)), "{\"5\":true}");
    auto* floats = ScriptRuntime::New<System::Collections::Generic::List<float>>();
    floats->Add(1.5f);
    floats->Add(2.0f);
    EXPECT_EQ(Write(reinterpret_cast<Object*>(floats)), "[1.5,2]");
}

TEST_F(JsonTest, EscapesRead)
{
    EXPECT_EQ(Utf16(Read("\"a\\qb\"")), u"ab");
    EXPECT_EQ(Utf16(Read("\"\\u0041\\u00e9\"")), u"A\u00e9");
}

// Lenient reading: commas optional, repeated or trailing; text after the first value ignored.
TEST_F(JsonTest, LenientForms)
{
    const struct
    {
        const char* text;
        const char* written;
    } cases[] = {
        {"[1 2]", "[1,2]"},
        {"[1,,2,]", "[1,2]"},
        {"{,\"a\":1,,\"b\":2,}", "{\"a\":1,\"b\":2}"},
        {"[]", "[]"},
        {" {} x", "{}"},
        {"1 2", "1"},
        {"{\"a\":maybe}", "{\"a\":null}"},
        {"{\"a\":1,\"b\":2,\"a\":3}", "{\"a\":3,\"b\":2}"},
        {"[true,false,null]", "[true,false,null]"},
        {"\t\r\n\u00a0[1]", "[1]"},
    };
    for (const auto& c : cases)
    {
        Object* value = Read(c.text);
        ASSERT_NE(value, nullptr) << c.text;
        EXPECT_EQ(Write(value), c.written) << c.text;
    }
}

// Every malformed form reads as null, promptly: cut-off containers and strings, unknown words where a value must be, a key
// without its colon, a colon where an element belongs (which once never returned), bad or cut-off "\u"
// escapes (which once threw out of the reader) and nesting beyond the cap.
TEST_F(JsonTest, MalformedTextReadsAsNull)
{
    const std::string deep = std::string(Json::kMaxDepth + 1, '[') + std::string(Json::kMaxDepth + 1, ']');
    const std::string cases[] = {
        "",
        "   ",
        "\xef\xbb\xbf[1]",
        "{",
        "[1,",
        "{\"a\":1",
        "[[1,2]",
        "True",
        "undefined",
        "[true maybe]",
        "{a:1}",
        "{\"a\" 1}",
        "[1:2]",
        "[:]",
        "{\"a\":[1,:]}",
        "\"\\u12\"",
        "\"\\uZZZZ\"",
        // Cut-off strings, at the top level too.
        "\"",
        "\"abc",
        "\"cut \\\"off",
        "\"ends with \\",
        "[\"abc",
        "{\"k\":\"v",
        "[\"\\u00G1\"]",
        "{\"k\":\"\\u",
        deep,
        std::string(100000, '['),
        std::string(100000, '{') ,
    };
    for (const std::string& text : cases)
        EXPECT_EQ(Read(text), nullptr) << text.substr(0, 40);
    EXPECT_EQ(Json::Deserialize(nullptr), nullptr);

    const std::string deepest = std::string(Json::kMaxDepth, '[') + std::string(Json::kMaxDepth, ']');
    EXPECT_NE(Read(deepest), nullptr);
}

// A number beyond its kind's range fails the whole read, where it read as 0 as if the sender had written 0.
TEST_F(JsonTest, NumbersOutOfRangeAreRefused)
{
    const char* cases[] = {
        "[1E400]",
        "{\"a\": 1.0e400}",
        "[-1e400]",
        "[1e-400]",
        "{\"n\": 9223372036854775808}",
        "[-9223372036854775809]",
        "[1, 2, 123456789012345678901234567890]",
    };
    for (const char* text : cases)
        EXPECT_EQ(Read(text), nullptr) << text;
}

class JSONBuilderTest : public ScriptApiTest
{
protected:
    Game::JSONBuilder* builder = nullptr;
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        builder = ScriptRuntime::New<Game::JSONBuilder>(8192);
    }
    std::string Result() { return builder->BuilderText()->ToUtf8(); }
};

TEST_F(JSONBuilderTest, ValuesAndCommas)
{
    builder->BeginObject();
    builder->AppendValue(Str("a"), int32_t(1));
    builder->AppendValue(Str("b"), true);
    builder->AppendValue(Str("f"), 3.0f);
    builder->AppendValue(Str("g"), 3.25f);
    builder->AppendValue(Str("h"), -0.5f);
    builder->AppendValue(Str("big"), 12345678.0f);
    builder->AppendValue(Str("p"), OrrinEngine::Vector3(1.0f, 2.5f, 0.0f));
    builder->BeginNamedObject(Str("n"));
    builder->EndObject();
    builder->BeginArray(Str("m"));
    for (int i = 0; i < 2; ++i)
    {
        builder->BeginArrayElement();
        builder->BeginObject();
        builder->AppendValue(Str("x"), int32_t(1));
        builder->EndObject();
        builder->EndArrayElement();
    }
    builder->EndArray();
    builder->BeginArray(Str("e"));
    builder->EndArray();
    builder->AppendValue(Str("s"), Str("t"));
    builder->EndObject();
    EXPECT_EQ(Result(), "{\"a\":1,\"b\":true,\"f\":3.0,\"g\":3.25,\"h\":-0.5,\"big\":1.234568E+07,\"p\":[1,2.5,0]"
                        "\"n\":{},\"m\":[{\"x\":1},{\"x\":1}],\"e\":[],\"s\":\"t\"}");
}

// Texts holding quotes, backslashes or line breaks once corrupted the document; they are escaped now and the
// document reads back with the same texts.
TEST_F(JSONBuilderTest, TextsAreEscaped)
{
    builder->BeginObject();
    builder->AppendValue(Str("na\"me"), Str("say \"hi\"\\\n"));
    builder->BeginArray(Str("li\"st"));
    builder->EndArray();
    builder->EndObject();
    auto* read = reinterpret_cast<JsonObject*>(Json::Deserialize(builder->BuilderText()));
    ASSERT_NE(read, nullptr) << Result();
    EXPECT_EQ(Text(read->get_Item(Str("na\"me"))), "say \"hi\"\\\n");
    EXPECT_TRUE(read->ContainsKey(Str("li\"st")));
}

// Clear empties both stacks: a document abandoned inside an array leaves nothing to the next one.
TEST_F(JSONBuilderTest, ClearStartsAFreshDocument)
{
    builder->BeginObject();
    builder->AppendValue(Str("a"), int32_t(1));
    builder->BeginArray(Str("m"));
    builder->BeginArrayElement();
    builder->EndArrayElement();
    builder->Clear();
    EXPECT_EQ(Result(), "");
    EXPECT_THROW(builder->BeginArrayElement(), ScriptRuntime::ScriptException);
    builder->BeginObject();
    builder->AppendValue(Str("b"), false);
    builder->EndObject();
    EXPECT_EQ(Result(), "{\"b\":false}");
    // Closing what is not open is the caller's error, raised from the empty stack.
    EXPECT_THROW(builder->EndObject(), ScriptRuntime::ScriptException);
}

}
