/*
 * Runs a mesh as simulated cloth: the mesh is copied into arrays that the physics kit reads and
 * writes in place, and the result is turned back into render buffers. Creation has a fixed order:
 * SetupMeshData fills the arrays, FillCommonDescriptor points a descriptor at them and cooks the
 * mesh, and CreateKitCloth makes the cloth. The parameter setters store a value and pass it to a
 * live cloth, and a change asks FixedUpdate to wake it. Disabling and pausing share one count, and
 * UpdateRenderData follows tearing by comparing the kit's counts with those last seen.
 */
#include "Runtime/Cloth/Cloth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Physics/PhysicsCloth.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/MeshCooking.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr float kClothWakeCounter = 0.4f;

// The four words must not all be zero, because shifts and xors of zeros give only zeros.
// ResetClothRandom rules this out by starting from 1.
struct XorShift128
{
    uint32_t x, y, z, w;
};

XorShift128 s_Random;

template <class T>
void ReadMeshChannel(const Mesh& mesh, int channel, std::vector<T>& out)
{
    // A missing channel leaves the output empty, and callers use that as the sign that the mesh
    // lacks it. The channel is interleaved with others, hence the stride, and T must match its
    // stored format.
    const VertexData& data = mesh.GetVertexData();
    const uint8_t* source = data.GetChannelPointer(channel);
    out.clear();
    if (source == nullptr)
        return;
    const uint32_t stride = data.GetChannelStride(channel);
    out.resize(data.GetVertexCount());
    for (size_t v = 0; v < out.size(); ++v)
        std::memcpy(&out[v], source + v * stride, sizeof(T));
}

bool SameColor(const ColorRGBA32& a, const ColorRGBA32& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Welded copies that differ in what the renderer draws need render buffers of their own; so does a weld that
// moved vertices from their places.
bool RemapNeeded(const std::vector<uint16_t>& remap, uint32_t simulated, const std::vector<Vector2f>& uv0,
                 const std::vector<Vector2f>& uv1, const std::vector<ColorRGBA32>& colors)
{
    // Drawing straight from the simulation needs its vertices to be the mesh's first ones in the
    // same order. With two simulated vertices, the remap {0, 1, 0} passes here, while {0, 0, 1}
    // fails at index 1.
    for (uint32_t i = 0; i < std::min<uint32_t>(simulated, uint32_t(remap.size())); ++i)
        if (remap[i] != i)
            return true;
    // What remains are mesh vertices welded onto an earlier one. If remap[3] is 0 but vertex 3 has
    // another UV than vertex 0, one simulated vertex cannot stand for both.
    for (size_t i = simulated; i < remap.size(); ++i)
    {
        const size_t j = remap[i];
        if (!uv0.empty() && (uv0[i].x != uv0[j].x || uv0[i].y != uv0[j].y))
            return true;
        if (!uv1.empty() && (uv1[i].x != uv1[j].x || uv1[i].y != uv1[j].y))
            return true;
        if (!colors.empty() && !SameColor(colors[i], colors[j]))
            return true;
    }
    return false;
}
} // namespace

// Each reset starts the same sequence again. The first word is 1, the second 1812433253 * 1 + 1 =
// 1812433254, and later products wrap modulo 2^32.
void ResetClothRandom()
{
    uint32_t words[4];
    words[0] = 1;
    for (int i = 1; i < 4; ++i)
        words[i] = 1812433253u * words[i - 1] + 1u;
    s_Random = {words[0], words[1], words[2], words[3]};
}

float ClothRandomUnit()
{
    XorShift128& r = s_Random;
    const uint32_t t = r.x ^ (r.x << 11);
    r.x = r.y;
    r.y = r.z;
    r.z = r.w;
    r.w = r.w ^ (r.w >> 19) ^ t ^ (t >> 8);
    // The low 23 bits, 0 to 8388607, fit a float exactly. The factor is about 1 / 8388607, so the
    // result runs from 0 to 1 with 1 included.
    return float(r.w & 0x7FFFFFu) * 1.19209304e-7f;
}

namespace
{
// Without this initializer the generator would begin in the all-zero state of static storage and
// return 0 until the first explicit reset.
const bool s_RandomSeeded = (ResetClothRandom(), true);
} // namespace

