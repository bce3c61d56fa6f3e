/*
 * Turns picture sources into texture objects: PNG files, falloffs and swatches into 2D textures or
 * lookup volumes, sky cube descriptions into cubemaps. Describe checks the import settings and the
 * whole source and declares one object, Create makes it, and Fill reads settings and source a
 * second time and writes the texels. No state is kept between the calls, so Describe and Fill must
 * choose the object's class by the same tests, asset.type and settings.volume. The 2D and volume
 * paths go through one decoded Image, while sky cubes are written straight into the cubemap.
 */
#include <cstring>

#include <algorithm>
#include <cmath>

#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/ImageFileCoding.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Text/YamlText.h"

// A PNG source becomes one 2D texture. Its import settings may give the name, the id, the texture format (an
// uncompressed one: the builder has no encoders of compressed formats), whether it has mip maps (rebuilt from
// the picture), whether scripts may read it, and its sampler settings. A ".falloff" source ("size: 64") is a
// generated picture of that many texels a side: a soft round falloff, white, its alpha 1 at the centre and 0 from
// one texel inside the edge outwards, so a clamped sampler gives 0 all around it (the default spot cookie).
// With "volume: true" the picture is a colour lookup strip, dim slices of dim x dim side by side (dim a power of two
// from 2 to 64), and becomes a dim-sided ARGB32 volume without mip maps (whatever "mipmaps" says), as the colour
// lookup effect converts strips: slice z is blue, its columns red, its rows green from the top row down.
// A ".skycube" source ("size", "zenith", "horizon", "ground") is a generated environment cube: every texel takes
// the colour of its direction's height, from the horizon's up to the zenith's and down to the ground's.
namespace
{
struct FormatName
{
    const char* name;
    TextureFormat::Value format;
};
// Names are compared exactly, case included. A format that is not in this table cannot be chosen.
constexpr FormatName kFormats[] = {
    {"Alpha8", TextureFormat::Alpha8},   {"ARGB4444", TextureFormat::ARGB4444}, {"RGB24", TextureFormat::RGB24},
    {"RGBA32", TextureFormat::RGBA32},   {"ARGB32", TextureFormat::ARGB32},     {"RGB565", TextureFormat::RGB565},
    {"RGBA4444", TextureFormat::RGBA4444}, {"BGRA32", TextureFormat::BGRA32},
};
// A name's place in these lists is the number that goes into the sampler settings, so the order
// matters: Point is 0, Bilinear 1, Trilinear 2, and likewise Repeat 0 and Clamp 1.
constexpr const char* kFilterModes[] = {"Point", "Bilinear", "Trilinear"};
constexpr const char* kWrapModes[] = {"Repeat", "Clamp"};

// The defaults are what a source without import settings gets: an RGBA32 texture with mip maps,
// not readable by scripts, Bilinear (1) and Repeat (0).
struct TextureImportSettings
{
    std::string name;
    // Stays 0 when no id is given, since a given id has to be 1 or more.
    int32_t id = 0;
    TextureFormat format = TextureFormat::RGBA32;
    bool mipmaps = true;
    bool readable = false;
    int filterMode = 1;
    int wrapMode = 0;
    int anisoLevel = 1;
    bool volume = false;
};

template <size_t N>
int IndexOfName(const std::string& text, const char* const (&names)[N])
{
    // The length comes from the array's type, so a name added to a list is searched without
    // further changes. The result is -1 when no name matches.
    for (size_t i = 0; i < N; ++i)
        if (text == names[i])
            return int(i);
    return -1;
}

std::string ReadString(TextReadTransfer& reader)
{
    // The text does not show whether the read worked, so callers ask the reader for errors before
    // they judge the value.
    std::string text;
    reader.TransferSTLStyleArray(text);
    return text;
}

// False, with errors, for unknown keys or values.
bool ReadImportSettings(ContentAsset& asset, ContentBuildContext& context, TextureImportSettings& out)
{
    // Errors of other assets may be in the context already, so the result rests on whether the
    // count grows.
    const size_t errors = context.GetErrors().size();
    const TextNode& settings = asset.importSettings;
    const std::string source = asset.sourceName + ".import";
    if (!settings.IsMapping())
    {
        // Absent settings (null) are fine and leave the defaults in `out`.
        if (!settings.IsNull())
            context.AddErrors({FormatTextError(source, settings.line, settings.column, "import settings are a mapping")});
        return context.GetErrors().size() == errors;
    }
    for (const TextNode::Entry& entry : settings.entries)
    {
        TextReadTransfer reader(entry.value, source, nullptr);
        auto bad = [&](const std::string& message) { context.Error(asset, &entry.value, message); };
        if (entry.key == "name")
            out.name = ReadString(reader);
        else if (entry.key == "id")
        {
            reader.TransferBasicData(out.id);
            if (!reader.HasErrors() && out.id <= 0)
                bad("an id is a whole number from 1 on");
        }
        else if (entry.key == "format")
        {
            const std::string text = ReadString(reader);
            bool found = false;
            for (const FormatName& format : kFormats)
                if (text == format.name)
                {
                    out.format = format.format;
                    found = true;
                }
            // A value that could not be read has its own message from the reader, so the name is
            // judged only after a good read.
            if (!reader.HasErrors() && !found)
                bad("unknown texture format '" + text + "'");
        }
        else if (entry.key == "mipmaps")
            reader.TransferBasicData(out.mipmaps);
        else if (entry.key == "readable")
            reader.TransferBasicData(out.readable);
        else if (entry.key == "anisoLevel")
            reader.TransferBasicData(out.anisoLevel);
        else if (entry.key == "volume")
            reader.TransferBasicData(out.volume);
        else if (entry.key == "filterMode" || entry.key == "wrapMode")
        {
            const std::string text = ReadString(reader);
            const int index = entry.key == "filterMode" ? IndexOfName(text, kFilterModes) : IndexOfName(text, kWrapModes);
            if (!reader.HasErrors() && index < 0)
                bad("unknown " + entry.key + " '" + text + "'");
            (entry.key == "filterMode" ? out.filterMode : out.wrapMode) = index;
        }
        else
            context.AddErrors({FormatTextError(source, entry.line, entry.column, "unknown key '" + entry.key + "'")});
        context.AddErrors(reader.GetErrors());
    }
    return context.GetErrors().size() == errors;
}

// Limits the sides of a swatch as well as those of a falloff.
constexpr int kMaxFalloffSize = 1024;

// Needs a size above 2, as the radius would be 0 at 2 and the divisions below would have no
// meaning. GenerateFalloff lets through nothing under 4.
void FillFalloff(Image& image, int size)
{
    image.SetImageSize(size, size, TextureFormat::RGBA32);
    const float centre = 0.5f * float(size);
    // With 64 texels the centre is 32 and the radius 31. The middle of an edge texel is 31.5 from
    // the centre line, outside the radius, so the border gets alpha 0.
    const float radius = centre - 1.0f;
    for (int y = 0; y < size; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        for (int x = 0; x < size; ++x)
        {
            // The half moves the measure to the texel's middle and keeps the picture symmetric:
            // with 64 texels, columns 31 and 32 both lie 0.5 from the centre.
            const float dx = (float(x) + 0.5f - centre) / radius;
            const float dy = (float(y) + 0.5f - centre) / radius;
            const float d2 = dx * dx + dy * dy;
            // Squaring 1 - d2 lets the curve reach 0 at the rim without a step or a kink, and
            // working on the squared distance saves a square root. Halfway out, d2 = 0.25 gives
            // 0.5625, stored as 143.
            const float falloff = d2 < 1.0f ? (1.0f - d2) * (1.0f - d2) : 0.0f;
            uint8_t* texel = row + 4 * x;
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = uint8_t(falloff * 255.0f + 0.5f);
        }
    }
}

bool GenerateFalloff(const ContentAsset& asset, ContentBuildContext& context, Image& image)
{
    TextNode root;
    std::string error;
    if (!ParseYamlText(asset.bytes, asset.sourceName, root, error))
    {
        context.AddErrors({error});
        return false;
    }
    const TextNode* sizeNode = root.IsMapping() ? root.Find("size") : nullptr;
    // Find shows that "size" is there, so a count of one entry rules out any other key.
    if (sizeNode == nullptr || root.entries.size() != 1)
    {
        context.Error(asset, &root, "a falloff source is one key, \"size\"");
        return false;
    }
    int32_t size = 0;
    TextReadTransfer reader(*sizeNode, asset.sourceName, nullptr);
    reader.TransferBasicData(size);
    if (reader.HasErrors())
    {
        context.AddErrors(reader.GetErrors());
        return false;
    }
    if (size < 4 || size > kMaxFalloffSize)
    {
        context.Error(asset, sizeNode, "a falloff is 4 to " + std::to_string(kMaxFalloffSize) + " texels a side");
        return false;
    }
    FillFalloff(image, size);
    return true;
}

// A ".swatch" is a plain colour ("colour", components 0 to 1) of "width" by "height" texels, with an optional
// "band" of a second colour over rows "from" to "to" (a face's eyes or mouth, a stripe of an outfit).
bool ReadSwatchColour(const ContentAsset& asset, ContentBuildContext& context, const TextNode& node, uint8_t out[4])
{
    float colour[4] = {0, 0, 0, 1};
    if (!ReadSourceColour(asset, context, node, colour))
        return false;
    // Adding a half rounds to the nearest byte: 0.5 becomes 128 and 1 becomes 255. The components
    // have to lie between 0 and 1 for the result to fit a byte.
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(colour[i] * 255.0f + 0.5f);
    return true;
}

bool GenerateSwatch(const ContentAsset& asset, ContentBuildContext& context, Image& image)
{
    TextNode root;
    if (!ParseMappingSource(asset, context, root, "a swatch source is a mapping (width, height, colour, band)"))
        return false;
    // Width and height start at 0 so that a missing one fails the range check further down. `to`
    // starts below `from`, so without a band no row matches and the whole picture is the plain
    // colour.
    int32_t width = 0, height = 0, from = 0, to = -1;
    // A swatch without "colour" is opaque white, and a band without one is opaque black.
    uint8_t colour[4] = {255, 255, 255, 255}, band[4] = {0, 0, 0, 255};
    const size_t errors = context.GetErrors().size();
    for (const TextNode::Entry& entry : root.entries)
    {
        TextReadTransfer reader(entry.value, asset.sourceName, nullptr);
        if (entry.key == "width")
            reader.TransferBasicData(width);
        else if (entry.key == "height")
            reader.TransferBasicData(height);
        else if (entry.key == "colour")
            ReadSwatchColour(asset, context, entry.value, colour);
        else if (entry.key == "band" && entry.value.IsMapping())
        {
            for (const TextNode::Entry& part : entry.value.entries)
            {
                // Each part of the band has its own reader, because the outer one stands on the
                // band's mapping and not on the value inside it.
                TextReadTransfer rows(part.value, asset.sourceName, nullptr);
                if (part.key == "from")
                    rows.TransferBasicData(from);
                else if (part.key == "to")
                    rows.TransferBasicData(to);
                else if (part.key == "colour")
                    ReadSwatchColour(asset, context, part.value, band);
                else
                    context.Error(asset, part.line, part.column, "unknown key '" + part.key + "'");
                context.AddErrors(rows.GetErrors());
            }
            // Tested once the whole band is read, since its keys may come in any order. A band
            // with just "to: 3" covers rows 0 to 3; one with just "from: 2" is refused, because
            // `to` is still -1.
            if (to < from)
                context.Error(asset, entry.line, entry.column, "a band runs from a row to a row at or above it");
        }
        else
            context.Error(asset, entry.line, entry.column, "unknown key '" + entry.key + "'");
        context.AddErrors(reader.GetErrors());
    }
    // The sizes are judged only if the keys gave no errors; a width that could not be read would
    // otherwise bring a second message.
    if (context.GetErrors().size() != errors)
        return false;
    if (width < 1 || height < 1 || width > kMaxFalloffSize || height > kMaxFalloffSize)
    {
        context.Error(asset, &root, "a swatch is 1 to " + std::to_string(kMaxFalloffSize) + " texels a side");
        return false;
    }
    image.SetImageSize(width, height, TextureFormat::RGBA32);
    for (int y = 0; y < height; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        // Both ends belong to the band, so "from: 2, to: 4" colours three rows, counted from the
        // bottom since images keep that row first. Rows of a band beyond the picture's height are
        // simply not reached.
        const uint8_t* texel = y >= from && y <= to ? band : colour;
        for (int x = 0; x < width; ++x)
            std::memcpy(row + 4 * x, texel, 4);
    }
    return true;
}

struct SkyCube
{
    int32_t size = 0;
    float zenith[4] = {0, 0, 0, 1};
    float horizon[4] = {0, 0, 0, 1};
    float ground[4] = {0, 0, 0, 1};
};

constexpr int kMaxSkyCubeSize = 256;

// Describe calls this to refuse a bad source early, and Fill calls it again for the values.
bool ReadSkyCube(const ContentAsset& asset, ContentBuildContext& context, SkyCube& out)
{
    TextNode root;
    if (!ParseMappingSource(asset, context, root, "a sky cube source is a mapping (size, zenith, horizon, ground)"))
        return false;
    const size_t errors = context.GetErrors().size();
    for (const TextNode::Entry& entry : root.entries)
    {
        TextReadTransfer reader(entry.value, asset.sourceName, nullptr);
        if (entry.key == "size")
            reader.TransferBasicData(out.size);
        else if (entry.key == "zenith")
            ReadSourceColour(asset, context, entry.value, out.zenith);
        else if (entry.key == "horizon")
            ReadSourceColour(asset, context, entry.value, out.horizon);
        else if (entry.key == "ground")
            ReadSourceColour(asset, context, entry.value, out.ground);
        else
            context.Error(asset, entry.line, entry.column, "unknown key '" + entry.key + "'");
        context.AddErrors(reader.GetErrors());
    }
    if (context.GetErrors().size() != errors)
        return false;
    // A colour left out would pass unseen as the black that SkyCube starts with, so the keys
    // themselves are looked up.
    if (root.Find("size") == nullptr || root.Find("zenith") == nullptr || root.Find("horizon") == nullptr ||
        root.Find("ground") == nullptr)
    {
        context.Error(asset, &root, "a sky cube gives its size, zenith, horizon and ground");
        return false;
    }
    // A power of two has a single bit set, so size & (size - 1) is 0: 64 & 63 is 0, while 48 & 47
    // is 32. The bit test alone would accept 0, which the lower limit keeps out.
    if (out.size < 4 || out.size > kMaxSkyCubeSize || (out.size & (out.size - 1)) != 0)
    {
        context.Error(asset, &root, "a sky cube's faces are a power of two from 4 to " + std::to_string(kMaxSkyCubeSize) +
                                        " texels a side");
        return false;
    }
    return true;
}

// Face order and directions as the device's cube faces take them: +X, -X, +Y, -Y, +Z, -Z, each face's first row
// at its top (t = 0).
void FaceDirection(int face, float u, float v, float direction[3])
{
    // Both u and v run from -1 to 1, v downwards. On the four side faces y is -v, so the first row
    // looks upwards; the middle of face 0 gives (1, 0, 0). The vectors are not of unit length,
    // which the caller allows for.
    const float table[6][3] = {{1, -v, -u}, {-1, -v, u}, {u, 1, v}, {u, -1, -v}, {u, -v, 1}, {-u, -v, -1}};
    for (int i = 0; i < 3; ++i)
        direction[i] = table[face][i];
}

// Writes the largest level of each face, four bytes a texel with no gap between rows. The cubemap
// must already have sky.size as its side and RGBA32 as its format; the smaller levels are left to
// RebuildMipMap.
void FillSkyCube(const SkyCube& sky, Cubemap& cube)
{
    const int size = sky.size;
    for (int face = 0; face < 6; ++face)
    {
        uint8_t* texel = cube.GetRawImageData(face);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x, texel += 4)
            {
                float d[3];
                // Directions go through the texels' middles: with 4 texels a side, the columns lie
                // at -0.75, -0.25, 0.25 and 0.75.
                FaceDirection(face, 2.0f * (float(x) + 0.5f) / float(size) - 1.0f,
                              2.0f * (float(y) + 0.5f) / float(size) - 1.0f, d);
                // Dividing by the length gives the sine of the angle above the horizon, from -1 to
                // 1, so colours meet where two faces join. The first texel of face 0 at size 4 has
                // the direction (1, 0.75, 0.75), a length of about 1.458 and a height of about
                // 0.514.
                const float height = d[1] / std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                const float* far = height >= 0.0f ? sky.zenith : sky.ground;
                // The square root makes the colour change quickly near the horizon and slowly
                // towards the poles: a height of 0.25 is already half of the way, and 0.514 gives
                // about 0.717.
                const float t = std::sqrt(std::fabs(height));
                for (int c = 0; c < 4; ++c)
                {
                    const float value = sky.horizon[c] + (far[c] - sky.horizon[c]) * t;
                    // A colour component outside 0 to 1 is cut to that range first, as it could
                    // not be held in a byte.
                    texel[c] = uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
                }
            }
    }
}

