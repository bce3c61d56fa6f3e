/*
 * Gives newly emitted particles their start offset and direction according to the chosen shape.
 * AwakeFromLoad links the mesh, copies its first submesh into vertex and triangle arrays and seeds
 * the random generator; Emit then draws from that generator for each new particle, through
 * SampleMesh for the mesh shape. The speed a particle already has is kept and only turned, so it
 * must be set before Emit runs. CalculateProceduralBounds follows the same shape cases to bound
 * where particles can go, so a change to a case in Emit usually needs one there too.
 */
#include "Runtime/Particles/ShapeModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/TriangleStrip.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemTypes.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace
{
constexpr float kTwoPi = 6.2831855f;
// Shorter vectors count as having no direction, which also avoids dividing by almost zero.
constexpr float kDirectionEpsilon = 0.00001f;

float Angle(XorshiftRandom& random)
{
    return random.Range(0.0f, kTwoPi);
}

Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > kDirectionEpsilon ? v / length : Vector3f::zero;
}

// (cos phi, sin phi) made of unit length in the plane.
Vector3f Circle(float phi)
{
    float x = std::cos(phi), y = std::sin(phi);
    const float length = std::sqrt(x * x + y * y);
    // Written as a negation so that a NaN length ends up here as well.
    if (!(length > kDirectionEpsilon))
        return Vector3f::zero;
    return Vector3f(x / length, y / length, 0.0f);
}

// A uniform z with a uniform angle spreads points evenly over the unit sphere, because slices of
// equal height have equal area. For z = 0.6 the circle's radius is 0.8. The max keeps rounding
// from passing a negative number to sqrt.
Vector3f SpherePoint(XorshiftRandom& random)
{
    const float z = random.Range(-1.0f, 1.0f);
    const float phi = Angle(random);
    const float rs = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3f(rs * std::cos(phi), rs * std::sin(phi), z);
}

// sqrt of a draw from 0 to 1: even spread over a disc.
float DiscRadius(XorshiftRandom& random)
{
    return std::pow(random.Range(0.0f, 1.0f), 0.5f);
}

