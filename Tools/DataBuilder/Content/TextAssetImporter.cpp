#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"

// A text asset holds its source's bytes as they are; its import settings may give its name and its id.
namespace
{
class TextAssetImporter : public ContentImporter
{
public:
    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        const size_t errors = context.GetErrors().size();
        ContentObject object;
        object.classID = TextAsset::kClassID;
        object.name = asset.Stem();
        const TextNode& settings = asset.importSettings;
        if (settings.IsMapping())
        {
            for (const TextNode::Entry& entry : settings.entries)
            {
                TextReadTransfer reader(entry.value, asset.sourceName + ".import", nullptr);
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
        return context.GetErrors().size() == errors;
    }

    bool Create(ContentAsset& asset, ContentBuildContext& context) const override
    {
        return CreateSingleNamedObject(asset, context);
    }

    bool Fill(ContentAsset& asset, ContentBuildContext&) const override
    {
        static_cast<TextAsset*>(asset.objects.front().object)->SetScriptTextRaw(asset.bytes);
        return true;
    }
};
} // namespace

const ContentImporter& GetTextAssetImporter()
{
    static const TextAssetImporter importer;
    return importer;
}
