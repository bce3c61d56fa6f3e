#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tools/DataBuilder/Content/TrackPieceSource.h"

// A piece's spline guides: one strip of triangles per spline, its right-hand edge (the second and third corner of
// every triangle) on the spline's course, its other corners half a metre to the left.
struct TrackGuideStrip
{
    std::string name;
    bool alignment = false;
    std::vector<Vector3f> vertices;
    std::vector<int32_t> triangles;
};

// The alignment's guide "Align", then "Lane 0", "Lane 1", ... from left to right.
std::vector<TrackGuideStrip> MakeTrackGuideStrips(const TrackPieceSource& piece);

// One of the reference's splines: its name and its control points, in the frame of the reference.
struct TrackGuideSpline
{
    std::string name;
    bool alignment = false;
    std::vector<TrackPiecePose> controlPoints;
};

// The splines the reference's generation makes from the strips, as the prefab describes them before they are
// made: a control point on each corner of a strip's right-hand edge, named as the reference names its splines.
// The alignment spline first, then the lanes from left to right.
std::vector<TrackGuideSpline> PlanTrackGuideSplines(const TrackPieceSource& piece);

struct ContentAsset;
class ContentBuildContext;
struct TrackPiecePrefab;

// Once the prefab's objects are filled: the reference makes its splines from its guide strips with its own
// operations, and the described splines take their control points; the ends are turned to the piece's heading
// there, the splines named, and the set-up validated as a live piece will (the reference logs what it refuses,
// where the build collects it). False when anything is refused.
bool MakeTrackGuideSplines(ContentAsset& asset, ContentBuildContext& context, const TrackPieceSource& piece,
                           const TrackPiecePrefab& prefab);