uint8_t ToByte(float channel)
{
    // Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 becomes 128.
    return uint8_t(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

ShapeModule::ShapeModule() : ParticleSystemModule(true) {}

ShapeModule::~ShapeModule()
{
    Unlink();
}

// Needs the owner and mesh of the earlier registration, so it has to run before either is
// replaced.
void ShapeModule::Unlink()
{
    if (m_ResolvedMesh != nullptr && m_Owner != nullptr)
        m_ResolvedMesh->RemoveMessageUser(*m_Owner);
    m_ResolvedMesh = nullptr;
}

void ShapeModule::AwakeFromLoad(Object& owner, const ParticleSystemSettings& settings)
{
    // Drops the earlier registration first, so that a repeated call does not leave the owner
    // registered with the old mesh.
    Unlink();
    m_Owner = &owner;
    m_ResolvedMesh = m_Mesh.Get();
    if (m_ResolvedMesh != nullptr)
        m_ResolvedMesh->AddMessageUser(owner);
    UpdateMeshData();
    ResetSeed(settings);
}

void ShapeModule::ResetSeed(const ParticleSystemSettings& settings)
{
    // A fixed seed restarts the same sequence, so the same emission repeats the same placements.
    m_Random.Seed(settings.randomSeed != 0 ? settings.randomSeed : NextRandomSeed());
}

// The mesh is going away, so its pointer is dropped without unregistering. The copied arrays stay
// filled, but Emit tests the pointer first and no longer uses them.
void ShapeModule::DidDeleteMesh()
{
    m_ResolvedMesh = nullptr;
}

void ShapeModule::UpdateMeshData()
{
    // Emptied before any early return, so data of a previous mesh cannot survive.
    m_Vertices.clear();
    m_Triangles.clear();
    m_TotalArea = 0.0f;
    Mesh* mesh = m_ResolvedMesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return;
    const SubMesh& submesh = mesh->GetSubMesh(0);
    const uint16_t* indices = mesh->GetSubMeshIndexData(0);
    // The submesh's range must lie inside the index buffer.
    const bool inBuffer = indices != nullptr && submesh.firstByte % 2 == 0 &&
                          uint64_t(submesh.firstByte) + uint64_t(submesh.indexCount) * 2 <= mesh->GetIndexBuffer().size();
    if (submesh.topology != kTopologyTriangles && submesh.topology != kTopologyTriangleStrip)
    {
        // Lines and points cannot be sampled: the mesh shape emits nothing.
        m_ResolvedMesh = nullptr;
        return;
    }
    const uint32_t vertexCount = mesh->GetVertexCount();
    // Defaults for meshes that lack a channel: white leaves the sampled colour neutral, and a zero
    // normal gives no direction, so such particles end up with zero velocity unless
    // randomDirection is set.
    std::vector<Vector3f> positions(vertexCount), normals(vertexCount, Vector3f::zero);
    std::vector<ColorRGBA32> colors(vertexCount, ColorRGBA32(255, 255, 255, 255));
    mesh->GetVertices(positions.data());
    if (mesh->GetVertexData().HasChannel(kVertexChannelNormal))
        mesh->GetNormals(normals.data());
    if (mesh->GetVertexData().HasChannel(kVertexChannelColor))
        mesh->GetColors32(colors.data());

    std::vector<uint16_t> list;
    // Indices left over after the last whole triangle are cut off: 10 indices give 9. A range
    // outside the buffer leaves the list empty, and with no triangles Emit places nothing.
    if (inBuffer && submesh.topology == kTopologyTriangles)
        list.assign(indices, indices + submesh.indexCount - submesh.indexCount % 3);
    else if (inBuffer)
    {
        const int triangles = CountStripTriangles(indices, int(submesh.indexCount));
        list.resize(size_t(triangles) * 3);
        StripToTriangleList(indices, int(submesh.indexCount), list.data());
    }
    for (size_t t = 0; t + 2 < list.size(); t += 3)
    {
        const uint16_t i0 = list[t], i1 = list[t + 1], i2 = list[t + 2];
        // Stored indices are outside input: a triangle naming a vertex the mesh lacks is left out.
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount)
            continue;
        const float area = TriangleArea(positions[i0], positions[i1], positions[i2]);
        m_Triangles.push_back(MeshTriangle{area, {i0, i1, i2}});
        m_TotalArea += area;
    }
    // Largest first, so the running sum in SampleMesh tends to reach its threshold after few
    // steps.
    std::sort(m_Triangles.begin(), m_Triangles.end(),
              [](const MeshTriangle& a, const MeshTriangle& b) { return a.area > b.area; });
    m_Vertices.resize(vertexCount);
    for (uint32_t v = 0; v < vertexCount; ++v)
        m_Vertices[v] = MeshVertex{positions[v], normals[v], colors[v]};
}

// The arrays must not be empty, as the vertex pick takes a remainder by their size and the
// triangle pick reads the front element; Emit checks this before its loop.
bool ShapeModule::SampleMesh(Vector3f& point, Vector3f& direction, ColorRGBA32& color)
{
    if (placementMode == kVertex)
    {
        const MeshVertex& v = m_Vertices[m_Random.Next() % uint32_t(m_Vertices.size())];
        point = v.position;
        direction = v.normal;
        color = v.color;
        return true;
    }
    // Picks a triangle with a chance proportional to its area. With areas 3 and 1, a threshold of
    // 2.5 takes the first and 3.5 the second.
    const float threshold = m_Random.Range(0.0f, m_TotalArea);
    // Fallback for when rounding leaves the sum just under the threshold: m_TotalArea was added up
    // in a different order, before the sort.
    const MeshTriangle* picked = &m_Triangles.front();
    float sum = 0.0f;
    for (const MeshTriangle& triangle : m_Triangles)
    {
        sum += triangle.area;
        if (sum >= threshold)
        {
            picked = &triangle;
            break;
        }
    }
    float v = m_Random.NextFloat();
    float u = m_Random.NextFloat();
    // The two draws cover a square, and the half outside the triangle is folded back in, which
    // keeps the spread even. u = 0.8 and v = 0.6 become 0.2 and 0.4, giving the weights 0.4, 0.2
    // and 0.4.
    if (u + v > 1.0f)
    {
        u = 1.0f - u;
        v = 1.0f - v;
    }
    // Weights of the first, second and third vertex.
    float weights[3] = {v, u, 1.0f - u - v};
    if (placementMode == kEdge)
    {
        // Moves the point onto the edge opposite the chosen vertex by sharing that vertex's weight
        // between the other two, so the sum stays 1. Weights 0.4, 0.2, 0.4 with edge 0 become 0,
        // 0.4, 0.6.
        const uint32_t edge = m_Random.Next() % 3u;
        const float half = weights[edge] * 0.5f;
        weights[edge] = 0.0f;
        weights[(edge + 1) % 3] += half;
        weights[(edge + 2) % 3] += half;
    }
    point = Vector3f::zero;
    direction = Vector3f::zero;
    float channels[4] = {0, 0, 0, 0};
    for (int k = 0; k < 3; ++k)
    {
        const MeshVertex& vertex = m_Vertices[picked->indices[k]];
        point = point + vertex.position * weights[k];
        direction = direction + vertex.normal * weights[k];
        channels[0] += weights[k] * float(vertex.color.r) / 255.0f;
        channels[1] += weights[k] * float(vertex.color.g) / 255.0f;
        channels[2] += weights[k] * float(vertex.color.b) / 255.0f;
        channels[3] += weights[k] * float(vertex.color.a) / 255.0f;
    }
    color = ColorRGBA32(ToByte(channels[0]), ToByte(channels[1]), ToByte(channels[2]), ToByte(channels[3]));
    return true;
}

// Handles the particles from first to the end of the buffer, which must already hold their
// position, speed and colour. The shape's offset is added to the position, and the colour changes
// only for the mesh shape.
void ShapeModule::Emit(const ParticleSystemRuntime& runtime, ParticleBuffer& buffer, const Matrix4x4f& matrix,
                       uint32_t first)
{
    // Without usable mesh data the particles keep the position and velocity they came with.
    if (type == kMesh && (m_ResolvedMesh == nullptr || m_Vertices.empty() || m_Triangles.empty()))
        return;
    // Degrees to radians. An angle of 30 gives sa = 0.5 and ca = 0.866.
    const float coneAngle = angle / 360.0f * 2.0f * 3.14159265f;
    const float sa = std::sin(coneAngle), ca = std::cos(coneAngle);
    const uint32_t count = buffer.GetCount();
    for (uint32_t i = first; i < count; ++i)
    {
        Vector3f p, d;
        // Whether random direction is the placement's job (the cone and its shell handle it themselves).
        bool placementRandomizes = true;
        switch (type)
        {
        case kSphere:
        case kHemisphere:
        {
            p = SpherePoint(m_Random);
            // The cube root spreads points evenly through the volume: a draw of 0.125 gives half
            // the radius, and the inner half-radius ball holds just that eighth of the volume.
            p = p * (radius * std::pow(m_Random.NextFloat(), 1.0f / 3.0f));
            if (type == kHemisphere)
                p.z = std::fabs(p.z);
            d = p;
            break;
        }
        case kSphereShell:
        case kHemisphereShell:
            p = SpherePoint(m_Random) * radius;
            if (type == kHemisphereShell)
                p.z = std::fabs(p.z);
            d = p;
            break;
        case kBox:
        {
            // Drawn in separate statements, so x, y and z take their random numbers in that order.
            // As arguments of one call, the order would be up to the compiler, and a seed could
            // give other positions.
            const float x = m_Random.Range(-boxX * 0.5f, boxX * 0.5f);
            const float y = m_Random.Range(-boxY * 0.5f, boxY * 0.5f);
            const float z = m_Random.Range(-boxZ * 0.5f, boxZ * 0.5f);
            p = Vector3f(x, y, z);
            d = Vector3f::zAxis;
            break;
        }
        case kMesh:
        {
            ColorRGBA32 sampled;
            SampleMesh(p, d, sampled);
            buffer.color[i] = TintColor(sampled, buffer.color[i]);
            break;
        }
        case kConeShell:
        {
            const Vector3f rim = Circle(Angle(m_Random));
            p = rim * radius;
            d = Vector3f(sa * rim.x, sa * rim.y, ca);
            if (randomDirection)
            {
                // Replaces the outward direction with one drawn from inside the cone, while the
                // particle still starts on the rim.
                const float phi = Angle(m_Random);
                const float q = DiscRadius(m_Random);
                d = Vector3f(sa * q * std::cos(phi), sa * q * std::sin(phi), ca);
            }
            placementRandomizes = false;
            break;
        }
        case kConeVolume:
        {
            const float phi = Angle(m_Random);
            const float q = DiscRadius(m_Random);
            const Vector3f base = Vector3f(q * std::cos(phi), q * std::sin(phi), 0.0f) * radius;
            d = Vector3f(sa * q * std::cos(phi), sa * q * std::sin(phi), ca);
            // Moves the point along its own cone direction by up to length. This uses the
            // direction before randomDirection can replace it below, so the particles fill the
            // cone either way.
            p = base + NormalizeOrZero(d) * (length * m_Random.NextFloat());
            break;
        }
        case kConeVolumeShell:
        {
            const Vector3f rim = Circle(Angle(m_Random));
            d = Vector3f(sa * rim.x, sa * rim.y, ca);
            p = rim * radius + NormalizeOrZero(d) * (length * m_Random.NextFloat());
            break;
        }
        case kCone:
        default:
        {
            // One draw sets both the place and the tilt: a particle at the centre goes straight
            // along z, and one on the rim leans out by the full angle. With randomDirection the
            // tilt gets its own draws and no longer depends on the place.
            const float phi = Angle(m_Random);
            const float q = DiscRadius(m_Random);
            p = Vector3f(q * std::cos(phi), q * std::sin(phi), 0.0f) * radius;
            float dq = q, dphi = phi;
            if (randomDirection)
            {
                dphi = Angle(m_Random);
                dq = DiscRadius(m_Random);
            }
            d = Vector3f(sa * dq * std::cos(dphi), sa * dq * std::sin(dphi), ca);
            placementRandomizes = false;
            break;
        }
        }
        if (placementRandomizes && randomDirection)
            d = SpherePoint(m_Random);
        // The cases leave directions of differing length, such as a sphere's own point. At unit
        // length, the particle's speed alone sets the velocity.
        d = NormalizeOrZero(d);
        // Only the offset is multiplied by emitterScale; the direction is not.
        const Vector3f offset = matrix.MultiplyVector3(Scale(p, runtime.emitterScale));
        buffer.position[i] = buffer.position[i] + offset;
        buffer.velocity[i] = matrix.MultiplyVector3(d) * Magnitude(buffer.velocity[i]);
        if (buffer.UsesAxisOfRotation())
        {
            Vector3f axis = Cross(Vector3f::zAxis, d);
            // The cross product is too short when d lies within about 6 degrees of the z axis
            // (sine up to 0.1). The offset then stands in for the direction, and if that is also
            // too close to the axis, the y axis is used.
            if (SqrMagnitude(axis) <= 0.01f)
                axis = Cross(Vector3f::zAxis, offset);
            buffer.axisOfRotation[i] = SqrMagnitude(axis) <= 0.01f ? Vector3f::yAxis : Normalize(axis);
        }
    }
}

void ShapeModule::CalculateProceduralBounds(Vector3f& minimum, Vector3f& maximum, const Vector3f& emitterScale,
                                            float a, float b) const
{
    const float coneAngle = angle / 360.0f * 2.0f * 3.14159265f;
    const float sa = std::sin(coneAngle), ca = std::cos(coneAngle);
    const float r = radius;
    Vector3f boxMin, boxMax;
    switch (type)
    {
    case kSphere:
    case kSphereShell:
        boxMin = Vector3f(-r, -r, -r);
        boxMax = Vector3f(r, r, r);
        break;
    case kHemisphere:
    case kHemisphereShell:
        boxMin = Vector3f(-r, -r, 0);
        boxMax = Vector3f(r, r, r);
        break;
    case kConeVolume:
    case kConeVolumeShell:
    {
        // The furthest particle starts on the rim and travels the full length along the cone's
        // side, which adds length * sa sideways.
        const float reach = r + length * sa;
        boxMin = Vector3f(-reach, -reach, 0);
        boxMax = Vector3f(reach, reach, length * ca);
        break;
    }
    case kBox:
        boxMax = Vector3f(boxX, boxY, boxZ) * 0.5f;
        boxMin = -boxMax;
        break;
    case kMesh:
        if (m_ResolvedMesh != nullptr && m_ResolvedMesh->GetSubMeshCount() > 0)
        {
            const AABB& box = m_ResolvedMesh->GetSubMesh(0).localAABB;
            boxMin = box.GetMin();
            boxMax = box.GetMax();
        }
        else
            boxMin = boxMax = Vector3f::zero;
        break;
    case kCone:
    case kConeShell:
    default:
        boxMin = Vector3f(-r, -r, 0);
        boxMax = Vector3f(r, r, 0);
        break;
    }
    boxMin = Scale(boxMin, emitterScale);
    boxMax = Scale(boxMax, emitterScale);

    const bool cone = type == kCone || type == kConeShell || type == kConeVolume || type == kConeVolumeShell;
    Vector3f dMin(-1, -1, -1), dMax(1, 1, 1);
    if (randomDirection)
    {
        // These two draw their random directions inside the cone, so the cone's range still holds;
        // for the other shapes a random direction can point anywhere.
        if (type == kCone || type == kConeShell)
        {
            dMin = Vector3f(-sa, -sa, 0);
            dMax = Vector3f(sa, sa, 1);
        }
        else
        {
            // A random direction has no link to the starting point, so the worst case adds outward
            // whatever the sign. With lo = -1 and dlo = -1, b = -5 would give 4 and miss the true
            // reach of -6.
            a = std::fabs(a);
            b = std::fabs(b);
        }
    }
    else if (type == kHemisphere || type == kHemisphereShell)
        dMin.z = 0;
    else if (cone)
    {
        dMin = Vector3f(-sa, -sa, 0);
        dMax = Vector3f(sa, sa, 1);
    }
    else if (type == kBox)
    {
        dMin = Vector3f::zero;
        dMax = Vector3f::zAxis;
    }
    for (int k = 0; k < 3; ++k)
    {
        // Covers the start box, the box pushed out by b, and a times the direction range measured
        // from the origin. For a box with boxZ = 2, scale 1, a = 0 and b = 5, z runs from -1 to 6,
        // since its directions only point forward.
        const float lo = (&boxMin.x)[k], hi = (&boxMax.x)[k], dlo = (&dMin.x)[k], dhi = (&dMax.x)[k];
        (&minimum.x)[k] = std::min({lo, lo + b * dlo, a * dlo, a * dhi});
        (&maximum.x)[k] = std::max({hi, hi + b * dhi, a * dlo, a * dhi});
    }
}

// Brings the settings into the ranges the rest relies on: type stays within the shape enum, radius
// above zero, and the box sizes non-negative so that the limits of each Range call in Emit stay in
// order.
void ShapeModule::CheckConsistency()
{
    type = std::clamp(type, int32_t(kSphere), int32_t(kConeVolumeShell));
    radius = std::max(radius, 0.01f);
    angle = std::clamp(angle, 0.0f, 90.0f);
    length = std::max(length, 0.0f);
    boxX = std::max(boxX, 0.0f);
    boxY = std::max(boxY, 0.0f);
    boxZ = std::max(boxZ, 0.0f);
    placementMode = std::clamp(placementMode, int32_t(kVertex), int32_t(kTriangle));
}

template <class TransferFunction>
void ShapeModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(type, "type");
    transfer.Transfer(radius, "radius");
    transfer.Transfer(angle, "angle");
    transfer.Transfer(length, "length");
    transfer.Transfer(boxX, "boxX");
    transfer.Transfer(boxY, "boxY");
    transfer.Transfer(boxZ, "boxZ");
    transfer.Transfer(placementMode, "placementMode");
    // Only the reference is transferred; AwakeFromLoad resolves it and rebuilds the sampled data.
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(randomDirection, "randomDirection");
    transfer.Align();
}

// The template's body is in this .cpp, so the versions other files link against have to be
// instantiated here.
INSTANTIATE_TEMPLATE_TRANSFER(ShapeModule)
