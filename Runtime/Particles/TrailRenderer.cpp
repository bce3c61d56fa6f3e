/*
 * Records the object's recent world positions and draws them as a camera-facing strip. A transform
 * message only sets a flag; UpdateRenderer then expires old points, adds a new one and grows the
 * bounds. Render builds the strip from a copy of the points and replaces the bounds with those of
 * the geometry it built. Positions and times are parallel queues, newest at the front, and must be
 * pushed and popped together.
 */
#include "Runtime/Particles/TrailRenderer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/RemapTables.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Particles/TrailStrip.h"
#include "Runtime/Renderer/RendererProperties.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(TrailRenderer)

namespace
{
// Only the last of the five colors has zero alpha. The constructor and Reset both start from this
// ramp.
const ColorRGBA32 kDefaultRamp[5] = {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255),
                                     ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255),
                                     ColorRGBA32(255, 255, 255, 0)};

float Now()
{
    // Without a time manager the clock reads 0, so points recorded then get time 0.
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? float(time->GetCurTime()) : 0.0f;
}
} // namespace

template <class TransferFunction>
void TrailGradient::Transfer(TransferFunction& transfer)
{
    static const char* const kNames[5] = {"m_Color[0]", "m_Color[1]", "m_Color[2]", "m_Color[3]", "m_Color[4]"};
    for (int i = 0; i < 5; ++i)
        transfer.Transfer(m_Color[i], kNames[i]);
}

TrailRenderer::TrailRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererTrail)
{
    std::copy(std::begin(kDefaultRamp), std::end(kDefaultRamp), m_Colors.m_Color);
}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::InitializeClass()
{
    // A negative index leaves the callback unregistered.
    if (kOnTransformChanged.index < 0)
        return;
    AddMessageCallback(kClassID, kOnTransformChanged,
                       &MessageHandlerNoPayload<TrailRenderer, &TrailRenderer::OnTransformChanged>,
                       kMessageParameterInt);
}

void TrailRenderer::OnTransformChanged()
{
    TransformChanged();
    // Sampling waits for UpdateRenderer, so several moves between two updates yield at most one
    // point.
    m_Moved = true;
}

void TrailRenderer::Reset()
{
    Super::Reset();
    std::copy(std::begin(kDefaultRamp), std::end(kDefaultRamp), m_Colors.m_Color);
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
    m_Positions.clear();
    m_Times.clear();
    // Makes the next update record a first point even if the object stays still.
    m_Moved = true;
}

template <class TransferFunction>
void TrailRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Time, "m_Time");
    transfer.Transfer(m_StartWidth, "m_StartWidth");
    transfer.Transfer(m_EndWidth, "m_EndWidth");
    transfer.Transfer(m_Colors, "m_Colors");
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    transfer.Transfer(m_Autodestruct, "m_Autodestruct");
    // A trail read back cannot destroy its object before it has held two points again.
    if (transfer.IsReading() && !m_Autodestruct)
        m_Lived = false;
}

IMPLEMENT_TRANSFER_FUNCTIONS(TrailRenderer)

void TrailRenderer::GrowBounds(const Vector3f& point)
{
    // Half the wider end covers the strip's reach to either side of a point, whichever way it
    // faces.
    const float r = std::max(m_StartWidth, m_EndWidth) * 0.5f;
    const Vector3f grow(r, r, r);
    m_BoundsMin = Min(m_BoundsMin, point - grow);
    m_BoundsMax = Max(m_BoundsMax, point + grow);
}

void TrailRenderer::UpdateRenderer()
{
    Super::UpdateRenderer();
    const float now = Now();
    // A point lives while now <= its time + m_Time.
    while (!m_Times.empty() && now > m_Time + m_Times.back())
    {
        // The oldest point is at the back, so the loop can stop at the first one still alive. With
        // m_Time 5, a point recorded at 10 goes once now exceeds 15.
        m_Times.pop_back();
        m_Positions.pop_back();
    }
    if (m_Moved)
    {
        const Vector3f position = GetTransform().GetPosition();
        // Squared lengths avoid a root: with a minimum distance of 0.1 the limit is 0.01, and a
        // move of 0.05 (0.0025) adds nothing. An empty trail takes its first point at any
        // distance.
        if (m_Positions.empty() ||
            SqrDistance(position, m_Positions.front()) > m_MinVertexDistance * m_MinVertexDistance)
        {
            m_Positions.push_front(position);
            m_Times.push_front(now);
        }
        // The box only grows here; shrinking after points expire is left to Render.
        GrowBounds(m_Positions.front());
        SetBoundsDirty();
    }
    // Autodestruct needs a trail that has once held two points and has since dropped below that,
    // so a new object that hasn't moved yet is kept.
    if (m_Positions.size() > 1)
        m_Lived = true;
    else if (m_Autodestruct && m_Lived && IsPlaying())
        DestroyObjectDelayed(GetGameObjectPtr(), -100.0f);
    // Requested on each update, moved or not, because points must go on expiring while the object
    // stands still.
    SetInUpdateList(true);
    m_Moved = false;
}

