#include "Game/Splines/AlignBonesToSpline.h"
#include "Game/Splines/BendySpline.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "ScriptApi/Maths/BoneWeight.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "Tests/Game/Splines/SplineTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TextureTestDevice.h"

#include <algorithm>
#include <string>
#include <vector>

// The bone aligner on the player loop: a small skinned chain laid along straight and bent splines and baked.

namespace AlignBonesToSplineTestsLocal
{
using Game::AlignBonesToSpline;
using Game::BendyInterpolation;
using OrrinEngine::Transform;
using OrrinEngine::Vector3;

// Bone rest positions along z: the chain's segments are 2, 2 and 1 long.
const float kRest[] = {0.0f, 2.0f, 4.0f, 5.0f};

class AlignBonesToSplineTest : public SplineSceneTest
{
protected:
    void TearDown() override
    {
        // The baked copies are the tool's own objects.
        while (OrrinEngine::GameObject* copy = OrrinEngine::GameObject::Find(System::String::New("Copy")).Get())
            OrrinEngine::Object::DestroyImmediate(copy);
        SplineSceneTest::TearDown();
    }

    // Baking prepares the skin's vertex buffer on the device, which the player always has.
    TextureTestDevice m_Device;

    // Four bones, each the child of the one before, at their rest places under the root.
    ScriptRuntime::ArrayOf<Transform*>* Chain(Transform* root, const char* prefix)
    {
        auto* bones = ScriptRuntime::ArrayOf<Transform*>::New(4);
        Transform* parent = root;
        for (int i = 0; i < 4; ++i)
        {
            const std::string name = prefix + std::to_string(i);
            parent = AddChild(name.c_str(), parent);
            parent->set_localPosition(Vector3(0, 0, i == 0 ? 0.0f : kRest[i] - kRest[i - 1]));
            (*bones)[i] = parent;
        }
        return bones;
    }

    // A skinned renderer whose four vertices sit on its four bones, each following its own bone only.
    OrrinEngine::SkinnedMeshRenderer* Skinned(OrrinEngine::GameObject* owner, const char* prefix, bool withMesh)
    {
        auto* renderer = owner->AddComponent<OrrinEngine::SkinnedMeshRenderer>().Get();
        ScriptRuntime::ArrayOf<Transform*>* bones = Chain(owner->get_transform(), prefix);
        renderer->set_bones(bones);
        if (!withMesh)
            return renderer;
        auto* mesh = ScriptRuntime::New<OrrinEngine::Mesh>();
        auto* vertices = ScriptRuntime::ArrayOf<Vector3>::New(4);
        auto* weights = ScriptRuntime::ArrayOf<OrrinEngine::BoneWeight>::New(4);
        auto* bindposes = ScriptRuntime::ArrayOf<OrrinEngine::Matrix4x4>::New(4);
        for (int i = 0; i < 4; ++i)
        {
            (*vertices)[i] = Vector3(0, 0, kRest[i]);
            (*weights)[i].set_weight0(1.0f);
            (*weights)[i].m_BoneIndex0 = i;
            (*bindposes)[i] = (*bones)[i]->get_worldToLocalMatrix();
        }
        auto* triangles = ScriptRuntime::ArrayOf<int32_t>::New(6);
        const int32_t indices[] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i)
            (*triangles)[i] = indices[i];
        mesh->set_vertices(vertices);
        mesh->set_triangles(triangles);
        mesh->set_boneWeights(weights);
        mesh->set_bindposes(bindposes);
        // The script face of the renderer has no mesh setter; the engine side takes it.
        static_cast<::SkinnedMeshRenderer*>(::Object::IDToPointer(renderer->GetInstanceID()))
            ->SetMesh(mesh->GetInstanceID());
        return renderer;
    }

    AlignBonesToSpline* Aligner()
    {
        AlignBonesToSpline* aligner = Add<AlignBonesToSpline>("Aligned");
        Skinned(aligner->get_gameObject(), "Bone", true);
        aligner->referenceMesh = Skinned(AddChild("Reference", nullptr)->get_gameObject(), "Ref", false);
        return aligner;
    }

    static Transform* Bone(AlignBonesToSpline* aligner, int index)
    {
        Transform* bone = aligner->get_transform();
        for (int i = 0; i <= index; ++i)
            bone = bone->GetChild(0);
        return bone;
    }
};