// Gives the callers one Image whatever the source is: falloffs and swatches are generated, and any
// other type is decoded as a PNG. Sky cubes do not come through here, because Describe and Fill
// branch off before the call.
bool DecodeSource(const ContentAsset& asset, ContentBuildContext& context, Image& image)
{
    if (asset.type == "falloff")
        return GenerateFalloff(asset, context, image);
    if (asset.type == "swatch")
        return GenerateSwatch(asset, context, image);
    std::string error;
    ImageDecodeToImage target(image);
    // Colours are kept as the picture stores them: the engine corrects nothing at run time either.
    if (DecodePNGImage(reinterpret_cast<const uint8_t*>(asset.bytes.data()), asset.bytes.size(), target, &error, false))
        return true;
    context.Error(asset, 1, 1, "not a readable PNG picture: " + error);
    return false;
}

constexpr int kMaxLookupSide = 64;

// The strip's side, or 0 (with an error) when the picture is not dim x dim slices side by side.
int LookupStripSide(const ContentAsset& asset, ContentBuildContext& context, const Image& image)
{
    // The height alone gives the side, and the width must then be its square: 256 x 16 is a strip
    // of side 16, while 512 x 16 is refused. The upper limit is tested before dim * dim is worked
    // out, so the product stays at 4096 or below.
    const int dim = image.GetHeight();
    if (dim < 2 || dim > kMaxLookupSide || (dim & (dim - 1)) != 0 || image.GetWidth() != dim * dim)
    {
        context.Error(asset, 1, 1,
                      "a volume strip is dim x dim slices side by side (dim x dim by dim, dim a power of two from 2 "
                      "to " + std::to_string(kMaxLookupSide) + "), not " + std::to_string(image.GetWidth()) + " x " +
                          std::to_string(dim));
        return 0;
    }
    return dim;
}

