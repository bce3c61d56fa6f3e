/*
 * Imports a terrain description and its height picture into one TerrainData object. Describe
 * parses the document, checks its keys, adds the picture's bytes to the content hash and declares
 * the object; Create makes it; Fill reads the fields, decodes the picture and hands scale and
 * heights to the heightmap. That order is needed, as Fill uses the document that Describe parsed
 * and the object that Create made. The source mapping is read afresh in both Describe and Fill, so
 * the asset alone carries state between them.
 */
#include <cmath>

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/ImageFileCoding.h"
#include "Runtime/Serialize/TextNode.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/ContentReferences.h"
#include "Tools/DataBuilder/Text/YamlText.h"

// A ".terrain" source becomes one terrain asset. "heights" names a grey PNG beside the source (16 bits, a
// sample of 65535 the full height; the picture's bottom row is the terrain's z = 0 edge), square with 16 x 2^L + 1
// samples a side; "size" is the terrain's world size (x, full height y, z); "fields" are the asset's own fields
// (name, splat, detail and tree databases) as its transfer names them. The builder works out the levels, every
// patch's error and height range, and the sample spacing.
namespace
{
struct TerrainSource
{
    std::string heightsPath;
    Vector3f size{1, 1, 1};
    // Leads into the asset's document and stays null when the source has no "fields". The document
    // must outlive it, since Describe puts the pointer into the object entry.
    const TextNode* fields = nullptr;
};

// The folder part of a content path, with its slash ("" at the top).
std::string TerrainSourceFolder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Goes on after a mistake, so that one build reports as many as it can, and leaves the verdict to
// the error count at the end.
bool ReadTerrainSource(const ContentAsset& asset, ContentBuildContext& context, TerrainSource& out)
{
    const TextNode& root = asset.document;
    if (!root.IsMapping())
    {
        context.Error(asset, &root, "a terrain source is a mapping (heights, size, fields)");
        return false;
    }
    // The context may already hold errors of other assets, so only growth from here on counts
    // against this one.
    const size_t errors = context.GetErrors().size();
    for (const TextNode::Entry& entry : root.entries)
    {
        TextReadTransfer reader(entry.value, asset.sourceName, nullptr);
        if (entry.key == "heights")
        {
            reader.TransferSTLStyleArray(out.heightsPath);
            // Checked only if the value could be read; otherwise one mistake would give two
            // messages.
            if (!reader.HasErrors() && !IsContentPath(out.heightsPath))
                context.Error(asset, &entry.value, "'heights' is a path beside the source, inside the content folder");
        }
        else if (entry.key == "size")
        {
            SerializeTraits<Vector3f>::Transfer(out.size, reader);
            // The test asks for "above 0" and negates the answer, so a NaN, which fails every such
            // comparison, is refused too. isfinite keeps out infinity.
            if (!reader.HasErrors() && !(out.size.x > 0 && out.size.y > 0 && out.size.z > 0 &&
                                         std::isfinite(out.size.x) && std::isfinite(out.size.y) &&
                                         std::isfinite(out.size.z)))
                context.Error(asset, &entry.value, "a terrain's size is above 0 along x, y and z");
        }
        else if (entry.key == "fields")
            out.fields = &entry.value;
        else
            context.Error(asset, entry.line, entry.column, "unknown key '" + entry.key + "'");
        context.AddErrors(reader.GetErrors());
    }
    // Catches an empty value as well as a missing key. A missing "size" is no error and leaves the
    // terrain 1 by 1 by 1.
    if (out.heightsPath.empty())
        context.Error(asset, &root, "a terrain source names its 'heights' picture");
    return context.GetErrors().size() == errors;
}

// The samples in the heightmap's order (x * height + z), 65535 scaled to 32766.
bool ReadTerrainHeights(const ContentAsset& asset, ContentBuildContext& context, const std::string& file, int& width,
                        int& height, std::vector<int16_t>& heights)
{
    std::string bytes;
    if (!ReadFileToString(bytes, file))
    {
        context.Error(asset, 1, 1, "cannot read the heights picture '" + file + "'");
        return false;
    }
    std::vector<uint16_t> grey;
    std::string error;
    if (!DecodePNGGrey16(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), width, height, grey, &error))
    {
        context.Error(asset, 1, 1, "the heights picture '" + file + "' is not a grey PNG: " + error);
        return false;
    }
    // A negative level count has to be ruled out before the shift, which is undefined for it. For
    // 33 samples a side the level is 1, as (16 << 1) + 1 = 33; a side of 40 fits no level.
    const int levels = Heightmap::LevelsForSize(width, height);
    if (width != height || levels < 0 || width != (16 << levels) + 1)
    {
        context.Error(asset, 1, 1,
                      "the heights picture '" + file + "' is " + std::to_string(width) + " x " +
                          std::to_string(height) + ": a terrain is square, 16 x 2^L + 1 samples a side (17, 33, 65, "
                          "129, 257, 513, ...)");
        return false;
    }
    heights.resize(size_t(width) * size_t(height));
    for (int z = 0; z < height; ++z)
        for (int x = 0; x < width; ++x)
        {
            // The picture's last row is the terrain's z = 0 edge, so the rows are read in reverse:
            // with 17 samples a side, z = 0 takes row 16 and z = 16 takes row 0.
            const uint32_t value = grey[size_t(height - 1 - z) * size_t(width) + size_t(x)];
            // Adding half the divisor rounds to the nearest step: 65535 gives 32766 and 32768
            // gives 16383. The largest sum is 2147352577, which fits 32 unsigned bits.
            heights[size_t(x) * size_t(height) + size_t(z)] = int16_t((value * 32766u + 32767u) / 65535u);
        }
    return true;
}

