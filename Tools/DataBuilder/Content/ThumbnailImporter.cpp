/*
 * Builds a small texture from a text description by drawing models in software. The importer's
 * steps check the description, declare one Texture2D and give it its size; its texels are written
 * later by RenderThumbnails, which needs the models and textures to be filled already. That pass
 * gathers the models' triangles in view space with one flat colour per submesh, rasterizes them
 * with a depth buffer on a finer grid, averages the grid down and copies the result into the
 * texture. Nothing parsed is kept between steps, so each of them reads the source again.
 */
#include "Tools/DataBuilder/Content/ThumbnailImporter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Serialize/TextNode.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/ContentReferences.h"

// A ".thumbnail" source is a picture the builder draws of models: "model" (a prefab path) and the prefabs
// "attach" puts on its bones ({model, bone}), seen from the front turned by "turn" degrees about the vertical
// and "tilt" degrees down, lit from the upper left, fitted into "width" by "height" texels over the plain
// "backdrop" colour. Materials whose colour the game sets at run time (the outfit slots) take the average colour
// of the texture that "textures" gives by the material's name. The picture is drawn once every object is filled.
namespace
{
// The limit also bounds the raster's memory: 512 texels at 4 samples make a 2048 by 2048 grid, and
// four floats per sample come to 64 MiB.
constexpr int kThumbnailMaxSize = 512;
// Samples per texel along each axis, averaged down, so edges are smooth.
constexpr int kThumbnailSamples = 4;

struct ThumbnailAttachment
{
    std::string model;
    std::string bone;
};

// The initial values stand for keys the source leaves out; only "model" has no usable default and
// must be given.
struct ThumbnailSource
{
    int32_t width = 64;
    int32_t height = 64;
    // The raster reads the first three components only; the picture is written opaque whatever the
    // fourth one is.
    float backdrop[4] = {0.82f, 0.86f, 0.95f, 1.0f};
    std::string model;
    std::vector<ThumbnailAttachment> attach;
    // Material name to texture path, in source order; when a name occurs twice the first entry is
    // used.
    std::vector<std::pair<std::string, std::string>> textures;
    float turn = 0.0f;
    float tilt = 10.0f;
};

// Uses a reader of its own and hands its errors to the context, where ThumbnailRead notices them
// by the grown error count.
std::string ThumbnailReadText(const ContentAsset& asset, ContentBuildContext& context, const TextNode& node)
{
    std::string text;
    TextReadTransfer reader(node, asset.sourceName, nullptr);
    reader.TransferSTLStyleArray(text);
    context.AddErrors(reader.GetErrors());
    return text;
}

// False, with errors, for a source that is not one.
bool ThumbnailRead(const ContentAsset& asset, ContentBuildContext& context, ThumbnailSource& out)
{
    TextNode root;
    if (!ParseMappingSource(asset, context, root,
                            "a thumbnail source is a mapping (width, height, backdrop, model, attach, textures, "
                            "turn, tilt)"))
        return false;
    // The context may already hold errors of other assets, so failure is judged by growth from
    // here. This lets the loop read every entry and report all bad keys at once instead of
    // stopping at the first.
    const size_t errors = context.GetErrors().size();
    for (const TextNode::Entry& entry : root.entries)
    {
        TextReadTransfer reader(entry.value, asset.sourceName, nullptr);
        if (entry.key == "width")
            reader.TransferBasicData(out.width);
        else if (entry.key == "height")
            reader.TransferBasicData(out.height);
        else if (entry.key == "turn")
            reader.TransferBasicData(out.turn);
        else if (entry.key == "tilt")
            reader.TransferBasicData(out.tilt);
        else if (entry.key == "backdrop")
            ReadSourceColour(asset, context, entry.value, out.backdrop);
        else if (entry.key == "model")
            out.model = ThumbnailReadText(asset, context, entry.value);
        else if (entry.key == "attach" && entry.value.IsSequence())
        {
            // An "attach" that is not a sequence never gets here; it falls through to the unknown
            // key error, as does a "textures" that is not a mapping.
            for (const TextNode& item : entry.value.items)
            {
                ThumbnailAttachment attachment;
                for (const TextNode::Entry& part : item.entries)
                    if (part.key == "model")
                        attachment.model = ThumbnailReadText(asset, context, part.value);
                    else if (part.key == "bone")
                        attachment.bone = ThumbnailReadText(asset, context, part.value);
                    else
                        context.Error(asset, part.line, part.column, "unknown key '" + part.key + "'");
                // Both names are required. An incomplete attachment is still stored, which does no
                // harm because the error makes the whole read fail below.
                if (attachment.model.empty() || attachment.bone.empty())
                    context.Error(asset, &item, "an attachment names a model and the bone it goes on");
                out.attach.push_back(attachment);
            }
        }
        else if (entry.key == "textures" && entry.value.IsMapping())
        {
            for (const TextNode::Entry& part : entry.value.entries)
                out.textures.emplace_back(part.key, ThumbnailReadText(asset, context, part.value));
        }
        else
            context.Error(asset, entry.line, entry.column, "unknown key '" + entry.key + "'");
        context.AddErrors(reader.GetErrors());
    }
    if (context.GetErrors().size() != errors)
        return false;
    // The size is checked after the loop, when both sides have their final values; the raster and
    // InitTexture rely on both being at least 1.
    if (out.width < 1 || out.height < 1 || out.width > kThumbnailMaxSize || out.height > kThumbnailMaxSize)
    {
        context.Error(asset, &root, "a thumbnail is 1 to " + std::to_string(kThumbnailMaxSize) + " texels a side");
        return false;
    }
    if (out.model.empty())
    {
        context.Error(asset, &root, "a thumbnail names the model it shows");
        return false;
    }
    return true;
}

// Holds no state, so the one shared instance can serve every thumbnail asset through const
// methods.
class ThumbnailImporter : public ContentImporter
{
public:
    // Works from the text alone, since the models need not exist yet: it checks that each path
    // lies inside the content folder, records it in drawnFrom, and declares the single texture
    // object that the later steps use.
    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        ThumbnailSource source;
        if (!ThumbnailRead(asset, context, source))
            return false;
        std::vector<std::string> paths = {source.model};
        for (const ThumbnailAttachment& attachment : source.attach)
            paths.push_back(attachment.model);
        for (const auto& texture : source.textures)
            paths.push_back(texture.second);
        for (const std::string& path : paths)
        {
            if (!IsContentPath(path))
            {
                context.Error(asset, 1, 1, "'" + path + "' is no path inside the content folder");
                return false;
            }
            asset.drawnFrom.push_back(path);
        }
        ContentObject object;
        object.classID = Texture2D::kClassID;
        object.name = asset.Stem();
        asset.objects.push_back(std::move(object));
        return true;
    }
    bool Create(ContentAsset& asset, ContentBuildContext& context) const override
    {
        return CreateSingleNamedObject(asset, context);
    }
    // Gives the texture its storage and sampler settings but no picture; RenderThumbnails
    // overwrites the first level later and rebuilds the smaller ones from it.
    bool Fill(ContentAsset& asset, ContentBuildContext& context) const override
    {
        ThumbnailSource source;
        if (!ThumbnailRead(asset, context, source))
            return false;
        // The cast relies on Describe having declared exactly one object, with Texture2D's class
        // ID.
        Texture2D& texture = *static_cast<Texture2D*>(asset.objects.front().object);
        if (!texture.InitTexture(source.width, source.height, TextureFormat::RGBA32, Texture2D::kMipmapMask, 1, 0))
        {
            context.Error(asset, 1, 1, "the picture's size does not fit a texture");
            return false;
        }
        GLTextureSettings& sampler = texture.GetSettings();
        sampler.m_FilterMode = 1;
        sampler.m_WrapMode = 1;
        return true;
    }
};