namespace Orrin
{
IMPLEMENT_ABSTRACT_OBJECT_CLASS(Cloth)

Cloth::Cloth(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_FixedNode(this) {}

Cloth::~Cloth()
{
    Cloth::Release();
}

void Cloth::InitializeClass()
{
    // The engine's start-up without graphics starts the generator again, and so does every loaded level.
    ResetClothRandom();
    GetGlobalCallbacks()[kCallbackLevelLoaded].Register(&ResetClothRandom);
}

void Cloth::CleanupClass()
{
    GetGlobalCallbacks()[kCallbackLevelLoaded].Unregister(&ResetClothRandom);
}

template <class TransferFunction>
void Cloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BendingStiffness, "m_BendingStiffness");
    transfer.Transfer(m_StretchingStiffness, "m_StretchingStiffness");
    transfer.Transfer(m_Damping, "m_Damping");
    transfer.Transfer(m_Thickness, "m_Thickness");
    transfer.Transfer(m_UseGravity, "m_UseGravity");
    transfer.Transfer(m_SelfCollision, "m_SelfCollision");
    // The order of the calls is the order of the serialized data, and the alignment after the two
    // bools is part of it, so a moved line would change how stored data is read.
    transfer.Align();
    transfer.Transfer(m_ExternalAcceleration, "m_ExternalAcceleration");
    transfer.Transfer(m_RandomAcceleration, "m_RandomAcceleration");
}

IMPLEMENT_TRANSFER_FUNCTIONS(Cloth)

void Cloth::Reset()
{
    Super::Reset();
    m_BendingStiffness = 0.0f;
    m_StretchingStiffness = 1.0f;
    m_Damping = 0.0f;
    m_Thickness = 0.2f;
    m_UseGravity = true;
    m_SelfCollision = false;
    m_ExternalAcceleration = m_RandomAcceleration = Vector3f(0, 0, 0);
}

Mesh* Cloth::GetMesh() const
{
    return m_Mesh.Get();
}

void Cloth::SetMesh(Mesh* mesh)
{
    m_Mesh = mesh;
}

void Cloth::ReapplyParameters()
{
    // Passing the stored values through the setters clamps what was loaded and hands it to the
    // kit. A loaded damping of 1.5 is logged, stored as 1 and, being a change, marks the cloth for
    // waking.
    SetThickness(m_Thickness);
    SetBendingStiffness(m_BendingStiffness);
    SetStretchingStiffness(m_StretchingStiffness);
    SetDamping(m_Damping);
    SetUseGravity(m_UseGravity);
    SetSelfCollision(m_SelfCollision);
}

void Cloth::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Cloth != nullptr)
        ReapplyParameters();
    Super::AwakeFromLoad(mode);
    // An inactive object keeps no kit cloth. An existing cloth is kept and woken at the next fixed
    // step, and creation happens only when there is none.
    if (GetGameObjectPtr() == nullptr || !GetGameObject().IsActiveInHierarchy())
        Release();
    else if (m_Cloth != nullptr)
        m_WakeNeeded = true;
    else
        Create();
    // A cloth disabled in its data counts that as a pause, so that enabling it takes exactly that one away.
    if (!GetEnabled() && !m_DisabledPause)
    {
        m_DisabledPause = true;
        ++m_PauseCount;
    }
    // This also covers a cloth that Create has just made, which would otherwise simulate although
    // it is disabled or paused.
    if (!GetEnabled() || m_PauseCount != 0)
        Suspend();
}

void Cloth::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Release();
}

void Cloth::AddToManager()
{
    // Before the behaviours of order 0 and later.
    GetFixedBehaviourManager().InsertIntoOrderList(-1, m_FixedNode);
}

void Cloth::RemoveFromManager()
{
    m_FixedNode.RemoveFromList();
}

void Cloth::FixedUpdate()
{
    if (m_Cloth != nullptr)
    {
        // Separate variables fix the order of the draws, which constructor arguments would leave
        // unspecified. All three are drawn even when the random acceleration is zero, so the
        // sequence advances equally for each live cloth.
        const float u1 = ClothRandomUnit(), u2 = ClothRandomUnit(), u3 = ClothRandomUnit();
        const Vector3f& r = m_RandomAcceleration;
        // 1 - 2u maps 0..1 onto 1..-1: with r.x = 2, a draw of 0 adds 2, 0.5 adds nothing and 1
        // subtracts 2.
        const Vector3f a = m_ExternalAcceleration + Vector3f(r.x * (1 - 2 * u1), r.y * (1 - 2 * u2), r.z * (1 - 2 * u3));
        m_Cloth->SetExternalAcceleration(ToKit(a));
        if (m_WakeNeeded && !m_PutToSleep)
            m_Cloth->WakeUp(kClothWakeCounter);
    }
    // Cleared even if the cloth was suspended and not woken. Nothing is lost, since Resume wakes a
    // suspended cloth itself.
    m_WakeNeeded = false;
}

