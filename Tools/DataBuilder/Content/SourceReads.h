#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Runtime/Serialize/TextNode.h"

struct ContentAsset;

// The text sources an importer reads beside its asset's own (the models of a track layer, the cutscenes of a
// scene): each read joins the asset's content hash, so a changed source rebuilds the asset.
class ContentSourceReads
{
public:
    // The content folder from the asset's source name and path.
    explicit ContentSourceReads(const ContentAsset& asset);

    const std::string& ContentRoot() const { return m_ContentRoot; }
    enum Outcome
    {
        kRead,
        // No such file: the caller says where it was named.
        kUnreadable,
        // Not a YAML document: the error holds the parser's message with its place.
        kMalformed,
    };
    Outcome Read(const std::string& path, TextNode& root, std::string& error);
    void FoldInto(ContentAsset& asset) const;
    void Clear() { m_Reads.clear(); }

private:
    std::string m_ContentRoot;
    std::vector<std::string> m_Reads;
};

// The entries of a mapping whose keys are none of those given, in source order.
std::vector<const TextNode::Entry*> UnknownTextKeys(const TextNode& node, std::initializer_list<const char*> keys);
