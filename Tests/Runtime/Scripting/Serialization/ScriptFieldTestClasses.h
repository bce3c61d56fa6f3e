#pragma once

#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Attribute.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Tests/Support/FakeEngineAssembly.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Beside the fake engine assembly, the common classes the field serializer recognises, and a game assembly with
// script classes that hold every kind of serialized field.

template <class T>
using Array = ScriptRuntime::ArrayOf<T>;
template <class T>
using List = System::Collections::Generic::List<T>;

namespace FieldEngine
{

ScriptRuntime::Image* Image();

class Texture : public FakeEngine::EngineObject
{
    SCRIPT_CLASS(Texture)
};

class Mesh : public FakeEngine::EngineObject
{
    SCRIPT_CLASS(Mesh)
};

struct Vector2
{
    float x, y;
};
SCRIPT_STRUCT(Vector2);
struct Vector3
{
    float x, y, z;
};
SCRIPT_STRUCT(Vector3);
struct Vector4
{
    float x, y, z, w;
};
SCRIPT_STRUCT(Vector4);
struct Quaternion
{
    float x, y, z, w;
};
SCRIPT_STRUCT(Quaternion);
struct Rect
{
    float m_XMin, m_YMin, m_Width, m_Height;
};
SCRIPT_STRUCT(Rect);
// Column by column: m00 m10 m20 m30 m01 ...
struct Matrix4x4
{
    float m[16];
};
SCRIPT_STRUCT(Matrix4x4);
struct Bounds
{
    Vector3 m_Center, m_Extents;
};
SCRIPT_STRUCT(Bounds);
struct Color
{
    float r, g, b, a;
};
SCRIPT_STRUCT(Color);
struct Color32
{
    uint8_t r, g, b, a;
};
SCRIPT_STRUCT(Color32);
struct LayerMask
{
    int32_t m_Mask;
};
SCRIPT_STRUCT(LayerMask);

// Wrappers of native values: "m_Ptr" points to the native value the constructor makes.
class AnimationCurve : public System::Object
{
    SCRIPT_CLASS(AnimationCurve)
public:
    AnimationCurve();
    void* m_Ptr = nullptr;
};
class Gradient : public System::Object
{
    SCRIPT_CLASS(Gradient)
public:
    Gradient();
    void* m_Ptr = nullptr;
};
class RectOffset : public System::Object
{
    SCRIPT_CLASS(RectOffset)
public:
    RectOffset();
    void* m_Ptr = nullptr;
};

// A stand-in for the GUI module's native style, moved by the exchange the GUIStyle tests install: a name, two
// references (instance IDs) and a size.
struct NativeTestStyle
{
    std::string name;
    int32_t background = 0;
    int32_t font = 0;
    int32_t size = 11;
};
// Counts the runs of its "InternalOnAfterDeserialize".
class GUIStyle : public System::Object
{
    SCRIPT_CLASS(GUIStyle)
public:
    GUIStyle();
    void InternalOnAfterDeserialize() { ++s_AfterDeserializeCount; }
    void* m_Ptr = nullptr;
    static int s_AfterDeserializeCount;
};

class SerializeField : public System::Attribute
{
    SCRIPT_CLASS(SerializeField)
};
class SerializePrivateVariables : public System::Attribute
{
    SCRIPT_CLASS(SerializePrivateVariables)
};

struct ISerializationCallbackReceiver
{
    SCRIPT_INTERFACE(ISerializationCallbackReceiver)
};

}

