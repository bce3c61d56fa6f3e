/*
 * Checks the helpers that measure, validate and copy model hierarchies, along with plane tests
 * against points and boxes. Models are built from script-side transforms with native mesh filters
 * and renderers added to them, and the helpers are then called through the script-side types. The
 * meshes are reduced to two corner points, so the expected boxes can be worked out by hand from a
 * position and a half size. Meshes and copied objects are remembered by instance ID and destroyed
 * explicitly.
 */
#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Shared/DebugUtilities.h"
#include "Game/Shared/Extensions/GeometryExtensions.h"
#include "Game/Shared/Extensions/HierarchyBounds.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
using Game::GameObject_Bounds;
using OrrinEngine::Bounds;
using OrrinEngine::Vector3;
using ScriptRuntime::ArrayOf;

class ModelExtensionTest : public GameSceneTest
{
protected:
    void TearDown() override
    {
        // The meshes are created apart from the scene objects that refer to them, so they are
        // destroyed here one by one. Looking each up by ID skips a mesh that has already gone.
        for (int id : m_Meshes)
            if (Object* mesh = Object::IDToPointer(id))
                DestroyObjectImmediately(mesh);
        GameSceneTest::TearDown();
    }
    // A cube mesh of the given half size about the origin.
    ::Mesh* MakeMesh(float half)
    {
        auto* mesh = CreateObjectFromCode<::Mesh>();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Two opposite corners are enough to span the box: a half size of 1 gives -1 to 1 on each
        // axis. The mesh has no triangles, so it serves for measuring and not for drawing.
        const Vector3f positions[2] = {{-half, -half, -half}, {half, half, half}};
        mesh->SetVertices(positions, 2);
        m_Meshes.push_back(mesh->GetInstanceID());
        return mesh;
    }
    // An object under the parent at a position, with a filter (and renderer) holding the mesh (none for null).
    OrrinEngine::Transform* AddModel(const char* name, OrrinEngine::Transform* parent, Vector3 position, ::Mesh* mesh)
    {
        OrrinEngine::Transform* t = AddChild(name, parent);
        // The position is in world space even under a parent: with the parent at x = 10, a model
        // placed at x = 8 sits at -2 in the parent's space.
        t->set_position(position);
        Orrin::GameObject* go = Native(t)->GetGameObjectPtr();
        auto* filter = static_cast<MeshFilter*>(AddComponentToGameObject(go, MeshFilter::kClassID));
        AddComponentToGameObject(go, MeshRenderer::kClassID);
        // For a null mesh the filter and renderer are still there but refer to no mesh, which is
        // the state that the missing-mesh tests need.
        if (mesh)
            filter->SetSharedMesh(mesh->GetInstanceID());
        return t;
    }
    // The script-side transform and the engine's own are different objects that share a name. The
    // native one has to be fetched through the scripting layer; casting the pointer straight
    // across would read the wrong memory.
    static ::Transform* Native(OrrinEngine::Transform* t)
    {
        return static_cast<::Transform*>(ScriptingObjectToNative(reinterpret_cast<ScriptingObjectPtr>(t), ::Transform::kClassID));
    }
    static ArrayOf<OrrinEngine::MeshFilter*>* Filters(OrrinEngine::Transform* root)
    {
        // The search starts at the root's own object, and the true argument takes in inactive
        // objects as well.
        return reinterpret_cast<ArrayOf<OrrinEngine::MeshFilter*>*>(root->get_gameObject()->GetComponentsInChildren(
            ScriptRuntime::TypeObjectOf<OrrinEngine::MeshFilter>(), true));
    }
    // Compares centre and half size, not full size, with a small tolerance because the boxes come
    // out of floating-point matrix work.
    static void ExpectBox(const Bounds& b, Vector3 centre, Vector3 extents)
    {
        EXPECT_NEAR(b.get_center().x, centre.x, 1e-4f);
        EXPECT_NEAR(b.get_center().y, centre.y, 1e-4f);
        EXPECT_NEAR(b.get_center().z, centre.z, 1e-4f);
        EXPECT_NEAR(b.get_extents().x, extents.x, 1e-4f);
        EXPECT_NEAR(b.get_extents().y, extents.y, 1e-4f);
        EXPECT_NEAR(b.get_extents().z, extents.z, 1e-4f);
    }
    std::vector<int> m_Meshes;
};