// Corners are in view space, with x right, y up and z towards the viewer; the colour is the
// material's, before lighting.
struct ThumbnailTriangle
{
    Vector3f corners[3];
    float colour[3];
};

// The colour a material shows: its texture's average (the given one first, else its own) times its tint.
void ThumbnailMaterialColour(Orrin::Material* material, const Texture2D* given, float out[3])
{
    // A submesh without a material is drawn in this light grey.
    out[0] = out[1] = out[2] = 0.8f;
    if (!material)
        return;
    // The saved values only: building the material's sheet here would change what the build writes of it.
    static const FastPropertyName kColor("_Color");
    static const FastPropertyName kMainTex("_MainTex");
    const OrrinPropertySheet& saved = material->GetSavedProperties();
    const auto colour = saved.m_Colors.find(kColor);
    const ColorRGBAf tint = colour != saved.m_Colors.end() ? colour->second : ColorRGBAf(1, 1, 1, 1);
    const Texture2D* texture = given;
    // The material's own texture is looked up only when none was given. If the ID leads to no
    // object, or to one that is not a Texture2D, the pointer stays null and the tint alone decides
    // the colour.
    if (!texture)
        if (const auto main = saved.m_TexEnvs.find(kMainTex); main != saved.m_TexEnvs.end())
            texture = dynamic_cast<const Texture2D*>(Object::IDToPointer(main->second.m_Texture.GetInstanceID()));
    // White is the neutral value: it stays when there is no texture, or when its image cannot be
    // extracted or is not RGBA32.
    float average[3] = {1, 1, 1};
    ImageReference image;
    if (texture && texture->ExtractImage(image) && image.GetFormat() == TextureFormat::RGBA32 && image.GetWidth() > 0)
    {
        double sums[3] = {0, 0, 0};
        for (int y = 0; y < image.GetHeight(); ++y)
        {
            const uint8_t* row = image.GetRowPtr(y);
            for (int x = 0; x < image.GetWidth(); ++x)
                for (int c = 0; c < 3; ++c)
                    sums[c] += row[4 * x + c];
        }
        // Dividing by 255 as well brings the bytes to the range 0 to 1. In a 2 by 2 texture whose
        // red values are 255, 255, 0 and 0, the sum 510 over 4 * 255 gives 0.5. Alpha is not
        // weighed in, so transparent texels count like the others.
        const double count = double(image.GetWidth()) * image.GetHeight() * 255.0;
        for (int c = 0; c < 3; ++c)
            average[c] = float(sums[c] / count);
    }
    out[0] = average[0] * tint.r;
    out[1] = average[1] * tint.g;
    out[2] = average[2] * tint.b;
}

