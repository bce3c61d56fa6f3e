#include "Platform/ScriptRuntime/NestedField.h"
#include "Tests/Runtime/Scripting/Serialization/ScriptFieldTestSupport.h"

using ScriptRuntime::Str;

namespace NestedFieldTests
{
ScriptRuntime::Image* Image();

// A behaviour that keeps most of its state in a collaborator struct, registered in an order other than the
// members', with a private run field among them.
struct Motion
{
    System::String* label = nullptr;
    float speed = 0.0f;
    FieldEngine::Vector3 position{};
    bool flag = false;
    float timer = 0.0f;
};

class Nested : public FakeEngine::ScriptBehaviourBase
{
    SCRIPT_CLASS(Nested)
public:
    int32_t count = 0;
    Motion motion;
};

namespace
{
void Populate()
{
    ScriptRuntime::ClassOf<Nested>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "NestedFieldTests.dll", Populate)
}

using namespace NestedFieldTests;
using ScriptRuntime::kFieldNotSerialized;
using ScriptRuntime::kFieldPrivate;

SCRIPT_DEFINE_CLASS(NestedFieldTests::Nested, FakeEngine::ScriptBehaviourBase, "NestedFieldTests", "Nested",
                    NestedFieldTests::Image)
{
    SCRIPT_NESTED_FIELD(motion, speed);
    SCRIPT_FIELD(count);
    SCRIPT_NESTED_FIELD(motion, timer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_NESTED_FIELD(motion, label);
    SCRIPT_NESTED_FIELD(motion, flag);
    SCRIPT_NESTED_FIELD(motion, position);
}

namespace
{
class ScriptFieldNestedTest : public ScriptFieldTest
{
};

Nested* Filled()
{
    Nested* object = NewScriptObject<Nested>();
    object->count = 7;
    object->motion.label = Str("rail");
    object->motion.speed = 2.5f;
    object->motion.position = {1.0f, -2.0f, 3.5f};
    object->motion.flag = true;
    object->motion.timer = 9.0f;
    return object;
}

std::ptrdiff_t OffsetIn(Nested* object, const void* member)
{
    return static_cast<const char*>(member) - reinterpret_cast<const char*>(object);
}
}

// Each field of the collaborator is the class's own in its metadata: its name, in the order registered, its
// flags, and an offset that reaches the member itself; every byte of the class stays covered by a field.
TEST_F(ScriptFieldNestedTest, NestedFieldsAreTheClassesOwn)
{
    Nested* object = Filled();
    ScriptRuntime::Class* klass = ScriptRuntime::ClassOf<Nested>();
    klass->EnsureReady();
    std::string names;
    for (const ScriptRuntime::FieldInfo* field : klass->fields)
        names += std::string(field->name) + " ";
    EXPECT_EQ(names, "speed count timer label flag position ");

    const struct
    {
        const char* name;
        const void* member;
    } cases[] = {{"speed", &object->motion.speed}, {"count", &object->count},
                 {"timer", &object->motion.timer}, {"label", &object->motion.label},
                 {"flag", &object->motion.flag},   {"position", &object->motion.position}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ScriptRuntime::FieldInfo* field = ScriptRuntime::FindField(klass, c.name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->offset, OffsetIn(object, c.member));
    }
    EXPECT_EQ(ScriptRuntime::FindField(klass, "timer")->flags, kFieldPrivate | kFieldNotSerialized);
    EXPECT_TRUE(ScriptRuntime::FindUnregisteredBytes(klass).empty());
}

// Written, the fields give the bytes a flat class with the same fields gives (the private run field left out);
// read back, the bytes land in the collaborator's members.
TEST_F(ScriptFieldNestedTest, NestedFieldsWriteAndReadTheFlatBytes)
{
    const std::vector<uint8_t> bytes = WriteScriptObject(Filled());
    EXPECT_EQ(bytes, ExpectedBytes().F32(2.5f).I32(7).String("rail").Raw({1}).Align().Floats({1, -2, 3.5f}).Get());

    Nested* copy = NewScriptObject<Nested>();
    ReadScriptObject(bytes, copy);
    EXPECT_EQ(copy->count, 7);
    EXPECT_EQ(Utf8(copy->motion.label), "rail");
    EXPECT_EQ(copy->motion.speed, 2.5f);
    EXPECT_EQ(copy->motion.position.y, -2.0f);
    EXPECT_EQ(copy->motion.position.z, 3.5f);
    EXPECT_TRUE(copy->motion.flag);
    EXPECT_EQ(copy->motion.timer, 0.0f);
}