class TerrainDataImporter : public ContentImporter
{
public:
    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        std::string error;
        if (!ParseYamlText(asset.bytes, asset.sourceName, asset.document, error))
        {
            context.AddErrors({error});
            return false;
        }
        TerrainSource source;
        if (!ReadTerrainSource(asset, context, source))
            return false;
        // The picture is part of the source: a change to it rebuilds the asset.
        std::string heights;
        // A failed read raises no error at this point; Fill reads the picture again and reports
        // it.
        ReadFileToString(heights, HeightsFile(asset, source));
        asset.contentHash = ContentDigest(asset.contentHash + '\0' + heights);
        CollectReferences(asset, context);
        ContentObject object;
        object.classID = TerrainData::kClassID;
        object.name = asset.Stem();
        // The pointer leads into asset.document and not into the local `source`, so it still holds
        // after this function returns.
        object.fields = source.fields;
        asset.objects.push_back(std::move(object));
        return true;
    }

    bool Create(ContentAsset& asset, ContentBuildContext& context) const override
    {
        return CreateSingleNamedObject(asset, context);
    }

    bool Fill(ContentAsset& asset, ContentBuildContext& context) const override
    {
        // The size and the picture's path are not kept on the asset, so they are read from the
        // document once more.
        TerrainSource source;
        if (!ReadTerrainSource(asset, context, source))
            return false;
        ContentObject& entry = asset.objects.front();
        if (!context.ReadFields(asset, entry, 0))
            return false;
        entry.object->SetName(entry.name.c_str());
        int width = 0;
        int height = 0;
        std::vector<int16_t> heights;
        if (!ReadTerrainHeights(asset, context, HeightsFile(asset, source), width, height, heights))
            return false;
        Heightmap& heightmap = static_cast<TerrainData*>(entry.object)->GetHeightmap();
        // A side of n samples has n - 1 gaps: 513 samples over a size of 1000 stand 1000 / 512 =
        // 1.953125 apart. The height is passed on undivided. This follows ReadFields, so the scale
        // and heights worked out here are written last.
        heightmap.SetScale(Vector3f(source.size.x / float(width - 1), source.size.y, source.size.z / float(height - 1)));
        heightmap.SetHeights(width, height, Heightmap::LevelsForSize(width, height), heights);
        return true;
    }

private:
    static std::string HeightsFile(const ContentAsset& asset, const TerrainSource& source)
    {
        // The path in "heights" is relative to the source's own folder, not to the content folder.
        const std::string sourceFolder = TerrainSourceFolder(asset.sourceName);
        return sourceFolder + source.heightsPath;
    }
};
} // namespace

const ContentImporter& GetTerrainDataImporter()
{
    static const TerrainDataImporter importer;
    return importer;
}
