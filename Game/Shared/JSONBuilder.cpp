/*
 * Writes JSON text piece by piece into a string builder, with the caller opening and closing
 * objects and arrays in matching order. Two stacks of counters, one for open objects and one for
 * open arrays, record how many entries each level has so far, and that count decides whether a
 * comma is needed. Keyed values and arrays need an open object, and array elements need an open
 * array. BuilderText returns the text so far, and Clear readies the builder for another document.
 */
#include "Game/Shared/JSONBuilder.h"

#include "Game/GameImage.h"
#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/NumberFormat.h"
#include "Platform/ScriptRuntime/Corlib/StringBuilder.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cmath>
#include <string>

namespace Game
{

namespace
{
// A starting size for the lists and not a limit on nesting, since they grow when needed.
constexpr int32_t kStackCapacity = 16;
}

JSONBuilder::JSONBuilder(int32_t pStringBufferSize)
    : objectCounterStack(ScriptRuntime::New<System::Collections::Generic::List<int32_t>>(kStackCapacity)),
      arrayElementCounterStack(ScriptRuntime::New<System::Collections::Generic::List<int32_t>>(kStackCapacity)),
      pStr(ScriptRuntime::New<System::Text::StringBuilder>(pStringBufferSize))
{
}

void JSONBuilder::Clear()
{
    pStr->Clear();
    objectCounterStack->Clear();
    // A document abandoned inside an array would otherwise leave its counts to the next one.
    arrayElementCounterStack->Clear();
}

// Reading the text leaves the builder and the counters as they are, so writing can go on
// afterwards.
System::String* JSONBuilder::BuilderText()
{
    return pStr->BuilderToString();
}

// The stack must not be empty: with a count of 0 the index would be -1.
int32_t& JSONBuilder::Top(System::Collections::Generic::List<int32_t>* stack)
{
    return (*stack)[stack->get_Count() - 1];
}

void JSONBuilder::Pop(System::Collections::Generic::List<int32_t>* stack)
{
    stack->RemoveAt(stack->get_Count() - 1);
}

// The first member finds a count of 0 and gets no comma. EndValue raises the count to 1, so the
// second is preceded by one, as in {"a":1,"b":2}.
void JSONBuilder::BeginValue()
{
    if (Top(objectCounterStack) >= 1)
        pStr->Append(u',');
}

void JSONBuilder::EndValue()
{
    ++Top(objectCounterStack);
}

void JSONBuilder::AppendQuoted(System::String* text)
{
    std::u16string quoted;
    // A null string is written as an empty text and not as a JSON null.
    AppendJsonString(quoted, text ? text->View() : std::u16string_view());
    pStr->AppendUtf16(quoted.data(), int32_t(quoted.size()));
}

void JSONBuilder::AppendKey(System::String* pKey)
{
    AppendQuoted(pKey);
    pStr->Append(u':');
}

// The float's general text; `markReal` adds ".0" to a whole number so that it reads back as a double. Values
// without a JSON number form are written as null.
void JSONBuilder::AppendFloat(float value, bool markReal)
{
    // JSON has no form for infinity or NaN.
    if (!std::isfinite(value))
    {
        pStr->AppendUtf8("null");
        return;
    }
    std::u16string text;
    // A whole number such as 3 can come out without a point, and markReal then makes it "3.0".
    // Text that already has a point or an exponent is left alone.
    ScriptRuntime::FormatSingle(text, value, u"");
    if (markReal && text.find_first_of(u".E") == std::u16string::npos)
        text.append(u".0");
    pStr->AppendUtf16(text.data(), int32_t(text.size()));
}

void JSONBuilder::BeginObject()
{
    pStr->Append(u'{');
    objectCounterStack->Add(0);
}

void JSONBuilder::EndObject()
{
    // Drops the count of the closed object, so the enclosing object's count is on top again.
    Pop(objectCounterStack);
    pStr->Append(u'}');
}

void JSONBuilder::BeginNamedObject(System::String* pObjectName)
{
    AppendKey(pObjectName);
    pStr->Append(u'{');
    objectCounterStack->Add(0);
}

// Every AppendValue overload follows this order: the comma if one is due, the key, the value, then
// the count.
void JSONBuilder::AppendValue(System::String* pKey, System::String* pValue)
{
    BeginValue();
    AppendKey(pKey);
    AppendQuoted(pValue);
    EndValue();
}

void JSONBuilder::AppendValue(System::String* pKey, bool pValue)
{
    BeginValue();
    AppendKey(pKey);
    pStr->AppendUtf8(pValue ? "true" : "false");
    EndValue();
}

void JSONBuilder::AppendValue(System::String* pKey, int32_t pValue)
{
    BeginValue();
    AppendKey(pKey);
    pStr->Append(pValue);
    EndValue();
}

void JSONBuilder::AppendValue(System::String* pKey, float pValue)
{
    BeginValue();
    AppendKey(pKey);
    AppendFloat(pValue, true);
    EndValue();
}

void JSONBuilder::AppendValue(System::String* pKey, OrrinEngine::Vector3 pValue)
{
    BeginValue();
    AppendKey(pKey);
    pStr->Append(u'[');
    // Components are written without the real marker, so (1, 0, 2.5) becomes [1,0,2.5].
    AppendFloat(pValue.x, false);
    pStr->Append(u',');
    AppendFloat(pValue.y, false);
    pStr->Append(u',');
    AppendFloat(pValue.z, false);
    pStr->Append(u']');
    EndValue();
}

void JSONBuilder::BeginArray(System::String* pKey)
{
    BeginValue();
    AppendKey(pKey);
    pStr->Append(u'[');
    // The elements get a counter of their own, starting at 0, so nested arrays do not disturb each
    // other's commas.
    arrayElementCounterStack->Add(0);
}

void JSONBuilder::EndArray()
{
    pStr->Append(u']');
    // The whole array counts as one member of the object around it. That count is on the object
    // stack, so popping the array stack afterwards does not affect it.
    EndValue();
    Pop(arrayElementCounterStack);
}

// Elements use the same comma rule as members, with the innermost open array's counter.
// EndArrayElement must follow each element, or the next one gets no comma.
void JSONBuilder::BeginArrayElement()
{
    if (Top(arrayElementCounterStack) >= 1)
        pStr->Append(u',');
}

void JSONBuilder::EndArrayElement()
{
    ++Top(arrayElementCounterStack);
}

}

