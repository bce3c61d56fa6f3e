#pragma once

#include "Game/Track/Objects/TrackObjectLayerView.h"

// The layer view of a jump arc: its preview lays the arc's pickups along the layer's spline at the speeds the
// hero can have (lines at the slowest, fastest and previewed speed, and the pickups at the previewed one).

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
}

namespace Game
{

class JumpPathData;

class JumpPathLayerView : public TrackObjectLayerView
{
    SCRIPT_CLASS(JumpPathLayerView)
public:
    using VisualiserMap = System::Collections::Generic::Dictionary<System::String*, MeshVisualiser*>;

    JumpPathLayerView() {}

    JumpPathData* get_jumpData();
    // Between the hero's slowest and fastest speed by viewVelocityPercentage; 0 without a hero.
    static float get_viewVelocity();
    System::String* KindTypeName();
    void JumpBuildVisualisation();
    void JumpDestroyVisualisation();
    void JumpDrawVisualisation() { DrawJumpVisualisation(true); }
    void DrawJumpVisualisation(bool drawMeshNotGizmo);
    void JumpDrawGizmos(bool selected);

    static inline float viewVelocityPercentage = 0.5f;
    static inline int32_t viewCoinJumpUpgradeLevel = 0;

    MeshVisualiser* placeholderPickupVisualiser = nullptr;
    VisualiserMap* pickupVisualisers = nullptr;

private:
    // The arc's pickups on the layer's spline at that speed, up to maxDist along it.
    void ArcPositions(float velocity, float maxDist, System::Collections::Generic::List<OrrinEngine::Vector3>* positions,
                      System::Collections::Generic::List<OrrinEngine::Quaternion>* rotations);
    MeshVisualiser* VisualiserAt(int32_t i, int32_t n);
};

}