void Cloth::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    Super::SetEnabled(enabled);
    if (enabled)
    {
        // Takes back only the pause that disabling added. With one outside pause, disabling makes
        // the count 2 and enabling returns it to 1, so the cloth stays suspended.
        if (m_DisabledPause)
            --m_PauseCount;
        m_DisabledPause = false;
    }
    else
    {
        ++m_PauseCount;
        m_DisabledPause = true;
    }
    if (m_Cloth != nullptr)
        m_PauseCount != 0 ? Suspend() : Resume();
}

void Cloth::ChangePauseCount(bool up)
{
    // Calls must come in pairs, up before down, because any count other than zero suspends the
    // cloth.
    m_PauseCount += up ? 1 : -1;
    if (m_Cloth != nullptr)
        m_PauseCount != 0 ? Suspend() : Resume();
}

void Cloth::Suspend()
{
    // A cloth that fell asleep by itself is not marked, so a later Resume leaves it asleep instead
    // of waking it for nothing.
    if (m_Cloth != nullptr && !m_Cloth->IsSleeping())
    {
        m_PutToSleep = true;
        m_Cloth->PutToSleep();
    }
}

void Cloth::Resume()
{
    if (!m_PutToSleep)
        return;
    m_PutToSleep = false;
    if (m_Cloth != nullptr)
        m_Cloth->WakeUp(kClothWakeCounter);
}

void Cloth::Release()
{
    if (m_Cloth != nullptr)
    {
        // The cooked mesh is read from the cloth first, as the cloth is gone after ReleaseCloth.
        // It is released last because the cloth uses it until then.
        PhysicsClothMesh* mesh = m_Cloth->GetClothMesh();
        m_ClothScene->ReleaseCloth(*m_Cloth);
        ReleasePhysicsClothMesh(mesh);
        m_Cloth = nullptr;
    }
    m_ClothScene = nullptr;
    m_NumVertices = m_NumVerticesFromKit = m_NumVerticesForRendering = 0;
    m_NumIndices = m_NumIndicesFromKit = m_NumIndicesForRendering = 0;
    m_NumParentIndicesFromKit = 0;
}

// Drops the cloth without releasing it through the scene, for a scene that takes it down itself.
// It must run while the kit cloth still exists, because the mesh is read from it. The counts stay
// as they are, unlike after Release.
void Cloth::ForgetKitCloth()
{
    // The scene takes the kit's reference to the cooked mesh with the cloth; the creator's would be left behind.
    if (m_Cloth != nullptr)
        ReleasePhysicsClothMesh(m_Cloth->GetClothMesh());
    m_Cloth = nullptr;
    m_ClothScene = nullptr;
}

