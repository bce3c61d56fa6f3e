/*
 * Drives meshes through the script API and checks the result both there and on the engine object
 * behind the wrapper. The fixture registers the mesh class and its bindings before a test creates
 * a script mesh, and small builders turn literal lists into script arrays for the setters. Refused
 * calls don't raise here: they write a log message and give back a harmless value, so the tests
 * put a log capture in scope before making them.
 */
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshBindings.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/GLBindings.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
template <class T>
using Array = ScriptRuntime::ArrayOf<T>;

namespace
{
class MeshApiTest : public CoreApiTest
{
protected:
    void SetUp() override
    {
        CoreApiTest::SetUp();
        RegisterTestClasses<Mesh>();
        RegisterMeshBindings();
    }

    static Array<Vector3>* Vertices(std::initializer_list<Vector3> values)
    {
        auto* array = Array<Vector3>::New(int32_t(values.size()));
        int32_t i = 0;
        for (const Vector3& v : values)
            (*array)[i++] = v;
        return array;
    }
    static Array<int32_t>* Ints(std::initializer_list<int32_t> values)
    {
        auto* array = Array<int32_t>::New(int32_t(values.size()));
        int32_t i = 0;
        for (int32_t v : values)
            (*array)[i++] = v;
        return array;
    }
};

// A mesh made by script edits its engine mesh: vertices, triangles, both uv names, and the refusals it logs.
TEST_F(MeshApiTest, ScriptMeshEditsItsEngineMesh)
{
    auto* mesh = ScriptRuntime::New<OrrinEngine::Mesh>();
    auto* native = ScriptingObjectToNativeOrThrow<Mesh>(reinterpret_cast<ScriptingObjectPtr>(mesh));
    ASSERT_NE(native, nullptr);
    mesh->set_vertices(Vertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0)}));
    // Two triangles, (0, 1, 2) and (2, 1, 3), share the edge between vertices 1 and 2, so four
    // vertices serve six indices.
    mesh->set_triangles(Ints({0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(mesh->get_vertexCount(), 4);
    EXPECT_EQ(mesh->get_triangles()->get_Length(), 6);
    auto* uvs = Array<Vector2>::New(4);
    (*uvs)[3] = Vector2(0.5f, 0.25f);
    mesh->set_uv1(uvs);
    // The value is written under one uv name and read under the other, so both must reach the same
    // channel.
    EXPECT_EQ((*mesh->get_uv2())[3].y, 0.25f);
    EXPECT_EQ(mesh->get_tangents()->get_Length(), 0);

    LogCapture log;
    mesh->SetIndices(Ints({0, 1, 3}), OrrinEngine::MeshTopology::Lines, 0);
    EXPECT_EQ(mesh->GetTopology(0), OrrinEngine::MeshTopology::Lines);
    // Submesh -1 doesn't exist: the call logs the first message expected below and falls back to
    // Triangles, although submesh 0 was just set to Lines.
    EXPECT_EQ(mesh->GetTopology(-1), OrrinEngine::MeshTopology::Triangles);
    // Four indices leave one over after a whole triangle, so the call is refused with the second
    // message.
    mesh->SetTriangles(Ints({0, 1, 2, 3}), 0);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                "Failed getting topology. Submesh index is out of bounds.",
                                "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."}));

    native->SetName("Board");
    native->SetIsReadable(false);
    LogCapture denied;
    // The mesh still holds four vertices, so the empty array comes from the refused read and not
    // from missing data.
    EXPECT_EQ(mesh->get_vertices()->get_Length(), 0);
    // Unlike the vertex read, this refusal is silent: the capture holds one message, and the mesh
    // stays non-dynamic.
    mesh->MarkDynamic();
    EXPECT_EQ(denied.Messages(), std::vector<std::string>{"Not allowed to access vertices on mesh 'Board'"});
    EXPECT_FALSE(native->IsDynamic());
}
} // namespace

// A mesh drawn at once takes the pass of the last Material.SetPass; with none set it logs and draws nothing.
TEST_F(MeshApiTest, DrawMeshNowWithoutASetPassLogs)
{
    RegisterGLBindings();
    auto* mesh = ScriptRuntime::New<OrrinEngine::Mesh>();
    mesh->set_vertices(Vertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)}));
    LogCapture log;
    OrrinEngine::Graphics::DrawMeshNow(mesh, OrrinEngine::Matrix4x4::get_identity());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"DrawMesh requires material.SetPass before!"});
}