// The box of a model's meshes in its own space; a filter without a mesh is reported and adds nothing, and a
// set without any mesh, which once measured as a box of infinities, is an empty box.
TEST_F(ModelExtensionTest, MeshBounds)
{
    OrrinEngine::Transform* root = AddChild("Model", nullptr);
    root->set_position({10, 0, 0});
    AddModel("Left", root, {8, 0, 0}, MakeMesh(1));
    AddModel("Right", root, {13, 1, 0}, MakeMesh(0.5f));
    AddModel("Empty", root, {100, 0, 0}, nullptr);
    // Taken after the root has moved, so it carries the shift of -10 on x that brings world
    // positions into the model's space.
    const OrrinEngine::Matrix4x4 worldToModel = root->get_worldToLocalMatrix();
    {
        LogCapture log;
        // In model space Left spans x -3 to -1 and y -1 to 1, and Right spans x 2.5 to 3.5 and y
        // 0.5 to 1.5. Together they span x -3 to 3.5, which is centre 0.25 and extent 3.25, and y
        // -1 to 1.5, which is centre 0.25 and extent 1.25. Empty, at x = 100, would stretch the
        // box far to the right if it counted.
        ExpectBox(GameObject_Bounds::MeshBounds(Filters(root), worldToModel), {0.25f, 0.25f, 0}, {3.25f, 1.25f, 1});
        EXPECT_TRUE(log.ContainsPart("Mesh Filter:Empty has missing mesh on gameobject:Empty"));
        EXPECT_EQ(log.All().size(), 1u);
    }
    OrrinEngine::Transform* bare = AddChild("Bare", nullptr);
    AddModel("Hole", bare, {5, 5, 5}, nullptr);
    LogCapture quiet;
    // Covers two ways to have no mesh: one filter that holds none, and an array with no filters.
    for (ArrayOf<OrrinEngine::MeshFilter*>* filters : {Filters(bare), ArrayOf<OrrinEngine::MeshFilter*>::New(0)})
    {
        const Bounds b = GameObject_Bounds::MeshBounds(filters, worldToModel);
        EXPECT_TRUE(std::isfinite(b.get_center().x) && std::isfinite(b.get_extents().x));
        // The matrix would move a point at the world origin to x = -10, so a centre of 0 also
        // shows that the empty box is not passed through it.
        ExpectBox(b, {0, 0, 0}, {0, 0, 0});
    }
}

// The world box of a hierarchy's renderers, inactive ones only when asked; flags without mesh filters give a
// box of zero size at the origin.
TEST_F(ModelExtensionTest, HierarchyBounds)
{
    OrrinEngine::Transform* root = AddModel("Root", nullptr, {0, 0, 0}, MakeMesh(1));
    OrrinEngine::Transform* child = AddModel("Child", root, {4, 0, 0}, MakeMesh(1));
    OrrinEngine::Transform* hidden = AddModel("Hidden", root, {-10, 0, 0}, MakeMesh(1));
    hidden->get_gameObject()->SetActive(false);
    (void)child;
    // The root's own renderer counts: it spans x -1 to 1 and Child spans 3 to 5, so the box runs
    // from -1 to 5, with centre 2 and extent 3. Hidden is inactive and left out.
    ExpectBox(GameObject_Bounds::Bounds(root->get_gameObject().Get(), Game::EncapsulateFlags::MeshFilters, false),
              {2, 0, 0}, {3, 1, 1});
    // With inactive objects included, Hidden at x = -10 with half size 1 moves the lower edge to
    // -11.
    EXPECT_NEAR(GameObject_Bounds::Bounds(root->get_gameObject().Get(), Game::EncapsulateFlags::MeshFilters, true)
                    .get_min().x, -11.0f, 1e-4f);
    ExpectBox(GameObject_Bounds::Bounds(root->get_gameObject().Get(), Game::EncapsulateFlags(0), true), {0, 0, 0},
              {0, 0, 0});
}

// Planes against point sets and boxes: a point on the plane is on its negative side.
TEST_F(ModelExtensionTest, PlaneSides)
{
    OrrinEngine::Plane ground;
    ground.m_Normal = {0, 1, 0};
    ground.m_Distance = 0;
    // An empty set has no point that could disagree, so the answer is true.
    EXPECT_TRUE(Game::Plane_SameSideArray::SameSide(ground, ArrayOf<Vector3>::New(0)));
    auto* points = ArrayOf<Vector3>::New(2);
    points->Data()[0] = {0, 1, 0};
    points->Data()[1] = {5, 2, 0};
    EXPECT_TRUE(Game::Plane_SameSideArray::SameSide(ground, points));
    // With this plane the side depends on y alone. The point at y = 0 lies on the plane and counts
    // as negative, while the first point at y = 1 is positive, so the two sides differ.
    points->Data()[1] = {5, 0, 0};
    EXPECT_FALSE(Game::Plane_SameSideArray::SameSide(ground, points));
    // Bounds takes a centre and a full size. The first box spans y 0 to 2 and just touches the
    // plane, and its bottom corners count as negative, so it intersects. The second spans y 2 to 4
    // and stays clear.
    EXPECT_TRUE(Game::Plane_IntersectsBounds::IntersectsBounds(ground, Bounds({0, 1, 0}, {2, 2, 2})));
    EXPECT_FALSE(Game::Plane_IntersectsBounds::IntersectsBounds(ground, Bounds({0, 3, 0}, {2, 2, 2})));
}