bool Cloth::SetupMeshData(bool toWorld, bool skinned, int tearCapacity)
{
    Mesh* mesh = m_Mesh.Get();
    if (mesh == nullptr)
        return false;
    m_Skinned = skinned;
    std::vector<Vector3f> positions;
    // Welds the mesh: afterwards m_VertexRemap[i] is the simulated vertex that mesh vertex i
    // belongs to, and several mesh vertices may share one.
    if (!ExtractCollisionData(*mesh, positions, m_Indices, m_VertexRemap))
        return false;
    const uint32_t n = uint32_t(positions.size());
    const uint32_t sourceCount = mesh->GetVertexCount();
    m_NumVertices = n;
    m_NumIndices = uint32_t(m_Indices.size());
    // The capacity multiplies the room in the buffers. Values below 1 count as 1, which leaves no
    // room for tearing.
    const int capacity = std::max(tearCapacity, 1);

    m_UV0.clear();
    m_UV1.clear();
    m_Colors.clear();
    m_Tangents.clear();
    if (!skinned)
    {
        ReadMeshChannel(*mesh, kVertexChannelTexCoord0, m_UV0);
        ReadMeshChannel(*mesh, kVertexChannelTexCoord1, m_UV1);
        ReadMeshChannel(*mesh, kVertexChannelColor, m_Colors);
        ReadMeshChannel(*mesh, kVertexChannelTangent, m_Tangents);
        // An empty remap means that render vertex i is simulated vertex i, so the extra copies are
        // dropped.
        if (!RemapNeeded(m_VertexRemap, n, m_UV0, m_UV1, m_Colors))
            m_VertexRemap.clear();
    }

    // Sized once, with room for tearing: the kit writes into these in place.
    const uint32_t vertexRoom = std::max({n, m_NumVerticesFromKit, n * uint32_t(capacity)});
    // With 100 vertices, 600 indices and a capacity of 2, this leaves room for at least 200
    // vertices and for 1200 indices. The kit is later given raw pointers into these arrays, so
    // they must not be reallocated while its cloth lives.
    m_Vertices = positions;
    m_Vertices.resize(vertexRoom, Vector3f(0, 0, 0));
    m_Normals.assign(vertexRoom, Vector3f(0, 0, 0));
    m_Indices.resize(std::max<size_t>(m_Indices.size(), m_Indices.size() * size_t(capacity)), 0);
    if (capacity >= 2)
        m_ParentIndices.assign(vertexRoom, 0);
    else
        m_ParentIndices.clear();

    m_RenderVertices.clear();
    m_RenderNormals.clear();
    m_RenderIndices.clear();
    m_SourceIndices.clear();
    if (!RendersFromSimulation())
    {
        std::vector<int32_t> triangles;
        mesh->GetTriangles(triangles);
        // The mesh's own triangles are kept unchanged beside the render copy, because
        // UpdateRenderData compares against them to find corners that tearing has moved.
        m_SourceIndices.assign(triangles.begin(), triangles.end());
        m_RenderIndices = m_SourceIndices;
        m_RenderIndices.reserve(m_SourceIndices.size() + size_t(m_NumIndices) * size_t(capacity - 1));
        m_NumIndicesForRendering = uint32_t(m_SourceIndices.size());
        m_NumVerticesForRendering = sourceCount;
        // Room for the mesh's vertices plus those tearing may add: 120 mesh vertices, 100
        // simulated ones and a capacity of 2 give 220.
        const size_t renderRoom = size_t(sourceCount) + size_t(n) * size_t(capacity - 1);
        m_RenderVertices.assign(renderRoom, Vector3f(0, 0, 0));
        m_RenderNormals.assign(renderRoom, Vector3f(0, 0, 0));
    }
    else
    {
        m_NumIndicesForRendering = m_NumIndices;
        m_NumVerticesForRendering = n;
    }
    // The tables cover every render vertex the buffers have room for, so a torn cloth keeps its texture.
    const size_t tableSize = RendersFromSimulation() ? vertexRoom : m_RenderVertices.size();
    // Empty tables stay empty, as that marks a channel the mesh lacks. Without a remap, resizing
    // can also cut off the welded copies at the end.
    for (auto* table : {&m_UV0, &m_UV1})
        if (!table->empty())
            table->resize(tableSize, Vector2f(0, 0));
    if (!m_Colors.empty())
        m_Colors.resize(tableSize, ColorRGBA32(255, 255, 255, 255));
    if (!m_Tangents.empty())
        m_Tangents.resize(tableSize, Vector4f(0, 0, 0, 0));

    std::vector<Vector3f> normals;
    ReadMeshChannel(*mesh, kVertexChannelNormal, normals);
    if (normals.empty())
    {
        // Only a warning: the cloth is still set up, with normals of zero.
        WarningStringObject("Cloth simulation requires normals!", GetInstanceID());
    }
    else if (!m_VertexRemap.empty())
    {
        // Welded copies write to the same slot, so the last one wins: with the remap {0, 1, 0},
        // the normal of vertex 2 replaces that of vertex 0.
        for (size_t i = 0; i < m_VertexRemap.size(); ++i)
            m_Normals[m_VertexRemap[i]] = normals[i];
    }
    else
    {
        std::copy_n(normals.begin(), std::min<size_t>(n, normals.size()), m_Normals.begin());
    }

    if (toWorld)
    {
        Transform& t = *GetGameObject().GetTransformComponent();
        const Matrix4x4f toWorldMatrix = t.GetLocalToWorldMatrix();
        Matrix3x3f rotation;
        QuaternionToMatrix(t.GetRotation(), rotation);
        // Positions take the full matrix, normals and tangents only the rotation, so scale and
        // translation do not distort them. The spare vertices past n stay zero.
        for (uint32_t i = 0; i < n; ++i)
            m_Vertices[i] = toWorldMatrix.MultiplyPoint3(m_Vertices[i]);
        if (!normals.empty())
            for (uint32_t i = 0; i < n; ++i)
                m_Normals[i] = rotation.MultiplyVector3(m_Normals[i]);
        for (Vector4f& tangent : m_Tangents)
        {
            Vector3f v = rotation.MultiplyVector3(Vector3f(tangent.x, tangent.y, tangent.z));
            // The spare entries have zero length, and the test keeps them from being divided by
            // it. The w component is carried over unrotated.
            const float length = Magnitude(v);
            v = length > 1e-5f ? v / length : Vector3f(0, 0, 0);
            tangent = Vector4f(v.x, v.y, v.z, tangent.w);
        }
        // The first frame shows the cloth before its first step.
        m_NumVerticesFromKit = n;
    }
    return true;
}