// Along a straight spline of length 10 the chain of 2, 2 and 1 stretches to 4, 4 and 2; the baked copy's
// vertices follow the bones, and Execute runs once.
TEST_F(AlignBonesToSplineTest, StraightSplineStretchesTheChain)
{
    AlignBonesToSpline* aligner = Aligner();
    aligner->spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10)}, BendyInterpolation::Linear);
    aligner->Execute = true;
    Step();
    EXPECT_FALSE(aligner->Execute);
    const float expected[] = {0.0f, 4.0f, 8.0f, 10.0f};
    for (int i = 0; i < 4; ++i)
        ExpectVector(Bone(aligner, i)->get_position(), Vector3(0, 0, expected[i]));
    ExpectVector(Bone(aligner, 1)->get_forward(), Vector3(0, 0, 1));

    OrrinEngine::GameObject* copy = OrrinEngine::GameObject::Find(System::String::New("Copy")).Get();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetComponent<OrrinEngine::MeshRenderer>().Get(), nullptr);
    OrrinEngine::Mesh* baked = copy->GetComponent<OrrinEngine::MeshFilter>()->get_sharedMesh();
    ASSERT_NE(baked, nullptr);
    ScriptRuntime::ArrayOf<Vector3>* vertices = baked->get_vertices();
    ASSERT_EQ(vertices->get_Length(), 4);
    for (int i = 0; i < 4; ++i)
        ExpectVector((*vertices)[i], Vector3(0, 0, expected[i]));
    EXPECT_EQ(baked->get_normals()->get_Length(), 4);

    Step();
    EXPECT_EQ(OrrinEngine::GameObject::Find(System::String::New("Copy")).Get(), copy);
}

// Round a corner the bones past it turn with the spline; Realtime follows the spline every frame.
TEST_F(AlignBonesToSplineTest, BentSplineTurnsTheBones)
{
    AlignBonesToSpline* aligner = Aligner();
    Game::BendySpline* spline =
        MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 5), Vector3(5, 0, 5)}, BendyInterpolation::Linear);
    aligner->spline = spline;
    aligner->Realtime = true;
    Step();
    ExpectVector(Bone(aligner, 1)->get_position(), Vector3(0, 0, 4));
    ExpectVector(Bone(aligner, 2)->get_position(), Vector3(3, 0, 5));
    ExpectVector(Bone(aligner, 2)->get_forward(), Vector3(1, 0, 0));
    ExpectVector(Bone(aligner, 3)->get_position(), Vector3(5, 0, 5));

    spline->get_ControlPoints()->get_Item(2)->set_Position(Vector3(-5, 0, 5));
    Step(2);
    ExpectVector(Bone(aligner, 2)->get_position(), Vector3(-3, 0, 5));
    ExpectVector(Bone(aligner, 2)->get_forward(), Vector3(-1, 0, 0));
}

// A reference chain of no length gives no proportions: the bones wait at the start and the last one at the end,
// none of them at a position of NaN.
TEST_F(AlignBonesToSplineTest, ReferenceChainOfNoLength)
{
    AlignBonesToSpline* aligner = Aligner();
    Transform* bone = aligner->referenceMesh->get_transform();
    while (bone->get_childCount() > 0)
    {
        bone = bone->GetChild(0);
        bone->set_localPosition(Vector3());
    }
    aligner->spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10)}, BendyInterpolation::Linear);
    aligner->Execute = true;
    Step();
    for (int i = 0; i < 3; ++i)
        ExpectVector(Bone(aligner, i)->get_position(), Vector3(0, 0, 0));
    ExpectVector(Bone(aligner, 3)->get_position(), Vector3(0, 0, 10));
}

// Misplaced aligners say why and change nothing.
TEST_F(AlignBonesToSplineTest, RefusesWithoutItsOwnSkinnedRenderer)
{
    Game::BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 10)}, BendyInterpolation::Linear);
    AlignBonesToSpline* bare = Add<AlignBonesToSpline>("Bare");
    bare->spline = spline;
    bare->referenceMesh = Skinned(AddChild("Reference", nullptr)->get_gameObject(), "Ref", false);
    AlignBonesToSpline* self = Aligner();
    self->spline = spline;
    self->referenceMesh = self->GetComponent<OrrinEngine::SkinnedMeshRenderer>().Get();
    Transform* bone = Bone(self, 1);

    LogCapture log;
    bare->Execute = true;
    self->Execute = true;
    Step();
    const std::vector<std::string> messages = log.Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Script must be added to a SkinnedMeshRenderer object"),
              messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Cannot use own mesh as reference"), messages.end());
    ExpectVector(bone->get_position(), Vector3(0, 0, 2));
    EXPECT_EQ(OrrinEngine::GameObject::Find(System::String::New("Copy")).Get(), nullptr);
}

// Euler angles come back within a turn either way; the rotation itself is kept.
TEST_F(AlignBonesToSplineTest, MakeQuatSaneKeepsTheRotation)
{
    const OrrinEngine::Quaternion q = OrrinEngine::Quaternion::Euler(30.0f, 200.0f, -45.0f);
    const OrrinEngine::Quaternion sane = AlignBonesToSpline::MakeQuatSane(q);
    ExpectVector(sane * Vector3(0, 0, 1), q * Vector3(0, 0, 1));
    ExpectVector(sane * Vector3(0, 1, 0), q * Vector3(0, 1, 0));
}

}
