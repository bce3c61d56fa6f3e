/*
 * Checks content paths and gathers what an asset's document refers to. CollectReferences lets Walk
 * go through the whole node tree and append a reference for each good "!ref", then reduces those
 * to a sorted list of the other assets named. The references point at nodes of the document, so
 * the document must stay in place while they are used.
 */
#include "Tools/DataBuilder/Content/ContentReferences.h"

#include <algorithm>

#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"

bool IsContentPath(const std::string& path)
{
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= path.size())
    {
        // "Art/Hero" gives "Art", then "Hero", and start ends at 9, past the size of 8. For "Art/"
        // start equals the size once more, the part is empty and the path is refused.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

namespace
{
void Walk(const TextNode& node, ContentAsset& asset, ContentBuildContext& context)
{
    if (!node.tag.empty())
    {
        if (node.tag != "ref" || !node.IsScalar())
            context.Error(asset, &node, "unknown tag '!" + node.tag + "' (references are '!ref asset#object')");
        else
        {
            ContentReference reference;
            const size_t hash = node.value.find('#');
            reference.asset = node.value.substr(0, hash);
            reference.object = hash == std::string::npos ? std::string() : node.value.substr(hash + 1);
            reference.at = &node;
            // An empty asset part, as in "#Door", is allowed and names an object without naming an
            // asset.
            if (!reference.asset.empty() && !IsContentPath(reference.asset))
                context.Error(asset, &node, "'" + reference.asset + "' is no path inside the content folder");
            else
                asset.references.push_back(std::move(reference));
        }
    }
    for (const TextNode& item : node.items)
        Walk(item, asset, context);
    for (const TextNode::Entry& entry : node.entries)
        Walk(entry.value, asset, context);
}
} // namespace

void CollectReferences(ContentAsset& asset, ContentBuildContext& context)
{
    Walk(asset.document, asset, context);
    for (const ContentReference& reference : asset.references)
        if (!reference.asset.empty() && reference.asset != asset.path)
            asset.referencedAssets.push_back(reference.asset);
    // Sorting comes first because unique drops only neighbouring duplicates; it also makes the
    // list independent of the order in the document.
    std::sort(asset.referencedAssets.begin(), asset.referencedAssets.end());
    asset.referencedAssets.erase(std::unique(asset.referencedAssets.begin(), asset.referencedAssets.end()),
                                 asset.referencedAssets.end());
}
