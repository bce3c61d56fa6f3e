#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

namespace System
{
class String;
namespace Text
{
class StringBuilder;
}
namespace Collections::Generic
{
template <class T>
class List;
}
}
namespace OrrinEngine
{
struct Vector3;
}

// Writes JSON text step by step into one buffer, placing the commas by counting the members of each open
// object and the elements of each open array. Keys, names and texts are escaped as the JSON writer escapes
// them. The builder checks nothing about the document's shape: closing what is not open raises
// System.ArgumentOutOfRangeException from the empty stack.

namespace Game
{

class JSONBuilder : public System::Object
{
    SCRIPT_CLASS(JSONBuilder)
public:
    explicit JSONBuilder(int32_t pStringBufferSize);

    void Clear();
    System::String* BuilderText();

    void BeginObject();
    void EndObject();
    void BeginNamedObject(System::String* pObjectName);
    void AppendValue(System::String* pKey, System::String* pValue);
    void AppendValue(System::String* pKey, bool pValue);
    void AppendValue(System::String* pKey, int32_t pValue);
    void AppendValue(System::String* pKey, float pValue);
    void AppendValue(System::String* pKey, OrrinEngine::Vector3 pValue);
    void BeginArray(System::String* pKey);
    void EndArray();
    void BeginArrayElement();
    void EndArrayElement();

    System::Collections::Generic::List<int32_t>* objectCounterStack;
    System::Collections::Generic::List<int32_t>* arrayElementCounterStack;
    System::Text::StringBuilder* pStr;

private:
    void BeginValue();
    void EndValue();
    void AppendKey(System::String* pKey);
    void AppendQuoted(System::String* text);
    void AppendFloat(float value, bool markReal);
    static int32_t& Top(System::Collections::Generic::List<int32_t>* stack);
    static void Pop(System::Collections::Generic::List<int32_t>* stack);
};

}
