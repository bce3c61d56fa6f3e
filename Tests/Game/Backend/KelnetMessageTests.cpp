/*
 * Checks how backend messages turn into JSON text and back. The ReadWire helpers parse text into
 * plain dictionaries and lists, Deserialise, ConvertObject and ConvertArray turn those into typed
 * values and messages, and Serialise writes a message out again. The "$classname" member links the
 * two directions: it is written with a message, and KelnetObjectCreator picks the class from it on
 * the way back. Scoreboard, a script class registered here in an image of its own, carries its
 * members through both directions. LogCapture holds the log so that a test can compare exact lines
 * or show that there were none.
 */
#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/Backend/KelnetClient/KelnetObjectCreator.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <functional>
#include <string>
#include <vector>

// A message of the tests' own with a field of every kind that the catalogue's messages use.
namespace BackendTests
{
// Declared ahead because the class definition below names it, while its body comes from
// SCRIPT_DEFINE_IMAGE.
ScriptRuntime::Image* Image();

// A new member has to be added in four places that must agree: the field, OnSerialiseMembers,
// OnDeserialise and the SCRIPT_FIELD list. The wire name is the only link between writing and
// reading, so a name spelt differently on one side comes back as the default with a warning.
class Scoreboard : public KelnetClient::KelnetResponse
{
    SCRIPT_CLASS(Scoreboard)
public:
    Scoreboard() {}

    // Numbers and bools are boxed because the dictionary holds objects. Texts, arrays and nested
    // records go in as references, null included, so a null member is written as null instead of
    // being left out.
    void OnSerialiseMembers(Game::JsonObject* members)
    {
        using ScriptRuntime::Box;
        SetClassName(members, ScriptRuntime::ClassOf<Scoreboard>());
        members->set_Item(Str("name"), name);
        members->set_Item(Str("count"), Box(count));
        members->set_Item(Str("total"), Box(total));
        members->set_Item(Str("ratio"), Box(ratio));
        members->set_Item(Str("open"), Box(open));
        members->set_Item(Str("session"), reinterpret_cast<System::Object*>(session.Get()));
        members->set_Item(Str("numbers"), numbers);
        members->set_Item(Str("errors"), errors);
        members->set_Item(Str("extra"), extra);
    }

    // Assigns every field, so what the object held before is lost, even where the dictionary has
    // no such member. The first member that cannot be converted raises and ends the read, with the
    // fields above it already set.
    void OnDeserialise(Game::JsonObject* members)
    {
        using Game::SafeDeserialisation;
        using KelnetClient::KelnetClientTools;
        name = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Str("name"));
        // Wire integers arrive as 64-bit values; ReadInt narrows them, where a fraction or a text
        // raises instead.
        count = KelnetClientTools::ReadInt(members, Str("count"));
        total = SafeDeserialisation::GetValueOrDefault<int64_t>(members, Str("total"));
        ratio = SafeDeserialisation::GetValueOrDefault<double>(members, Str("ratio"));
        open = SafeDeserialisation::GetValueOrDefault<bool>(members, Str("open"));
        // The nested record is rebuilt from its own "$classname", so a dictionary without one
        // raises, and so does one that names a class other than a session.
        session = KelnetClientTools::ReadRecord<KelnetClient::KelnetSession>(members, Str("session"));
        numbers = KelnetClientTools::ReadArray<int32_t>(members, Str("numbers"));
        // The array is typed as KelnetError, but each element is made from its own class name, so
        // a SessionAuthenticationError keeps its class.
        errors = KelnetClientTools::ReadArray<KelnetClient::KelnetError*>(members, Str("errors"));
        extra = SafeDeserialisation::GetValueOrDefault<Game::JsonObject*>(members, Str("extra"));
    }

    System::String* name = nullptr;
    int32_t count = 0;
    int64_t total = 0;
    double ratio = 0.0;
    bool open = false;
    ScriptRuntime::Ref<KelnetClient::KelnetSession> session;
    ScriptRuntime::ArrayOf<int32_t>* numbers = nullptr;
    ScriptRuntime::ArrayOf<KelnetClient::KelnetError*>* errors = nullptr;
    Game::JsonObject* extra = nullptr;
};

