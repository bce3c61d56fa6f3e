#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Text/YamlText.h"

// A bitmap font source (".uifont") renders a font file's characters at one size into a glyph texture and
// becomes a prefab-like asset: the texture ("Texture"), a material on it ("Material") and a game object named
// after the file whose UIFont behaviour holds the glyph table (rectangles, offsets from the line top, advances).
// The source is a mapping:
//   face: content path of the font file (".ttf", ".otf", ".ttc"), required
//   size: pixels per em, 6 to 128 (default 16)
//   characters: characters beyond printable ASCII, which every font holds (UTF-8)
//   padding: empty texels around each glyph (default 1)
//   shader, script: content paths of the material's shader and of the font script
// The texture is white with the coverage in alpha, so labels tint it.
namespace
{
constexpr const char kUiFontShader[] = "Shaders/UI/Unlit-Transparent-Colored.shader";
constexpr const char kUiFontScript[] = "Scripts/UI/UIFont.script";
constexpr int kUiFontMaxTexture = 2048;

struct UiFontGlyph
{
    int code = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
};

struct UiFontSource
{
    std::string face;
    int size = 16;
    int padding = 1;
    std::string shader = kUiFontShader;
    std::string script = kUiFontScript;
    std::vector<int> codes;
    std::vector<UiFontGlyph> glyphs;
    int base = 0;
    int width = 0;
    int height = 0;
};

// UTF-8 to code points of the basic plane; other sequences are skipped.
std::vector<int> UiFontCodes(const std::string& text)
{
    std::vector<int> codes;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int code = -1;
        size_t n = 1;
        if (c < 0x80)
            code = c;
        else if ((c >> 5) == 6 && i + 1 < text.size())
            code = ((c & 31) << 6) | (text[i + 1] & 63), n = 2;
        else if ((c >> 4) == 14 && i + 2 < text.size())
            code = ((c & 15) << 12) | ((text[i + 1] & 63) << 6) | (text[i + 2] & 63), n = 3;
        else if ((c >> 3) == 30)
            n = 4;
        if (code >= 32)
            codes.push_back(code);
        i += n;
    }
    return codes;
}

bool ParseUiFont(ContentAsset& asset, ContentBuildContext& context, UiFontSource& out)
{
    TextNode root;
    std::string error;
    if (!ParseYamlText(asset.bytes, asset.sourceName, root, error))
    {
        context.AddErrors({error});
        return false;
    }
    if (!root.IsMapping())
    {
        context.Error(asset, &root, "a bitmap font is a mapping with its 'face'");
        return false;
    }
    bool ok = true;
    auto number = [&](const TextNode& v, int low, int high)
    {
        char* end = nullptr;
        const long value = std::strtol(v.value.c_str(), &end, 10);
        if (!v.IsScalar() || v.value.empty() || *end != '\0' || value < low || value > high)
        {
            context.Error(asset, &v,
                          "a whole number from " + std::to_string(low) + " to " + std::to_string(high) + " expected");
            ok = false;
            return low;
        }
        return int(value);
    };
    std::string extra;
    for (const TextNode::Entry& entry : root.entries)
    {
        const TextNode& v = entry.value;
        if (entry.key == "face")
            out.face = v.value;
        else if (entry.key == "size")
            out.size = number(v, 6, 128);
        else if (entry.key == "padding")
            out.padding = number(v, 0, 8);
        else if (entry.key == "characters")
            extra = v.value;
        else if (entry.key == "shader")
            out.shader = v.value;
        else if (entry.key == "script")
            out.script = v.value;
        else
        {
            context.Error(asset, entry.line, entry.column, "unknown key '" + entry.key + "'");
            ok = false;
        }
    }
    if (out.face.empty())
    {
        context.Error(asset, &root, "a bitmap font names its 'face'");
        return false;
    }
    for (int code = 32; code < 127; ++code)
        out.codes.push_back(code);
    for (int code : UiFontCodes(extra))
        if (std::find(out.codes.begin(), out.codes.end(), code) == out.codes.end())
            out.codes.push_back(code);
    return ok;
}

