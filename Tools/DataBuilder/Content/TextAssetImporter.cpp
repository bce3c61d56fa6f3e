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
                if (entry.key == "name")
                {
                    std::string name;
                    reader.TransferSTLStyleArray(name);
                    object.name = name;
                }
                else if (entry.key == "id")
                {
                    reader.TransferBasicData(object.explicitID);
                    if (!reader.HasErrors() && object.explicitID <= 0)
                        context.Error(asset, &entry.value, "an id is a whole number from 1 on");
                }
                else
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
        ContentObject& entry = asset.objects.front();
        Object* object = context.CreateObject(asset, entry);
        if (object == nullptr)
            return false;
        object->SetName(entry.name.c_str());
        return true;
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
