/*
 * Imports a source's bytes unchanged into a text asset or, for the shader class, checks them and
 * adds Metal programs first. One importer class serves both kinds: the class id given at
 * construction decides what object is declared and which way Fill goes. Describe turns the import
 * settings into an object entry, Create makes the object and Fill writes its text, in that order.
 * A shader's text is set only if it parses both before and after the Metal programs are added.
 */
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/ParserShader.h"
#include "Runtime/Tintora/ShaderParseDriver.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/ShaderMetalPrograms.h"

// A text asset holds its source's bytes as they are; its import settings may give its name and its id. A shader
// source is a text asset of the shader class; the build refuses one that does not parse.
namespace
{
class TextAssetImporter : public ContentImporter
{
public:
    explicit TextAssetImporter(int classID) : m_ClassID(classID) {}

    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        const size_t errors = context.GetErrors().size();
        ContentObject object;
        object.classID = m_ClassID;
        object.name = asset.Stem();
        const TextNode& settings = asset.importSettings;
        // Settings may be absent (null), which leaves the file's stem as the name; anything else
        // that is not a mapping is an error.
        if (settings.IsMapping())
        {
            for (const TextNode::Entry& entry : settings.entries)
            {
                TextReadTransfer reader(entry.value, asset.sourceName + ".import", nullptr);
                // False here means that the key is neither of the two settings a text asset knows.
                // Messages name the ".import" file, since the position is one in that file and not
                // in the source.
                if (!ReadNameOrIDSetting(entry, reader, object, context, asset.sourceName + ".import"))
                    context.AddErrors({FormatTextError(asset.sourceName + ".import", entry.line, entry.column,
                                                       "unknown key '" + entry.key + "'")});
                context.AddErrors(reader.GetErrors());
            }
        }
        else if (!settings.IsNull())
            context.AddErrors({FormatTextError(asset.sourceName + ".import", settings.line, settings.column,
                                               "import settings are a mapping")});
        asset.objects.push_back(std::move(object));
        // Compared with the count at the start, because the context may hold errors of other
        // assets.
        return context.GetErrors().size() == errors;
    }

    bool Create(ContentAsset& asset, ContentBuildContext& context) const override
    {
        return CreateSingleNamedObject(asset, context);
    }

    bool Fill(ContentAsset& asset, ContentBuildContext& context) const override
    {
        // This cast serves both kinds, so Shader has to stay a class derived from TextAsset.
        auto* text = static_cast<TextAsset*>(asset.objects.front().object);
        if (m_ClassID != Shader::kClassID)
        {
            text->SetScriptTextRaw(asset.bytes);
            return true;
        }
        // The source is checked before the conversion, so that errors carry the line numbers of
        // the text its author wrote.
        if (!ParsesAsShader(asset, asset.bytes, context))
            return false;
        // The Metal device's programs are made here from the OpenGL ES 3 ones; a pass that cannot have them
        // still draws on OpenGL ES, so that is a warning.
        std::vector<std::string> failures;
        const std::string withMetal = context.GetConvertedPrograms().AddMetalPrograms(asset.bytes, failures);
        for (const std::string& failure : failures)
            context.Warning(asset, failure);
        // The longer text is parsed as well, so a conversion that yields text the parser refuses
        // fails the import here and is not stored.
        if (!ParsesAsShader(asset, withMetal, context))
            return false;
        text->SetScriptTextRaw(withMetal);
        return true;
    }

private:
    static bool ParsesAsShader(const ContentAsset& asset, const std::string& source, ContentBuildContext& context)
    {
        ShaderErrors errors;
        // Warnings alone let a source pass and are not passed on. The parsed shader is used for
        // the check only and then dropped.
        if (Tintora::ParseShaderSource(source.data(), source.size(), 4, errors) != nullptr && !HasShaderErrors(errors))
            return true;
        for (const ShaderError& error : errors)
            if (!error.warning)
                context.Error(asset, error.line, 0, error.message);
        return false;
    }

    int m_ClassID;
};
} // namespace

const ContentImporter& GetTextAssetImporter()
{
    static const TextAssetImporter importer(TextAsset::kClassID);
    return importer;
}

const ContentImporter& GetShaderImporter()
{
    static const TextAssetImporter importer(Shader::kClassID);
    return importer;
}
