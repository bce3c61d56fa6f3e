/*
 * Reads side sources for an asset and remembers their paths and texts, so that FoldInto can later
 * mix them into the asset's content hash.
 */
#include "Tools/DataBuilder/Content/SourceReads.h"

#include "Runtime/Files/FileUtilities.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Text/YamlText.h"

ContentSourceReads::ContentSourceReads(const ContentAsset& asset)
{
    const std::string& source = asset.sourceName;
    // The root is what is left of the source name once the asset's path is cut off its end:
    // "data/a/b.txt" with the path "a/b.txt" gives "data/".
    if (source.size() >= asset.path.size())
        m_ContentRoot = source.substr(0, source.size() - asset.path.size());
}

ContentSourceReads::Outcome ContentSourceReads::Read(const std::string& path, TextNode& root, std::string& error)
{
    std::string text;
    if (!ReadFileToString(text, m_ContentRoot + path))
    {
        error = "cannot read '" + path + "'";
        return kUnreadable;
    }
    if (!ParseYamlText(text, m_ContentRoot + path, root, error))
        return kMalformed;
    // Kept only after a good parse; the zero byte marks where the path ends and the text begins.
    m_Reads.push_back(path + '\0' + text);
    return kRead;
}

void ContentSourceReads::FoldInto(ContentAsset& asset) const
{
    std::string text = asset.contentHash;
    for (const std::string& read : m_Reads)
        text += '\0' + read;
    asset.contentHash = ContentDigest(text);
}

std::vector<const TextNode::Entry*> UnknownTextKeys(const TextNode& node, std::initializer_list<const char*> keys)
{
    // The pointers lead into `node`, which must outlive them unchanged.
    std::vector<const TextNode::Entry*> unknown;
    for (const TextNode::Entry& entry : node.entries)
    {
        bool known = false;
        for (const char* key : keys)
            known = known || entry.key == key;
        if (!known)
            unknown.push_back(&entry);
    }
    return unknown;
}
