/*
 * Turns the bytes of a font file into three linked objects: a font that carries the file, the
 * texture for its glyphs and the material that draws them. Describe checks the settings and the
 * file and lists the objects, Create makes them, and Fill gives them their data, in that order.
 * The importer keeps nothing between these steps, so Fill reads the settings and measures the file
 * again. Describe and Fill must agree on the order of asset.objects.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "Runtime/Fonts/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TextNode.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"

// A TrueType or OpenType source (".ttf", ".otf", ".ttc") becomes a dynamic font with the font file inside it,
// its glyph texture (Alpha8, 256 x 256, filled at run time) and its material over the font shader. Import
// settings: "name", "id", "textureId" and "materialId" (fixed local IDs), "fontSize" (default 16), "fontNames"
// (families to search, the file's own family first), "characterSpacing", "characterPadding", "renderingMode"
// (0 to 3), "defaultStyle" (0 to 3) and "shader" (a content path, default "BuiltinShaders/Font.shader").
namespace
{
constexpr const char kDefaultFontShader[] = "BuiltinShaders/Font.shader";
constexpr int kFontTextureSize = 256;

// These values stand when a key is absent. A textureID or materialID of 0 means that no fixed ID
// was given, which works because a given one must be at least 1.
struct FontImportSettings
{
    int32_t textureID = 0;
    int32_t materialID = 0;
    int32_t fontSize = 16;
    std::vector<std::string> fontNames;
    int32_t characterSpacing = 1;
    int32_t characterPadding = 0;
    int32_t renderingMode = 0;
    int32_t defaultStyle = 0;
    std::string shader = kDefaultFontShader;
};

// What the builder reads of the font file itself.
struct FontFileFacts
{
    // Empty when the file names no family; Fill then adds nothing to the font's names.
    std::string family;
    float ascent = 0;
    float lineSpacing = 0;
    KerningValues kerning;
};

// The value is stored before it is checked, so an out-of-range number stays in it and the error is
// what keeps it from being used. An entry the reader cannot read returns true here: its error
// waits in the reader until ReadFontSettings collects it, and no range message is added on top.
bool ReadIntInRange(TextReadTransfer& reader, const TextNode::Entry& entry, int32_t& value, int32_t low, int32_t high,
                    ContentAsset& asset, ContentBuildContext& context)
{
    reader.TransferBasicData(value);
    if (!reader.HasErrors() && (value < low || value > high))
    {
        context.Error(asset, &entry.value, entry.key + " is a whole number from " + std::to_string(low) + " to " +
                                               std::to_string(high));
        return false;
    }
    return true;
}

// Success means the error count did not grow, so the results of ReadIntInRange can be ignored and
// one pass reports the errors of all entries. Absent settings are valid and leave the defaults.
// The name and ID go into the object, the rest into out.
bool ReadFontSettings(ContentAsset& asset, ContentBuildContext& context, ContentObject& object,
                      FontImportSettings& out)
{
    const size_t errors = context.GetErrors().size();
    const TextNode& node = asset.importSettings;
    const std::string source = asset.sourceName + ".import";
    if (node.IsNull())
        return true;
    if (!node.IsMapping())
    {
        context.AddErrors({FormatTextError(source, node.line, node.column, "import settings are a mapping")});
        return false;
    }
    for (const TextNode::Entry& entry : node.entries)
    {
        TextReadTransfer reader(entry.value, source, nullptr);
        // The shared helper has already dealt with the key in this case; the empty branch keeps it
        // from reaching the "unknown key" error.
        if (ReadNameOrIDSetting(entry, reader, object, context, source))
        {
        }
        else if (entry.key == "textureId" || entry.key == "materialId")
            ReadIntInRange(reader, entry, entry.key == "textureId" ? out.textureID : out.materialID, 1, 0x7FFFFFFF,
                           asset, context);
        else if (entry.key == "fontSize")
            ReadIntInRange(reader, entry, out.fontSize, 1, 500, asset, context);
        else if (entry.key == "characterSpacing")
            ReadIntInRange(reader, entry, out.characterSpacing, 0, 64, asset, context);
        else if (entry.key == "characterPadding")
            ReadIntInRange(reader, entry, out.characterPadding, 0, 64, asset, context);
        else if (entry.key == "renderingMode")
            ReadIntInRange(reader, entry, out.renderingMode, 0, 3, asset, context);
        else if (entry.key == "defaultStyle")
            ReadIntInRange(reader, entry, out.defaultStyle, 0, 3, asset, context);
        else if (entry.key == "fontNames")
            reader.TransferSTLStyleArray(out.fontNames);
        else if (entry.key == "shader")
            reader.TransferSTLStyleArray(out.shader);
        else
            context.AddErrors({FormatTextError(source, entry.line, entry.column, "unknown key '" + entry.key + "'")});
        context.AddErrors(reader.GetErrors());
    }
    return context.GetErrors().size() == errors;
}

// Opens the font file and measures it at the font size: family, ascent, line height and the kerning of
// printable ASCII pairs (in pixels at that size).
bool ReadFontFile(const ContentAsset& asset, ContentBuildContext& context, int fontSize, FontFileFacts& facts)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        context.Error(asset, 1, 1, "the font library could not start");
        return false;
    }
    FT_Face face = nullptr;
    bool read = false;
    // FreeType reads this memory without copying it, so asset.bytes must stay unchanged until the
    // face is released. Index 0 takes the first font of a collection. The size is given in 64ths
    // of a point, and at 72 dpi a point is a pixel: font size 16 is passed as 1024.
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(asset.bytes.data()), FT_Long(asset.bytes.size()),
                           0, &face) != 0)
        context.Error(asset, 1, 1, "not a readable font file");
    else if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, FT_F26Dot6(fontSize) * 64, 72, 72) != 0)
        context.Error(asset, 1, 1, "the font has no scalable outlines");
    else
    {
        // These values belong to the face and are copied out before it is released. The metrics
        // are in 64ths of a pixel, so an ascender of 960 becomes 15.0.
        facts.family = face->family_name != nullptr ? face->family_name : "";
        facts.ascent = float(face->size->metrics.ascender) / 64.0f;
        facts.lineSpacing = float(face->size->metrics.height) / 64.0f;
        // Codes 32 to 126 give 95 by 95 pairs. Pairs with no horizontal offset are left out, so a
        // missing pair means zero; an offset of -64 is stored as -1.0.
        if (FT_HAS_KERNING(face))
            for (FT_ULong first = 32; first < 127; ++first)
                for (FT_ULong second = 32; second < 127; ++second)
                {
                    FT_Vector delta{};
                    FT_Get_Kerning(face, FT_Get_Char_Index(face, first), FT_Get_Char_Index(face, second),
                                   FT_KERNING_DEFAULT, &delta);
                    if (delta.x != 0)
                        facts.kerning.push_back({{uint16_t(first), uint16_t(second)}, float(delta.x) / 64.0f});
                }
        read = true;
    }
    // Failures after the library has started come through here too. The face goes first, because
    // FT_Done_FreeType also destroys the faces the library still holds.
    if (face != nullptr)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return read;
}

class FontImporter : public ContentImporter
{
public:
    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        ContentObject font;
        font.classID = Font::kClassID;
        // Set before the settings are read, so that a "name" key can replace the file's stem.
        font.name = asset.Stem();
        FontImportSettings settings;
        if (!ReadFontSettings(asset, context, font, settings))
            return false;
        // The facts are not used in this step; reading them stops the import of an unreadable file
        // before any object is listed.
        FontFileFacts facts;
        if (!ReadFontFile(asset, context, settings.fontSize, facts))
            return false;
        ContentObject texture;
        texture.path = "Texture";
        texture.classID = Texture2D::kClassID;
        // Copied while font still has its name: the move into the list below takes it away.
        texture.name = font.name;
        texture.explicitID = settings.textureID;
        ContentObject material;
        material.path = "Material";
        material.classID = Orrin::Material::kClassID;
        material.name = font.name;
        material.explicitID = settings.materialID;
        // Fill finds these by position: 0 is the font, 1 the texture, 2 the material.
        asset.objects.push_back(std::move(font));
        asset.objects.push_back(std::move(texture));
        asset.objects.push_back(std::move(material));
        // Listed even when the settings name no shader, since the material then uses the default
        // one.
        ContentReference shader;
        shader.asset = settings.shader;
        asset.references.push_back(shader);
        asset.referencedAssets.push_back(settings.shader);
        return true;
    }

    // Stops at the first object that cannot be made. Fill relies on the object of each entry being
    // there.
    bool Create(ContentAsset& asset, ContentBuildContext& context) const override
    {
        for (ContentObject& entry : asset.objects)
        {
            Object* object = context.CreateObject(asset, entry);
            if (object == nullptr)
                return false;
            object->SetName(entry.name.c_str());
        }
        return true;
    }

    bool Fill(ContentAsset& asset, ContentBuildContext& context) const override
    {
        FontImportSettings settings;
        // Describe has already applied the name and ID, so here they go into an object that is
        // dropped.
        ContentObject scratch;
        FontFileFacts facts;
        if (!ReadFontSettings(asset, context, scratch, settings) ||
            !ReadFontFile(asset, context, settings.fontSize, facts))
            return false;
        Font& font = *static_cast<Font*>(asset.objects[0].object);
        Texture2D& texture = *static_cast<Texture2D*>(asset.objects[1].object);
        Orrin::Material& material = *static_cast<Orrin::Material*>(asset.objects[2].object);

        if (!texture.InitTexture(kFontTextureSize, kFontTextureSize, TextureFormat::Alpha8, 0, 1, 0))
            return false;
        // Zero alpha everywhere, so the texture starts with no glyph in it.
        std::memset(texture.GetRawImageData(), 0, size_t(texture.GetCompleteImageSize()));
        texture.SetIsReadable(false);

        int shaderID = 0;
        std::string error;
        if (!context.ResolveReference(settings.shader, Shader::kClassID, shaderID, error))
        {
            context.Error(asset, 1, 1, "the font shader: " + error);
            return false;
        }
        material.SetShader(static_cast<Shader*>(ResolveObjectPPtr(shaderID)));
        // The saved property, not the sheet: the shader may not be filled yet, so its properties are unknown.
        material.GetSavedProperties().GetOrAddTexEnv(FastPropertyName("_MainTex")).m_Texture =
            PPtr<Texture>::FromInstanceID(texture.GetInstanceID());

        font.SetConvertCase(Font::kDynamicFont);
        font.SetFontSize(settings.fontSize);
        font.SetAscent(facts.ascent);
        font.SetLineSpacing(facts.lineSpacing);
        font.SetCharacterSpacing(settings.characterSpacing);
        font.SetCharacterPadding(settings.characterPadding);
        font.SetFontRenderingMode(settings.renderingMode);
        font.SetDefaultStyle(uint32_t(settings.defaultStyle));
        font.GetFontDataForWrite().assign(asset.bytes.begin(), asset.bytes.end());
        std::vector<std::string>& names = font.GetFontNamesForWrite();
        names = settings.fontNames;
        // A family already listed keeps its place, even if it is not first; otherwise it goes to
        // the front, ahead of the names from the settings.
        if (!facts.family.empty() && std::find(names.begin(), names.end(), facts.family) == names.end())
            names.insert(names.begin(), facts.family);
        font.GetKerningValuesForWrite() = facts.kerning;
        font.SetTexture(&texture);
        font.SetMaterial(&material);
        return true;
    }
};
} // namespace

// One importer, made on the first call, serves all callers; it has no fields, so they share no
// state through it.
const ContentImporter& GetFontImporter()
{
    static const FontImporter importer;
    return importer;
}
