/*
 * Builds a texture from a picture drawn in code, together with the objects of a document that is
 * also written in code. Describe parses the text from WriteDocument and lists the texture beside
 * the document's own objects; Create and ReadScripts go straight to the object source importer;
 * Fill lets that importer fill the objects, then copies in the picture from Draw.
 */
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/Image.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Text/YamlText.h"

bool DrawnTextureImporter::Describe(ContentAsset& asset, ContentBuildContext& context) const
{
    std::string text;
    if (!WriteDocument(asset, context, text))
        return false;
    std::string error;
    if (!ParseYamlText(text, asset.sourceName, asset.document, error))
    {
        context.AddErrors({error});
        return false;
    }
    // The document refers to the texture but does not list it, so it is added here, under the path
    // that '#Texture' in DocumentHead names.
    ContentObject texture;
    texture.path = "Texture";
    texture.name = asset.Stem();
    texture.classID = Texture2D::kClassID;
    asset.objects.push_back(std::move(texture));
    // DescribeObjectDocument's outcome is read from the error count: success means it added none.
    const size_t errors = context.GetErrors().size();
    DescribeObjectDocument(asset, context);
    return context.GetErrors().size() == errors;
}

bool DrawnTextureImporter::Create(ContentAsset& asset, ContentBuildContext& context) const
{
    return GetObjectSourceImporter().Create(asset, context);
}

void DrawnTextureImporter::ReadScripts(ContentAsset& asset, ContentBuildContext& context) const
{
    GetObjectSourceImporter().ReadScripts(asset, context);
}

bool DrawnTextureImporter::Fill(ContentAsset& asset, ContentBuildContext& context) const
{
    Image picture;
    if (!Draw(asset, context, picture) || !GetObjectSourceImporter().Fill(asset, context))
        return false;
    // This path has to match the one Describe gives the texture.
    const int index = asset.FindObject("Texture");
    Texture2D& texture = *static_cast<Texture2D*>(asset.objects[size_t(index)].object);
    if (!texture.InitTexture(picture.GetWidth(), picture.GetHeight(), TextureFormat::RGBA32, 0, 1, 0))
    {
        context.Error(asset, 1, 1, "the picture does not fit a texture");
        return false;
    }
    // The level stands for the texture's own pixels, so the blit writes the picture into the
    // texture.
    ImageReference level;
    texture.ExtractImage(level, 0, 0);
    level.BlitImage(picture, kBlitCopy);
    texture.SetIsReadable(false);
    GLTextureSettings& sampler = texture.GetSettings();
    sampler.m_FilterMode = kTexFilterBilinear;
    sampler.m_WrapMode = kTexWrapClamp;
    return true;
}

// The text ends inside the script component's "fields" mapping, so lines appended with ten spaces
// of indentation become further fields of that script.
std::string DrawnTextureImporter::DocumentHead(const ContentAsset& asset, const std::string& shader,
                                               const std::string& script)
{
    return "objects:\n"
           "  - class: Material\n"
           "    name: Material\n"
           "    fields:\n"
           "      m_Shader: !ref " +
           shader +
           "\n"
           "      m_SavedProperties:\n"
           "        m_TexEnvs:\n"
           "          - first: {name: _MainTex}\n"
           "            second: {m_Texture: !ref '#Texture', m_Scale: {x: 1, y: 1}, m_Offset: {x: 0, y: 0}}\n"
           "gameObjects:\n"
           "  - name: '" +
           asset.Stem() +
           "'\n"
           "    components:\n"
           "      - class: ScriptBehaviour\n"
           "        fields:\n"
           "          m_Script: !ref " +
           script + "\n";
}