SCRIPT_DEFINE_CLASS(Game::JSONBuilder, System::Object, "", "JSONBuilder", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::JSONBuilder;
    builder.Constructor<int32_t>();
    SCRIPT_FIELD(objectCounterStack, kFieldPrivate);
    SCRIPT_FIELD(arrayElementCounterStack, kFieldPrivate);
    SCRIPT_FIELD(pStr, kFieldPrivate);
    SCRIPT_METHOD(Clear);
    // Scripts get the built text through the usual ToString call.
    builder.Override<&Self::BuilderText>("ToString");
    SCRIPT_METHOD(BeginObject);
    SCRIPT_METHOD(EndObject);
    SCRIPT_METHOD(BeginNamedObject);
    // The casts tell apart the overloads that share this script name.
    builder.Method<static_cast<void (Self::*)(System::String*, System::String*)>(&Self::AppendValue)>("AppendValue");
    builder.Method<static_cast<void (Self::*)(System::String*, bool)>(&Self::AppendValue)>("AppendValue");
    builder.Method<static_cast<void (Self::*)(System::String*, int32_t)>(&Self::AppendValue)>("AppendValue");
    builder.Method<static_cast<void (Self::*)(System::String*, float)>(&Self::AppendValue)>("AppendValue");
    builder.Method<static_cast<void (Self::*)(System::String*, OrrinEngine::Vector3)>(&Self::AppendValue)>(
        "AppendValue");
    SCRIPT_METHOD(BeginArray);
    SCRIPT_METHOD(EndArray);
    SCRIPT_METHOD(BeginArrayElement);
    SCRIPT_METHOD(EndArrayElement);
}