namespace
{
void PopulateImage()
{
    ScriptRuntime::ClassOf<Scoreboard>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "BackendTests.dll", PopulateImage)
}

SCRIPT_DEFINE_CLASS(BackendTests::Scoreboard, KelnetClient::KelnetResponse, "KelnetClient.Tests", "Scoreboard",
                    BackendTests::Image)
{
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(count);
    SCRIPT_FIELD(total);
    SCRIPT_FIELD(ratio);
    SCRIPT_FIELD(open);
    SCRIPT_FIELD(session);
    SCRIPT_FIELD(numbers);
    SCRIPT_FIELD(errors);
    SCRIPT_FIELD(extra);
    // The overrides are bound by script name, which is why the C++ methods can be called
    // OnSerialiseMembers and OnDeserialise while callers use Serialise and Deserialise.
    builder.Override<&BackendTests::Scoreboard::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&BackendTests::Scoreboard::OnDeserialise>("Deserialise");
}

namespace KelnetMessageTestsLocal
{

using BackendTests::Scoreboard;
using Game::JsonObject;
using KelnetClient::KelnetClientTools;
using KelnetClient::KelnetObjectCreator;
using ScriptRuntime::ArrayOf;
using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using System::Object;
using System::String;

class KelnetMessageTest : public BindingTest
{
};

// The result is whatever the text holds at its top level, such as a dictionary or a list. Class
// names are not acted on yet; that is left to ConvertObject and ConvertArray.
Object* ReadWire(const std::string& json)
{
    return Game::Json::Deserialize(Str(json));
}

JsonObject* ReadWireObject(const std::string& json)
{
    return ScriptRuntime::Cast<JsonObject>(ReadWire(json));
}

// ConvertArray takes an object array and not the parsed list, so the list is turned into one
// first.
ArrayOf<Object*>* ReadWireArray(const std::string& json)
{
    return Game::SafeDeserialisation::SafelyToArray(ScriptRuntime::Cast<Game::JsonArray>(ReadWire(json)));
}

// The writer appends to a UTF-16 buffer, which is converted to UTF-8 here so that the cases can be
// compared as plain strings.
std::string MemberValueText(Object* value)
{
    std::u16string builder;
    KelnetClient::KelnetSerialisable::ParseJSONValueElement(builder, value);
    return ScriptRuntime::ToUtf8(String::NewUtf16(builder));
}

// The text is a stored format: quote, key, quote, colon, blank, value; members joined by comma, CR, LF; and
// "$classname" first even though the base class set it before the subclass's members.
TEST_F(KelnetMessageTest, SerialisedLayout)
{
    // utcBackOnlineAt is not set here, and the expected text still has it as 0: defaults are
    // written, not skipped.
    auto* down = ScriptRuntime::New<KelnetClient::DownForMaintenanceError>();
    down->message = Str("back soon");
    EXPECT_EQ(down->Serialise()->ToUtf8(), "{\"$classname\": \"KelnetClient.DownForMaintenanceError\",\r\n"
                                           "\"message\": \"back soon\",\r\n"
                                           "\"utcBackOnlineAt\": 0}");
    // The plain base object has no class name to write, so its text is an empty dictionary.
    EXPECT_EQ(ScriptRuntime::New<KelnetClient::KelnetObject>()->Serialise()->ToUtf8(), "{}");
    EXPECT_EQ(ScriptRuntime::New<KelnetClient::VoidResponse>()->Serialise()->ToUtf8(),
              "{\"$classname\": \"KelnetClient.VoidResponse\"}");
    // This error is written under the name of KelnetError, not its own; RegistryNames shows that
    // its own name makes no object.
    auto* unreachable = ScriptRuntime::New<KelnetClient::KelnetNetworkAccessError>();
    unreachable->message = Str("timed out");
    EXPECT_EQ(unreachable->Serialise()->ToUtf8(),
              "{\"$classname\": \"KelnetClient.KelnetError\",\r\n\"message\": \"timed out\"}");
    auto* session = ScriptRuntime::New<KelnetClient::KelnetSession>();
    EXPECT_EQ(session->Serialise()->ToUtf8(), "{\"$classname\": \"KelnetClient.KelnetSession\",\r\n"
                                              "\"SessionId\": null,\r\n\"SessionHandler\": null}");
}

// Each kind of member value by its own rule; a list inside a dictionary member is written as an array, so
// that the text reads back.
TEST_F(KelnetMessageTest, MemberValueTexts)
{
    auto* numbers = ArrayOf<int32_t>::New(3);
    numbers->Data()[0] = 1;
    numbers->Data()[1] = -2;
    numbers->Data()[2] = 3;
    auto* texts = ArrayOf<String*>::New(2);
    // The second slot stays null and has to come out as null inside the list.
    texts->Data()[0] = Str("a\"b");
    auto* session = ScriptRuntime::New<KelnetClient::KelnetSession>();
    session->SessionId = Str("s");
    session->SessionHandler = Str("h");
    // An array of messages writes each element in the layout of Serialise, class name and line
    // breaks included, whereas a plain dictionary is written with a blank on both sides of the
    // colon and bare commas.
    auto* messages = ArrayOf<KelnetClient::KelnetSession*>::New(1);
    messages->Data()[0] = session;
    // Doubles are written with up to 15 significant digits, so 0.1 + 0.2 (0.30000000000000004)
    // becomes 0.3. Small and large values switch to an exponent: 0.0001 stays plain, 0.00001
    // becomes 1E-05. A float is widened first, so 0.1f shows its own rounding. The integer
    // -9007199254740993 is beyond what a double holds exactly and must be written digit for digit.
    // A whole double loses its point (3.0 gives 3), so it reads back as an integer, which is why
    // reading a double has to accept one.
    const struct
    {
        Object* value;
        std::string text;
    } cases[] = {
        {nullptr, "null"},
        {Str("quote \" backslash \\ e\xC3\xA9"), "\"quote \\\" backslash \\\\ e\\u00e9\""},
        {Box(true), "true"},
        {Box(false), "false"},
        {Box(int32_t(-42)), "-42"},
        {Box(int64_t(-9007199254740993)), "-9007199254740993"},
        {Box(0.5), "0.5"},
        {Box(3.0), "3"},
        {Box(1e20), "1E+20"},
        {Box(0.00001), "1E-05"},
        {Box(0.0001), "0.0001"},
        {Box(0.1 + 0.2), "0.3"},
        {Box(0.5f), "0.5"},
        {Box(0.1f), "0.100000001490116"},
        {numbers, "[1,-2,3]"},
        {ArrayOf<int64_t>::New(0), "[]"},
        {texts, "[\"a\\\"b\",null]"},
        {messages, "[{\"$classname\": \"KelnetClient.KelnetSession\",\r\n\"SessionId\": \"s\",\r\n"
                   "\"SessionHandler\": \"h\"}]"},
        {ReadWireObject("{\"a\":1}"), "{\"a\" : 1}"},
        {ReadWireObject("{\"k\\\"ey\":[1,[true,\"x\"]],\"n\":{\"d\":2.5,\"z\":null}}"),
         "{\"k\\\"ey\" : [1,[true,\"x\"]],\"n\" : {\"d\" : 2.5,\"z\" : null}}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemberValueText(c.value), c.text);
}

// What Serialise writes, the reader and Deserialise take back field for field, and writing again gives the same
// text: responses kept in the preferences come back as they were.
TEST_F(KelnetMessageTest, RoundTripThroughTheReader)
{
    // A loss would show in these values: total does not fit in 32 bits, count is negative, and
    // name has a line break, quotes and a backslash to escape.
    auto* board = ScriptRuntime::New<Scoreboard>();
    board->name = Str("line\nbreak \"quoted\" back\\slash");
    board->count = -7;
    board->total = 1700000000123;
    board->ratio = 0.25;
    board->open = true;
    board->session = ScriptRuntime::New<KelnetClient::KelnetSession>();
    board->session->SessionId = Str("id");
    board->numbers = ArrayOf<int32_t>::New(2);
    // Element 0 is left at 0, and errors below keeps a null second element, so unset slots are
    // covered too.
    board->numbers->Data()[1] = 9;
    board->errors = ArrayOf<KelnetClient::KelnetError*>::New(2);
    board->errors->Data()[0] = ScriptRuntime::New<KelnetClient::SessionAuthenticationError>();
    board->errors->Data()[0]->message = Str("expired");
    board->extra = ReadWireObject("{\"list\":[1,2.5,\"x\"],\"flag\":false}");
    const std::string text = board->Serialise()->ToUtf8();

    // Capturing starts only now, so the empty log speaks for the read: no member was missing and
    // no class name unknown.
    LogCapture log;
    // The board is made directly and then filled; only the nested session and errors are created
    // through their class names.
    auto* back = ScriptRuntime::New<Scoreboard>();
    back->Deserialise(ReadWireObject(text));
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(back->name->ToUtf8(), "line\nbreak \"quoted\" back\\slash");
    EXPECT_EQ(back->count, -7);
    EXPECT_EQ(back->total, 1700000000123);
    EXPECT_EQ(back->ratio, 0.25);
    EXPECT_TRUE(back->open);
    EXPECT_EQ(back->session->SessionId->ToUtf8(), "id");
    EXPECT_EQ(back->session->SessionHandler, nullptr);
    ASSERT_EQ(back->numbers->get_Length(), 2);
    EXPECT_EQ(back->numbers->Data()[1], 9);
    ASSERT_EQ(back->errors->get_Length(), 2);
    EXPECT_EQ(back->errors->Data()[0]->GetClass(), ClassOf<KelnetClient::SessionAuthenticationError>());
    EXPECT_EQ(back->errors->Data()[0]->message->ToUtf8(), "expired");
    EXPECT_EQ(back->errors->Data()[1], nullptr);
    // Comparing the texts also covers extra, whose contents are not checked on their own.
    EXPECT_EQ(back->Serialise()->ToUtf8(), text);
}

// The reads of each kind: an int keeps the low 32 bits, a double takes an integer, a missing member is its
// default after one warning naming it, and a null array or record stays null.
TEST_F(KelnetMessageTest, MemberReads)
{
    LogCapture log;
    auto* board = ScriptRuntime::New<Scoreboard>();
    // 4294967297 is 2^32 + 1, so its low 32 bits leave 1. extra is the one member absent from the
    // text and falls back to null. The empty list gives an array of length 0, distinct from the
    // null array that numbers gets.
    board->Deserialise(ReadWireObject("{\"count\":4294967297,\"ratio\":3,\"numbers\":null,\"session\":null,"
                                  "\"errors\":[],\"name\":null,\"total\":-1,\"open\":false}"));
    EXPECT_EQ(board->count, 1);
    EXPECT_EQ(board->ratio, 3.0);
    EXPECT_EQ(board->total, -1);
    EXPECT_EQ(board->numbers, nullptr);
    EXPECT_EQ(board->session.Get(), nullptr);
    EXPECT_EQ(board->errors->get_Length(), 0);
    EXPECT_EQ(board->extra, nullptr);
    board->Deserialise(ReadWireObject("{\"count\":-1}"));
    EXPECT_EQ(board->count, -1);

    // The short text above leaves members out and so logs warnings, which would spoil the exact
    // comparison below.
    log.Clear();
    auto* down = ScriptRuntime::New<KelnetClient::DownForMaintenanceError>();
    // Set beforehand so that the 0 below proves the default was written over it, not that the
    // field was left untouched.
    down->utcBackOnlineAt = 5;
    down->Deserialise(ReadWireObject("{\"$classname\":\"KelnetClient.DownForMaintenanceError\"}"));
    EXPECT_EQ(down->utcBackOnlineAt, 0);
    EXPECT_EQ(down->message, nullptr);
    // The order is that of the reads: the class's own member first, then the message of its base
    // class, the reverse of the written text.
    EXPECT_EQ(log.Warnings(),
              (std::vector<std::string>{
                  "[Kelnet] Deserialisation warning, value not defined for 'utcBackOnlineAt', using default value.",
                  "[Kelnet] Deserialisation warning, value not defined for 'message', using default value."}));
}

// A member of the wrong kind fails the whole read, so the client can drop a response it cannot trust.
TEST_F(KelnetMessageTest, MembersOfTheWrongKindRaise)
{
    // A fraction is refused for an int although a double accepts an integer. Null raises where a
    // plain value is unboxed, yet is accepted for arrays and records. In the numbers case the
    // dictionary is first rebuilt as a VoidResponse, which then cannot become an int.
    const struct
    {
        const char* members;
        const char* raised;
    } cases[] = {
        {"{\"count\":\"7\"}", "System.InvalidCastException"},
        {"{\"count\":1.5}", "System.InvalidCastException"},
        {"{\"total\":null}", "System.NullReferenceException"},
        {"{\"open\":null}", "System.NullReferenceException"},
        {"{\"session\":\"s\"}", "System.InvalidCastException"},
        {"{\"session\":{\"$classname\":\"KelnetClient.KelnetError\"}}", "System.InvalidCastException"},
        {"{\"session\":{\"SessionId\":\"s\"}}", "System.Collections.Generic.KeyNotFoundException"},
        {"{\"numbers\":[1,{\"$classname\":\"KelnetClient.VoidResponse\"}]}", "System.InvalidCastException"},
        {"{\"errors\":[{\"$classname\":\"KelnetClient.KelnetSession\"}]}", "System.InvalidCastException"},
    };
    LogCapture log;
    for (const auto& c : cases)
    {
        // Parsed outside the lambda, so that only an exception from Deserialise counts.
        JsonObject* members = ReadWireObject(c.members);
        EXPECT_EQ(RaisedClass([&] { ScriptRuntime::New<Scoreboard>()->Deserialise(members); }), c.raised)
            << c.members;
    }
}

// Only dictionaries are rebuilt; an unknown class is logged and gives null, a dictionary without a text class
// name raises.
TEST_F(KelnetMessageTest, ConvertObject)
{
    LogCapture log;
    // None of these is a dictionary, and a list is not searched for messages inside it. Each gives
    // null without a log line, unlike the unknown class below.
    EXPECT_EQ(KelnetClientTools::ConvertObject(nullptr), nullptr);
    EXPECT_EQ(KelnetClientTools::ConvertObject(Str("KelnetClient.VoidResponse")), nullptr);
    EXPECT_EQ(KelnetClientTools::ConvertObject(ReadWire("[{\"$classname\":\"KelnetClient.VoidResponse\"}]")), nullptr);
    EXPECT_TRUE(log.Messages().empty());

    Object* rebuilt = reinterpret_cast<Object*>(KelnetClientTools::ConvertObject(
        ReadWire("{\"$classname\":\"KelnetClient.KelnetSession\",\"SessionId\":\"i\",\"SessionHandler\":\"h\"}")));
    auto* session = ScriptRuntime::Cast<KelnetClient::KelnetSession>(rebuilt);
    EXPECT_EQ(session->SessionId->ToUtf8(), "i");
    EXPECT_EQ(session->SessionHandler->ToUtf8(), "h");

    EXPECT_EQ(KelnetClientTools::ConvertObject(ReadWire("{\"$classname\":\"KelnetClient.Nothing\",\"a\":1}")), nullptr);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Kelnet Server Error: KelnetClient.Nothing is not a valid return type."});

    // Without the key the lookup itself fails; in the second case the key is found, but 5 is not a
    // text.
    EXPECT_EQ(RaisedClass([] { KelnetClientTools::ConvertObject(ReadWire("{\"SessionId\":\"i\"}")); }),
              "System.Collections.Generic.KeyNotFoundException");
    EXPECT_EQ(RaisedClass([] { KelnetClientTools::ConvertObject(ReadWire("{\"$classname\":5}")); }),
              "System.InvalidCastException");
}

// Answers and records are made by exact wire name only; requests and the client's own error are not.
TEST_F(KelnetMessageTest, RegistryNames)
{
    // Names are neither trimmed nor case-folded, and the namespace is part of the match.
    const struct
    {
        const char* name;
        ScriptRuntime::Class* made;
    } cases[] = {
        {"KelnetClient.KelnetSession", ClassOf<KelnetClient::KelnetSession>()},
        {"KelnetClient.KelnetError", ClassOf<KelnetClient::KelnetError>()},
        {"KelnetClient.DownForMaintenanceError", ClassOf<KelnetClient::DownForMaintenanceError>()},
        {"KelnetClient.SessionAuthenticationError", ClassOf<KelnetClient::SessionAuthenticationError>()},
        {"KelnetClient.VoidResponse", ClassOf<KelnetClient::VoidResponse>()},
        {"kelnetclient.kelnetsession", nullptr},
        {" KelnetClient.KelnetSession", nullptr},
        {"KelnetClient.KelnetSession ", nullptr},
        {"KelnetSession", nullptr},
        {"KelnetClient.Session.Simple.SimpleSignIn", nullptr},
        {"KelnetClient.KelnetNetworkAccessError", nullptr},
        {"KelnetClient.KelnetRequest", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases)
    {
        Object* made = reinterpret_cast<Object*>(KelnetObjectCreator::CreateObject(Str(c.name)));
        EXPECT_EQ(made ? made->GetClass() : nullptr, c.made) << c.name;
    }
    EXPECT_EQ(KelnetObjectCreator::CreateObject(nullptr), nullptr);

    // Each call has to give a fresh object, since the caller fills it in; a shared one would carry
    // members from one answer into the next.
    auto* first = KelnetObjectCreator::CreateObject(Str("KelnetClient.KelnetSession"));
    auto* second = KelnetObjectCreator::CreateObject(Str("KelnetClient.KelnetSession"));
    EXPECT_NE(first, second);
    auto* session = ScriptRuntime::Cast<KelnetClient::KelnetSession>(reinterpret_cast<Object*>(first));
    EXPECT_EQ(session->SessionId, nullptr);
    EXPECT_EQ(session->SessionHandler, nullptr);
}

// Dereferences the converted array, so it is only for texts that hold a list; null input is tested
// by calling ConvertArray directly.
template <class T>
std::vector<T> ConvertedWireArray(const std::string& json)
{
    ArrayOf<T>* array = KelnetClientTools::ConvertArray<T>(ReadWireArray(json));
    return std::vector<T>(array->begin(), array->end());
}

// Integers become the asked number type (an int keeps the low 32 bits); other values of another type are the
// default, silently.
TEST_F(KelnetMessageTest, ConvertArrayOfValues)
{
    LogCapture log;
    // 2147483648 is 2^31, whose low 32 bits read as a signed int are INT32_MIN.
    EXPECT_EQ(ConvertedWireArray<int32_t>("[1,2,4294967297,-1,2147483648]"),
              (std::vector<int32_t>{1, 2, 1, -1, INT32_MIN}));
    // 2.5 becomes 0 and not 2: a fraction is not cut or rounded to fit an integer type.
    EXPECT_EQ(ConvertedWireArray<int32_t>("[1,2.5,\"x\",true,[3]]"), (std::vector<int32_t>{1, 0, 0, 0, 0}));
    // 2.0 is read as a double because of its point, so it gives 0 even though its value is whole.
    EXPECT_EQ(ConvertedWireArray<int64_t>("[9007199254740993,-5,2.0,false]"),
              (std::vector<int64_t>{9007199254740993, -5, 0, 0}));
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it rounds to 9007199254740992.
    EXPECT_EQ(ConvertedWireArray<double>("[1,2.5,9007199254740993,\"2\"]"),
              (std::vector<double>{1.0, 2.5, 9007199254740992.0, 0.0}));
    // 16777217 is 2^24 + 1 and rounds to 16777216 in a float. 0.5 gives 0 because it arrives as a
    // double, and only integers are converted.
    EXPECT_EQ(ConvertedWireArray<float>("[3,16777217,0.5]"), (std::vector<float>{3.0f, 16777216.0f, 0.0f}));
    // The last element is 0.0 and not 0: an integer in a bool array raises, as ConvertArrayErrors
    // shows.
    EXPECT_EQ(ConvertedWireArray<bool>("[true,false,\"true\",0.0]"), (std::vector<bool>{true, false, false, false}));
    const std::vector<String*> texts = ConvertedWireArray<String*>("[\"a\",2.5,null,false]");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]->ToUtf8(), "a");
    EXPECT_EQ(texts[1], nullptr);
    EXPECT_EQ(texts[2], nullptr);
    EXPECT_EQ(texts[3], nullptr);
    EXPECT_EQ(KelnetClientTools::ConvertArray<int32_t>(nullptr), nullptr);
    EXPECT_EQ(KelnetClientTools::ConvertArray<String*>(nullptr), nullptr);
    EXPECT_EQ(ConvertedWireArray<int32_t>("[]").size(), 0u);
    EXPECT_TRUE(log.Messages().empty());
}

// Dictionaries become their messages; one of an unknown class is null in its place, after the error line.
TEST_F(KelnetMessageTest, ConvertArrayOfMessages)
{
    LogCapture log;
    auto errors = ConvertedWireArray<KelnetClient::KelnetError*>(
        "[{\"$classname\":\"KelnetClient.KelnetError\",\"message\":\"a\"},"
        "{\"$classname\":\"KelnetClient.DownForMaintenanceError\",\"message\":\"b\",\"utcBackOnlineAt\":7},"
        "{\"$classname\":\"KelnetClient.Gone\"},null,\"text\",5.5]");
    // Elements that give null still take their place, so positions in the array match those on the
    // wire.
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0]->message->ToUtf8(), "a");
    auto* down = ScriptRuntime::Cast<KelnetClient::DownForMaintenanceError>(reinterpret_cast<Object*>(errors[1]));
    EXPECT_EQ(down->utcBackOnlineAt, 7);
    EXPECT_EQ(errors[2], nullptr);
    EXPECT_EQ(errors[3], nullptr);
    EXPECT_EQ(errors[4], nullptr);
    EXPECT_EQ(errors[5], nullptr);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Kelnet Server Error: KelnetClient.Gone is not a valid return type."});