namespace FieldGame
{

ScriptRuntime::Image* Image();

enum class ByteEnum : uint8_t
{
    A = 0,
    B = 200
};
SCRIPT_ENUM(ByteEnum);
enum class IntEnum : int32_t
{
    A = 0,
    B = 70000
};
SCRIPT_ENUM(IntEnum);
enum class ShortEnum : int16_t
{
    A = 0
};
SCRIPT_ENUM(ShortEnum);
enum class LongEnum : int64_t
{
    A = 0
};
SCRIPT_ENUM(LongEnum);

struct NestedStruct
{
    int32_t a;
    uint8_t flag;
    float b;
};
SCRIPT_STRUCT(NestedStruct);

class NestedClass : public System::Object
{
    SCRIPT_CLASS(NestedClass)
public:
    NestedClass() : value(7) {}
    int32_t value;
    System::String* label = nullptr;
    FieldEngine::Texture* texture = nullptr;
};

// Records every serialization callback as "<tag> before" / "<tag> after".
class CallbackClass : public System::Object, public FieldEngine::ISerializationCallbackReceiver
{
    SCRIPT_CLASS(CallbackClass)
public:
    CallbackClass() = default;
    void OnBeforeSerialize();
    void OnAfterDeserialize();
    int32_t tag = 0;
    static std::vector<std::string> s_Calls;
};

class CallbackHolder : public FakeEngine::ScriptBehaviourBase, public FieldEngine::ISerializationCallbackReceiver
{
    SCRIPT_CLASS(CallbackHolder)
public:
    void OnBeforeSerialize() { CallbackClass::s_Calls.push_back("holder before"); }
    void OnAfterDeserialize() { CallbackClass::s_Calls.push_back("holder after"); }
    CallbackClass* nested = nullptr;
    Array<CallbackClass*>* elements = nullptr;
};

// The same references held plainly and through Ref.
class PlainReferences : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(PlainReferences)
public:
    FieldEngine::Texture* texture = nullptr;
    System::String* label = nullptr;
};
class CheckedReferences : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(CheckedReferences)
public:
    ScriptRuntime::Ref<FieldEngine::Texture> texture;
    ScriptRuntime::Ref<System::String> label;
};

class StyleHolder : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(StyleHolder)
public:
    int32_t before;
    FieldEngine::GUIStyle* style;
    Array<FieldEngine::GUIStyle*>* styles;
    int32_t after;
};

// C : B : ScriptBehaviour, where C serializes its private fields.
class BaseScript : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(BaseScript)
public:
    int32_t baseValue;
    int32_t basePrivate;
};
class DerivedScript : public BaseScript
{
    SCRIPT_CLASS(DerivedScript)
public:
    int32_t derivedValue;
    int32_t derivedPrivate;
};

// Two serializable classes that hold each other, directly and through arrays and lists.
class CycleB;
class CycleA : public System::Object
{
    SCRIPT_CLASS(CycleA)
public:
    int32_t x;
    CycleB* b;
    CycleB* b2;
    Array<CycleB*>* bs;
};
class CycleB : public System::Object
{
    SCRIPT_CLASS(CycleB)
public:
    int32_t y;
    CycleA* a;
    List<CycleA*>* as;
};
class CycleHolder : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(CycleHolder)
public:
    CycleA* root;
};

// A cycle six fields wide (a field of a class's own type is never serialized, so it goes through a second class):
// inside the depth limit it would still compile to six to the eighth power fields.
class WideCycleB;
class WideCycle : public System::Object
{
    SCRIPT_CLASS(WideCycle)
public:
    WideCycleB* w0;
    WideCycleB* w1;
    WideCycleB* w2;
    WideCycleB* w3;
    WideCycleB* w4;
    WideCycleB* w5;
};
class WideCycleB : public System::Object
{
    SCRIPT_CLASS(WideCycleB)
public:
    WideCycle* v0;
    WideCycle* v1;
    WideCycle* v2;
    WideCycle* v3;
    WideCycle* v4;
    WideCycle* v5;
};
class WideCycleHolder : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(WideCycleHolder)
public:
    int32_t before;
    WideCycle* root;
};

