#include "Game/Backend/KelnetClient/MiniJson.h"
#include "Game/Shared/JsonTypes.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Tests/ScriptApi/ScriptApiTest.h"
#include "Tests/Support/ScriptStrings.h"

#include <string>

using Game::JsonArray;
using Game::JsonObject;
using KelnetClient::MiniJSON::Json;
using ScriptRuntime::ClassOf;
using System::Object;
using System::String;

namespace
{

Object* BackendJsonRead(const std::string& utf8)
{
    return Json::Deserialize(Str(utf8));
}

// The one written form of a read tree, so a table row states a whole result.
std::string BackendJsonShape(const std::string& utf8)
{
    Object* value = BackendJsonRead(utf8);
    if (value && value->GetClass() == ClassOf<double>())
        return "double " + Json::Serialize(value)->ToUtf8();
    if (value && value->GetClass() == ClassOf<int64_t>())
        return "int " + Json::Serialize(value)->ToUtf8();
    return Json::Serialize(value)->ToUtf8();
}

class MiniJsonTest : public ScriptApiTest
{
};

// The backend's reader: only a "." makes a double, numbers that do not parse (out of range too) are 0, commas
// are optional, the last of a repeated key wins, unknown escapes drop out, and what follows the first value is
// not read.
TEST_F(MiniJsonTest, ReadsByTheWiresRules)
{
    const struct
    {
        const char* text;
        const char* shape;
    } cases[] = {
        {R"({"a":1,"b":2.5,"c":[true,null,"x"]})", R"({"a":1,"b":2.5,"c":[true,null,"x"]})"},
        {R"({"k":1,"k":2})", R"({"k":2})"},
        {"-0", "int 0"},
        {"1.0", "double 1"},
        {"1e5", "int 0"},
        {"12abc", "int 0"},
        {"1.5e3", "double 1500"},
        {"99999999999999999999", "int 0"},
        {R"("\u0041\q")", R"("A")"},
        {"{} [1]", "{}"},
        {"   ", "null"},
        {"[1 2]", "[1,2]"},
        {"[1,,2]", "[1,2]"},
        {R"({"a" 1})", "null"},
        {"[nope]", "null"},
        {R"("runs to the end)", R"("runs to the end")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackendJsonShape(c.text), c.shape) << c.text;
    EXPECT_EQ(Json::Deserialize(nullptr), nullptr);
}

// A text that ends where a token or an escape is due, and an escape that is not hexadecimal, raise an error the
// backend client takes as a reply it cannot read.
TEST_F(MiniJsonTest, TextsThatEndTooEarlyRaise)
{
    for (const char* text : {"", "[1", R"({"a":)", R"({"a":1)", R"("\u00)", R"("\u00zz")"})
        EXPECT_THROW(BackendJsonRead(text), ScriptRuntime::ScriptException) << text;
}

// The writer is compact and escapes a quote, the control characters and everything outside printable ASCII.
TEST_F(MiniJsonTest, WritesEscapedText)
{
    EXPECT_EQ(Json::Serialize(reinterpret_cast<Object*>(String::NewUtf16(u"\"\n", 2)))->ToUtf8(), R"("\"\n")");
    EXPECT_EQ(Json::Serialize(reinterpret_cast<Object*>(String::NewUtf16(u"\u00c8", 1)))->ToUtf8(), R"("\u00c8")");
    auto* tree = ScriptRuntime::Cast<JsonObject>(BackendJsonRead(R"({"list":[1,2.5,"x"],"none":null})"));
    EXPECT_EQ(Json::Serialize(reinterpret_cast<Object*>(tree))->ToUtf8(), R"({"list":[1,2.5,"x"],"none":null})");
}

}