bool FillLookupVolume(const ContentAsset& asset, ContentBuildContext& context, const Image& picture, Texture3D& volume)
{
    const int dim = LookupStripSide(asset, context, picture);
    if (dim == 0 || !volume.InitTexture(dim, dim, dim, TextureFormat::ARGB32, false))
        return false;
    // Pictures decode to the format their file stores.
    Image image(picture.GetWidth(), picture.GetHeight(), TextureFormat::RGBA32);
    // After this copy the loop can count on four bytes a texel in the order red, green, blue,
    // alpha, whatever the file held.
    image.BlitImage(picture, kBlitCopy);
    // Images keep their bottom row first, so the picture's top row (green 0) is the last.
    uint8_t* texel = volume.GetImageData();
    // `texel` moves through the volume without gaps, x fastest, then y, then z, so the nesting of
    // these loops has to match the layout of the volume's data.
    for (int z = 0; z < dim; ++z)
        for (int y = 0; y < dim; ++y)
        {
            // Slice z begins z * dim texels into the row. With a side of 16, slice 3 and y = 0
            // read image row 15 from texel 48 on, which is byte 192.
            const uint8_t* row = image.GetRowPtr(dim - 1 - y) + 4 * z * dim;
            for (int x = 0; x < dim; ++x, texel += 4)
            {
                const uint8_t* rgba = row + 4 * x;
                // The volume's format puts alpha first and the image's puts it last, so the colour
                // bytes each move up by one.
                texel[0] = rgba[3];
                texel[1] = rgba[0];
                texel[2] = rgba[1];
                texel[3] = rgba[2];
            }
        }
    return true;
}

