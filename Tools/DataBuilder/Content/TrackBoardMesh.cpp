/*
 * Builds the plain slab a track piece is drawn with, first as vertex lists and at the end as an
 * engine mesh. The lanes give strips across the width and the length gives rows along it; each row
 * becomes a pose on the piece's alignment, and the cells between neighbouring rows become quads
 * hung on those poses. Add and Quad append to one board, so a quad's corners have to be added
 * before it is wound. The bounds of a bent board are sampled from its path without building any
 * geometry.
 */
#include "Tools/DataBuilder/Content/TrackBoardMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/Track/Pieces/TrackCategory.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Tools/DataBuilder/Content/TrackPieceSource.h"

namespace
{
constexpr float kBoardThickness = 0.2f;
constexpr float kStripeWidth = 0.15f;
// Rows along a turn or a climb, at most a metre apart.
constexpr float kRowSpacing = 1.0f;
// Caps the steps of a very long piece: past a length of 400 they grow longer than kRowSpacing and
// the mesh stops growing.
constexpr int kMostRows = 400;

const ColorRGBAf kLaneGrey[2] = {ColorRGBAf(0.44f, 0.42f, 0.40f, 1.0f), ColorRGBAf(0.50f, 0.48f, 0.45f, 1.0f)};
const ColorRGBAf kStripe(0.92f, 0.90f, 0.82f, 1.0f);
const ColorRGBAf kSide(0.30f, 0.28f, 0.26f, 1.0f);

struct Strip
{
    float from;
    float to;
    ColorRGBAf colour;
};

// Lays strips edge to edge from left to right: an outer stripe, then a lane and a stripe for each
// entry, 2n + 1 in all. Lanes at -2, 0 and 2 with a spacing of 2 give a stripe from -3 to -2.85, a
// lane to -1.075, a stripe to -0.925 and so on up to 3. There must be at least one lane, and they
// must ascend one spacing apart.
std::vector<Strip> TrackBoardStrips(const TrackPieceSource& piece)
{
    const float half = 0.5f * piece.spacing;
    std::vector<Strip> strips;
    float x = piece.lanes.front() - half;
    strips.push_back({x, x + kStripeWidth, kStripe});
    x += kStripeWidth;
    for (size_t i = 0; i < piece.lanes.size(); ++i)
    {
        const bool last = i + 1 == piece.lanes.size();
        // An inner stripe is centred on the border of two lanes, so each gives up half of it; the
        // outermost stripe lies wholly inside the last lane, which keeps the board's edge half a
        // spacing from that lane's centre.
        const float edge = piece.lanes[i] + half - (last ? kStripeWidth : 0.5f * kStripeWidth);
        strips.push_back({x, edge, kLaneGrey[i % 2]});
        const float next = edge + kStripeWidth;
        strips.push_back({edge, next, kStripe});
        x = next;
    }
    return strips;
}

std::vector<float> TrackBoardRows(const TrackPieceSource& piece, int forced)
{
    std::vector<float> rows = {0.0f};
    // A curved length of 12.3 gives 13 steps, so 14 rows from 0 to exactly 1. A short curve still
    // gets 2 steps, for a row in its middle; a forced count skips the clamp.
    const int steps = forced > 0                     ? forced
                      : TrackPieceIsStraight(piece) ? 1
                                                    : std::clamp(int(std::ceil(piece.length / kRowSpacing)), 2, kMostRows);
    for (int i = 1; i <= steps; ++i)
        rows.push_back(float(i) / float(steps));
    return rows;
}
} // namespace

int32_t TrackBoard::Add(const Vector3f& p, const Vector3f& n, const ColorRGBAf& c)
{
    positions.push_back(p);
    normals.push_back(n);
    colours.push_back(c);
    return int32_t(positions.size() - 1);
}

// The engine's front faces: the cross product of a triangle's first two edges points out.
void TrackBoard::Quad(int32_t a, int32_t b, int32_t c, int32_t d, const Vector3f& outward)
{
    const Vector3f& pa = positions[size_t(a)];
    // The corners must run round the quad's rim, as both triangles share the diagonal from a to c.
    // The first triangle decides for both, and the flip keeps that diagonal.
    const bool flip = Dot(Cross(positions[size_t(b)] - pa, positions[size_t(c)] - pa), outward) < 0.0f;
    if (flip)
        triangles.insert(triangles.end(), {a, c, b, a, d, c});
    else
        triangles.insert(triangles.end(), {a, b, c, a, c, d});
}

