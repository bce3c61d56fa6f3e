#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

// The showroom's thumbnails are pictures the builder draws of the character and board models: each shipped one
// against its reference (looked at), and a model drawn over its backdrop, its hidden parts left out, with the
// sources that cannot be drawn refused by name.

namespace
{
// The texture's pixels, top row first.
ImageRGBA8 ThumbnailContentPicture(const Texture2D& texture)
{
    ImageRGBA8 picture;
    ImageReference level;
    if (!texture.ExtractImage(level, 0, 0))
        return picture;
    picture.Resize(uint32_t(level.GetWidth()), uint32_t(level.GetHeight()), ImageRGBA8::kBottomUp);
    for (int y = 0; y < level.GetHeight(); ++y)
        std::memcpy(&picture.pixels[size_t(y) * picture.width * 4], level.GetRowPtr(y), picture.width * 4);
    return picture;
}

class ThumbnailContentTest : public ContentFolderTest
{
protected:
    void SetUp() override { RegisterPlayerClasses(); }
    void TearDown() override { ScriptingSetAssemblyImages({}); }

    // The pictures of the build's thumbnails by asset path, and the build's errors.
    std::map<std::string, ImageRGBA8> BuildThumbnails(const std::string& folder, std::string& errors)
    {
        std::map<std::string, ImageRGBA8> pictures;
        ContentBuildOptions options;
        options.contentFolder = folder;
        options.outputFolder = m_Data.Path();
        options.builderIdentity = "test";
        options.inspectFilled = [&](const std::string& asset, const std::string&, Object& object) {
            if (auto* texture = dynamic_cast<Texture2D*>(&object);
                texture && asset.size() > 10 && asset.compare(asset.size() - 10, 10, ".thumbnail") == 0)
                pictures[asset] = ThumbnailContentPicture(*texture);
        };
        const ContentBuildResult result = BuildContent(options);
        errors.clear();
        for (const std::string& error : result.errors)
            errors += error + "\n";
        return pictures;
    }
    void WriteModel()
    {
        const std::filesystem::path source = std::filesystem::path(GRUM_SOURCE_DIR) / "Content";
        for (const char* file : {"BuiltinResources/Cube.primitive", "BuiltinResources/Cube.primitive.import"})
            m_Content.Write(file, ReadWholeFile(source / file));
        m_Content.Write("Build.manifest", "files:\n  thumbs.assets: [Thumbs/Box.thumbnail]\n");
        m_Content.Write("Textures/Red.swatch", "width: 4\nheight: 4\ncolour: {r: 1, g: 0, b: 0}\n");
        m_Content.Write("Materials/Plain.asset", "class: Material\nfields: {}\n");
        // A wide box with a hidden one far above it: the picture fits the box alone.
        m_Content.Write("Models/Box.prefab",
                        "gameObjects:\n  - name: Box\n    components:\n      - class: Transform\n"
                        "        fields: {m_LocalScale: {x: 2, y: 1, z: 1}}\n"
                        "      - class: MeshFilter\n        fields: {m_Mesh: !ref BuiltinResources/Cube.primitive}\n"
                        "      - class: MeshRenderer\n        fields: {m_Materials: [!ref Materials/Plain.asset]}\n"
                        "    children:\n      - name: Top\n        components:\n          - class: Transform\n"
                        "      - name: Hidden\n        fields: {m_IsActive: false}\n        components:\n"
                        "          - class: Transform\n            fields: {m_LocalPosition: {y: 5}}\n"
                        "          - class: MeshFilter\n"
                        "            fields: {m_Mesh: !ref BuiltinResources/Cube.primitive}\n"
                        "          - class: MeshRenderer\n            fields: {m_Materials: [!ref Materials/Plain.asset]}\n");
    }

    TempFolder m_Data{"orrin-thumbnail-data"};
};

// Every shipped thumbnail is drawn from its models; a change to a model, an outfit's colour or the drawing
// shows here first.
TEST_F(ThumbnailContentTest, ShippedThumbnailsMatchTheirPictures)
{
    std::string errors;
    const std::map<std::string, ImageRGBA8> pictures =
        BuildThumbnails((std::filesystem::path(GRUM_SOURCE_DIR) / "Content").string(), errors);
    ASSERT_TRUE(errors.empty()) << errors;
    EXPECT_EQ(pictures.size(), 24u);
    for (const auto& [asset, picture] : pictures)
    {
        const std::string stem = std::filesystem::path(asset).stem().string();
        const ImageComparison comparison = CompareWithReference(picture, "thumbnail-" + stem, 1);
        EXPECT_TRUE(comparison.matches) << asset << ": " << comparison.message;
    }
}

// The box fills the picture's width over the backdrop, which stays exact in the corners; its colour is the given
// texture's, lit; the hidden box above it neither draws nor shrinks the fit.
TEST_F(ThumbnailContentTest, AModelIsDrawnLitOverItsBackdrop)
{
    WriteModel();
    m_Content.Write("Thumbs/Box.thumbnail", "width: 32\nheight: 32\nbackdrop: {r: 0, g: 0, b: 1}\n"
                                            "model: Models/Box.prefab\ntextures: {Plain: Textures/Red.swatch}\ntilt: 0\n");
    std::string errors;
    const std::map<std::string, ImageRGBA8> pictures = BuildThumbnails(m_Content.Path(), errors);
    ASSERT_TRUE(errors.empty()) << errors;
    ASSERT_EQ(pictures.count("Thumbs/Box.thumbnail"), 1u);
    const ImageRGBA8& picture = pictures.at("Thumbs/Box.thumbnail");
    ASSERT_EQ(picture.width, 32u);
    auto pixel = [&](uint32_t x, uint32_t y) { return picture.RowFromTop(y) + 4 * x; };
    for (uint32_t y : {0u, 31u})
        for (uint32_t x : {0u, 31u})
            EXPECT_EQ((std::vector<int>{pixel(x, y)[0], pixel(x, y)[1], pixel(x, y)[2]}), (std::vector<int>{0, 0, 255}));
    const uint8_t* centre = pixel(16, 16);
    EXPECT_GT(centre[0], 128);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[2], 0);
    // Side to side it spans the fit (86 per cent), and it is half as tall as wide.
    EXPECT_NE(pixel(4, 16)[2], 255);
    EXPECT_EQ(pixel(16, 4)[2], 255);
}