// The triangles of every mesh at or below the transform, in the frame the matrix puts the transform in; a
// skinned mesh is drawn at its bind pose, in the model's own frame (`modelToView`), wherever it hangs.
void ThumbnailCollect(Transform& transform, const Matrix4x4f& parentToView, const Matrix4x4f& modelToView,
                      const std::function<const Texture2D*(const std::string&)>& textureFor,
                      std::vector<ThumbnailTriangle>& out)
{
    Matrix4x4f local;
    transform.GetLocalTRSMatrix(local);
    // The local matrix is applied first, then the parent's. The product is passed to the children
    // as their parent matrix, so each level adds only its own placement.
    const Matrix4x4f toView = parentToView * local;
    Orrin::GameObject& object = transform.GetGameObject();
    // What the model hides (a board bone, spare head shapes) is not drawn, nor anything below it.
    if (!object.IsActive())
        return;
    {
        MeshFilter* filter = object.QueryComponent<MeshFilter>();
        Renderer* renderer = object.QueryComponent<MeshRenderer>();
        Mesh* mesh = filter ? filter->GetSharedMesh() : nullptr;
        Matrix4x4f meshToView = toView;
        // A skinned renderer takes precedence over a mesh filter on the same object, and replaces
        // the mesh, the renderer and the matrix together.
        if (SkinnedMeshRenderer* skinned = object.QueryComponent<SkinnedMeshRenderer>())
        {
            renderer = skinned;
            mesh = skinned->GetMesh();
            meshToView = modelToView;
        }
        if (mesh && renderer && mesh->GetVertexCount() > 0)
        {
            std::vector<Vector3f> vertices(mesh->GetVertexCount());
            mesh->GetVertices(vertices.data());
            for (uint32_t submesh = 0; submesh < mesh->GetSubMeshCount(); ++submesh)
            {
                // Submeshes beyond the material list share its last material: with two materials,
                // submeshes 0, 1 and 2 use materials 0, 1 and 1.
                Orrin::Material* material =
                    renderer->GetMaterialCount() > 0
                        ? renderer->GetMaterial(std::min<int>(int(submesh), renderer->GetMaterialCount() - 1))
                        : nullptr;
                float colour[3];
                ThumbnailMaterialColour(material, material ? textureFor(material->GetName()) : nullptr, colour);
                std::vector<int32_t> indices;
                mesh->GetTrianglesOfSubMesh(indices, submesh);
                // The bound i + 2 drops an incomplete triple at the end of the list.
                for (size_t i = 0; i + 2 < indices.size(); i += 3)
                {
                    ThumbnailTriangle triangle;
                    // One index outside the vertex array rejects the whole triangle; once the flag
                    // is false no further corner is read.
                    bool inside = true;
                    for (int k = 0; k < 3; ++k)
                    {
                        const int32_t index = indices[i + size_t(k)];
                        inside = inside && index >= 0 && size_t(index) < vertices.size();
                        if (inside)
                            triangle.corners[k] = meshToView.MultiplyPoint3(vertices[size_t(index)]);
                    }
                    if (!inside)
                        continue;
                    std::memcpy(triangle.colour, colour, sizeof(colour));
                    out.push_back(triangle);
                }
            }
        }
    }
    // A child gets this object's matrix as its parent, while modelToView goes down unchanged for
    // skinned meshes at any depth.
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        ThumbnailCollect(*transform.GetChild(i), toView, modelToView, textureFor, out);
}