    // Plain dictionaries come through as themselves when a class name is unknown and T is a dictionary.
    auto tables = ConvertedWireArray<JsonObject*>("[{\"$classname\":\"X\",\"a\":1}]");
    // The count is 2 because "$classname" stays in the dictionary beside "a".
    ASSERT_NE(tables[0], nullptr);
    EXPECT_EQ(tables[0]->get_Count(), 2);
}

// What the caller learns of: a message of another class, a null where a value belongs, an integer where no
// number belongs, a dictionary without its class name.
TEST_F(KelnetMessageTest, ConvertArrayErrors)
{
    // The lists that begin with a good element show that one bad element fails the whole
    // conversion, with no partial array returned. Where message is null, only the exception's
    // class is checked.
    const struct
    {
        const char* json;
        std::function<void(ArrayOf<Object*>*)> convert;
        const char* raised;
        const char* message;
    } cases[] = {
        {"[{\"$classname\":\"KelnetClient.KelnetError\"}]",
         [](ArrayOf<Object*>* a) { KelnetClientTools::ConvertArray<KelnetClient::KelnetSession*>(a); },
         "System.InvalidCastException", nullptr},
        {"[{\"$classname\":\"KelnetClient.VoidResponse\"}]",
         [](ArrayOf<Object*>* a) { KelnetClientTools::ConvertArray<int32_t>(a); }, "System.InvalidCastException", nullptr},
        {"[1,null]", [](ArrayOf<Object*>* a) { KelnetClientTools::ConvertArray<int32_t>(a); },
         "System.NullReferenceException", nullptr},
        {"[true,null]", [](ArrayOf<Object*>* a) { KelnetClientTools::ConvertArray<bool>(a); },
         "System.NullReferenceException", nullptr},
        {"[\"a\",3]", [](ArrayOf<Object*>* a) { KelnetClientTools::ConvertArray<String*>(a); }, "System.Exception",
         "[Kelnet] Casting from long to anything other than int, float, double or long is not allowed."},
        {"[true,1]", [](ArrayOf<Object*>* a) { KelnetClientTools::ConvertArray<bool>(a); }, "System.Exception",
         "[Kelnet] Casting from long to anything other than int, float, double or long is not allowed."},
        {"[{\"message\":\"m\"}]",
         [](ArrayOf<Object*>* a) { KelnetClientTools::ConvertArray<KelnetClient::KelnetError*>(a); },
         "System.Collections.Generic.KeyNotFoundException", nullptr},
    };
    LogCapture log;
    for (const auto& c : cases)
    {
        ArrayOf<Object*>* array = ReadWireArray(c.json);
        EXPECT_EQ(RaisedClass([&] { c.convert(array); }), c.raised) << c.json;
        // The conversion runs a second time to fetch the text; the first run leaves the array as
        // it was, so both raise alike.
        const std::string message = RaisedMessage([&] { c.convert(array); });
        // With no expected message the text is compared with itself, which always holds.
        EXPECT_EQ(message, c.message ? c.message : message) << c.json;
    }
}

}