// Filters without a mesh or with a mesh of no vertices are named in the validation error, in hierarchy order.
TEST_F(ModelExtensionTest, MissingMeshes)
{
    OrrinEngine::Transform* root = AddModel("Train", nullptr, {0, 0, 0}, MakeMesh(1));
    // The model is still complete here, so the call must return normally; an exception would fail
    // the test.
    Game::ValidationUtility::CheckMissingMeshes(root->get_gameObject().Get());
    AddModel("A", root, {0, 0, 0}, nullptr);
    // A mesh that exists but has no vertices, as opposed to no mesh at all. It is not made by
    // MakeMesh, so it has to be added to m_Meshes by hand for tear-down.
    auto* hollow = CreateObjectFromCode<::Mesh>();
    hollow->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_Meshes.push_back(hollow->GetInstanceID());
    AddModel("B", root, {0, 0, 0}, hollow);
    try
    {
        Game::ValidationUtility::CheckMissingMeshes(root->get_gameObject().Get());
        ADD_FAILURE() << "nothing raised";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        auto* validation = e.As<Game::ValidationException>();
        ASSERT_NE(validation, nullptr);
        // The count covers both kinds, the absent mesh of A and the empty one of B. Each name is
        // followed by a comma and a space, the last one included, so the text ends in "B, ".
        EXPECT_EQ(validation->get_Message()->ToUtf8(),
                  "[Art] Missing meshes: 2 on model: Train. This can occur when an FBX is re-exported and the layers "
                  "in Lightwave have changed or been renamed. Missing Meshes:\nA, B, ");
        // The exception points at the object that was passed in, not at the children that lack
        // meshes.
        EXPECT_EQ(validation->get_sourceObject(), reinterpret_cast<OrrinEngine::Object*>(root->get_gameObject().Get()));
    }
}

// One copy per outermost given object; the copies share the given objects' parent only when they all had the
// same one; the given objects end where they were.
TEST_F(ModelExtensionTest, Duplicate)
{
    using OrrinEngine::GameObject;
    OrrinEngine::Transform* p = AddChild("P", nullptr);
    OrrinEngine::Transform* q = AddChild("Q", nullptr);
    OrrinEngine::Transform* a = AddChild("A", p);
    OrrinEngine::Transform* aChild = AddChild("A1", a);
    OrrinEngine::Transform* b = AddChild("B", p);
    OrrinEngine::Transform* c = AddChild("C", q);
    // Builds the script array from transforms and passes a null entry through as null, so that the
    // handling of gaps can be tested too.
    auto copies = [](std::initializer_list<OrrinEngine::Transform*> sources) {
        auto* array = ArrayOf<GameObject*>::New(int32_t(sources.size()));
        int32_t i = 0;
        for (OrrinEngine::Transform* t : sources)
            array->Data()[i++] = t ? t->get_gameObject().Get() : nullptr;
        return Game::GameObjectExt::Duplicate(array);
    };
    // IDs of the copies, collected so that they can be destroyed at the end; the copies made from
    // different parents hang under no scene object.
    std::vector<int> made;
    auto keep = [&](System::Collections::Generic::List<GameObject*>* list) {
        for (int32_t i = 0; i < list->get_Count(); ++i)
            made.push_back(reinterpret_cast<OrrinEngine::Object*>((*list)[i])->GetInstanceID());
    };

    // A1 lies under A and is already part of A's copy, so it gets none of its own: one copy comes
    // back, with one child.
    auto* one = copies({a, aChild});
    keep(one);
    ASSERT_EQ(one->get_Count(), 1);
    EXPECT_EQ((*one)[0]->get_transform()->get_childCount(), 1);
    EXPECT_EQ((*one)[0]->get_transform()->get_parent(), p);
    // The null entry is skipped and the second A adds nothing, which leaves one copy.
    auto* repeated = copies({a, nullptr, a});
    keep(repeated);
    EXPECT_EQ(repeated->get_Count(), 1);
    auto* siblings = copies({a, b});
    keep(siblings);
    ASSERT_EQ(siblings->get_Count(), 2);
    EXPECT_EQ((*siblings)[1]->get_transform()->get_parent(), p);
    // B is under P and C is under Q, so there is no common parent and the copies are left at the
    // top level.
    auto* apart = copies({b, c});
    keep(apart);
    ASSERT_EQ(apart->get_Count(), 2);
    EXPECT_EQ((*apart)[0]->get_transform()->get_parent(), nullptr);
    EXPECT_EQ(a->get_parent(), p);
    EXPECT_EQ(b->get_parent(), p);
    EXPECT_EQ(c->get_parent(), q);
    EXPECT_EQ(aChild->get_parent(), a);
    // An empty array gives an empty list, not null.
    EXPECT_EQ(copies({})->get_Count(), 0);
    for (int id : made)
        if (Object* object = Object::IDToPointer(id))
            DestroyObjectImmediately(static_cast<Orrin::GameObject*>(object));
}

}
