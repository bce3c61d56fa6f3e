#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

struct TrackPieceSource;
struct TrackPiecePose;
class Mesh;

// The board a track piece is drawn with, until the pieces have art: a slab 0.2 m thick with its top on the
// alignment, lanes in two alternating greys between light stripes, running on across the joins without a mark
// (only a start piece closes its input end). Colours are vertex colours.
struct TrackBoard
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<ColorRGBAf> colours;
    std::vector<int32_t> triangles;
    // The slab's bounds, for its collider.
    AABB bounds;

    int32_t Add(const Vector3f& p, const Vector3f& n, const ColorRGBAf& c);
    // Two triangles over the four corners, wound so that the face looks along outward.
    void Quad(int32_t a, int32_t b, int32_t c, int32_t d, const Vector3f& outward);
};

// rows > 0 cuts a straight board into that many rows along its length, so it can be bent.
TrackBoard MakeTrackBoard(const TrackPieceSource& piece, int rows = 0);
// A dynamic piece's board: a straight slab repeated and bent along its path; the bounds alone need no bending.
TrackBoard BendTrackBoard(const TrackPieceSource& piece);
AABB BentTrackBoardBounds(const TrackPieceSource& piece);
// A dynamic piece's edge posts, a pair for each slab its board repeats, copied along its path with the slab: the
// centre of each post in the piece's space, turned with the path, the left edge's first. Posts are this wide and
// deep, and this high. The count needs no game objects, so an asset can be described with it before they exist.
int BentTrackBoardPostCount(const TrackPieceSource& piece);
std::vector<TrackPiecePose> BentTrackBoardPosts(const TrackPieceSource& piece);
constexpr float kTrackBoardPostWidth = 0.12f;
constexpr float kTrackBoardPostHeight = 0.6f;
void FillTrackBoardMesh(const TrackBoard& board, Mesh& mesh);
