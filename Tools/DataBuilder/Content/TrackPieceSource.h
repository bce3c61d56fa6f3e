#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

struct ContentAsset;
class ContentBuildContext;

// A track-piece source (".trackpiece"), one YAML mapping:
//   length: metres along the piece (horizontal), required
//   lanes: a count, spaced by `spacing` about the middle, or the lanes' x offsets from left to right
//   spacing: metres between neighbouring lanes (default 3)
//   heading: degrees the piece turns to the right from its input to its output, in 45-degree steps (default 0)
//   slope: metres the piece climbs from its input to its output; both ends stay level (default 0)
//   categories: track categories for track selection (Start, Random, RandomBridge, ManuallyAdded)
//   material: the board's material (default "Materials/TrackBoard.asset")
//   dynamic: true for a piece bent along its path: its reference runs straight over `length`, and layers are
//     authored along that; the path moves `shift` metres to the right (default 0) and ends square to its start
//   shift: see dynamic; at most half the length either way
struct TrackPieceSource
{
    float length = 0.0f;
    std::vector<float> lanes;
    float spacing = 3.0f;
    float heading = 0.0f;
    float slope = 0.0f;
    int32_t categories = 0;
    std::string material = "Materials/TrackBoard.asset";
    bool dynamic = false;
    float shift = 0.0f;
};

// Reads and checks the source; every refusal names its line and column. False when anything is wrong.
bool ReadTrackPieceSource(const ContentAsset& asset, ContentBuildContext& context, TrackPieceSource& piece);

// A place on the piece's alignment, in the frame of its input (the input at the origin heading along +z).
struct TrackPiecePose
{
    Vector3f position;
    Quaternionf rotation;
};

// At fraction t (0 the input, 1 the output); the rotation turns +z along the alignment, banked never.
TrackPiecePose TrackPieceAlignmentAt(const TrackPieceSource& piece, float t);
// The point offset sideways by x (positive to the right) from a pose, level whatever the climb.
Vector3f TrackPieceOffset(const TrackPiecePose& pose, float x);
// Where a dynamic piece's path is at fraction t, in the frame of its input; the reference's own alignment is
// TrackPieceAlignmentAt, straight.
TrackPiecePose TrackPiecePathAt(const TrackPieceSource& piece, float t);
int TrackPiecePathControlPointCount(const TrackPieceSource& piece);
// A flat straight piece needs only its two ends.
bool TrackPieceIsStraight(const TrackPieceSource& piece);
// Control points of each spline: two for a flat straight, more along turns and climbs.
int TrackPieceControlPointCount(const TrackPieceSource& piece);
// The board's width: each lane gets its spacing.
float TrackPieceBoardWidth(const TrackPieceSource& piece);
float TrackPieceBoardMiddle(const TrackPieceSource& piece);