PhysicsClothMesh* Cloth::CookClothMesh(bool tearable)
{
    PhysicsClothMeshDesc desc;
    // The counts come from the members and not from the array sizes, which include the room for
    // tearing.
    desc.vertexCount = m_NumVertices;
    desc.triangleCount = m_NumIndices / 3;
    desc.points = &m_Vertices[0].x;
    desc.pointStride = 12;
    desc.triangles = m_Indices.data();
    // One triangle is three 16-bit indices, hence 6 bytes; a point is three floats, hence 12.
    desc.triangleStride = 6;
    desc.flags = kPhysicsClothMesh16BitIndices | (tearable ? kPhysicsClothMeshTearable : 0u);
    MemoryStream stream;
    PhysicsClothMesh* mesh = nullptr;
    if (!m_Vertices.empty() && CookPhysicsClothMesh(desc, stream))
        mesh = CreatePhysicsClothMesh(stream);
    if (mesh == nullptr)
        ErrorStringObject("Failed cooking cloth", GetInstanceID());
    return mesh;
}

void Cloth::FillCommonDescriptor(PhysicsClothDesc& desc, bool tearable)
{
    // The descriptor points into this object's arrays and counters, through which the kit reports
    // its results. SetupMeshData must therefore have run, and the object must outlive the kit
    // cloth.
    PhysicsClothMeshData& md = desc.meshData;
    md.positions = m_Vertices.data();
    md.positionStride = 12;
    md.normals = m_Normals.empty() ? nullptr : m_Normals.data();
    md.normalStride = 12;
    md.maxVertices = uint32_t(m_Vertices.size());
    md.numVertices = &m_NumVerticesFromKit;
    md.indices = m_Indices.data();
    md.indexStride = 2;
    md.maxIndices = uint32_t(m_Indices.size());
    md.numIndices = &m_NumIndicesFromKit;
    if (!m_ParentIndices.empty())
    {
        md.parentIndices = m_ParentIndices.data();
        md.parentIndexStride = 2;
        md.maxParentIndices = uint32_t(m_ParentIndices.size());
        md.numParentIndices = &m_NumParentIndicesFromKit;
    }
    desc.collisionGroup = int(GetGameObject().GetLayer());
    // Null when cooking fails. CreateKitCloth checks for that, so the rest can be filled in
    // regardless.
    desc.clothMesh = CookClothMesh(tearable);
    desc.bendingStiffness = m_BendingStiffness;
    desc.stretchingStiffness = m_StretchingStiffness;
    desc.dampingCoefficient = m_Damping;
    desc.thickness = desc.selfCollisionThickness = m_Thickness;
    desc.userData = this;
    // Sets or clears each bit explicitly, so no default in the descriptor can contradict the
    // members.
    auto flag = [&](uint32_t bit, bool on) { desc.flags = on ? desc.flags | bit : desc.flags & ~bit; };
    flag(kPhysicsClothBending, m_BendingStiffness > 0);
    flag(kPhysicsClothDamping, m_Damping > 0);
    flag(kPhysicsClothGravity, m_UseGravity);
    flag(kPhysicsClothSelfCollision, m_SelfCollision);
}

