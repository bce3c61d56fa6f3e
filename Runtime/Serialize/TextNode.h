#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One node of a text source: nothing (null), a scalar, a sequence, or a mapping with its keys in source order,
// with the line and column (from 1) where it starts. Readers mark the nodes they consume, so that whatever is
// left over can be reported as unknown.
class TextNode
{
public:
    enum Kind : uint8_t
    {
        kNull,
        kScalar,
        kSequence,
        kMapping,
    };
    struct Entry;

    TextNode() = default;
    static TextNode MakeScalar(std::string text, bool quoted = false);

    bool IsNull() const { return kind == kNull; }
    bool IsScalar() const { return kind == kScalar; }
    bool IsSequence() const { return kind == kSequence; }
    bool IsMapping() const { return kind == kMapping; }

    // The value of the key in a mapping, or null.
    const TextNode* Find(std::string_view key) const;
    const Entry* FindEntry(std::string_view key) const;
    // Appends a key to a mapping (a null node becomes an empty mapping first).
    TextNode& Add(std::string key);
    // Appends an item to a sequence (a null node becomes an empty sequence first).
    TextNode& Append();
    // Marks this node and everything below it as consumed.
    void MarkUsedDeep() const;

    Kind kind = kNull;
    // A quoted scalar is always text: "null" or "12" in quotes are strings.
    bool quoted = false;
    mutable bool used = false;
    int32_t line = 0;
    int32_t column = 0;
    // The node's tag without the leading '!' ("ref" for a reference); empty when untagged.
    std::string tag;
    std::string value;
    std::vector<TextNode> items;
    std::vector<Entry> entries;
};

struct TextNode::Entry
{
    std::string key;
    int32_t line = 0;
    int32_t column = 0;
    TextNode value;
};

// "file:line:column: message", the form every text source error takes.
std::string FormatTextError(const std::string& sourceName, int32_t line, int32_t column, const std::string& message);
