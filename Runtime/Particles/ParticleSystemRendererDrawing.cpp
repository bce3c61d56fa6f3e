/*
 * Particles reach the device by two entrances, Render for one object and RenderBatch for a list
 * that is cut into runs fitting one vertex chunk. Both wait for the update jobs, count the
 * hierarchy and end in DrawParticles, which reads the system's own buffer or gathers a temporary
 * combined one, sorts, computes colours and sizes, and then writes view-space quads or goes on to
 * DrawMeshParticles. The counting, gathering and sheet walks must prune the hierarchy alike,
 * because the count sizes the arrays and chunks that later steps fill. The device's view matrix is
 * input to the vertex generation, so it is swapped for identity just around quad draws and then
 * restored.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/UVModule.h"
#include "Runtime/Renderer/RendererProperties.h"
#include "Runtime/Utilities/Logging.h"

// Turning live particles into quads or mesh instances and drawing them: one system with its renderer-less
// children, or a run of systems the draw batcher hands over in one chunk.

namespace
{
// The channels requested from GetChunk have to describe ParticleQuadVertex, since
// GenerateParticleQuads writes that struct straight into the chunk.
constexpr uint32_t kQuadChannels = kVertexChannelBitPosition | kVertexChannelBitNormal | kVertexChannelBitColor |
                                   kVertexChannelBitUV0 | kVertexChannelBitTangent;
// Four vertices make one particle. A batch uses this as the stride between slices: after 10
// particles the next system starts at vertex 40.
constexpr uint32_t kQuadBytes = 4 * sizeof(ParticleQuadVertex);
constexpr uint32_t kRandomMeshChoice = 0xBC524E5Fu;
constexpr uint32_t kMaxMeshChunkVertices = 65536;
constexpr uint32_t kMaxMeshChunkIndices = 32000;

// Null for a system without a game object as well as for one without a renderer. The hierarchy
// walks treat a non-null result on a child as the sign that it draws itself.
ParticleSystemRenderer* OwnRenderer(const ParticleSystem& system)
{
    const Orrin::GameObject* gameObject = system.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->QueryComponent<ParticleSystemRenderer>() : nullptr;
}

// Visits direct children; the callers do the recursion. A child object without a ParticleSystem
// ends its branch, so a system placed beneath such an object is not reached.
template <class Function>
void ForEachChildSystem(ParticleSystem& system, Function&& function)
{
    const Transform* transform = system.GetGameObject().GetTransformComponent();
    for (int i = 0; transform != nullptr && i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (ParticleSystem* childSystem = child->GetGameObject().QueryComponent<ParticleSystem>())
                function(*childSystem);
}

// The render data arrays of one draw, from the temporary allocator.
struct RenderDataScope
{
    ParticleRenderData data;
    // The arrays are sized here but not filled: ComputeRenderData has to cover a range before it
    // is sorted or drawn. An entry takes 4 bytes, so 100 particles need 400 bytes per array.
    explicit RenderDataScope(uint32_t count, bool sheet)
    {
        data.capacity = count;
        data.colors = static_cast<ColorRGBA32*>(LabeledMalloc(4 * size_t(count), 4, kMemTempAlloc));
        data.sizes = static_cast<float*>(LabeledMalloc(4 * size_t(count), 4, kMemTempAlloc));
        if (sheet)
            AddSheet();
    }
    // DrawParticles later reads a non-null sheetIndices as the sign that quads use sheet frames,
    // so the array must exist just for draws that want them. A second call keeps the first array.
    void AddSheet()
    {
        if (data.sheetIndices == nullptr)
            data.sheetIndices = static_cast<float*>(LabeledMalloc(4 * size_t(data.capacity), 4, kMemTempAlloc));
    }
    ~RenderDataScope()
    {
        LabeledFree(data.sheetIndices, kMemTempAlloc);
        LabeledFree(data.sizes, kMemTempAlloc);
        LabeledFree(data.colors, kMemTempAlloc);
    }
    // The destructor frees the arrays, so a copy would free them twice.
    RenderDataScope(const RenderDataScope&) = delete;
    RenderDataScope& operator=(const RenderDataScope&) = delete;
};

// The walk of the combined set: the system and its renderer-less children, recursively.
bool HierarchyAnimatesSheet(ParticleSystem& system, bool isRoot)
{
    // Neither a child with its own renderer nor anything below it belongs to the set.
    // CountParticlesInHierarchy and GatherHierarchyParticles stop at the same place.
    if (!isRoot && OwnRenderer(system) != nullptr)
        return false;
    bool animates = system.GetUVModule().enabled;
    ForEachChildSystem(system,
                       [&](ParticleSystem& child) { animates = animates || HierarchyAnimatesSheet(child, false); });
    return animates;
}

uint32_t ChooseMesh(uint32_t seed, int meshes)
{
    const float r = ParticleRandom01(seed, kRandomMeshChoice);
    for (int k = 0; k < meshes; ++k)
        if (r <= float(k + 1) / float(meshes))
            return uint32_t(k);
    // Keeps the index in range should r exceed the last bound, which is 1.
    return uint32_t(meshes - 1);
}

// Multiplies two channels without a division by 255. The added 1 lets a white mesh channel pass
// the particle's value unchanged: 256 * 200 >> 8 = 200. A mesh value of 127 halves it: 128 * 200
// >> 8 = 100.
uint8_t ModulateChannel(uint8_t mesh, uint8_t particle)
{
    return uint8_t(((uint32_t(mesh) + 1) * uint32_t(particle)) >> 8);
}

// One mesh's vertices for one particle: position, (normal), colour, uv, (tangent) each; placed moves and sizes the
// positions, rotation turns the directions. Missing channels take zero normals and tangents, white, uv 0.
template <bool Normals, bool Tangents>
float* WriteMeshVertices(const ParticleSystemRenderer::CachedMesh& mesh, const Matrix4x4f& placed,
                         const Matrix4x4f& rotation, ColorRGBA32 particleColor, float* v)
{
    // The positions set the vertex count. A non-empty optional array must match it: one normal and
    // one colour, two uv floats and four tangent floats per position.
    const size_t vertices = mesh.positions.size();
    for (size_t k = 0; k < vertices; ++k)
    {
        const Vector3f p = placed.MultiplyPoint3(mesh.positions[k]);
        *v++ = p.x;
        *v++ = p.y;
        *v++ = p.z;
        if (Normals)
        {
            // Directions use the unscaled rotation, so the particle's size does not change their
            // length.
            const Vector3f n = rotation.MultiplyVector3(mesh.normals.empty() ? Vector3f::zero : mesh.normals[k]);
            *v++ = n.x;
            *v++ = n.y;
            *v++ = n.z;
        }
        const ColorRGBA32 meshColor = mesh.colors.empty() ? ColorRGBA32(255, 255, 255, 255) : mesh.colors[k];
        const ColorRGBA32 color(ModulateChannel(meshColor.r, particleColor.r),
                                ModulateChannel(meshColor.g, particleColor.g),
                                ModulateChannel(meshColor.b, particleColor.b),
                                ModulateChannel(meshColor.a, particleColor.a));
        // The colour takes one float-sized slot as four raw bytes; assigning it as a number would
        // convert the bits.
        std::memcpy(v++, &color, 4);
        *v++ = mesh.uvs.empty() ? 0.0f : mesh.uvs[2 * k];
        *v++ = mesh.uvs.empty() ? 0.0f : mesh.uvs[2 * k + 1];
        if (Tangents)
        {
            // The fourth tangent component is no part of the direction, so it is passed on without
            // being rotated.
            const float* t = mesh.tangents.empty() ? nullptr : &mesh.tangents[4 * k];
            const Vector3f tx = rotation.MultiplyVector3(t != nullptr ? Vector3f(t[0], t[1], t[2]) : Vector3f::zero);
            *v++ = tx.x;
            *v++ = tx.y;
            *v++ = tx.z;
            *v++ = t != nullptr ? t[3] : 0.0f;
        }
    }
    // The end of this particle's vertices is where the next particle in the chunk begins.
    return v;
}

// The layout without directions: 3 position, 1 colour and 2 uv slots, 6 floats per vertex. It has
// to agree with the channel mask that DrawMeshParticles requests.
float* WriteMeshParticleVertices(const ParticleSystemRenderer::CachedMesh& mesh, const Matrix4x4f& placed,
                                 const Matrix4x4f& rotation, ColorRGBA32 particleColor, float* v)
{
    return WriteMeshVertices<false, false>(mesh, placed, rotation, particleColor, v);
}

// Three more floats for the normal make 9 per vertex.
float* WriteMeshParticleVerticesWithNormals(const ParticleSystemRenderer::CachedMesh& mesh, const Matrix4x4f& placed,
                                            const Matrix4x4f& rotation, ColorRGBA32 particleColor, float* v)
{
    return WriteMeshVertices<true, false>(mesh, placed, rotation, particleColor, v);
}

// Normal and tangent together make 3 + 3 + 1 + 2 + 4 = 13 floats per vertex.
float* WriteMeshParticleVerticesWithNormalsAndTangents(const ParticleSystemRenderer::CachedMesh& mesh,
                                                       const Matrix4x4f& placed, const Matrix4x4f& rotation,
                                                       ColorRGBA32 particleColor, float* v)
{
    return WriteMeshVertices<true, true>(mesh, placed, rotation, particleColor, v);
}
} // namespace

// Gives the number of particles that the root's renderer must draw. A root with 100 particles, a
// child with 50 and no renderer, and a grandchild with 30 and its own renderer give 150. The root
// is exempt from the renderer test, since it is the one being drawn.
uint32_t ParticleSystemRenderer::CountParticlesInHierarchy(ParticleSystem& system, bool isRoot)
{
    if (!isRoot && OwnRenderer(system) != nullptr)
        return 0;
    uint32_t count = system.GetParticleCount();
    ForEachChildSystem(system, [&](ParticleSystem& child) { count += CountParticlesInHierarchy(child, false); });
    return count;
}

// Appends one system and then its children to the combined buffer. The count is both the write
// position and the running total, so after the whole walk it equals what CountParticlesInHierarchy
// returned, provided that no particle was added or removed in between. The combined arrays must
// have been sized from that number.
void ParticleSystemRenderer::GatherHierarchyParticles(uint32_t& count, ParticleBuffer& combined,
                                                      ParticleRenderData& data, ParticleSystem& system, bool isRoot,
                                                      bool copyAxis)
{
    if (!isRoot && OwnRenderer(system) != nullptr)
        return;
    const ParticleBuffer& source = system.GetMainBuffer();
    const uint32_t n = source.GetCount();
    combined.CopyRange(source, count, copyAxis, false);
    if (system.GetSettings().moveWithTransform)
    {
        // The combined set is drawn in world space.
        const Matrix4x4f matrix = system.GetGameObject().GetTransformComponent()->GetLocalToWorldMatrixNoScale();
        for (uint32_t i = count; i < count + n; ++i)
        {
            combined.position[i] = matrix.MultiplyPoint3(combined.position[i]);
            // Velocities and axes are directions: they turn with the object but must not pick up
            // its translation.
            combined.velocity[i] = matrix.MultiplyVector3(combined.velocity[i]);
            combined.animatedVelocity[i] = matrix.MultiplyVector3(combined.animatedVelocity[i]);
            if (combined.UsesAxisOfRotation())
                combined.axisOfRotation[i] = matrix.MultiplyVector3(combined.axisOfRotation[i]);
        }
    }
    // Done system by system, so that a range gets its colours, sizes and frames from the system it
    // was copied from.
    system.ComputeRenderData(combined, data, count, count + n);
    // The count moves on before the recursion, so a child writes behind its parent's range.
    count += n;
    ForEachChildSystem(system, [&](ParticleSystem& child) {
        GatherHierarchyParticles(count, combined, data, child, false, copyAxis);
    });
}

// The count must be the result of CountParticlesInHierarchy for this system, taken after the jobs
// were synced. With a non-null out, the quads go to memory that the caller reserved for count
// particles, and the caller also releases and draws it. With null, this method fetches and draws
// its own chunks.
void ParticleSystemRenderer::DrawParticles(ParticleSystem& system, const VertexChannelMap& channels, void* out,
                                           uint32_t count)
{
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f view = device.GetViewMatrix();
    // If the system holds fewer particles than the count, the rest must come from children, and
    // one contiguous buffer has to be built.
    const bool combinedSource = system.GetParticleCount() < count;
    if (count == 0)
        return;
    void* block = nullptr;
    ParticleBuffer combined;
    if (combinedSource)
    {
        // The axis flag goes first, because the block size is computed from this buffer and has to
        // include room for the axes.
        if (m_RenderMode == kMesh)
            combined.SetUsesAxisOfRotation();
        const size_t bytes = ParticleBuffer::ExternalBlockSize(combined, count);
        block = LabeledMalloc(bytes, 16, kMemTempAlloc);
        combined.AssignExternal(block, count);
    }
    // Must come before the gathering, which copies the axis arrays out of the source systems.
    if (m_RenderMode == kMesh)
        EnsureAxisOfRotationInHierarchy(system);
    // Stays identity for a combined set: the gathering has already moved it to world space, and a
    // second transform would displace it.
    Matrix4x4f simulation = Matrix4x4f::identity;
    if (!combinedSource && system.GetSettings().moveWithTransform)
        simulation = system.GetGameObject().GetTransformComponent()->GetLocalToWorldMatrixNoScale();

    int tilesX = 1;
    int tilesY = 1;
    // The tile layout of the drawn system applies to the gathered children too.
    system.GetUVTiles(tilesX, tilesY);
    RenderDataScope render(count, false);
    ParticleBuffer* particles = &system.GetMainBuffer();
    if (combinedSource)
    {
        // Frames only where a system of the set animates a sheet (the others write frame 0): without one the
        // quads keep the whole texture.
        if (HierarchyAnimatesSheet(system, true))
            render.AddSheet();
        uint32_t gathered = 0;
        GatherHierarchyParticles(gathered, combined, render.data, system, true, m_RenderMode == kMesh);
        particles = &combined;
        // Colours, sizes and frames were already computed during the gathering, so they are handed
        // over to be reordered together with the particles.
        if (m_SortMode != kSortNone)
            SortParticles(view, combined, m_SortMode, &render.data);
    }
    else
    {
        // An enabled sheet of one tile still blends towards its next frame.
        if (system.GetUVModule().enabled)
            render.AddSheet();
        if (m_SortMode != kSortNone)
        {
            Matrix4x4f sorting;
            // The system's own particles may be in local space, so the sort matrix includes the
            // object's transform; the combined set above needs the view alone.
            MultiplyMatrices3x4(view, simulation, sorting);
            // Sorting the system's own arrays: its later steps see the new order.
            SortParticles(sorting, *particles, m_SortMode, nullptr);
        }
        // Runs after the sort, so entry i of the render data describes particle i in its new
        // order.
        system.ComputeRenderData(*particles, render.data, 0, count);
    }

    ParticleRenderContext context;
    context.view = view;
    CameraRegistry* registry = GetCameraRegistryPtr();
    if (Camera* camera = registry != nullptr ? registry->GetCurrentCamera() : nullptr)
    {
        // The velocity is turned into view space, the space in which the quads are built.
        context.cameraVelocity = view.MultiplyVector3(camera->GetVelocity());
        context.SetMaxSize(m_MaxParticleSize, camera->GetFarPlaneWorldWidth(), camera->GetFar(), camera->GetOrthographic());
    }
    context.cameraVelocityScale = m_CameraVelocityScale;
    context.velocityScale = m_VelocityScale;
    context.lengthScale = m_LengthScale;
    context.SetTiles(tilesX, tilesY);
    context.SetupAxes(m_RenderMode, m_NormalDirection);
    context.sheet = render.data.sheetIndices != nullptr;

    if (m_RenderMode == kMesh)
        DrawMeshParticles(system, *particles, render.data, simulation, channels);
    else
    {
        Matrix4x4f viewModel;
        // Takes particles from their simulation space directly to view space, so the generated
        // vertices need no view matrix when drawn.
        viewModel = view * simulation;
        Matrix4x4f inverseView;
        InvertAffineMatrix(view, inverseView);
        if (out != nullptr)
            GenerateParticleQuads(context, viewModel, inverseView, *particles, render.data,
                                  static_cast<ParticleQuadVertex*>(out), 0, count);
        else
        {
            DynamicVBO& vbo = device.GetDynamicVBO();
            for (uint32_t offset = 0; offset < count;)
            {
                // A count one above the limit gives two chunks, the second with a single quad.
                const uint32_t chunk = std::min(count - offset, kMaxParticlesPerChunk);
                void* vertices = nullptr;
                void* indices = nullptr;
                // A refused chunk ends this system's drawing for the frame.
                if (!vbo.GetChunk(kQuadChannels, chunk * 4, 0, DynamicVBO::kDrawQuads, &vertices, &indices))
                    break;
                GenerateParticleQuads(context, viewModel, inverseView, *particles, render.data,
                                      static_cast<ParticleQuadVertex*>(vertices), offset, chunk);
                vbo.ReleaseChunk(chunk * 4, 0);
                // The vertices are in view space already, and the camera's matrix would be applied
                // twice. It is put back at once for whatever reads it next.
                device.SetViewMatrix(Matrix4x4f::identity);
                vbo.DrawChunk(channels);
                device.SetViewMatrix(view);
                offset += chunk;
            }
        }
    }
    // The combined buffer points into this block, so nothing may read its arrays from here on.
    if (block != nullptr)
        LabeledFree(block, kMemTempAlloc);
}

// Bakes the particles' meshes into shared indexed chunks: a first pass over a range adds up its
// vertices and indices, a second writes them. The particles must be in the space that the
// simulation matrix maps to world. If a chunk is refused, the remaining particles are not drawn.
void ParticleSystemRenderer::DrawMeshParticles(ParticleSystem&, const ParticleBuffer& particles,
                                               const ParticleRenderData& data, const Matrix4x4f& simulation,
                                               const VertexChannelMap& channels)
{
    // The walk stops at the first slot that cannot be drawn: its mesh is gone or it has no geometry.
    const CachedMesh* meshes[kMeshSlots] = {};
    int meshCount = 0;
    for (const CachedMesh& cached : m_CachedMeshes)
    {
        if (cached.indices.empty() || cached.positions.empty() || cached.mesh == nullptr)
            break;
        meshes[meshCount++] = &cached;
    }
    if (meshCount == 0)
        return;
    const uint32_t shaderMask = channels.sourceMap;
    // Bit 0x20 selects tangents and bit 0x02 normals. The shifted term makes tangents bring
    // normals along: a source map with just 0x20 becomes 0x22, which matches the writer that emits
    // both.
    const uint32_t normalTangentMask = (shaderMask & 0x22u) | ((shaderMask >> 4) & 0x02u);
    if (normalTangentMask != 0 && normalTangentMask != 0x02u && normalTangentMask != 0x22u)
    {
        ErrorString("Invalid normalTangentMask");
        return;
    }
    const bool withNormals = (normalTangentMask & 0x02u) != 0;
    const bool withTangents = (normalTangentMask & 0x20u) != 0;
    uint32_t channelMask = kVertexChannelBitPosition | kVertexChannelBitColor | kVertexChannelBitUV0;
    if (withNormals)
        channelMask |= kVertexChannelBitNormal;
    if (withTangents)
        channelMask |= kVertexChannelBitTangent;

    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f view = device.GetViewMatrix();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const uint32_t count = particles.GetCount();
    for (uint32_t start = 0; start < count;)
    {
        uint32_t vertexTotal = 0;
        uint32_t indexTotal = 0;
        uint32_t end = start;
        // The limits are tested before a particle is added, so a chunk takes at least one particle
        // however large its mesh is, and the outer loop moves forward.
        while (end < count && vertexTotal < kMaxMeshChunkVertices && indexTotal < kMaxMeshChunkIndices)
        {
            const CachedMesh& mesh = *meshes[ChooseMesh(particles.randomSeed[end], meshCount)];
            vertexTotal += uint32_t(mesh.positions.size());
            indexTotal += uint32_t(mesh.indices.size());
            ++end;
        }
        void* vertexOut = nullptr;
        void* indexOut = nullptr;
        if (!vbo.GetChunk(channelMask, vertexTotal, indexTotal, DynamicVBO::kDrawIndexedTriangles, &vertexOut,
                          &indexOut))
            return;
        float* v = static_cast<float*>(vertexOut);
        uint16_t* indices = static_cast<uint16_t*>(indexOut);
        // Counts the vertices written to this chunk; it restarts at zero because indices are
        // relative to the chunk.
        uint32_t base = 0;
        for (uint32_t i = start; i < end; ++i)
        {
            // Has to repeat the choice of the sizing pass, or the data would not match the
            // reserved totals.
            const CachedMesh& mesh = *meshes[ChooseMesh(particles.randomSeed[i], meshCount)];
            Vector3f axis = particles.UsesAxisOfRotation() ? particles.axisOfRotation[i] : Vector3f::yAxis;
            const float length = Magnitude(axis);
            // A near-zero axis cannot be normalised, so such a particle turns about the y axis.
            axis = length > 0.00001f ? axis / length : Vector3f::yAxis;
            // A quaternion holds half the turning angle; the rotation is in radians, as std::sin
            // and std::cos expect.
            const float half = 0.5f * particles.rotation[i];
            const Quaternionf q(axis.x * std::sin(half), axis.y * std::sin(half), axis.z * std::sin(half),
                                std::cos(half));
            Matrix4x4f rotation;
            rotation.SetTR(particles.position[i], q);
            Matrix4x4f placed = rotation;
            const float size = data.sizes[i];
            // Scales the basis and leaves the last four elements alone, so the size grows the mesh
            // around the particle without shifting it. This relies on the translation being stored
            // in those last elements.
            for (int k = 0; k < 12; ++k)
                placed[k] *= size;
            const ColorRGBA32 particleColor = data.colors[i];
            const size_t vertices = mesh.positions.size();
            if (withTangents)
                v = WriteMeshParticleVerticesWithNormalsAndTangents(mesh, placed, rotation, particleColor, v);
            else if (withNormals)
                v = WriteMeshParticleVerticesWithNormals(mesh, placed, rotation, particleColor, v);
            else
                v = WriteMeshParticleVertices(mesh, placed, rotation, particleColor, v);
            // Mesh indices start at zero, so they are moved past the vertices of the earlier
            // particles: with 24 vertices already written, index 3 becomes 27.
            for (uint16_t index : mesh.indices)
                *indices++ = uint16_t(index + base);
            base += uint32_t(vertices);
        }
        vbo.ReleaseChunk(vertexTotal, indexTotal);
        device.SetViewMatrix(view);
        device.SetWorldMatrix(simulation);
        vbo.DrawChunk(channels);
        start = end;
    }
}

void ParticleSystemRenderer::Render(int, const VertexChannelMap& channels)
{
    // Reading particles waits for the frame's jobs first.
    ParticleSystem::SyncJobs();
    ParticleSystem* system = GetGameObject().QueryComponent<ParticleSystem>();
    CameraRegistry* registry = GetCameraRegistryPtr();
    if (system == nullptr || registry == nullptr || registry->GetCurrentCamera() == nullptr)
        return;
    // The count covers children as well, so an empty root with live children below it is still
    // drawn.
    const uint32_t count = CountParticlesInHierarchy(*system, true);
    if (count == 0)
        return;
    if (m_CustomProperties != nullptr)
        ApplyRendererProperties(*m_CustomProperties);
    DrawParticles(*system, channels, nullptr, count);
}

// The casts are unchecked: the caller must pass a ParticleSystemRenderer.
int ParticleSystemRenderer::GetBatchRenderMode(const BaseRenderer& renderer)
{
    return static_cast<const ParticleSystemRenderer&>(static_cast<const Renderer&>(renderer)).m_RenderMode;
}

// Packs neighbouring items into runs greedily, keeping their order. If the limit were 100, counts
// of 60, 30 and 50 would give a run of 90 and then a run of 50.
void ParticleSystemRenderer::RenderBatch(BatchInstance* items, size_t count, const VertexChannelMap& channels)
{
    ParticleSystem::SyncJobs();
    auto countOf = [](const BatchInstance& item) -> uint32_t {
        auto& renderer = static_cast<ParticleSystemRenderer&>(static_cast<Renderer&>(*item.renderer));
        ParticleSystem* system = renderer.GetGameObject().QueryComponent<ParticleSystem>();
        return system != nullptr ? CountParticlesInHierarchy(*system, true) : 0;
    };
    size_t start = 0;
    uint32_t total = 0;
    for (size_t i = 0; i < count;)
    {
        const uint32_t n = countOf(items[i]);
        if (total + n <= kMaxParticlesPerChunk)
        {
            total += n;
            ++i;
            continue;
        }
        if (total > 0)
        {
            // The item that did not fit is not consumed: i stays, and the next pass counts it
            // again against an empty run.
            RenderBatchRun(items + start, i - start, total, channels);
            start = i;
            total = 0;
            continue;
        }
        // A system above one chunk is drawn alone.
        RenderBatchRun(items + i, 1, n, channels);
        start = ++i;
    }
    // Draws the run still open when the list ends; a tail without particles is dropped.
    if (total > 0)
        RenderBatchRun(items + start, count - start, total, channels);
}

// Draws neighbouring items in one call when they fit one chunk. The total has to equal the sum of
// the items' hierarchy counts, since it sizes the chunk that they fill slice by slice.
void ParticleSystemRenderer::RenderBatchRun(BatchInstance* items, size_t count, uint32_t total,
                                            const VertexChannelMap& channels)
{
    if (count == 0)
        return;
    auto rendererOf = [](const BatchInstance& item) -> ParticleSystemRenderer& {
        return static_cast<ParticleSystemRenderer&>(static_cast<Renderer&>(*item.renderer));
    };
    // One draw can carry one set of properties, so the first item's apply to the whole run.
    if (rendererOf(items[0]).m_CustomProperties != nullptr)
        ApplyRendererProperties(*rendererOf(items[0]).m_CustomProperties);
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f view = device.GetViewMatrix();
    DynamicVBO& vbo = device.GetDynamicVBO();
    uint8_t* chunk = nullptr;
    // A larger total leaves the chunk null, which makes DrawParticles split and draw the system
    // itself.
    if (total <= kMaxParticlesPerChunk)
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!vbo.GetChunk(kQuadChannels, total * 4, 0, DynamicVBO::kDrawQuads, &vertices, &indices))
            return;
        chunk = static_cast<uint8_t*>(vertices);
    }
    uint32_t written = 0;
    for (size_t i = 0; i < count; ++i)
    {
        ParticleSystemRenderer& renderer = rendererOf(items[i]);
        ParticleSystem* system = renderer.GetGameObject().QueryComponent<ParticleSystem>();
        const uint32_t n = system != nullptr ? CountParticlesInHierarchy(*system, true) : 0;
        if (n == 0)
            continue;
        // Slices follow one another without gaps, in item order, at the offset of the particles
        // written so far.
        renderer.DrawParticles(*system, channels, chunk != nullptr ? chunk + size_t(written) * kQuadBytes : nullptr,
                               n);
        written += n;
    }
    if (chunk == nullptr)
        return;
    vbo.ReleaseChunk(total * 4, 0);
    // Set after the loop, because DrawParticles reads the camera's view from the device for its
    // vertices.
    device.SetViewMatrix(Matrix4x4f::identity);
    vbo.DrawChunk(channels);
    // A quad is two triangles and four vertices, so 10 particles are reported as 20 and 40. A
    // single item saved no draw call and is not reported.
    if (count >= 2)
        device.AddBatchingStats(int(total * 2), int(total * 4), int(count));
    device.SetViewMatrix(view);
}
