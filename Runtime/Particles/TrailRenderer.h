#pragma once

#include <cstdint>
#include <deque>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Renderer/Renderer.h"

// The trail's five-colour ramp, head (0) to tail (4).
struct TrailGradient
{
    ColorRGBA32 m_Color[5];

    static const char* GetTypeString() { return "Gradient"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A fading ribbon behind its moving game object: it records the object's world position whenever it has moved
// far enough, forgets points older than m_Time, and draws the path as one camera-facing strip, its width
// blended from head to tail and coloured by the ramp. It can destroy its object once the trail has died out.
class TrailRenderer : public Renderer
{
    DECLARE_OBJECT_CLASS(TrailRenderer, Renderer, 96)
    DECLARE_TRANSFER_FUNCTIONS()

    TrailRenderer(MemLabelId label, ObjectCreationMode mode);
    ~TrailRenderer() override;

    // The transform-change message sets the moved flag.
    static void InitializeClass();

    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const VertexChannelMap& channels) override;

    int GetPointCount() const { return int(m_Positions.size()); }
    // Newest first.
    const std::deque<Vector3f>& GetPositions() const { return m_Positions; }
    const Vector3f& GetBoundsMin() const { return m_BoundsMin; }
    const Vector3f& GetBoundsMax() const { return m_BoundsMax; }
    bool HasLived() const { return m_Lived; }
    void OnTransformChanged();

    float m_Time = 0.0f;
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    TrailGradient m_Colors;
    float m_MinVertexDistance = 0.0f;
    bool m_Autodestruct = false;

private:
    void GrowBounds(const Vector3f& point);

    std::deque<Vector3f> m_Positions;
    std::deque<float> m_Times;
    bool m_Moved = false;
    bool m_Lived = false;
    Vector3f m_BoundsMin = Vector3f::zero;
    Vector3f m_BoundsMax = Vector3f::zero;
};