bool Cloth::CreateKitCloth(PhysicsScene& scene, PhysicsClothDesc& desc)
{
    m_ClothScene = &scene;
    m_Cloth = desc.clothMesh != nullptr ? scene.CreateCloth(desc) : nullptr;
    if (m_Cloth == nullptr)
    {
        // On failure no cloth exists whose release would free the mesh later, so the creator's
        // reference is given up here. The scene is cleared too, so that it is never set without a
        // cloth.
        ReleasePhysicsClothMesh(desc.clothMesh);
        m_ClothScene = nullptr;
        return false;
    }
    // The kit holds the mesh now; the cloth's release lets go of the creator's reference.
    return true;
}

void Cloth::SetKitFlag(uint32_t flag, bool on)
{
    if (m_Cloth == nullptr)
        return;
    // Reads the flags first so that the others survive. Without a cloth there is nothing to do, as
    // FillCommonDescriptor sets the flags from the members at creation.
    const uint32_t flags = m_Cloth->GetFlags();
    m_Cloth->SetFlags(on ? flags | flag : flags & ~flag);
}

// Logs a value outside the range and returns the bound it crossed: 1.5 with a high of 1 gives 1.
// kNoUpperBound turns the upper test off, so a thickness of 5 passes unchanged. The messages name
// 0 and 1 literally, so other bounds would need other texts.
float Cloth::Clamped(float value, float low, bool lowInclusive, float high)
{
    if (lowInclusive ? value < low : value <= low)
    {
        ErrorString(lowInclusive ? "value must be greater than or equal to 0" : "value must be greater than 0");
        return low;
    }
    if (high != kNoUpperBound && value > high)
    {
        ErrorString("value must be smaller than or equal to 1");
        return high;
    }
    return value;
}

void Cloth::StoreParameter(float& field, float value)
{
    // Only a real change asks for a wake, and FixedUpdate carries it out, so several changes
    // between two steps wake the cloth once.
    if (field != value)
        m_WakeNeeded = true;
    field = value;
}

void Cloth::SetThickness(float value)
{
    StoreParameter(m_Thickness, Clamped(value, 0, false, kNoUpperBound));
    if (m_Cloth != nullptr)
    {
        m_Cloth->SetThickness(m_Thickness);
        m_Cloth->SetSelfCollisionThickness(m_Thickness);
    }
}

void Cloth::SetBendingStiffness(float value)
{
    StoreParameter(m_BendingStiffness, Clamped(value, 0, true, 1));
    if (m_Cloth == nullptr)
        return;
    // Zero is not sent as a stiffness; clearing the flag below turns bending off instead.
    // SetDamping works the same way.
    if (m_BendingStiffness > 0)
        m_Cloth->SetBendingStiffness(m_BendingStiffness);
    SetKitFlag(kPhysicsClothBending, m_BendingStiffness > 0);
}

void Cloth::SetStretchingStiffness(float value)
{
    StoreParameter(m_StretchingStiffness, Clamped(value, 0, false, 1));
    if (m_Cloth != nullptr)
        m_Cloth->SetStretchingStiffness(m_StretchingStiffness);
}

void Cloth::SetDamping(float value)
{
    StoreParameter(m_Damping, Clamped(value, 0, true, 1));
    if (m_Cloth == nullptr)
        return;
    if (m_Damping > 0)
        m_Cloth->SetDampingCoefficient(m_Damping);
    SetKitFlag(kPhysicsClothDamping, m_Damping > 0);
}

void Cloth::SetUseGravity(bool value)
{
    if (value != m_UseGravity)
        m_WakeNeeded = true;
    m_UseGravity = value;
    SetKitFlag(kPhysicsClothGravity, value);
}

void Cloth::SetSelfCollision(bool value)
{
    if (value != m_SelfCollision)
        m_WakeNeeded = true;
    m_SelfCollision = value;
    SetKitFlag(kPhysicsClothSelfCollision, value);
}