// A thumbnail reads its models' meshes, materials and textures, so a change to any of them draws it again in the
// next build, even one in another file (a picture left stale there is the fault).
TEST_F(ThumbnailContentTest, AChangedTextureDrawsTheThumbnailAgain)
{
    WriteModel();
    m_Content.Write("Build.manifest", "files:\n  thumbs.assets: [Thumbs/Box.thumbnail]\n"
                                      "  models.assets: [Models/Box.prefab, Textures/Red.swatch]\n");
    m_Content.Write("Thumbs/Box.thumbnail", "width: 8\nheight: 8\nmodel: Models/Box.prefab\n"
                                            "textures: {Plain: Textures/Red.swatch}\n");
    std::string errors;
    ASSERT_EQ(BuildThumbnails(m_Content.Path(), errors).count("Thumbs/Box.thumbnail"), 1u) << errors;
    EXPECT_EQ(BuildThumbnails(m_Content.Path(), errors).count("Thumbs/Box.thumbnail"), 0u) << errors;
    m_Content.Write("Textures/Red.swatch", "width: 4\nheight: 4\ncolour: {r: 0, g: 1, b: 0}\n");
    const std::map<std::string, ImageRGBA8> again = BuildThumbnails(m_Content.Path(), errors);
    ASSERT_EQ(again.count("Thumbs/Box.thumbnail"), 1u) << errors;
    const uint8_t* centre = again.at("Thumbs/Box.thumbnail").RowFromTop(4) + 4 * 4;
    EXPECT_EQ(centre[0], 0);
    EXPECT_GT(centre[1], 128);
}

// The models are read while the picture is drawn, never with it: a thumbnail resource writes no more objects than a
// plain texture resource does (one that dragged its rig along made every start load it).
TEST_F(ThumbnailContentTest, AThumbnailResourceTakesNoModelAlong)
{
    WriteModel();
    m_Content.Write("Thumbs/Box.thumbnail", "width: 8\nheight: 8\nmodel: Models/Box.prefab\n"
                                            "textures: {Plain: Textures/Red.swatch}\n");
    m_Content.Write("Thumbs/Plain.swatch", "width: 8\nheight: 8\ncolour: {r: 1, g: 1, b: 1}\n");
    auto written = [this](const char* resource) {
        m_Content.Write("Build.manifest", std::string("resources:\n  Thumbs/Box: ") + resource + "\n");
        ContentBuildOptions options;
        options.contentFolder = m_Content.Path();
        options.outputFolder = m_Data.Path();
        options.builderIdentity = "test";
        options.rebuildAll = true;
        const ContentBuildResult result = BuildContent(options);
        EXPECT_TRUE(result.succeeded) << testing::PrintToString(result.errors);
        return result.writtenObjectCount;
    };
    EXPECT_EQ(written("Thumbs/Box.thumbnail"), written("Thumbs/Plain.swatch"));
}

// What cannot be drawn is named: a model that is not one, a bone the model lacks, an unknown key.
TEST_F(ThumbnailContentTest, SourcesThatCannotBeDrawnAreRefused)
{
    struct Case
    {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"model: Textures/Red.swatch\n", "'Textures/Red.swatch' is not a model to draw"},
        {"model: Models/Box.prefab\nattach: [{model: Models/Box.prefab, bone: Head}]\n", "the model has no bone 'Head'"},
        {"model: Models/Box.prefab\nzoom: 2\n", "unknown key 'zoom'"},
        {"width: 0\nmodel: Models/Box.prefab\n", "a thumbnail is 1 to 512 texels a side"},
        {"width: 8\n", "a thumbnail names the model it shows"},
        {"model: ../Outside.prefab\n", "'../Outside.prefab' is no path inside the content folder"},
    };
    WriteModel();
    for (const Case& c : cases)
    {
        m_Content.Write("Thumbs/Box.thumbnail", c.source);
        std::string errors;
        BuildThumbnails(m_Content.Path(), errors);
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.source << errors;
    }
}
} // namespace
