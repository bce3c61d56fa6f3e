/*
 * Describes to the script runtime the engine and game classes that the field serialization tests
 * transfer, and implements the test fixture they run in. The Populate functions request the
 * classes of two images, and the definition blocks list each class's script name, base, flags,
 * attributes and fields, which the code under test sees through the runtime. The fixture's SetUp
 * then publishes the images, the set of specially known classes and an instance ID resolver, and
 * TearDown withdraws them again. Engine objects live in one file-local map from instance ID to GC
 * handle, shared by the resolver and the fixture.
 */
#include "Tests/Runtime/Scripting/Serialization/ScriptFieldTestClasses.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Runtime/Scripting/Serialization/ScriptValueExchange.h"

#include <deque>
#include <mutex>

namespace SR = ScriptRuntime;

namespace FieldEngine
{
namespace
{
// The natives live as long as the test program (wrappers are few and have no finalizers); a list owns them, so
// the leak checker does not count them.
template <class T>
T* KeptNative()
{
    // Both statics exist once per T, so each native type has its own list and its own lock.
    static std::mutex s_Mutex;
    static std::deque<T> s_Kept;
    std::lock_guard<std::mutex> lock(s_Mutex);
    // A deque does not move its elements when it grows at the end, so pointers handed out earlier
    // stay valid. A vector would break them on reallocation.
    return &s_Kept.emplace_back();
}
} // namespace

// Each wrapper gets a native of its own, so changing one curve, gradient, offset or style leaves
// the others of its type as they were.
AnimationCurve::AnimationCurve() : m_Ptr(KeptNative<::AnimationCurve>()) {}
Gradient::Gradient() : m_Ptr(KeptNative<::Gradient>()) {}
RectOffset::RectOffset() : m_Ptr(KeptNative<NativeRectOffset>()) {}
GUIStyle::GUIStyle() : m_Ptr(KeptNative<NativeTestStyle>()) {}
// Shared by all styles and not tied to a test, so SetUp sets it back to zero before each one.
int GUIStyle::s_AfterDeserializeCount = 0;

namespace
{
// The returned classes are dropped, as the calls are made for their effect. The list matches the
// definitions below that name FieldEngine::Image, so a new class for that image belongs in both
// places.
void Populate()
{
    SR::ClassOf<Texture>();
    SR::ClassOf<Mesh>();
    SR::ClassOf<Vector2>();
    SR::ClassOf<Vector3>();
    SR::ClassOf<Vector4>();
    SR::ClassOf<Quaternion>();
    SR::ClassOf<Rect>();
    SR::ClassOf<Matrix4x4>();
    SR::ClassOf<Bounds>();
    SR::ClassOf<Color>();
    SR::ClassOf<Color32>();
    SR::ClassOf<LayerMask>();
    SR::ClassOf<AnimationCurve>();
    SR::ClassOf<Gradient>();
    SR::ClassOf<RectOffset>();
    SR::ClassOf<GUIStyle>();
    SR::ClassOf<SerializeField>();
    SR::ClassOf<SerializePrivateVariables>();
    SR::ClassOf<ISerializationCallbackReceiver>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "FieldEngine.dll", Populate)
}

namespace FieldGame
{
// One log for all instances, so it shows the order of callbacks across objects and not just their
// number. SetUp empties it, and a test that makes several passes clears it in between.
std::vector<std::string> CallbackClass::s_Calls;
int32_t AllKinds::s_Static = 0;

// The tag tells instances apart in the shared log: an object with tag 1 adds "1 before" here and
// "1 after" once its data is back. The tests compare these strings exactly.
void CallbackClass::OnBeforeSerialize()
{
    s_Calls.push_back(std::to_string(tag) + " before");
}
void CallbackClass::OnAfterDeserialize()
{
    s_Calls.push_back(std::to_string(tag) + " after");
}

namespace
{
// Has the same name as the engine image's function, but sits in the unnamed namespace of
// FieldGame, so the two do not clash. It covers the definitions below that name FieldGame::Image.
void Populate()
{
    SR::ClassOf<ByteEnum>();
    SR::ClassOf<IntEnum>();
    SR::ClassOf<ShortEnum>();
    SR::ClassOf<LongEnum>();
    SR::ClassOf<NestedStruct>();
    SR::ClassOf<NestedClass>();
    SR::ClassOf<CallbackClass>();
    SR::ClassOf<CallbackHolder>();
    SR::ClassOf<AllKinds>();
    SR::ClassOf<CycleA>();
    SR::ClassOf<CycleB>();
    SR::ClassOf<CycleHolder>();
    SR::ClassOf<WideCycle>();
    SR::ClassOf<WideCycleB>();
    SR::ClassOf<WideCycleHolder>();
    SR::ClassOf<BaseScript>();
    SR::ClassOf<PlainReferences>();
    SR::ClassOf<StyleHolder>();
    SR::ClassOf<CheckedReferences>();
    SR::ClassOf<DerivedScript>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "FieldGame.dll", Populate)
}

// Uses the C++ type name as the script name through #Type. The script namespace is a separate
// string and differs from the C++ namespace FieldEngine.
#define FIELD_STRUCT(Type)                                                                                  \
    SCRIPT_DEFINE_STRUCT(FieldEngine, Type, "OrrinEngine", #Type, FieldEngine::Image)

// Deriving from EngineObject is what matters here, since SetUp passes that base as
// common.engineObject. No fields are needed: a reference to a texture is followed by its instance
// ID, as the remap tests show.
SCRIPT_DEFINE_CLASS(FieldEngine::Texture, FakeEngine::EngineObject, "OrrinEngine", "Texture", FieldEngine::Image)
{
}
SCRIPT_DEFINE_CLASS(FieldEngine::Mesh, FakeEngine::EngineObject, "OrrinEngine", "Mesh", FieldEngine::Image)
{
}
FIELD_STRUCT(Vector2)
{
    builder.Field<&FieldEngine::Vector2::x>("x");
    builder.Field<&FieldEngine::Vector2::y>("y");
}
FIELD_STRUCT(Vector3)
{
    builder.Field<&FieldEngine::Vector3::x>("x");
    builder.Field<&FieldEngine::Vector3::y>("y");
    builder.Field<&FieldEngine::Vector3::z>("z");
}
// Registers x alone. SetUp passes the class itself as common.vector4, so it can be recognized by
// identity and not by its field list.
FIELD_STRUCT(Vector4)
{
    builder.Field<&FieldEngine::Vector4::x>("x");
}
FIELD_STRUCT(Quaternion)
{
    builder.Field<&FieldEngine::Quaternion::x>("x");
}
FIELD_STRUCT(Rect)
{
    builder.Field<&FieldEngine::Rect::m_XMin>("m_XMin", SR::kFieldPrivate);
}
// Has no registered fields at all and is made known through common.matrix4x4.
FIELD_STRUCT(Matrix4x4)
{
}
FIELD_STRUCT(Bounds)
{
    builder.Field<&FieldEngine::Bounds::m_Center>("m_Center", SR::kFieldPrivate);
    builder.Field<&FieldEngine::Bounds::m_Extents>("m_Extents", SR::kFieldPrivate);
}
FIELD_STRUCT(Color)
{
    builder.Field<&FieldEngine::Color::r>("r");
}
FIELD_STRUCT(Color32)
{
    builder.Field<&FieldEngine::Color32::r>("r");
}
FIELD_STRUCT(LayerMask)
{
    builder.Field<&FieldEngine::LayerMask::m_Mask>("m_Mask", SR::kFieldPrivate);
}
// The constructor is registered along with the class because it is what attaches the native to
// m_Ptr. The pointer is a private field, as it means nothing outside this process.
SCRIPT_DEFINE_CLASS(FieldEngine::AnimationCurve, System::Object, "OrrinEngine", "AnimationCurve", FieldEngine::Image)
{
    builder.Constructor<>();
    builder.Field<&FieldEngine::AnimationCurve::m_Ptr>("m_Ptr", SR::kFieldPrivate);
}
SCRIPT_DEFINE_CLASS(FieldEngine::Gradient, System::Object, "OrrinEngine", "Gradient", FieldEngine::Image)
{
    builder.Constructor<>();
    builder.Field<&FieldEngine::Gradient::m_Ptr>("m_Ptr", SR::kFieldPrivate);
}
SCRIPT_DEFINE_CLASS(FieldEngine::RectOffset, System::Object, "OrrinEngine", "RectOffset", FieldEngine::Image)
{
    builder.Constructor<>();
    builder.Field<&FieldEngine::RectOffset::m_Ptr>("m_Ptr", SR::kFieldPrivate);
}
SCRIPT_DEFINE_CLASS(FieldEngine::GUIStyle, System::Object, "OrrinEngine", "GUIStyle", FieldEngine::Image)
{
    builder.Constructor<>();
    builder.Field<&FieldEngine::GUIStyle::m_Ptr>("m_Ptr", SR::kFieldPrivate);
    // Registered under its exact name and as private, so it can be found only by a lookup that
    // uses this string and accepts private methods.
    builder.Method<&FieldEngine::GUIStyle::InternalOnAfterDeserialize>("InternalOnAfterDeserialize",
                                                                      SR::kMethodPrivate);
}
// Marks a single private field for serialization; AllKinds::privateSerialized carries it.
SCRIPT_DEFINE_CLASS(FieldEngine::SerializeField, System::Attribute, "OrrinEngine", "SerializeField", FieldEngine::Image)
{
    builder.Constructor<>();
}
// Works on a whole class, not on one field, and covers only the fields that class declares itself.
// DerivedScript carries it.
SCRIPT_DEFINE_CLASS(FieldEngine::SerializePrivateVariables, System::Attribute, "OrrinEngine",
                    "SerializePrivateVariables", FieldEngine::Image)
{
    builder.Constructor<>();
}
// SetUp looks both methods up by these names with zero parameters, so a changed name or signature
// here has to be changed there too.
SCRIPT_DEFINE_INTERFACE(FieldEngine::ISerializationCallbackReceiver, "OrrinEngine", "ISerializationCallbackReceiver",
                        FieldEngine::Image)
{
    builder.AbstractMethod<void()>("OnBeforeSerialize");
    builder.AbstractMethod<void()>("OnAfterDeserialize");
}

SCRIPT_DEFINE_ENUM(FieldGame, ByteEnum, "", "ByteEnum", FieldGame::Image)
{
    builder.Constant("B", FieldGame::ByteEnum::B);
}
SCRIPT_DEFINE_ENUM(FieldGame, IntEnum, "", "IntEnum", FieldGame::Image)
{
    builder.Constant("B", FieldGame::IntEnum::B);
}
// This enum and LongEnum have underlying types that the selection rejects, reported as 'Int16' and
// 'Int64'. They need no constants, since no value of theirs is transferred.
SCRIPT_DEFINE_ENUM(FieldGame, ShortEnum, "", "ShortEnum", FieldGame::Image)
{
}
SCRIPT_DEFINE_ENUM(FieldGame, LongEnum, "", "LongEnum", FieldGame::Image)
{
}
SCRIPT_DEFINE_STRUCT(FieldGame, NestedStruct, "", "NestedStruct", FieldGame::Image)
{
    // The struct macro has no flags argument, unlike SCRIPT_DEFINE_CLASS_FLAGS, so the
    // serializable flag is added here.
    builder.AddFlags(SR::kTypeSerializable);
    builder.Field<&FieldGame::NestedStruct::a>("a");
    builder.Field<&FieldGame::NestedStruct::flag>("flag");
    builder.Field<&FieldGame::NestedStruct::b>("b");
}
// The texture field lets remapping reach references inside nested objects and arrays of them.
// Without it the class would have nothing to remap.
SCRIPT_DEFINE_CLASS_FLAGS(FieldGame::NestedClass, System::Object, "", "NestedClass", FieldGame::Image,
                          SR::kTypePublic | SR::kTypeSerializable)
{
    builder.Constructor<>();
    builder.Field<&FieldGame::NestedClass::value>("value");
    builder.Field<&FieldGame::NestedClass::label>("label");
    builder.Field<&FieldGame::NestedClass::texture>("texture");
}
// Serializable, with callbacks but no reference field, so a remap pass visits it for its callbacks
// alone.
SCRIPT_DEFINE_CLASS_FLAGS(FieldGame::CallbackClass, System::Object, "", "CallbackClass", FieldGame::Image,
                          SR::kTypePublic | SR::kTypeSerializable)
{
    builder.Implements<FieldEngine::ISerializationCallbackReceiver>();
    builder.Constructor<>();
    builder.Method<&FieldGame::CallbackClass::OnBeforeSerialize>("OnBeforeSerialize");
    builder.Method<&FieldGame::CallbackClass::OnAfterDeserialize>("OnAfterDeserialize");
    builder.Field<&FieldGame::CallbackClass::tag>("tag");
}
// The field set decides the length of the remap list that a test checks: one command before, three
// for nested, three for elements and one after make 8. Another field that can reach callbacks or
// references would change that sum.
SCRIPT_DEFINE_CLASS(FieldGame::CallbackHolder, FakeEngine::ScriptBehaviourBase, "", "CallbackHolder", FieldGame::Image)
{
    builder.Implements<FieldEngine::ISerializationCallbackReceiver>();
    builder.Method<&FieldGame::CallbackHolder::OnBeforeSerialize>("OnBeforeSerialize");
    builder.Method<&FieldGame::CallbackHolder::OnAfterDeserialize>("OnAfterDeserialize");
    builder.Field<&FieldGame::CallbackHolder::nested>("nested");
    builder.Field<&FieldGame::CallbackHolder::elements>("elements");
}

// CycleA and CycleB form the endless type graph that starts at CycleHolder's root. Both must keep
// the serializable flag, or the walk would end before it reaches the depth limit.
SCRIPT_DEFINE_CLASS_FLAGS(FieldGame::CycleA, System::Object, "", "CycleA", FieldGame::Image,
                          SR::kTypePublic | SR::kTypeSerializable)
{
    builder.Field<&FieldGame::CycleA::x>("x");
    builder.Field<&FieldGame::CycleA::b>("b");
    builder.Field<&FieldGame::CycleA::b2>("b2");
    builder.Field<&FieldGame::CycleA::bs>("bs");
}
SCRIPT_DEFINE_CLASS_FLAGS(FieldGame::CycleB, System::Object, "", "CycleB", FieldGame::Image,
                          SR::kTypePublic | SR::kTypeSerializable)
{
    builder.Field<&FieldGame::CycleB::y>("y");
    builder.Field<&FieldGame::CycleB::a>("a");
    builder.Field<&FieldGame::CycleB::as>("as");
}
// The width makes the command limit matter. If each of the six fields leads to the other class,
// six levels hold 6 + 36 + 216 + 1296 + 7776 + 46656 = 55986 fields, and the seventh would add
// 279936, far past 65536.
SCRIPT_DEFINE_CLASS_FLAGS(FieldGame::WideCycle, System::Object, "", "WideCycle", FieldGame::Image,
                          SR::kTypePublic | SR::kTypeSerializable)
{
    builder.Field<&FieldGame::WideCycle::w0>("w0");
    builder.Field<&FieldGame::WideCycle::w1>("w1");
    builder.Field<&FieldGame::WideCycle::w2>("w2");
    builder.Field<&FieldGame::WideCycle::w3>("w3");
    builder.Field<&FieldGame::WideCycle::w4>("w4");
    builder.Field<&FieldGame::WideCycle::w5>("w5");
}
SCRIPT_DEFINE_CLASS_FLAGS(FieldGame::WideCycleB, System::Object, "", "WideCycleB", FieldGame::Image,
                          SR::kTypePublic | SR::kTypeSerializable)
{
    builder.Field<&FieldGame::WideCycleB::v0>("v0");
    builder.Field<&FieldGame::WideCycleB::v1>("v1");
    builder.Field<&FieldGame::WideCycleB::v2>("v2");
    builder.Field<&FieldGame::WideCycleB::v3>("v3");
    builder.Field<&FieldGame::WideCycleB::v4>("v4");
    builder.Field<&FieldGame::WideCycleB::v5>("v5");
}
SCRIPT_DEFINE_CLASS(FieldGame::WideCycleHolder, FakeEngine::ScriptBehaviourBase, "Game", "WideCycleHolder",
                    FieldGame::Image)
{
    // Comes ahead of the cycle, so its value still has to read back correctly when the tree under
    // root is cut short.
    builder.Field<&FieldGame::WideCycleHolder::before>("before");
    builder.Field<&FieldGame::WideCycleHolder::root>("root");
}
SCRIPT_DEFINE_CLASS(FieldGame::CycleHolder, FakeEngine::ScriptBehaviourBase, "Game", "CycleHolder", FieldGame::Image)
{
    builder.Field<&FieldGame::CycleHolder::root>("root");
}

// CheckedReferences below must keep the same fields in the same order, because a test expects both
// classes to write identical bytes.
SCRIPT_DEFINE_CLASS(FieldGame::PlainReferences, FakeEngine::ScriptBehaviourBase, "Game", "PlainReferences",
                    FieldGame::Image)
{
    SCRIPT_FIELD(texture);
    SCRIPT_FIELD(label);
}
SCRIPT_DEFINE_CLASS(FieldGame::StyleHolder, FakeEngine::ScriptBehaviourBase, "Game", "StyleHolder", FieldGame::Image)
{
    SCRIPT_FIELD(before);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(styles);
    // Follows the styles, so a style that reads more or fewer bytes than it wrote would shift the
    // value read here.
    SCRIPT_FIELD(after);
}
SCRIPT_DEFINE_CLASS(FieldGame::CheckedReferences, FakeEngine::ScriptBehaviourBase, "Game", "CheckedReferences",
                    FieldGame::Image)
{
    SCRIPT_FIELD(texture);
    SCRIPT_FIELD(label);
}
SCRIPT_DEFINE_CLASS(FieldGame::BaseScript, FakeEngine::ScriptBehaviourBase, "Game", "BaseScript", FieldGame::Image)
{
    builder.Field<&FieldGame::BaseScript::baseValue>("baseValue");
    // Private and without an attribute, so it is not serialized, even in a DerivedScript. With the
    // values 1, 2, 3 and 4 set from base to derived, the output holds 1, 3 and 4.
    builder.Field<&FieldGame::BaseScript::basePrivate>("basePrivate", SR::kFieldPrivate);
}
SCRIPT_DEFINE_CLASS(FieldGame::DerivedScript, FieldGame::BaseScript, "Game", "DerivedScript", FieldGame::Image)
{
    builder.Attribute<FieldEngine::SerializePrivateVariables>();
    builder.Field<&FieldGame::DerivedScript::derivedValue>("derivedValue");
    builder.Field<&FieldGame::DerivedScript::derivedPrivate>("derivedPrivate", SR::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(FieldGame::AllKinds, FakeEngine::ScriptBehaviourBase, "Game", "AllKinds", FieldGame::Image)
{
    using FieldGame::AllKinds;
    builder.Field<&AllKinds::flag>("flag");
    builder.Field<&AllKinds::byteValue>("byteValue");
    builder.Field<&AllKinds::sbyteValue>("sbyteValue");
    builder.Field<&AllKinds::intValue>("intValue");
    builder.Field<&AllKinds::floatValue>("floatValue");
    builder.Field<&AllKinds::doubleValue>("doubleValue");
    builder.Field<&AllKinds::text>("text");
    builder.Field<&AllKinds::byteEnum>("byteEnum");
    builder.Field<&AllKinds::intEnum>("intEnum");
    builder.Field<&AllKinds::v2>("v2");
    builder.Field<&AllKinds::v3>("v3");
    builder.Field<&AllKinds::v4>("v4");
    builder.Field<&AllKinds::rect>("rect");
    builder.Field<&AllKinds::rotation>("rotation");
    builder.Field<&AllKinds::matrix>("matrix");
    builder.Field<&AllKinds::bounds>("bounds");
    builder.Field<&AllKinds::color>("color");
    builder.Field<&AllKinds::color32>("color32");
    builder.Field<&AllKinds::mask>("mask");
    builder.Field<&AllKinds::curve>("curve");
    builder.Field<&AllKinds::gradient>("gradient");
    builder.Field<&AllKinds::offsets>("offsets");
    builder.Field<&AllKinds::texture>("texture");
    builder.Field<&AllKinds::nestedStruct>("nestedStruct");
    builder.Field<&AllKinds::nestedClass>("nestedClass");

    // The arrays repeat the element kinds of the single fields above, one for one and in the same
    // order. Add a new kind to both groups.
    builder.Field<&AllKinds::flags>("flags");
    builder.Field<&AllKinds::bytes>("bytes");
    builder.Field<&AllKinds::sbytes>("sbytes");
    builder.Field<&AllKinds::ints>("ints");
    builder.Field<&AllKinds::floats>("floats");
    builder.Field<&AllKinds::doubles>("doubles");
    builder.Field<&AllKinds::texts>("texts");
    builder.Field<&AllKinds::byteEnums>("byteEnums");
    builder.Field<&AllKinds::intEnums>("intEnums");
    builder.Field<&AllKinds::v2s>("v2s");
    builder.Field<&AllKinds::v3s>("v3s");
    builder.Field<&AllKinds::v4s>("v4s");
    builder.Field<&AllKinds::rects>("rects");
    builder.Field<&AllKinds::rotations>("rotations");
    builder.Field<&AllKinds::matrices>("matrices");
    builder.Field<&AllKinds::boundsArray>("boundsArray");
    builder.Field<&AllKinds::colors>("colors");
    builder.Field<&AllKinds::colors32>("colors32");
    builder.Field<&AllKinds::masks>("masks");
    builder.Field<&AllKinds::curves>("curves");
    builder.Field<&AllKinds::gradients>("gradients");
    builder.Field<&AllKinds::offsetsArray>("offsetsArray");
    builder.Field<&AllKinds::textures>("textures");
    builder.Field<&AllKinds::nestedStructs>("nestedStructs");
    builder.Field<&AllKinds::nestedClasses>("nestedClasses");

    builder.Field<&AllKinds::shorts>("shorts");
    builder.Field<&AllKinds::ushorts>("ushorts");
    builder.Field<&AllKinds::chars>("chars");
    builder.Field<&AllKinds::uints>("uints");
    builder.Field<&AllKinds::longs>("longs");
    builder.Field<&AllKinds::ulongs>("ulongs");
    builder.Field<&AllKinds::intList>("intList");
    builder.Field<&AllKinds::v3List>("v3List");
    builder.Field<&AllKinds::textList>("textList");
    // A null list here is replaced by an empty one when a remap writes back, but stays null when
    // it only collects.
    builder.Field<&AllKinds::textureList>("textureList");
    builder.Field<&AllKinds::nestedList>("nestedList");

    // This field and the next three each depart from a plain public field in one way: static,
    // private without an attribute, init-only, or flagged as not serialized.
    builder.StaticField<&AllKinds::s_Static>("s_Static");
    builder.Field<&AllKinds::privateValue>("privateValue", SR::kFieldPrivate);
    builder.Field<&AllKinds::readOnlyValue>("readOnlyValue", SR::kFieldPublic | SR::kFieldInitOnly);
    builder.Field<&AllKinds::notSerialized>("notSerialized", SR::kFieldPublic | SR::kFieldNotSerialized);
    builder.Field<&AllKinds::shortValue>("shortValue");
    builder.Field<&AllKinds::uintValue>("uintValue");
    builder.Field<&AllKinds::longValue>("longValue");
    builder.Field<&AllKinds::charValue>("charValue");
    builder.Field<&AllKinds::shortArray>("shortArray");
    // The tests match the error text with this field name and the class name. Each of the two enum
    // fields is reported four times, once per list in the cache.
    builder.Field<&AllKinds::shortEnum>("shortEnum");
    builder.Field<&AllKinds::longEnum>("longEnum");
    // The script name is not a valid C++ identifier, so it differs from the member's name.
    builder.Field<&AllKinds::dottedName>("<dotted>.name");
    builder.Field<&AllKinds::action>("action");
    builder.Field<&AllKinds::self>("self");

    // The counterpart of privateValue: equally private, but the attribute chained to the field
    // asks for it to be serialized.
    builder.Field<&AllKinds::privateSerialized>("privateSerialized", SR::kFieldPrivate)
        .Attribute<FieldEngine::SerializeField>();
}

namespace
{
// Each entry owns its handle, which must be freed before the entry is removed, since nothing else
// here remembers it.
std::map<int32_t, ScriptingGCHandle> s_Objects;

// Looks only at the ID and ignores the requested class and the flags. An unknown or destroyed ID
// gives null, which is how a reference to a destroyed object turns null during a transfer.
ScriptingObjectPtr ResolveTestObject(int32_t instanceID, ScriptingClassPtr, uint32_t)
{
    auto found = s_Objects.find(instanceID);
    return found == s_Objects.end() ? nullptr : GCHandleGetTarget(found->second);
}
}

// Returns the map itself, not a copy, so entries added by the caller are seen by the resolver and
// freed by TearDown.
std::map<int32_t, ScriptingGCHandle>& ScriptFieldTest::Objects()
{
    return s_Objects;
}

// The caller owns the new handle. TearDown frees only handles stored in the map, so others must be
// freed by whoever asked for them.
ScriptingGCHandle ScriptFieldTest::KeepAlive(ScriptingObjectPtr object)
{
    return ScriptingGCHandleNew(object);
}

// Does nothing for an unknown ID. Otherwise it drops the handle and the ID, so later lookups fail
// while fields that already point to the object keep their pointer.
void ScriptFieldTest::DestroyEngineObject(int32_t instanceID)
{
    auto found = s_Objects.find(instanceID);
    if (found == s_Objects.end())
        return;
    ScriptingGCHandleFree(found->second);
    s_Objects.erase(found);
}

void ScriptFieldTest::SetUp()
{
    // Must come before the class lookups below. It runs for every test, and TearDown has no
    // matching shutdown.
    SR::Initialize();
    ScriptingSetAssemblyImages({FakeEngine::Image(), FieldEngine::Image(), FieldGame::Image()});
    // These are compared and used as class pointers, so each must come from the same runtime
    // classes that the test fields are declared with.
    ScriptFieldCommonClasses common;
    common.scriptBehaviour = SR::ClassOf<FakeEngine::ScriptBehaviourBase>();
    common.vector2 = SR::ClassOf<FieldEngine::Vector2>();
    common.vector3 = SR::ClassOf<FieldEngine::Vector3>();
    common.vector4 = SR::ClassOf<FieldEngine::Vector4>();
    common.rect = SR::ClassOf<FieldEngine::Rect>();
    common.rectOffset = SR::ClassOf<FieldEngine::RectOffset>();
    common.quaternion = SR::ClassOf<FieldEngine::Quaternion>();
    common.matrix4x4 = SR::ClassOf<FieldEngine::Matrix4x4>();
    common.bounds = SR::ClassOf<FieldEngine::Bounds>();
    common.color = SR::ClassOf<FieldEngine::Color>();
    common.color32 = SR::ClassOf<FieldEngine::Color32>();
    common.layerMask = SR::ClassOf<FieldEngine::LayerMask>();
    common.engineObject = SR::ClassOf<FakeEngine::EngineObject>();
    common.serializeField = SR::ClassOf<FieldEngine::SerializeField>();
    common.animationCurve = SR::ClassOf<FieldEngine::AnimationCurve>();
    common.gradient = SR::ClassOf<FieldEngine::Gradient>();
    common.guiStyle = SR::ClassOf<FieldEngine::GUIStyle>();
    ScriptingClassPtr receiver = SR::ClassOf<FieldEngine::ISerializationCallbackReceiver>();
    common.serializationCallbackReceiver = receiver;
    // Looked up on the interface and not on an implementing class, so one pair of methods serves
    // all receivers.
    common.onBeforeSerialize = ScriptingClassFindMethod(receiver, "OnBeforeSerialize", 0);
    common.onAfterDeserialize = ScriptingClassFindMethod(receiver, "OnAfterDeserialize", 0);
    common.systemObject = SR::ClassOf<System::Object>();
    common.multicastDelegate = SR::ClassOf<System::MulticastDelegate>();
    common.serializePrivateVariables = SR::ClassOf<FieldEngine::SerializePrivateVariables>();
    SetScriptFieldCommonClasses(common);
    ScriptFieldServices services;
    // Only the resolver is supplied; the other services keep their default values.
    services.instanceIDToScriptingObject = &ResolveTestObject;
    SetScriptFieldServices(services);
    FieldGame::CallbackClass::s_Calls.clear();
    FieldEngine::GUIStyle::s_AfterDeserializeCount = 0;
}

void ScriptFieldTest::TearDown()
{
    // Frees the handles before the map is cleared, because clearing it alone would lose them.
    // Objects already destroyed by a test are no longer in the map, so no handle is freed twice.
    for (auto& entry : s_Objects)
        ScriptingGCHandleFree(entry.second);
    s_Objects.clear();
    // Withdraws what SetUp published in reverse order, so no resolver, class set or image list is
    // left over for the next test.
    SetScriptFieldServices({});
    SetScriptFieldCommonClasses({});
    ScriptingSetAssemblyImages({});
}