// Searches depth first, a parent before its children and the root itself included, so of several
// transforms with the same name the first in that order wins. Returns null when none matches.
Transform* ThumbnailFindBone(Transform& root, const std::string& name)
{
    if (name == root.GetName())
        return &root;
    for (int i = 0; i < root.GetChildrenCount(); ++i)
        if (Transform* found = ThumbnailFindBone(*root.GetChild(i), name))
            return found;
    return nullptr;
}

// Where a part put on the bone is seen: the view times the bone's place in the model, from the local places up
// to the model's root (the transforms' own world matrices are left alone: working them out updates what the
// build writes of them).
Matrix4x4f ThumbnailParentToView(Transform& bone, Transform& root, const Matrix4x4f& view)
{
    Matrix4x4f place;
    place.SetIdentity();
    // Walks upwards and multiplies on the left, so a hand under an arm under the root ends as root
    // * arm * hand. The root's own local matrix is included because ThumbnailCollect applies it to
    // the model too; without it an attached part would not line up with its bone.
    for (Transform* at = &bone; at; at = at == &root ? nullptr : at->GetParent())
    {
        Matrix4x4f local;
        at->GetLocalTRSMatrix(local);
        place = local * place;
    }
    return view * place;
}

// Flat-shaded triangles, nearest in front, over the backdrop, the model fitted into the picture with a margin.
void ThumbnailRaster(const std::vector<ThumbnailTriangle>& triangles, const ThumbnailSource& source, Image& picture)
{
    const int width = source.width * kThumbnailSamples;
    const int height = source.height * kThumbnailSamples;
    std::vector<float> colour(size_t(width) * height * 3);
    // Minus infinity is farther than any surface, so the first triangle to cover a sample is
    // always accepted.
    std::vector<float> depth(size_t(width) * height, -std::numeric_limits<float>::infinity());
    for (size_t i = 0; i < colour.size(); ++i)
        colour[i] = source.backdrop[i % 3];
    // The bounds start inverted, so the first corner sets both of them.
    Vector3f low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
    for (const ThumbnailTriangle& triangle : triangles)
        for (const Vector3f& p : triangle.corners)
        {
            low = Vector3f(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = Vector3f(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
    // The small floor keeps the division below finite when all the corners share the same x and y.
    const float span = std::max({high.x - low.x, high.y - low.y, 1e-4f});
    // The larger extent fills 86% of the shorter side. For 64 by 64 texels that is 220 of 256
    // samples, leaving about 18 samples, or 4.5 texels, at either end.
    const float scale = 0.86f * float(std::min(width, height)) / span;
    const float centreX = 0.5f * (low.x + high.x), centreY = 0.5f * (low.y + high.y);
    Vector3f light(-0.45f, 0.65f, 0.6f);
    light = light / std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
    for (const ThumbnailTriangle& triangle : triangles)
    {
        float x[3], y[3], z[3];
        for (int k = 0; k < 3; ++k)
        {
            x[k] = 0.5f * float(width) + (triangle.corners[k].x - centreX) * scale;
            // y is subtracted because sample rows count downwards from the top while view space y
            // points up.
            y[k] = 0.5f * float(height) - (triangle.corners[k].y - centreY) * scale;
            z[k] = triangle.corners[k].z;
        }
        const Vector3f a = triangle.corners[1] - triangle.corners[0];
        const Vector3f b = triangle.corners[2] - triangle.corners[0];
        Vector3f normal(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
        const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
        // A triangle with no area has no normal; skipping it avoids dividing by zero.
        if (length <= 0)
            continue;
        normal = normal / length;
        // Either winding faces the viewer: the primitives' faces are not all wound alike.
        if (normal.z < 0)
            normal = -normal;
        // Half the light is ambient, so brightness runs from 0.5 to 1. A face looking straight at
        // the viewer gets about 0.5 + 0.5 * 0.60 = 0.80, and one facing away from the light keeps
        // 0.5.
        const float lit = 0.5f + 0.5f * std::max(0.0f, normal.x * light.x + normal.y * light.y + normal.z * light.z);
        // Twice the signed area on the sample grid. The sign depends on the winding and cancels in
        // the weights below, so both windings are filled. A triangle seen edge on has a normal but
        // hardly any area here, and is skipped.
        const float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        if (std::fabs(area) < 1e-9f)
            continue;
        // The box around the triangle is clamped to the grid, which keeps every index into the
        // colour and depth arrays in range.
        const int x0 = std::max(0, int(std::floor(std::min({x[0], x[1], x[2]}))));
        const int x1 = std::min(width - 1, int(std::ceil(std::max({x[0], x[1], x[2]}))));
        const int y0 = std::max(0, int(std::floor(std::min({y[0], y[1], y[2]}))));
        const int y1 = std::min(height - 1, int(std::ceil(std::max({y[0], y[1], y[2]}))));
        for (int py = y0; py <= y1; ++py)
            for (int px = x0; px <= x1; ++px)
            {
                const float sx = float(px) + 0.5f, sy = float(py) + 0.5f;
                // Each weight is the share of the area opposite its corner. With corners (0,0),
                // (4,0) and (0,4) the area term is 16, and the sample centre (0.5,0.5) gets 0.75,
                // 0.125 and 0.125.
                const float w0 = ((x[1] - sx) * (y[2] - sy) - (x[2] - sx) * (y[1] - sy)) / area;
                const float w1 = ((x[2] - sx) * (y[0] - sy) - (x[0] - sx) * (y[2] - sy)) / area;
                const float w2 = 1.0f - w0 - w1;
                // A weight of exactly zero counts as inside, so a sample on an edge shared by two
                // triangles is not left out by both.
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                // Larger z is nearer: the view looks down -z.
                const float d = w0 * z[0] + w1 * z[1] + w2 * z[2];
                const size_t at = size_t(py) * size_t(width) + size_t(px);
                // At equal depth the triangle drawn first stays, which makes the result depend on
                // the order of collection.
                if (d <= depth[at])
                    continue;
                depth[at] = d;
                // A tint may exceed 1; the cap keeps the averaged value within a byte when it is
                // scaled by 255.
                for (int c = 0; c < 3; ++c)
                    colour[at * 3 + size_t(c)] = std::min(1.0f, triangle.colour[c] * lit);
            }
    }
    // The image must have its size and format before rows can be addressed.
    picture.SetImageSize(source.width, source.height, TextureFormat::RGBA32);
    const float samples = float(kThumbnailSamples * kThumbnailSamples);
    for (int ty = 0; ty < source.height; ++ty)
    {
        // Texture rows run bottom up.
        uint8_t* row = picture.GetRowPtr(source.height - 1 - ty);
        for (int tx = 0; tx < source.width; ++tx)
        {
            float sum[3] = {0, 0, 0};
            for (int sy = 0; sy < kThumbnailSamples; ++sy)
                for (int sx = 0; sx < kThumbnailSamples; ++sx)
                {
                    // Maps a texel and a sample within it to the fine grid: for texel column 1,
                    // sample 2 is grid column 6.
                    const size_t at = size_t(ty * kThumbnailSamples + sy) * size_t(width) +
                                      size_t(tx * kThumbnailSamples + sx);
                    for (int c = 0; c < 3; ++c)
                        sum[c] += colour[at * 3 + size_t(c)];
                }
            for (int c = 0; c < 3; ++c)
                row[4 * tx + c] = uint8_t(std::lround(255.0f * sum[c] / samples));
            row[4 * tx + 3] = 255;
        }
    }
}
} // namespace

// There is one instance for the whole program, and RenderThumbnails recognises thumbnail assets by
// comparing its address.
const ContentImporter& GetThumbnailImporter()
{
    static const ThumbnailImporter importer;
    return importer;
}

// Call it after the importers have filled their objects, since it reads meshes, materials and
// texture images through mainObjectOf. A thumbnail that cannot be drawn gets an error in the
// context and the loop goes on to the next one.
void RenderThumbnails(const std::vector<ContentAsset*>& assets, ContentBuildContext& context,
                      const std::function<Object*(const std::string&)>& mainObjectOf)
{
    for (ContentAsset* asset : assets)
    {
        // Passes over assets of other importers, and thumbnails for which no texture object was
        // created.
        if (asset->importer != &GetThumbnailImporter() || asset->objects.empty() || !asset->objects.front().object)
            continue;
        ThumbnailSource source;
        if (!ThumbnailRead(*asset, context, source))
            continue;
        // Reports the same error whether the path yields no object, an object of another type or
        // one without a transform; callers only need to test for null.
        auto rootOf = [&](const std::string& path) -> Transform* {
            auto* object = dynamic_cast<Orrin::GameObject*>(mainObjectOf(path));
            Transform* transform = object ? object->GetTransformComponent() : nullptr;
            if (!transform)
                context.Error(*asset, 1, 1, "'" + path + "' is not a model to draw");
            return transform;
        };
        Transform* model = rootOf(source.model);
        if (!model)
            continue;
        // Null means the source gives no texture for that material, and ThumbnailMaterialColour
        // then falls back on the material's own.
        auto textureFor = [&](const std::string& material) -> const Texture2D* {
            for (const auto& texture : source.textures)
                if (texture.first == material)
                    return dynamic_cast<const Texture2D*>(mainObjectOf(texture.second));
            return nullptr;
        };
        // The textures are checked up front because textureFor turns a wrong type into null
        // without a word, and an entry whose material is never met would not be looked up at all.
        // The drawing still goes on after such an error.
        for (const auto& texture : source.textures)
            if (!dynamic_cast<const Texture2D*>(mainObjectOf(texture.second)))
                context.Error(*asset, 1, 1, "'" + texture.second + "' is not a texture");
        Matrix4x4f view;
        const Quaternionf turn = AxisAngleToQuaternion(Vector3f(0, 1, 0), source.turn * float(M_PI) / 180.0f);
        const Quaternionf tilt = AxisAngleToQuaternion(Vector3f(1, 0, 0), source.tilt * float(M_PI) / 180.0f);
        // The product applies the turn first and the tilt second, so the tilt is always about the
        // picture's horizontal axis. A positive tilt brings the model's top towards the viewer: at
        // 10 degrees the up vector gains a z of about 0.17.
        view.SetTRS(Vector3f(0, 0, 0), tilt * turn, Vector3f(1, 1, 1));
        std::vector<ThumbnailTriangle> triangles;
        ThumbnailCollect(*model, view, view, textureFor, triangles);
        for (const ThumbnailAttachment& attachment : source.attach)
        {
            // Both lookups run before either result is tested, so a wrong model and a missing bone
            // are reported together.
            Transform* part = rootOf(attachment.model);
            Transform* bone = ThumbnailFindBone(*model, attachment.bone);
            if (!bone)
                context.Error(*asset, 1, 1, "the model has no bone '" + attachment.bone + "'");
            if (!part || !bone)
                continue;
            ThumbnailCollect(*part, ThumbnailParentToView(*bone, *model, view), view, textureFor, triangles);
        }
        // Guards the raster, whose bounds would stay inverted without a triangle.
        if (triangles.empty())
        {
            context.Error(*asset, 1, 1, "the thumbnail's models draw nothing");
            continue;
        }
        Image picture;
        ThumbnailRaster(triangles, source, picture);
        Texture2D& texture = *static_cast<Texture2D*>(asset->objects.front().object);
        ImageReference level;
        if (texture.ExtractImage(level, 0, 0))
        {
            // The copy must come before the rebuild, because the smaller mip levels are derived
            // from this one.
            level.BlitImage(picture, kBlitCopy);
            texture.RebuildMipMap();
        }
    }
}