// A straight piece of three lanes has 7 strips and one cell: 7 quads on top, 2 sides and 1
// underside, so 40 vertices and 60 indices, with one quad more on a start piece.
TrackBoard MakeTrackBoard(const TrackPieceSource& piece, int forcedRows)
{
    const std::vector<Strip> strips = TrackBoardStrips(piece);
    const std::vector<float> rows = TrackBoardRows(piece, forcedRows);
    std::vector<TrackPiecePose> poses;
    for (float t : rows)
        poses.push_back(TrackPieceAlignmentAt(piece, t));
    // Added in the piece's space without the pose's rotation, so the slab is equally deep in y on
    // a climb or a bank.
    const Vector3f down(0.0f, -kBoardThickness, 0.0f);
    TrackBoard g;

    // The top, a quad of its own for each strip and row so that each keeps its flat colour.
    for (const Strip& strip : strips)
        for (size_t r = 0; r + 1 < rows.size(); ++r)
        {
            // Each end of the cell takes its own row's up, so the shading runs on smoothly along a
            // bend although no vertices are shared.
            const Vector3f up0 = RotateVectorByQuat(poses[r].rotation, Vector3f(0.0f, 1.0f, 0.0f));
            const Vector3f up1 = RotateVectorByQuat(poses[r + 1].rotation, Vector3f(0.0f, 1.0f, 0.0f));
            const int32_t a = g.Add(TrackPieceOffset(poses[r], strip.from), up0, strip.colour);
            const int32_t b = g.Add(TrackPieceOffset(poses[r], strip.to), up0, strip.colour);
            const int32_t c = g.Add(TrackPieceOffset(poses[r + 1], strip.to), up1, strip.colour);
            const int32_t d = g.Add(TrackPieceOffset(poses[r + 1], strip.from), up1, strip.colour);
            g.Quad(a, b, c, d, up0);
        }

    // The sides and the underside.
    const float left = strips.front().from;
    const float right = strips.back().to;
    for (size_t r = 0; r + 1 < rows.size(); ++r)
    {
        const TrackPiecePose& p0 = poses[r];
        const TrackPiecePose& p1 = poses[r + 1];
        // Sides and underside use the near row's rotation for both ends, which leaves each cell
        // flatly shaded.
        const Vector3f outward[2] = {RotateVectorByQuat(p0.rotation, Vector3f(-1.0f, 0.0f, 0.0f)),
                                     RotateVectorByQuat(p0.rotation, Vector3f(1.0f, 0.0f, 0.0f))};
        const float edges[2] = {left, right};
        for (int side = 0; side < 2; ++side)
        {
            const int32_t a = g.Add(TrackPieceOffset(p0, edges[side]), outward[side], kSide);
            const int32_t b = g.Add(TrackPieceOffset(p0, edges[side]) + down, outward[side], kSide);
            const int32_t c = g.Add(TrackPieceOffset(p1, edges[side]) + down, outward[side], kSide);
            const int32_t d = g.Add(TrackPieceOffset(p1, edges[side]), outward[side], kSide);
            g.Quad(a, b, c, d, outward[side]);
        }
        const Vector3f under = RotateVectorByQuat(p0.rotation, Vector3f(0.0f, -1.0f, 0.0f));
        const int32_t a = g.Add(TrackPieceOffset(p0, left) + down, under, kSide);
        const int32_t b = g.Add(TrackPieceOffset(p0, right) + down, under, kSide);
        const int32_t c = g.Add(TrackPieceOffset(p1, right) + down, under, kSide);
        const int32_t d = g.Add(TrackPieceOffset(p1, left) + down, under, kSide);
        g.Quad(a, b, c, d, under);
    }

    // The input end only on a piece the track starts with, whose front the menu's camera sees. Elsewhere a face
    // there stands against the piece before and its edge showed as a dark line across the track at the join; the
    // output end faces away from the run's camera.
    if ((piece.categories & static_cast<int32_t>(Game::TrackCategory::Start)) != 0)
    {
        const TrackPiecePose& p = poses.front();
        const Vector3f outward = RotateVectorByQuat(p.rotation, Vector3f(0.0f, 0.0f, -1.0f));
        const int32_t a = g.Add(TrackPieceOffset(p, left), outward, kSide);
        const int32_t b = g.Add(TrackPieceOffset(p, right), outward, kSide);
        const int32_t c = g.Add(TrackPieceOffset(p, right) + down, outward, kSide);
        const int32_t d = g.Add(TrackPieceOffset(p, left) + down, outward, kSide);
        g.Quad(a, b, c, d, outward);
    }

    // Starting from a real vertex, not from zero, keeps the origin from widening the box.
    Vector3f lo = g.positions.front();
    Vector3f hi = lo;
    for (const Vector3f& p : g.positions)
    {
        lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    g.bounds.SetCenterAndExtent((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    return g;
}

AABB BentTrackBoardBounds(const TrackPieceSource& piece)
{
    const std::vector<Strip> strips = TrackBoardStrips(piece);
    // The height stays at the slab's own -0.2 to 0 throughout; the path widens only x and z,
    // starting from the origin.
    Vector3f lo(0.0f, -kBoardThickness, 0.0f);
    Vector3f hi(0.0f, 0.0f, 0.0f);
    const int samples = std::clamp(int(std::ceil(piece.length / kRowSpacing)), 2, kMostRows);
    for (int i = 0; i <= samples; ++i)
    {
        const TrackPiecePose pose = TrackPiecePathAt(piece, float(i) / float(samples));
        for (float x : {strips.front().from, strips.back().to})
        {
            const Vector3f p = TrackPieceOffset(pose, x);
            lo = Vector3f(std::min(lo.x, p.x), lo.y, std::min(lo.z, p.z));
            hi = Vector3f(std::max(hi.x, p.x), hi.y, std::max(hi.z, p.z));
        }
    }
    AABB bounds;
    bounds.SetCenterAndExtent((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    return bounds;
}

void FillTrackBoardMesh(const TrackBoard& board, Mesh& mesh)
{
    mesh.SetVertices(board.positions.data(), uint32_t(board.positions.size()));
    mesh.SetNormals(board.normals.data(), uint32_t(board.normals.size()));
    mesh.SetColors(board.colours.data(), uint32_t(board.colours.size()));
    mesh.SetSubMeshCount(1, false);
    mesh.SetTriangles(board.triangles.data(), uint32_t(board.triangles.size()), 0);
    mesh.RecalculateBounds();
}
