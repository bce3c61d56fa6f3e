#include "Runtime/Serialize/TextNode.h"

TextNode TextNode::MakeScalar(std::string text, bool quoted)
{
    TextNode node;
    node.kind = kScalar;
    node.quoted = quoted;
    node.value = std::move(text);
    return node;
}

const TextNode::Entry* TextNode::FindEntry(std::string_view key) const
{
    if (kind != kMapping)
        return nullptr;
    for (const Entry& entry : entries)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

const TextNode* TextNode::Find(std::string_view key) const
{
    const Entry* entry = FindEntry(key);
    return entry != nullptr ? &entry->value : nullptr;
}

TextNode& TextNode::Add(std::string key)
{
    if (kind == kNull)
        kind = kMapping;
    entries.push_back(Entry{std::move(key), 0, 0, TextNode()});
    return entries.back().value;
}

TextNode& TextNode::Append()
{
    if (kind == kNull)
        kind = kSequence;
    items.emplace_back();
    return items.back();
}

void TextNode::MarkUsedDeep() const
{
    used = true;
    for (const TextNode& item : items)
        item.MarkUsedDeep();
    for (const Entry& entry : entries)
        entry.value.MarkUsedDeep();
}

std::string FormatTextError(const std::string& sourceName, int32_t line, int32_t column, const std::string& message)
{
    return sourceName + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}