void Cloth::UpdateRenderData()
{
    const uint32_t v = m_NumVerticesFromKit, p = m_NumVertices;
    const bool remapped = !RendersFromSimulation();
    // Worked out before the block below raises m_NumVertices to v, after which new vertices could
    // no longer be told from old ones.
    const bool topologyChanged = v > p || m_NumIndicesFromKit > m_NumIndices;
    if (v > p)
    {
        const uint32_t k = v - p;
        // New render vertices go after the existing ones. With p = 100, v = 103 and a remap of 120
        // entries, render vertices 120 to 122 show simulated vertices 100 to 102.
        const uint32_t firstNew = remapped ? uint32_t(m_VertexRemap.size()) : p;
        for (uint32_t i = 0; i < k; ++i)
        {
            const uint32_t render = firstNew + i;
            if (remapped)
                m_VertexRemap.push_back(uint16_t(p + i));
            // The new vertex looks like the vertex it was torn from.
            uint32_t parent = p + i < m_ParentIndices.size() ? m_ParentIndices[p + i] : 0;
            if (remapped)
            {
                // The parent is a simulated index, but the tables are indexed by render vertex, so
                // the first render vertex showing the parent is used.
                const auto found = std::find(m_VertexRemap.begin(), m_VertexRemap.end(), uint16_t(parent));
                parent = found != m_VertexRemap.end() ? uint32_t(found - m_VertexRemap.begin()) : 0;
            }
            // The size test skips empty tables and anything beyond the room reserved. Copies run
            // upward, so a parent created earlier in this same loop already has its data.
            auto copy = [&](auto& table) {
                if (render < table.size() && parent < table.size())
                    table[render] = table[parent];
            };
            copy(m_UV0);
            copy(m_UV1);
            copy(m_Colors);
            copy(m_Tangents);
        }
        m_NumVertices = v;
        m_NumVerticesForRendering += k;
    }
    if (!remapped)
    {
        // The kit writes straight into the arrays that are drawn, so only the counts have to
        // follow.
        if (m_NumIndicesFromKit > m_NumIndices)
            m_NumIndices = m_NumIndicesForRendering = m_NumIndicesFromKit;
        return;
    }
    const uint32_t renderCount = std::min<uint32_t>(m_NumVerticesForRendering, uint32_t(m_RenderVertices.size()));
    for (uint32_t i = 0; i < renderCount; ++i)
    {
        const uint16_t s = m_VertexRemap[i];
        m_RenderVertices[i] = m_Vertices[s];
        m_RenderNormals[i] = m_Normals[s];
    }
    // The kit re-points torn triangles at new vertices and may add triangles: the render triangles follow.
    if (!topologyChanged)
        return;
    const uint32_t indexCount = std::max(m_NumIndicesFromKit, m_NumIndices);
    m_RenderIndices.resize(std::max<size_t>(indexCount, m_SourceIndices.size()));
    // Remap entries from here on belong to vertices made by tearing; those before it are the
    // mesh's own.
    const uint32_t original = GetMesh() != nullptr ? GetMesh()->GetVertexCount() : uint32_t(m_SourceIndices.size());
    for (uint32_t c = 0; c < indexCount && c < m_Indices.size(); ++c)
    {
        const uint16_t s = m_Indices[c];
        // Corner c of the kit's triangles matches corner c of the mesh's. If the mesh vertex there
        // still maps to s, it is kept, which preserves UV seams: corner 7 on mesh vertex 110,
        // welded to 40, stays 110 while the kit still says 40.
        if (c < m_SourceIndices.size() && m_VertexRemap[m_SourceIndices[c]] == s)
        {
            m_RenderIndices[c] = m_SourceIndices[c];
            continue;
        }
        // A vertex the kit made: its render vertex follows the mesh's own.
        const auto found = std::find(m_VertexRemap.begin() + std::min<size_t>(original, m_VertexRemap.size()),
                                     m_VertexRemap.end(), s);
        if (found != m_VertexRemap.end())
            m_RenderIndices[c] = uint16_t(found - m_VertexRemap.begin());
        else
        {
            // The corner now uses a vertex that tearing did not create. Any render vertex showing
            // it has the right position, so the first is taken, or 0 if there is none.
            const auto any = std::find(m_VertexRemap.begin(), m_VertexRemap.end(), s);
            m_RenderIndices[c] = any != m_VertexRemap.end() ? uint16_t(any - m_VertexRemap.begin()) : 0;
        }
    }
    // Stored so that the next call reacts only to triangles added after this one.
    m_NumIndices = indexCount;
    m_NumIndicesForRendering = indexCount;
}
} // namespace Orrin
