#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/TrackBoardMesh.h"
#include "Tools/DataBuilder/Content/TrackPiecePrefab.h"
#include "Tools/DataBuilder/Content/TrackPieceSource.h"
#include "Tools/DataBuilder/Text/YamlText.h"

// A ".trackpiece" source becomes the prefab of a static or dynamic track piece: the source is checked, expanded
// into an object source (TrackPiecePrefab.h) and built by the object source importer; the board mesh (bent along
// its path for a dynamic piece) and the guides' meshes are filled last, and then the reference makes its splines
// from its guide strips with its own code and validates itself (TrackPieceGuides.h).
namespace
{
void FillGuideMesh(const TrackGuideStrip& strip, Mesh& mesh)
{
    mesh.SetVertices(strip.vertices.data(), uint32_t(strip.vertices.size()));
    mesh.SetSubMeshCount(1, false);
    mesh.SetTriangles(strip.triangles.data(), uint32_t(strip.triangles.size()), 0);
    mesh.RecalculateBounds();
}

// The posts described with the piece, stood where the path takes the slab's posts.
bool PlacePosts(ContentAsset& asset, const TrackPieceSource& piece, const TrackPiecePrefab& prefab)
{
    if (prefab.posts.empty())
        return true;
    const std::vector<TrackPiecePose> poses = BentTrackBoardPosts(piece);
    if (poses.size() != prefab.posts.size())
        return false;
    for (size_t i = 0; i < poses.size(); ++i)
    {
        const int index = asset.FindObject(prefab.posts[i]);
        auto* post = index >= 0 ? dynamic_pptr_cast<Orrin::GameObject>(asset.objects[size_t(index)].object) : nullptr;
        Transform* transform = post != nullptr ? post->QueryComponent<Transform>() : nullptr;
        if (transform == nullptr)
            return false;
        transform->SetLocalPosition(poses[i].position);
        transform->SetLocalRotation(poses[i].rotation);
    }
    return true;
}

class TrackPieceImporter : public ContentImporter
{
public:
    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        TrackPieceSource piece;
        if (!ReadTrackPieceSource(asset, context, piece))
            return false;
        const std::vector<TrackGuideSpline> splines = PlanTrackGuideSplines(piece);
        const AABB board = piece.dynamic ? BentTrackBoardBounds(piece) : MakeTrackBoard(piece).bounds;
        const TrackPiecePrefab prefab = MakeTrackPiecePrefab(piece, splines, asset.path, asset.Stem(), board);
        std::string error;
        if (!ParseYamlText(prefab.text, asset.sourceName + " (expanded)", asset.document, error))
        {
            context.AddErrors({error});
            return false;
        }
        const size_t errors = context.GetErrors().size();
        DescribeObjectDocument(asset, context);
        ContentObject mesh;
        mesh.path = mesh.name = prefab.meshPath;
        mesh.classID = Mesh::kClassID;
        asset.objects.push_back(std::move(mesh));
        for (const auto& [path, strip] : prefab.guides)
        {
            ContentObject guide;
            guide.path = guide.name = path;
            guide.classID = Mesh::kClassID;
            asset.objects.push_back(std::move(guide));
        }
        return context.GetErrors().size() == errors;
    }

    bool Create(ContentAsset& asset, ContentBuildContext& context) const override
    {
        return GetObjectSourceImporter().Create(asset, context);
    }

    // Before any asset is filled, so that layers filled earlier can reference the piece's reference by its class.
    void ReadScripts(ContentAsset& asset, ContentBuildContext& context) const override
    {
        GetObjectSourceImporter().ReadScripts(asset, context);
    }

    bool Fill(ContentAsset& asset, ContentBuildContext& context) const override
    {
        if (!GetObjectSourceImporter().Fill(asset, context))
            return false;
        // Read again: the importers keep nothing between their steps, and the source was sound at Describe.
        TrackPieceSource piece;
        if (!ReadTrackPieceSource(asset, context, piece))
            return false;
        const TrackPiecePrefab prefab =
            MakeTrackPiecePrefab(piece, PlanTrackGuideSplines(piece), asset.path, asset.Stem(), AABB());
        for (const auto& [path, name] : prefab.renames)
            if (const int index = asset.FindObject(path); index >= 0 && asset.objects[size_t(index)].object)
                asset.objects[size_t(index)].object->SetName(name.c_str());
        const int mesh = asset.FindObject(prefab.meshPath);
        if (mesh < 0 || asset.objects[size_t(mesh)].object == nullptr)
            return false;
        try
        {
            FillTrackBoardMesh(piece.dynamic ? BendTrackBoard(piece) : MakeTrackBoard(piece),
                               *static_cast<Mesh*>(asset.objects[size_t(mesh)].object));
            if (!PlacePosts(asset, piece, prefab))
            {
                context.Error(asset, 1, 1, "the board's edge posts were not copied along the piece's path");
                return false;
            }
        }
        catch (const ScriptRuntime::ScriptException& failure)
        {
            // Bending runs the game's own code on engine objects, which can fail in a build without their managers.
            context.Error(asset, 1, 1, std::string("the board could not be bent along the piece's path: ") +
                                           failure.what());
            return false;
        }
        for (const auto& [path, strip] : prefab.guides)
        {
            const int guide = asset.FindObject(path);
            if (guide < 0 || asset.objects[size_t(guide)].object == nullptr)
                return false;
            FillGuideMesh(strip, *static_cast<Mesh*>(asset.objects[size_t(guide)].object));
        }
        if (MakeTrackGuideSplines(asset, context, piece, prefab))
            return true;
        context.Error(asset, 1, 1, "the splines made from the piece's guide strips do not make a sound reference");
        return false;
    }
};
} // namespace

const ContentImporter& GetTrackPieceImporter()
{
    static const TrackPieceImporter importer;
    return importer;
}
