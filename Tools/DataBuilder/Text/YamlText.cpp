/*
 * Turns YAML text into a TextNode tree and back, with libyaml doing the scanning and the writing.
 * Reading is a loop over libyaml's events: Parser keeps the open collections on a stack and hangs
 * each new node under the innermost one. Writing goes the other way: Emitter walks the tree
 * recursively and sends the matching events, whose text gathers in one string. Both directions
 * share IsNullText and the convention that a node's tag is held without its leading "!", so a rule
 * changed on one side has to be changed on the other.
 */
#include "Tools/DataBuilder/Text/YamlText.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <yaml.h>

#include "Runtime/Serialize/TextNode.h"

namespace
{
// Deeper nesting than any content needs; it keeps hostile input from exhausting the stack.
constexpr size_t kMaximumDepth = 200;
// The full form libyaml gives for "!!str". It has no leading "!", so TagOf returns it unchanged
// and Parse can compare it directly.
constexpr const char kStringTag[] = "tag:yaml.org,2002:str";

// Parse uses this to recognise a null, and Emitter::Node to find text that needs quotes so that it
// isn't read as one. The match is exact: "nULL" is ordinary text.
bool IsNullText(const std::string& text)
{
    return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

// Removes one leading "!", so "!ref" is kept as "ref"; Emitter puts the mark back. No tag gives an
// empty string.
std::string TagOf(const yaml_char_t* tag)
{
    if (tag == nullptr)
        return std::string();
    std::string text(reinterpret_cast<const char*>(tag));
    if (!text.empty() && text[0] == '!')
        text.erase(0, 1);
    return text;
}

// Reads one source. libyaml keeps a pointer to the text instead of a copy, and the source name is
// held by reference, so both strings have to outlive the parser.
class Parser
{
public:
    Parser(const std::string& text, const std::string& sourceName) : m_SourceName(sourceName)
    {
        yaml_parser_initialize(&m_Parser);
        yaml_parser_set_input_string(&m_Parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    ~Parser() { yaml_parser_delete(&m_Parser); }
    // A copy would share libyaml's buffers, and both destructors would then free them.
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Fills root as the events arrive, so after a failure it may hold the part read so far. A
    // source without a document, such as one with only comments, succeeds and leaves root as it
    // was passed in.
    bool Parse(TextNode& root, std::string& error)
    {
        bool inDocument = false;
        bool sawDocument = false;
        // The open collections, outermost first. The pointers stay good because nodes are added
        // only to the innermost one: a parent's container can't grow, and so move its children,
        // while a child is open.
        std::vector<TextNode*> stack;
        // Keys waiting for their values, one per open mapping (empty while the next scalar is a key).
        std::vector<std::string> keys;
        // A flag of its own is needed because an empty string is a valid key. These vectors are
        // pushed and popped together with the stack, and sequences get unused slots to keep them
        // aligned.
        std::vector<bool> haveKey;
        // Where each waiting key stood, kept until its value arrives and the entry can be made.
        std::vector<std::pair<int32_t, int32_t>> keyMarks;
        for (;;)
        {
            yaml_event_t event;
            if (!yaml_parser_parse(&m_Parser, &event))
            {
                // libyaml counts lines and columns from 0, messages from 1. A failed call leaves
                // no event to free.
                const yaml_mark_t& mark = m_Parser.problem_mark;
                error = FormatTextError(m_SourceName, int32_t(mark.line) + 1, int32_t(mark.column) + 1,
                                        std::string(m_Parser.problem ? m_Parser.problem : "invalid text") +
                                            (m_Parser.context ? std::string(" ") + m_Parser.context : std::string()));
                return false;
            }
            const int32_t line = int32_t(event.start_mark.line) + 1;
            const int32_t column = int32_t(event.start_mark.column) + 1;
            // Every refusal after a successful read goes through here, so the event is freed
            // before Parse returns.
            auto fail = [&](const std::string& message) {
                error = FormatTextError(m_SourceName, line, column, message);
                yaml_event_delete(&event);
                return false;
            };
            const yaml_event_type_t type = event.type;
            if (type == YAML_STREAM_END_EVENT)
            {
                yaml_event_delete(&event);
                break;
            }
            if (type == YAML_DOCUMENT_START_EVENT)
            {
                // There is one root to fill, so "a: 1", "---", "b: 2" is refused at the second
                // document.
                if (sawDocument)
                    return fail("a source holds one document");
                inDocument = sawDocument = true;
            }
            else if (type == YAML_DOCUMENT_END_EVENT)
                inDocument = false;
            else if (type == YAML_ALIAS_EVENT)
                return fail("aliases are not supported");
            else if (inDocument && (type == YAML_SCALAR_EVENT || type == YAML_SEQUENCE_START_EVENT ||
                                    type == YAML_MAPPING_START_EVENT))
            {
                // The event data is a union, so the anchor has to be read from the member that
                // belongs to the event's type.
                const yaml_char_t* anchor = type == YAML_SCALAR_EVENT ? event.data.scalar.anchor
                                            : type == YAML_SEQUENCE_START_EVENT ? event.data.sequence_start.anchor
                                                                                : event.data.mapping_start.anchor;
                if (anchor != nullptr)
                    return fail("anchors are not supported");
                TextNode* parent = stack.empty() ? nullptr : stack.back();
                // A scalar in key position of a mapping is the key.
                if (parent != nullptr && parent->IsMapping() && !haveKey.back())
                {
                    // Refuses keys such as "[a, b]", which would otherwise have to be opened as
                    // collections.
                    if (type != YAML_SCALAR_EVENT)
                        return fail("a key must be plain text");
                    std::string key(reinterpret_cast<const char*>(event.data.scalar.value), event.data.scalar.length);
                    // Earlier keys are already entries by now, since each gets its entry when its
                    // value arrives, so this lookup sees all of them.
                    if (parent->FindEntry(key) != nullptr)
                        return fail("duplicate key '" + key + "'");
                    keys.back() = std::move(key);
                    haveKey.back() = true;
                    keyMarks.back() = {line, column};
                    // The continue skips the delete at the end of the loop, so the event is freed
                    // here, after its text and position are copied.
                    yaml_event_delete(&event);
                    continue;
                }
                TextNode* node = nullptr;
                if (parent == nullptr)
                    node = &root;
                else if (parent->IsMapping())
                {
                    // The entry takes the position of the key and the node that of the value: for
                    // "  name: x" these are columns 3 and 9. Clearing the flag makes the next
                    // scalar in this mapping a key again.
                    node = &parent->Add(std::move(keys.back()));
                    parent->entries.back().line = keyMarks.back().first;
                    parent->entries.back().column = keyMarks.back().second;
                    haveKey.back() = false;
                }
                else
                    node = &parent->Append();
                node->line = line;
                node->column = column;
                if (type == YAML_SCALAR_EVENT)
                {
                    node->value.assign(reinterpret_cast<const char*>(event.data.scalar.value), event.data.scalar.length);
                    node->tag = TagOf(event.data.scalar.tag);
                    // Literal and folded blocks count as quoted too, so a block holding just
                    // "null" stays text.
                    node->quoted = event.data.scalar.style != YAML_PLAIN_SCALAR_STYLE;
                    // "!!str null" asks for text, which is what quoting does, so it is stored as
                    // quoted "null" without a tag.
                    if (node->tag == kStringTag)
                    {
                        node->tag.clear();
                        node->quoted = true;
                    }
                    // Only a plain, untagged scalar can be null: ~ is null, while "~" in quotes
                    // and a bare !ref are scalars.
                    node->kind = !node->quoted && node->tag.empty() && IsNullText(node->value) ? TextNode::kNull
                                                                                              : TextNode::kScalar;
                }
                else
                {
                    // Checked before the push, so 200 collections may be open and the 201st is
                    // refused. Parse itself only loops; the limit bounds recursive walks over the
                    // tree, such as Emitter::Node.
                    if (stack.size() >= kMaximumDepth)
                        return fail("the text nests too deeply");
                    const yaml_char_t* tag = type == YAML_SEQUENCE_START_EVENT ? event.data.sequence_start.tag
                                                                               : event.data.mapping_start.tag;
                    node->tag = TagOf(tag);
                    node->kind = type == YAML_SEQUENCE_START_EVENT ? TextNode::kSequence : TextNode::kMapping;
                    stack.push_back(node);
                    keys.emplace_back();
                    haveKey.push_back(false);
                    keyMarks.emplace_back(0, 0);
                }
            }
            else if (type == YAML_SEQUENCE_END_EVENT || type == YAML_MAPPING_END_EVENT)
            {
                if (!stack.empty())
                {
                    stack.pop_back();
                    keys.pop_back();
                    haveKey.pop_back();
                    keyMarks.pop_back();
                }
            }
            // The event owns its strings. The nodes hold copies, so it can go now.
            yaml_event_delete(&event);
        }
        return true;
    }

private:
    yaml_parser_t m_Parser;
    const std::string& m_SourceName;
};

// Writes one tree as one document. libyaml holds the address of this object for its output
// callback, so an Emitter must stay where it was made.
class Emitter
{
public:
    Emitter()
    {
        yaml_emitter_initialize(&m_Emitter);
        yaml_emitter_set_output(&m_Emitter, &Emitter::Write, this);
        // Characters beyond ASCII are written as they are instead of as escapes.
        yaml_emitter_set_unicode(&m_Emitter, 1);
        yaml_emitter_set_width(&m_Emitter, 120);
        yaml_emitter_set_indent(&m_Emitter, 2);
    }
    ~Emitter() { yaml_emitter_delete(&m_Emitter); }
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    // libyaml accepts events only in this nesting: stream, document, nodes, document end, stream
    // end. The first one it rejects ends the work with false.
    bool Emit(const TextNode& root)
    {
        yaml_event_t event;
        yaml_stream_start_event_initialize(&event, YAML_UTF8_ENCODING);
        if (!Send(event))
            return false;
        // The 1 marks the start as implicit, which leaves out the "---" line; the document end
        // below does the same for "...".
        yaml_document_start_event_initialize(&event, nullptr, nullptr, nullptr, 1);
        if (!Send(event) || !Node(root))
            return false;
        yaml_document_end_event_initialize(&event, 1);
        if (!Send(event))
            return false;
        yaml_stream_end_event_initialize(&event);
        return Send(event);
    }
    std::string& Output() { return m_Output; }

private:
    // libyaml calls this whenever it flushes its buffer, so the output comes in pieces. Returning
    // 1 reports success.
    static int Write(void* data, unsigned char* buffer, size_t size)
    {
        static_cast<Emitter*>(data)->m_Output.append(reinterpret_cast<const char*>(buffer), size);
        return 1;
    }
    // libyaml takes over the event and frees it even when emitting fails, so callers never delete
    // one.
    bool Send(yaml_event_t& event) { return yaml_emitter_emit(&m_Emitter, &event) != 0; }

    // Short collections of plain values read best on one line.
    static bool IsFlat(const TextNode& node)
    {
        // Only one of the two lists counts, by kind. An empty collection is always flat, as YAML
        // can only write it as [] or {}.
        const size_t count = node.IsMapping() ? node.entries.size() : node.items.size();
        if (count == 0)
            return true;
        if (count > 6)
            return false;
        size_t length = 0;
        // Adds to the length as it checks, with 4 characters per value for separators and quotes.
        // Six list items of 9 characters make 78 and fit on one line; at 10 characters they make
        // 84 and go in block style.
        auto simple = [&](const TextNode& value) {
            length += value.value.size() + 4;
            return (value.IsScalar() || value.IsNull()) && value.value.find('\n') == std::string::npos;
        };
        for (const TextNode& item : node.items)
            if (!simple(item))
                return false;
        for (const TextNode::Entry& entry : node.entries)
        {
            length += entry.key.size();
            if (!simple(entry.value))
                return false;
        }
        return length < 80;
    }

    // The two flags passed to libyaml say whether the tag may be left out for a plain and for a
    // quoted scalar. With a tag both are false, so it gets written; plainImplicit false keeps
    // untagged text from being written plain.
    bool Scalar(const std::string& text, const std::string& tag, yaml_scalar_style_t style, bool plainImplicit)
    {
        const std::string fullTag = tag.empty() ? std::string() : "!" + tag;
        yaml_event_t event;
        yaml_scalar_event_initialize(&event, nullptr,
                                     fullTag.empty() ? nullptr : reinterpret_cast<const yaml_char_t*>(fullTag.c_str()),
                                     reinterpret_cast<const yaml_char_t*>(text.data()), int(text.size()),
                                     tag.empty() && plainImplicit, tag.empty(), style);
        return Send(event);
    }

    // Calls itself for each child between the start and end events of a collection. A mapping
    // sends key, then value, the same alternation Parse expects.
    bool Node(const TextNode& node)
    {
        yaml_event_t event;
        const std::string fullTag = node.tag.empty() ? std::string() : "!" + node.tag;
        const yaml_char_t* tag = fullTag.empty() ? nullptr : reinterpret_cast<const yaml_char_t*>(fullTag.c_str());
        switch (node.kind)
        {
        case TextNode::kNull:
            // "~", an empty value and "NULL" in a source all come out as "null".
            return Scalar("null", std::string(), YAML_PLAIN_SCALAR_STYLE, true);
        case TextNode::kScalar:
        {
            // Text that would read back as null, or as something else than text, keeps its quotes.
            const bool mustQuote = node.quoted && IsNullText(node.value);
            // Quoted "null" is forced into double quotes; for other text libyaml picks a style
            // that can hold it.
            return Scalar(node.value, node.tag, mustQuote ? YAML_DOUBLE_QUOTED_SCALAR_STYLE : YAML_ANY_SCALAR_STYLE,
                          !mustQuote);
        }
        case TextNode::kSequence:
            yaml_sequence_start_event_initialize(&event, nullptr, tag, tag == nullptr,
                                                 IsFlat(node) ? YAML_FLOW_SEQUENCE_STYLE : YAML_BLOCK_SEQUENCE_STYLE);
            if (!Send(event))
                return false;
            for (const TextNode& item : node.items)
                if (!Node(item))
                    return false;
            yaml_sequence_end_event_initialize(&event);
            return Send(event);
        case TextNode::kMapping:
            yaml_mapping_start_event_initialize(&event, nullptr, tag, tag == nullptr,
                                                IsFlat(node) ? YAML_FLOW_MAPPING_STYLE : YAML_BLOCK_MAPPING_STYLE);
            if (!Send(event))
                return false;
            for (const TextNode::Entry& entry : node.entries)
                if (!Scalar(entry.key, std::string(), YAML_ANY_SCALAR_STYLE, true) || !Node(entry.value))
                    return false;
            yaml_mapping_end_event_initialize(&event);
            return Send(event);
        }
        return false;
    }

    yaml_emitter_t m_Emitter;
    std::string m_Output;
};
} // namespace

bool ParseYamlText(const std::string& text, const std::string& sourceName, TextNode& root, std::string& error)
{
    // Drops what the caller's node held before, as Parse only adds to it.
    root = TextNode();
    Parser parser(text, sourceName);
    return parser.Parse(root, error);
}

std::string EmitYamlText(const TextNode& root, const std::string& comment)
{
    std::string text;
    size_t start = 0;
    // Runs once per line, also for an empty last one: "a\nb" gives "# a" and "# b", while "a\n"
    // gives "# a" and a bare "# ".
    while (!comment.empty() && start <= comment.size())
    {
        // Without a further line break find returns npos, which min turns into the end of the
        // text.
        const size_t end = std::min(comment.find('\n', start), comment.size());
        text += "# " + comment.substr(start, end - start) + "\n";
        start = end + 1;
    }
    Emitter emitter;
    // When the tree can't be emitted, the result holds just the comment lines.
    if (!emitter.Emit(root))
        return text;
    return text + emitter.Output();
}
