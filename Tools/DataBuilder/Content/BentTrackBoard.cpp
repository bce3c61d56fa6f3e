#include "Tools/DataBuilder/Content/TrackBoardMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/Splines/BendyBakedFactory.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Deform/DeformToSpline.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector4.h"
#include "Tools/DataBuilder/Content/TrackPieceSource.h"

// A dynamic piece's board is a straight slab repeated and bent along the piece's path by the game's own
// deformation, so the board and the lanes the piece bends when it is built follow one curve.
namespace
{
using OrrinEngine::Vector3;
using ScriptRuntime::ArrayOf;

constexpr float kBentBoardSlab = 10.0f;
constexpr int kBentBoardSlabRows = 10;
constexpr int kBentBoardGranularity = 20;

Game::IBendyBaked* BentBoardPath(const TrackPieceSource& piece)
{
    const int count = TrackPiecePathControlPointCount(piece);
    auto* positions = ArrayOf<Vector3>::New(count);
    auto* rotations = ArrayOf<OrrinEngine::Quaternion>::New(count);
    for (int i = 0; i < count; ++i)
    {
        const TrackPiecePose pose = TrackPiecePathAt(piece, float(i) / float(count - 1));
        positions->Data()[i] = Vector3(pose.position.x, pose.position.y, pose.position.z);
        rotations->Data()[i] = OrrinEngine::Quaternion(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w);
    }
    return Game::BendyBakedFactory::Create(positions, rotations, kBentBoardGranularity);
}

template <class To, class From>
ArrayOf<To>* BentBoardArray(const std::vector<From>& values, To (*convert)(const From&))
{
    auto* array = ArrayOf<To>::New(int32_t(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        array->Data()[i] = convert(values[i]);
    return array;
}

Vector3 BentBoardVector(const Vector3f& v)
{
    return Vector3(v.x, v.y, v.z);
}

OrrinEngine::Color BentBoardColour(const ColorRGBAf& c)
{
    return OrrinEngine::Color(c.r, c.g, c.b, c.a);
}
} // namespace

TrackBoard BendTrackBoard(const TrackPieceSource& piece)
{
    TrackPieceSource straight = piece;
    straight.dynamic = false;
    straight.shift = 0.0f;
    straight.length = std::min(kBentBoardSlab, piece.length);
    const TrackBoard slab = MakeTrackBoard(straight, kBentBoardSlabRows);

    ScriptRuntime::Ref<Game::IBendyBaked> path(BentBoardPath(piece));
    Vector3 start;
    float startDistance = 0.0f, lengthScale = 0.0f;
    int32_t repeats = 0;
    Game::DeformToSpline::MeasureStretch(Game::DeformFillMode::RepeatAndScale, path.Get(), 0.0f, 1.0f, straight.length,
                                         start, startDistance, lengthScale, repeats);
    Game::DeformChannels from;
    from.vertices = BentBoardArray(slab.positions, &BentBoardVector);
    from.normals = BentBoardArray(slab.normals, &BentBoardVector);
    from.colors = BentBoardArray(slab.colours, &BentBoardColour);
    from.uv = ArrayOf<OrrinEngine::Vector2>::New(0);
    from.uv2 = ArrayOf<OrrinEngine::Vector2>::New(0);
    from.tangents = ArrayOf<OrrinEngine::Vector4>::New(0);
    from.colors32 = ArrayOf<OrrinEngine::Color32>::New(0);
    OrrinEngine::Bounds unused;
    const Game::DeformChannels bent =
        Game::DeformToSpline::BendChannels(from, OrrinEngine::Matrix4x4::get_identity(), path.Get(), 0.0f, 0.0f, 0.0f,
                                           straight.length, startDistance, lengthScale, repeats, start, unused);
    auto* triangles = ArrayOf<int32_t>::New(int32_t(slab.triangles.size()));
    std::copy(slab.triangles.begin(), slab.triangles.end(), triangles->Data());
    ScriptRuntime::Ref<ArrayOf<int32_t>> repeated(
        Game::DeformToSpline::RepeatTriangles(triangles, from.vertices->get_Length(), repeats));

    TrackBoard board;
    for (int32_t i = 0; i < bent.vertices->get_Length(); ++i)
    {
        const Vector3 p = (*bent.vertices)[i];
        const Vector3 n = (*bent.normals)[i];
        const OrrinEngine::Color c = (*bent.colors)[i];
        board.Add(Vector3f(p.x, p.y, p.z), Vector3f(n.x, n.y, n.z), ColorRGBAf(c.r, c.g, c.b, c.a));
    }
    board.triangles.assign(repeated->Data(), repeated->Data() + repeated->get_Length());
    board.bounds = BentTrackBoardBounds(piece);
    return board;
}
