/*
 * Turns a piece's source into guide strips, plans the splines those strips stand for, and has the
 * reference make the real splines once the asset is filled. The plan reads its control points from
 * the leading vertices of the strips, so strips and plan share one order, the alignment and then
 * the lanes. The prefab is described from the plan with unrotated control points;
 * MakeTrackGuideSplines later finds them by object path and overwrites their poses. Planned and
 * made splines are matched by kind and by position in their list, so order and control point
 * counts must agree.
 */
#include "Tools/DataBuilder/Content/TrackPieceGuides.h"

#include "Game/Splines/BendySplineSegment.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/ScriptBindings/ScriptApplication.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/TrackPiecePrefab.h"

#include <cstdio>

namespace
{
using OrrinEngine::Vector3;
using ScriptRuntime::Ref;

constexpr float kGuideWidth = 0.5f;

// The vertices hold the right-hand edge first, one per control point, and then one left-hand
// corner per gap. With three control points, vertices 0 to 2 lie at 0, 0.5 and 1 along the piece
// and vertices 3 and 4 at 0.25 and 0.75; the triangles are 3,0,1 and 4,1,2. The piece must have at
// least two control points, as the fractions divide by their count less one.
TrackGuideStrip GuideStrip(const TrackPieceSource& piece, const std::string& name, bool alignment, float x)
{
    TrackGuideStrip strip;
    strip.name = name;
    strip.alignment = alignment;
    const int count = TrackPieceControlPointCount(piece);
    for (int i = 0; i < count; ++i)
        strip.vertices.push_back(TrackPieceOffset(TrackPieceAlignmentAt(piece, float(i) / float(count - 1)), x));
    for (int i = 0; i + 1 < count; ++i)
    {
        const float middle = (float(i) + 0.5f) / float(count - 1);
        strip.vertices.push_back(TrackPieceOffset(TrackPieceAlignmentAt(piece, middle), x - kGuideWidth));
        strip.triangles.insert(strip.triangles.end(), {int32_t(count + i), int32_t(i), int32_t(i + 1)});
    }
    return strip;
}

// Has to spell the name as the prefab writer does, since the object is looked up by it: 7 gives
// CP007.
std::string ControlPointName(size_t i)
{
    char text[16];
    std::snprintf(text, sizeof(text), "CP%03d", int(i));
    return text;
}

// The described spline takes the control points the reference made; a different count is a build error.
bool TakeControlPoints(ContentAsset& asset, ContentBuildContext& context, const std::string& path,
                       Game::TrackRefSpline* made, size_t described)
{
    auto* points = Ref<Game::TrackRefSpline>(made)->get_ControlPoints();
    // Checked before the first write, so a mismatch leaves the described points as they were.
    if (size_t(points->get_Count()) != described)
    {
        context.Error(asset, 1, 1, "the guide of '" + path + "' makes " + std::to_string(points->get_Count()) +
                                       " control points where the piece has " + std::to_string(described));
        return false;
    }
    for (size_t i = 0; i < described; ++i)
    {
        const int index = asset.FindObject(path + "/" + ControlPointName(i) + ":Transform");
        auto* transform = index >= 0 ? dynamic_cast<Transform*>(asset.objects[size_t(index)].object) : nullptr;
        if (transform == nullptr)
            return false;
        Ref<Game::BendySplineSegment> cp(points->get_Item(int32_t(i)));
        const Vector3 p = cp->get_Position();
        // The rotation read from the copy is stored as a local one, which relies on the groups
        // above the control points having no rotation; the prefab writer gives them none.
        const OrrinEngine::Quaternion q = cp->get_Transform()->get_rotation();
        transform->SetLocalPosition(Vector3f(p.x, p.y, p.z));
        transform->SetLocalRotation(Quaternionf(q.x, q.y, q.z, q.w));
    }
    return true;
}

// The strips face each point at the next, so the end of a turn faces along its last chord: joins need the
// piece's heading there.
void TurnEnds(ContentAsset& asset, const std::string& path, size_t count, const TrackPieceSource& piece)
{
    // The points between keep the facing the reference gave them, and positions are untouched.
    // With five points the ends are CP000 and CP004; a count of zero would wrap around, so there
    // must be at least one.
    for (size_t end : {size_t(0), count - 1})
    {
        const int index = asset.FindObject(path + "/" + ControlPointName(end) + ":Transform");
        if (auto* transform = index >= 0 ? dynamic_cast<Transform*>(asset.objects[size_t(index)].object) : nullptr)
            transform->SetLocalRotation(TrackPieceAlignmentAt(piece, end == 0 ? 0.0f : 1.0f).rotation);
    }
}
} // namespace

std::vector<TrackGuideStrip> MakeTrackGuideStrips(const TrackPieceSource& piece)
{
    std::vector<TrackGuideStrip> strips{GuideStrip(piece, "Align", true, 0.0f)};
    for (size_t i = 0; i < piece.lanes.size(); ++i)
        strips.push_back(GuideStrip(piece, "Lane " + std::to_string(i), false, piece.lanes[i]));
    return strips;
}

