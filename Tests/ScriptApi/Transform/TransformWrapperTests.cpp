#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"

using OrrinEngine::Vector3;

class TransformWrapperTest : public CoreApiTest
{
protected:
    void SetUp() override
    {
        CoreApiTest::SetUp();
        RegisterTransformBindings();
    }
};

// A game object made by script code must hand out its transform as the script transform class, so that the
// transform members reach the engine through the wrapper the engine made.
TEST_F(TransformWrapperTest, GameObjectTransformIsTheScriptTransform)
{
    auto* hero = ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("Hero"));
    auto* rig = ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("Rig"));
    OrrinEngine::Component* heroTransform = hero->get_transform();
    ASSERT_NE(heroTransform, nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(heroTransform->GetType()->get_FullName()), "OrrinEngine.Transform");

    auto* child = static_cast<OrrinEngine::Transform*>(heroTransform);
    auto* parent = static_cast<OrrinEngine::Transform*>(rig->get_transform());
    parent->set_position(Vector3(0.0f, 5.0f, 0.0f));
    child->SetParent(parent, false);
    EXPECT_EQ(child->get_parent(), parent);
    EXPECT_EQ(parent->GetChild(0), child);
    EXPECT_FLOAT_EQ(child->get_position().y, 5.0f);
}