void TrailRenderer::UpdateTransformInfo()
{
    Transform& transform = GetTransform();
    TransformInfo& info = m_TransformInfo;
    info.transformType = transform.CalculateLocalToWorldMatrix(info.worldMatrix);
    info.invScale = 1.0f;
    // The box takes a center and half extents: bounds from 2 to 6 on an axis give 4 and 2. The
    // points are already in world space, so the local box is derived from the world box, not the
    // other way round.
    info.worldAABB = AABB((m_BoundsMin + m_BoundsMax) * 0.5f, (m_BoundsMax - m_BoundsMin) * 0.5f);
    InverseTransformBox(info.worldAABB, transform.GetPosition(), transform.GetRotation(), info.localAABB);
}

void TrailRenderer::Render(int, const VertexChannelMap& channels)
{
    const uint32_t n = uint32_t(m_Positions.size());
    // One point has no direction to stretch a strip along.
    if (n < 2)
        return;
    CameraRegistry* registry = GetCameraRegistryPtr();
    Camera* camera = registry != nullptr ? registry->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return;
    // A copy gives the strip builder contiguous memory and lets the head be moved without changing
    // the recorded point.
    std::vector<Vector3f> points(m_Positions.begin(), m_Positions.end());
    // The head sits exactly on the object.
    points[0] = GetTransform().GetPosition();

    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // Two vertices per point and no indices: 10 points take 20 vertices. If no chunk is available,
    // the old bounds stay.
    if (!vbo.GetChunk(kVertexChannelBitPosition | kVertexChannelBitColor | kVertexChannelBitUV0, 2 * n, 0,
                      DynamicVBO::kDrawTriangleStrip, &vertices, &indices))
        return;
    // Starts inverted, so the first point folded in sets both corners.
    Vector3f boundsMin(3.4e38f, 3.4e38f, 3.4e38f);
    Vector3f boundsMax(-3.4e38f, -3.4e38f, -3.4e38f);
    TrailStripParams params;
    params.vertices = static_cast<TrailVertex*>(vertices);
    params.boundsMin = &boundsMin;
    params.boundsMax = &boundsMax;
    params.colors = m_Colors.m_Color;
    params.transform = camera->GetWorldToCameraMatrix();
    params.startWidth = m_StartWidth;
    params.endWidth = m_EndWidth;
    BuildTrailStrip(params, points.data(), n);
    // The chunk is released with the full reserved count before DrawChunk uses it.
    vbo.ReleaseChunk(2 * n, 0);

    const float r = std::max(m_StartWidth, m_EndWidth) * 0.5f;
    const Vector3f grow(r, r, r);
    boundsMin = boundsMin - grow;
    boundsMax = boundsMax + grow;
    // Bounds are marked dirty only when a corner differs bit for bit, which spares the work for an
    // unchanged trail.
    if (std::memcmp(&boundsMin, &m_BoundsMin, sizeof boundsMin) != 0 ||
        std::memcmp(&boundsMax, &m_BoundsMax, sizeof boundsMax) != 0)
    {
        m_BoundsMin = boundsMin;
        m_BoundsMax = boundsMax;
        SetBoundsDirty();
    }
    // The strip was built through the world-to-camera matrix, so its vertices are in camera space;
    // the inverse as world matrix brings them back for drawing.
    Matrix4x4f cameraToWorld;
    InvertAffineMatrix(params.transform, cameraToWorld);
    device.SetWorldMatrix(cameraToWorld);
    if (m_CustomProperties != nullptr)
        ApplyRendererProperties(*m_CustomProperties);
    vbo.DrawChunk(channels);
}
