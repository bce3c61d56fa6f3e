#include "Game/Shared/Generic.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/GameSceneTest.h"

// The screens' hierarchy operations on a small scene.

namespace GenericTestsLocal
{
using Game::Generic;
using OrrinEngine::Transform;
using OrrinEngine::Vector3;

class GenericTest : public GameSceneTest
{
};

// The path leaves out the topmost ancestor; an object at the top or just below it gives its own name.
TEST_F(GenericTest, GameObjectPathBelowTheTopLevel)
{
    Transform* top = AddChild("UI Root", nullptr);
    Transform* grid = AddChild("Grid", top);
    Transform* label = AddChild("Label", AddChild("Row", grid));
    EXPECT_EQ(Generic::GameObjectPath(label->get_gameObject().Get())->ToUtf8(), "Grid/Row/Label");
    EXPECT_EQ(Generic::GameObjectPath(grid->get_gameObject().Get())->ToUtf8(), "Grid");
    EXPECT_EQ(Generic::GameObjectPath(top->get_gameObject().Get())->ToUtf8(), "UI Root");
}

// The children are gone from the root in the same frame; a missing root is nothing to do.
TEST_F(GenericTest, DestroyChildrenEmptiesTheRootAtOnce)
{
    Transform* root = AddChild("Root", nullptr);
    for (const char* name : {"A", "B", "C"})
        AddChild(name, root);
    Generic::DestroyChildren(root->get_gameObject().Get());
    EXPECT_EQ(root->get_childCount(), 0);
    Generic::DestroyChildren(static_cast<Transform*>(nullptr));
    Step();
    EXPECT_EQ(root->get_childCount(), 0);
}

// An attached child sits at the parent's origin, unscaled and unrotated, whatever it was before.
TEST_F(GenericTest, ObjectAttachResetsThePose)
{
    Transform* parent = AddChild("Parent", nullptr);
    parent->set_position(Vector3(5, 0, 0));
    Transform* child = AddChild("Child", nullptr);
    child->set_position(Vector3(1, 2, 3));
    child->set_localScale(Vector3(2, 2, 2));
    child->set_localRotation(OrrinEngine::Quaternion::Euler(0, 90, 0));
    Generic::ObjectAttach(child, parent);
    EXPECT_EQ(child->get_parent(), parent);
    EXPECT_EQ(child->get_position().x, 5.0f);
    EXPECT_EQ(child->get_localScale().y, 1.0f);
    EXPECT_EQ(child->get_localRotation().w, 1.0f);
}

}
