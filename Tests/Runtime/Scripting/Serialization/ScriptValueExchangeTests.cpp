#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/Serialization/ScriptArrayAccess.h"
#include "Runtime/Scripting/Serialization/ScriptValueExchange.h"
#include "Tests/Runtime/Scripting/Serialization/ScriptFieldTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

using namespace FieldGame;
using ScriptRuntime::Str;

namespace
{

ScriptArrayValue ValueOf(ScriptingArrayPtr array)
{
    return {array, ScriptingArrayLength(array)};
}

// Strings end at their first NUL on the way out; a null or empty element is an empty native string, and every
// element comes back as a string of its own, never null.
TEST_F(ScriptFieldTest, StringArraysExchangeThroughNativeStrings)
{
    auto* texts = MakeArray<System::String*>({System::String::New("ab\0c", 4), nullptr, Str("")});
    ScriptArrayValue value = ValueOf(reinterpret_cast<ScriptingArrayPtr>(texts));
    std::vector<std::string> natives;
    ScriptArrayToNativeVector(natives, value);
    EXPECT_EQ(natives, (std::vector<std::string>{"ab", "", ""}));

    NativeVectorToScriptArray(natives, value, ScriptRuntime::ClassOf<System::String>());
    EXPECT_EQ(value.array, reinterpret_cast<ScriptingArrayPtr>(texts));
    ASSERT_NE(texts->Data()[1], nullptr);
    EXPECT_EQ(texts->Data()[0]->get_Length(), 2);
    EXPECT_EQ(texts->Data()[1]->get_Length(), 0);
}

// A null wrapper is read as the default value and left null; on the way back it gets a wrapper of its own.
// An array of another length, or none, is replaced by a new one for the caller to store.
TEST_F(ScriptFieldTest, SpecialArraysMakeWrappersOnlyOnTheWayIn)
{
    auto* offsets = ScriptRuntime::New<FieldEngine::RectOffset>();
    *static_cast<NativeRectOffset*>(offsets->m_Ptr) = {1, 2, 3, 4};
    auto* array = MakeArray<FieldEngine::RectOffset*>({offsets, nullptr});
    ScriptArrayValue value = ValueOf(reinterpret_cast<ScriptingArrayPtr>(array));
    std::vector<NativeRectOffset> natives;
    ScriptArrayToNativeVector(natives, value);
    ASSERT_EQ(natives.size(), 2u);
    EXPECT_EQ(natives[0].m_Bottom, 4);
    EXPECT_EQ(natives[1].m_Left, 0);
    EXPECT_EQ(array->Data()[1], nullptr);

    natives[1].m_Top = 7;
    NativeVectorToScriptArray(natives, value, ScriptRuntime::ClassOf<FieldEngine::RectOffset>());
    ASSERT_NE(array->Data()[1], nullptr);
    EXPECT_EQ(static_cast<NativeRectOffset*>(array->Data()[1]->m_Ptr)->m_Top, 7);
    EXPECT_EQ(array->Data()[0], offsets);

    natives.pop_back();
    NativeVectorToScriptArray(natives, value, ScriptRuntime::ClassOf<FieldEngine::RectOffset>());
    EXPECT_NE(value.array, reinterpret_cast<ScriptingArrayPtr>(array));
    EXPECT_EQ(value.count, 1);
    ScriptArrayValue none;
    NativeVectorToScriptArray(natives, none, ScriptRuntime::ClassOf<FieldEngine::RectOffset>());
    EXPECT_EQ(none.count, 1);
    EXPECT_EQ(ScriptingArrayLength(none.array), 1);
}

// Plain elements are their bytes; a list gives only its first count items.
TEST_F(ScriptFieldTest, PlainArraysCopyTheirBytes)
{
    auto* floats = MakeArray<float>({1.5f, -2.0f, 3.0f});
    ScriptPlainVector natives;
    natives.elementSize = natives.managedStride = 4;
    ScriptArrayToNativeVector(natives, {reinterpret_cast<ScriptingArrayPtr>(floats), 2});
    ASSERT_EQ(natives.Count(), 2);
    float second = 0;
    std::memcpy(&second, natives.Element(1), 4);
    EXPECT_EQ(second, -2.0f);

    ScriptArrayValue value = ValueOf(reinterpret_cast<ScriptingArrayPtr>(floats));
    NativeVectorToScriptArray(natives, value, ScriptRuntime::ClassOf<float>());
    EXPECT_EQ(value.count, 2);
    EXPECT_EQ(reinterpret_cast<Array<float>*>(value.array)->Data()[1], -2.0f);
}

} // namespace