// Every serialized field kind once, as a single value and in arrays and lists.
class AllKinds : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(AllKinds)
public:
    bool flag;
    uint8_t byteValue;
    int8_t sbyteValue;
    int32_t intValue;
    float floatValue;
    double doubleValue;
    System::String* text;
    ByteEnum byteEnum;
    IntEnum intEnum;
    FieldEngine::Vector2 v2;
    FieldEngine::Vector3 v3;
    FieldEngine::Vector4 v4;
    FieldEngine::Rect rect;
    FieldEngine::Quaternion rotation;
    FieldEngine::Matrix4x4 matrix;
    FieldEngine::Bounds bounds;
    FieldEngine::Color color;
    FieldEngine::Color32 color32;
    FieldEngine::LayerMask mask;
    FieldEngine::AnimationCurve* curve;
    FieldEngine::Gradient* gradient;
    FieldEngine::RectOffset* offsets;
    FieldEngine::Texture* texture;
    NestedStruct nestedStruct;
    NestedClass* nestedClass;

    Array<bool>* flags;
    Array<uint8_t>* bytes;
    Array<int8_t>* sbytes;
    Array<int32_t>* ints;
    Array<float>* floats;
    Array<double>* doubles;
    Array<System::String*>* texts;
    Array<ByteEnum>* byteEnums;
    Array<IntEnum>* intEnums;
    Array<FieldEngine::Vector2>* v2s;
    Array<FieldEngine::Vector3>* v3s;
    Array<FieldEngine::Vector4>* v4s;
    Array<FieldEngine::Rect>* rects;
    Array<FieldEngine::Quaternion>* rotations;
    Array<FieldEngine::Matrix4x4>* matrices;
    Array<FieldEngine::Bounds>* boundsArray;
    Array<FieldEngine::Color>* colors;
    Array<FieldEngine::Color32>* colors32;
    Array<FieldEngine::LayerMask>* masks;
    Array<FieldEngine::AnimationCurve*>* curves;
    Array<FieldEngine::Gradient*>* gradients;
    Array<FieldEngine::RectOffset*>* offsetsArray;
    Array<FieldEngine::Texture*>* textures;
    Array<NestedStruct>* nestedStructs;
    Array<NestedClass*>* nestedClasses;

    List<int16_t>* shorts;
    List<uint16_t>* ushorts;
    List<char16_t>* chars;
    List<uint32_t>* uints;
    List<int64_t>* longs;
    List<uint64_t>* ulongs;
    List<int32_t>* intList;
    List<FieldEngine::Vector3>* v3List;
    List<System::String*>* textList;
    List<FieldEngine::Texture*>* textureList;
    List<NestedClass*>* nestedList;

    // Not serialized.
    static int32_t s_Static;
    int32_t privateValue;
    int32_t readOnlyValue;
    int32_t notSerialized;
    int16_t shortValue;
    uint32_t uintValue;
    int64_t longValue;
    char16_t charValue;
    Array<int16_t>* shortArray;
    ShortEnum shortEnum;
    LongEnum longEnum;
    int32_t dottedName;
    System::Action<>* action;
    AllKinds* self;

    // Serialized although private.
    int32_t privateSerialized;
};

}

// Starts the runtime with both assemblies loaded, installs the common classes and an object resolver over a
// table of script objects by instance ID.
class ScriptFieldTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A script engine object of the class with that instance ID, known to the resolver.
    template <class T>
    T* MakeEngineObject(int32_t instanceID);
    // Forgets the object of that ID, as when its native object is destroyed.
    static void DestroyEngineObject(int32_t instanceID);
    static ScriptingGCHandle KeepAlive(ScriptingObjectPtr object);
    static std::map<int32_t, ScriptingGCHandle>& Objects();
};

template <class T>
T* ScriptFieldTest::MakeEngineObject(int32_t instanceID)
{
    T* object = reinterpret_cast<T*>(ScriptRuntime::AllocateObject(ScriptRuntime::ClassOf<T>()));
    object->m_OrrinRuntimeReferenceData.instanceID = instanceID;
    Objects()[instanceID] = KeepAlive(reinterpret_cast<ScriptingObjectPtr>(object));
    return object;
}