std::vector<TrackGuideSpline> PlanTrackGuideSplines(const TrackPieceSource& piece)
{
    std::vector<TrackGuideSpline> splines;
    const int count = TrackPieceControlPointCount(piece);
    size_t lane = 0;
    for (const TrackGuideStrip& strip : MakeTrackGuideStrips(piece))
    {
        TrackGuideSpline spline;
        spline.alignment = strip.alignment;
        spline.name = strip.alignment ? std::string("Align I:A O:A")
                                      : "Lane I:A" + std::to_string(lane) + " O:A" + std::to_string(lane);
        // Lanes are numbered apart from the alignment, so the first lane is Lane I:A0 O:A0
        // although its strip is the second.
        lane += strip.alignment ? 0 : 1;
        // Stops at the right-hand edge: the strip's later vertices are its left-hand corners and
        // belong to no spline.
        for (int i = 0; i < count; ++i)
            spline.controlPoints.push_back({strip.vertices[size_t(i)], Quaternionf::identity()});
        splines.push_back(std::move(spline));
    }
    return splines;
}

bool MakeTrackGuideSplines(ContentAsset& asset, ContentBuildContext& context, const TrackPieceSource& piece,
                           const TrackPiecePrefab& prefab)
{
    const int index = asset.FindObject(prefab.referencePath + ":ScriptBehaviour");
    auto* behaviour = index >= 0 ? dynamic_cast<ScriptBehaviour*>(asset.objects[size_t(index)].object) : nullptr;
    auto* reference = behaviour != nullptr ? ScriptRuntime::As<Game::TrackRefBase>(
                                                 reinterpret_cast<System::Object*>(behaviour->GetInstance()))
                                           : nullptr;
    if (reference == nullptr)
        return false;
    Game::TrackRefBase::SplineList* made[2] = {nullptr, nullptr};
    bool valid = true;
    // The reference makes them on a live copy of itself (it reads the guides of active objects only, which a
    // prefab's are not), and the described splines take their points.
    // Authoring operations, run as an editor runs them.
    const bool playing = GetScriptIsPlaying();
    // Has to be put back before returning, so nothing between here and the end may return early.
    SetScriptIsPlaying(false);
    Ref<OrrinEngine::GameObject> copy(reinterpret_cast<OrrinEngine::GameObject*>(OrrinEngine::Object::Instantiate(
        reinterpret_cast<OrrinEngine::Object*>(reference->get_gameObject().Get()))));
    try
    {
        Ref<Game::TrackRefBase> maker(copy->GetComponent<Game::TrackRefBase>());
        made[0] = maker->CreateSplinesFromGuides(Game::SplineType::Alignment, false, true);
        made[1] = maker->CreateSplinesFromGuides(Game::SplineType::Lane, false, true);
        // As a piece is saved: an alignment whose edges fold back would strew its decorations wrongly.
        for (int32_t i = 0; i < made[0]->get_Count(); ++i)
        {
            Ref<Game::TrackRefSpline> alignment(made[0]->get_Item(i));
            alignment->RefreshImmediately();
            if (Game::TrackBase::DetectKinks(alignment.Get(), Game::TrackBase::maxTrackWidth, true, false))
            {
                context.Error(asset, 1, 1, "the alignment spline '" + ScriptRuntime::ToUtf8(alignment->get_name()) +
                                               "' has kinks");
                valid = false;
            }
        }
        // The next unused spline of each kind. An alignment and two lanes take item 0 of the first
        // list, then items 0 and 1 of the second.
        size_t taken[2] = {0, 0};
        for (const auto& [path, planned] : prefab.splines)
        {
            Game::TrackRefBase::SplineList* list = made[planned.alignment ? 0 : 1];
            size_t& next = taken[planned.alignment ? 0 : 1];
            if (next >= size_t(list->get_Count()))
            {
                context.Error(asset, 1, 1, "no guide strip makes the spline '" + planned.name + "'");
                valid = false;
                continue;
            }
            // The call stands before valid so that it still runs after an earlier failure, and one
            // build reports the mismatches of all splines.
            valid = TakeControlPoints(asset, context, path, list->get_Item(int32_t(next++)),
                                      planned.controlPoints.size()) && valid;
            // Comes after the points are taken, which would otherwise overwrite the turned ends.
            TurnEnds(asset, path, planned.controlPoints.size(), piece);
        }
        if (valid)
        {
            // Done on the asset's own reference, not the copy, and only when the described points
            // were all taken.
            reference->NameSplines();
            valid = reference->ValidateSetupForReference(true);
        }
    }
    catch (const ScriptRuntime::ScriptException& failure)
    {
        context.Error(asset, 1, 1, std::string("the reference could not make its splines from its guides: ") +
                                       failure.what());
        valid = false;
    }
    OrrinEngine::Object::DestroyImmediate(copy.Get());
    SetScriptIsPlaying(playing);
    return valid;
}