// Renders every character through the engine's font back end and packs the glyphs in rows.
bool RenderUiFont(ContentAsset& asset, ContentBuildContext& context, UiFontSource& font)
{
    // The face is read from the content folder, not looked up among the build's assets: the font's glyphs
    // are needed while it is described, before the build has come to the face, which it need not take at all.
    std::string faceBytes;
    const bool inFolder =
        asset.sourceName.size() >= asset.path.size() &&
        asset.sourceName.compare(asset.sourceName.size() - asset.path.size(), asset.path.size(), asset.path) == 0;
    const std::string facePath =
        inFolder ? asset.sourceName.substr(0, asset.sourceName.size() - asset.path.size()) + font.face : "";
    std::error_code missing;
    if (!inFolder || font.face.find("..") != std::string::npos ||
        !std::filesystem::is_regular_file(facePath, missing) || !ReadFileToString(faceBytes, facePath))
    {
        context.Error(asset, 1, 1, "the face '" + font.face + "' is not in the content");
        return false;
    }
    if (!FontBackend::IsInitialized())
        FontBackend::Initialize();
    Font* engineFont = CreateObjectFromCode<Font>();
    engineFont->Reset();
    engineFont->SetConvertCase(Font::kDynamicFont);
    engineFont->SetFontSize(font.size);
    engineFont->SetAscent(0);
    engineFont->GetFontDataForWrite().assign(faceBytes.begin(), faceBytes.end());
    engineFont->GetFontNamesForWrite().push_back(asset.Stem());
    engineFont->AwakeFromLoad(kDidLoadFromDisk);
    font.glyphs.clear();
    font.base = 0;
    for (int code : font.codes)
    {
        RenderedGlyph rendered;
        if (!FontBackend::RenderGlyph(*engineFont, font.size, 0, code, rendered))
            continue;
        UiFontGlyph g;
        g.code = code;
        g.width = rendered.width;
        g.height = rendered.rows;
        g.left = int(rendered.vert.x);
        g.top = int(rendered.vert.y);
        g.advance = int(rendered.advance);
        g.coverage.resize(size_t(g.width) * size_t(g.height));
        for (int row = 0; row < g.height; ++row)
            std::copy_n(rendered.bitmap + row * rendered.pitch, g.width, g.coverage.begin() + row * g.width);
        if (code < 127)
            font.base = std::max(font.base, g.top);
        font.glyphs.push_back(std::move(g));
    }
    DestroyObjectNow(engineFont);
    if (font.glyphs.empty())
    {
        context.Error(asset, 1, 1, "the face '" + font.face + "' draws none of the characters");
        return false;
    }
    for (int side = 64; side <= kUiFontMaxTexture; side *= 2)
    {
        int x = 0, y = 0, rowHeight = 0;
        bool fits = true;
        for (UiFontGlyph& g : font.glyphs)
        {
            const int w = g.width + 2 * font.padding;
            const int h = g.height + 2 * font.padding;
            if (x + w > side)
            {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }
            if (w > side || y + h > side)
            {
                fits = false;
                break;
            }
            g.x = x + font.padding;
            g.y = y + font.padding;
            x += w;
            rowHeight = std::max(rowHeight, h);
        }
        if (fits)
        {
            font.width = font.height = side;
            return true;
        }
    }
    context.Error(asset, 1, 1,
                  "the glyphs do not fit a texture of " + std::to_string(kUiFontMaxTexture) + " texels a side");
    return false;
}

std::string UiFontObjectText(const ContentAsset& asset, const UiFontSource& font)
{
    std::ostringstream out;
    out << DrawnTextureImporter::DocumentHead(asset, font.shader, font.script)
        << "          mMat: !ref '#Material'\n"
           "          mFont:\n"
           "            mSize: "
        << font.size << "\n            mBase: " << font.base << "\n            mWidth: " << font.width
        << "\n            mHeight: " << font.height << "\n            mSaved: {Array: [";
    for (size_t i = 0; i < font.glyphs.size(); ++i)
    {
        const UiFontGlyph& g = font.glyphs[i];
        // Glyph rows count from the texture's top; offsets from the line's top.
        out << (i == 0 ? "" : ", ") << "{index: " << g.code << ", x: " << g.x << ", y: " << g.y
            << ", width: " << g.width << ", height: " << g.height << ", offsetX: " << g.left
            << ", offsetY: " << (font.base - g.top) << ", advance: " << g.advance << ", channel: 0}";
    }
    out << "]}\n";
    return out.str();
}

class UiFontImporter : public DrawnTextureImporter
{
protected:
    bool WriteDocument(ContentAsset& asset, ContentBuildContext& context, std::string& text) const override
    {
        UiFontSource font;
        if (!ParseUiFont(asset, context, font) || !RenderUiFont(asset, context, font))
            return false;
        text = UiFontObjectText(asset, font);
        return true;
    }

    bool Draw(ContentAsset& asset, ContentBuildContext& context, Image& picture) const override
    {
        UiFontSource font;
        if (!ParseUiFont(asset, context, font) || !RenderUiFont(asset, context, font))
            return false;
        picture.SetImageSize(font.width, font.height, TextureFormat::RGBA32);
        for (int y = 0; y < font.height; ++y)
            std::memset(picture.GetRowPtr(y), 0, size_t(font.width) * 4);
        for (const UiFontGlyph& g : font.glyphs)
            for (int row = 0; row < g.height; ++row)
            {
                // Texture rows run bottom up.
                uint8_t* line = picture.GetRowPtr(font.height - 1 - (g.y + row)) + size_t(g.x) * 4;
                for (int col = 0; col < g.width; ++col)
                {
                    line[col * 4 + 0] = line[col * 4 + 1] = line[col * 4 + 2] = 255;
                    line[col * 4 + 3] = g.coverage[size_t(row) * size_t(g.width) + size_t(col)];
                }
            }
        return true;
    }
};
} // namespace

const ContentImporter& GetUiFontImporter()
{
    static const UiFontImporter importer;
    return importer;
}