// The import step around the overload that writes the texels: it reads the source, sizes the
// cubemap, has it filled and sets the sampler. The faces are RGBA32 whatever "format" says, and
// "wrapMode" and "anisoLevel" play no part.
bool FillSkyCube(ContentAsset& asset, ContentBuildContext& context, const TextureImportSettings& settings)
{
    SkyCube sky;
    if (!ReadSkyCube(asset, context, sky))
        return false;
    Cubemap& cube = *static_cast<Cubemap*>(asset.objects.front().object);
    if (!cube.InitTexture(sky.size, sky.size, TextureFormat::RGBA32, settings.mipmaps ? Texture2D::kMipmapMask : 0))
    {
        context.Error(asset, 1, 1, "the sky cube's size does not fit a cube texture");
        return false;
    }
    FillSkyCube(sky, cube);
    // Has to follow the fill, since the smaller levels are made from the texels just written.
    cube.RebuildMipMap();
    cube.SetIsReadable(settings.readable);
    GLTextureSettings& sampler = cube.GetSettings();
    sampler.m_FilterMode = settings.filterMode;
    // Clamped whatever the settings say, because repeating would blend the edge of a face with its
    // opposite edge and show seams.
    sampler.m_WrapMode = kTexWrapClamp;
    return true;
}

class TextureImporter : public ContentImporter
{
public:
    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        TextureImportSettings settings;
        if (!ReadImportSettings(asset, context, settings))
            return false;
        if (asset.type == "skycube")
        {
            // Parsed here to refuse a bad source before an object is declared; the values are
            // dropped and Fill reads them again.
            SkyCube sky;
            if (!ReadSkyCube(asset, context, sky))
                return false;
            ContentObject object;
            object.classID = Cubemap::kClassID;
            object.name = settings.name.empty() ? asset.Stem() : settings.name;
            object.explicitID = settings.id;
            asset.objects.push_back(std::move(object));
            return true;
        }
        // The picture is decoded in full just to learn whether it can be; Fill decodes it a second
        // time for its texels.
        Image image;
        if (!DecodeSource(asset, context, image))
            return false;
        // Fill would refuse a wrong strip too, but by then the object would have been declared and
        // created.
        if (settings.volume && LookupStripSide(asset, context, image) == 0)
            return false;
        ContentObject object;
        // Fill casts the created object by this same setting, so the two choices must stay in
        // step.
        object.classID = settings.volume ? Texture3D::kClassID : Texture2D::kClassID;
        object.name = settings.name.empty() ? asset.Stem() : settings.name;
        object.explicitID = settings.id;
        asset.objects.push_back(std::move(object));
        return true;
    }

    bool Create(ContentAsset& asset, ContentBuildContext& context) const override
    {
        // Describe adds exactly one object when it succeeds, and this relies on it.
        ContentObject& entry = asset.objects.front();
        Object* object = context.CreateObject(asset, entry);
        if (object == nullptr)
            return false;
        object->SetName(entry.name.c_str());
        return true;
    }

    bool Fill(ContentAsset& asset, ContentBuildContext& context) const override
    {
        TextureImportSettings settings;
        if (!ReadImportSettings(asset, context, settings))
            return false;
        if (asset.type == "skycube")
            return FillSkyCube(asset, context, settings);
        Image image;
        if (!DecodeSource(asset, context, image))
            return false;
        if (settings.volume)
        {
            // The cast holds because Describe declared a Texture3D under the same setting.
            Texture3D& volume = *static_cast<Texture3D*>(asset.objects.front().object);
            if (!FillLookupVolume(asset, context, image, volume))
                return false;
            GLTextureSettings& sampler = volume.GetSettings();
            sampler.m_FilterMode = settings.filterMode;
            sampler.m_WrapMode = settings.wrapMode;
            return true;
        }
        Texture2D& texture = *static_cast<Texture2D*>(asset.objects.front().object);
        // The texture takes the picture's size but the format of the settings, which may differ
        // from the one the image was decoded to.
        if (!texture.InitTexture(image.GetWidth(), image.GetHeight(), settings.format,
                                 settings.mipmaps ? Texture2D::kMipmapMask : 0, 1, 0))
        {
            context.Error(asset, 1, 1, "the picture's size does not fit a texture");
            return false;
        }
        ImageReference level;
        // `level` refers to the texture's own largest level, so the blit below writes into the
        // texture itself and converts to its format on the way.
        texture.ExtractImage(level, 0, 0);
        level.BlitImage(image, kBlitCopy);
        // Has to come after the blit, as the smaller levels are made from the largest one.
        texture.RebuildMipMap();
        texture.SetIsReadable(settings.readable);
        GLTextureSettings& sampler = texture.GetSettings();
        sampler.m_FilterMode = settings.filterMode;
        sampler.m_WrapMode = settings.wrapMode;
        sampler.m_Aniso = settings.anisoLevel;
        return true;
    }
};
} // namespace

const ContentImporter& GetTextureImporter()
{
    // Made at the first call and shared from then on, which works because the importer has no
    // fields and its methods are const.
    static const TextureImporter importer;
    return importer;
}
