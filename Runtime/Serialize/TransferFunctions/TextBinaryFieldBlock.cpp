/*
 * Converts the fields of a BinaryFieldBlock to text nodes and back, guided by a type tree instead
 * of compiled field lists. Both directions start alike: the block writes its current values to a
 * byte vector and describes their layout in a TypeTree. Writing text walks the two together in
 * BlockDecoder. Reading text lays the given values over the current bytes in BlockEncoder, then
 * lets the block read the result through a BinaryReadTransfer. Bytes and tree must agree exactly,
 * so each direction checks that its walk ended precisely at the last byte.
 */
#include <charconv>
#include <cstring>

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TextNode.h"
#include "Runtime/Serialize/TransferFunctions/BinaryFieldBlock.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TextReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TextWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree.h"

// A block's bytes are converted value by value, each laid out by its type-tree node: basic values in their
// width, arrays as a count and their elements, references as (instance ID, 0), and a 4-byte alignment step
// after every node the tree marks with one.
namespace
{
// Together with the byte size, the kind selects the C++ type a value is converted as; kNone means
// the node is not a basic value.
enum class BasicKind
{
    kNone,
    kBool,
    kSigned,
    kUnsigned,
    kFloat,
    kDouble,
};

struct BasicType
{
    BasicKind kind;
    uint32_t size;
};

// Matches the exact type spelling used by SerializeTraits::GetTypeString. An unknown name gives
// kNone with size 0, which sends the caller on to its string and record branches.
BasicType BasicTypeOf(const std::string& type)
{
    static const struct
    {
        const char* name;
        BasicType basic;
    } kTypes[] = {
        {"bool", {BasicKind::kBool, 1}},     {"char", {BasicKind::kSigned, 1}},
        {"SInt8", {BasicKind::kSigned, 1}},  {"UInt8", {BasicKind::kUnsigned, 1}},
        {"SInt16", {BasicKind::kSigned, 2}}, {"UInt16", {BasicKind::kUnsigned, 2}},
        {"int", {BasicKind::kSigned, 4}},    {"unsigned int", {BasicKind::kUnsigned, 4}},
        {"SInt64", {BasicKind::kSigned, 8}}, {"UInt64", {BasicKind::kUnsigned, 8}},
        {"float", {BasicKind::kFloat, 4}},   {"double", {BasicKind::kDouble, 8}},
    };
    for (const auto& entry : kTypes)
        if (type == entry.name)
            return entry.basic;
    return {BasicKind::kNone, 0};
}

// Two children are required because the stored form has two halves. Callers test this before
// anything else; otherwise a reference would be handled as a record of two numbers.
bool IsReference(const TypeTree& node)
{
    return node.m_Type.compare(0, 5, "PPtr<") == 0 && node.m_Children.size() == 2;
}

// An array node's children are its size and its element description, in that order, so back() is
// the element. Character arrays are singled out because they become one text value instead of a
// list.
bool IsCharArray(const TypeTree& node)
{
    return node.m_IsArray != 0 && node.m_Children.size() == 2 && node.m_Children.back().m_Type == "char";
}

// A typed field that is written and read like one, so the conversion can reuse the text transfers' own
// parsing and formatting of basic values.
struct BasicValue
{
    BasicType type;
    // Wide enough for the largest basic types, the 8-byte ones. Starting at zero gives a value
    // without a base its default.
    uint8_t bytes[8] = {};

    // Turns the run-time kind and size into a compile-time type. The last else in each integer
    // case stands for 8 bytes, the only size left in the table of BasicTypeOf.
    template <class Transfer>
    void Move(Transfer& transfer)
    {
        switch (type.kind)
        {
        case BasicKind::kBool:
            MoveAs<bool>(transfer);
            break;
        case BasicKind::kSigned:
            if (type.size == 1)
                MoveAs<int8_t>(transfer);
            else if (type.size == 2)
                MoveAs<int16_t>(transfer);
            else if (type.size == 4)
                MoveAs<int32_t>(transfer);
            else
                MoveAs<int64_t>(transfer);
            break;
        case BasicKind::kUnsigned:
            if (type.size == 1)
                MoveAs<uint8_t>(transfer);
            else if (type.size == 2)
                MoveAs<uint16_t>(transfer);
            else if (type.size == 4)
                MoveAs<uint32_t>(transfer);
            else
                MoveAs<uint64_t>(transfer);
            break;
        case BasicKind::kFloat:
            MoveAs<float>(transfer);
            break;
        case BasicKind::kDouble:
            MoveAs<double>(transfer);
            break;
        case BasicKind::kNone:
            break;
        }
    }
    template <class T, class Transfer>
    void MoveAs(Transfer& transfer)
    {
        T value;
        // Copying avoids reading the byte array through a pointer of another type.
        std::memcpy(&value, bytes, sizeof(T));
        transfer.TransferBasicData(value);
        // Matters when the transfer reads: the parsed value replaces the bytes. If the transfer
        // leaves the value alone, the old bytes survive.
        std::memcpy(bytes, &value, sizeof(T));
    }
};

// Reads forward through a block's bytes with bounds checks. A failure is remembered, so a caller
// can run a whole walk and ask once at the end.
class ByteCursor
{
public:
    explicit ByteCursor(const std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    bool Read(void* out, size_t size)
    {
        if (m_Position + size > m_Bytes.size())
        {
            m_Failed = true;
            // A failed read yields zeros and does not advance, so a count read past the end
            // becomes 0 and its loop does not run.
            std::memset(out, 0, size);
            return false;
        }
        std::memcpy(out, m_Bytes.data() + m_Position, size);
        m_Position += size;
        return true;
    }
    // Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8. The position can pass the end when
    // the bytes lack their final padding, and AtEnd then reports false.
    void Align() { m_Position = (m_Position + 3) & ~size_t(3); }
    bool Failed() const { return m_Failed; }
    // Equality rather than >= also catches a walk that aligned beyond the last byte.
    bool AtEnd() const { return m_Position == m_Bytes.size(); }

private:
    const std::vector<uint8_t>& m_Bytes;
    size_t m_Position = 0;
    bool m_Failed = false;
};

// Appends to a vector it does not own. Its alignment counts from the start of that vector, as
// ByteCursor's does, so output can be walked again by the same tree.
class ByteOutput
{
public:
    explicit ByteOutput(std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    void Write(const void* data, size_t size)
    {
        const uint8_t* begin = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), begin, begin + size);
    }
    // Pads with zero bytes, for example from 9 to 12.
    void Align() { m_Bytes.resize((m_Bytes.size() + 3) & ~size_t(3), 0); }

private:
    std::vector<uint8_t>& m_Bytes;
};

// Captures the block's present values in binary form, using a transfer with no flags and no
// streamed-resource image.
std::vector<uint8_t> WriteBlock(const BinaryFieldBlock& block)
{
    std::vector<uint8_t> bytes;
    MemoryCacheWriter cache(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(cache);
    block.Write(transfer);
    // Completes the cached writer before the vector is handed back.
    transfer.GetCachedWriter().CompleteWriting();
    return bytes;
}

// Fills root with a "Base" node whose children are the block's fields. Callers iterate over those
// children, so "Base" itself does not show up in text or paths.
void BuildBlockTree(const BinaryFieldBlock& block, TypeTree& root)
{
    TypeTreeBuilder builder(root, 0);
    // The builder wants an address for each field, and the root has no object of its own to point
    // at.
    int placeholder = 0;
    builder.BeginField("Base", "Base", &placeholder, 0);
    block.BuildTypeTree(builder);
    builder.EndField();
}

// Bytes to text.
class BlockDecoder
{
public:
    BlockDecoder(ByteCursor& input, TextWriteTransfer& transfer) : m_Input(input), m_Transfer(transfer) {}

    // Consumes the bytes of one node and replaces out with their text form, calling itself for
    // elements and children. The branch order counts: references, then arrays, then childless
    // basic types, then strings, and whatever remains is a record.
    void Decode(const TypeTree& node, TextNode& out)
    {
        if (IsReference(node))
        {
            // Both halves are read to keep the cursor in step, but only the first, the instance
            // ID, is used. ID 0 leaves the empty node; an ID the namer cannot name also does, with
            // an error added.
            int32_t ids[2] = {0, 0};
            m_Input.Read(ids, sizeof(ids));
            std::string name;
            out = TextNode();
            if (ids[0] == 0)
                ;
            else if (m_Transfer.GetNamer() != nullptr && m_Transfer.GetNamer()->NameReference(ids[0], name))
            {
                out = TextNode::MakeScalar(name);
                out.tag = "ref";
            }
            else
                m_Transfer.AddError("the object " + std::to_string(ids[0]) + " has no name in the text sources");
        }
        else if (node.m_IsArray != 0 && node.m_Children.size() == 2)
        {
            int32_t count = 0;
            m_Input.Read(&count, sizeof(count));
            // Without this a negative count would turn into an enormous size_t for the string
            // below.
            if (count < 0)
                count = 0;
            const TypeTree& element = node.m_Children.back();
            if (IsCharArray(node))
            {
                std::string text(size_t(count), '\0');
                m_Input.Read(text.data(), text.size());
                out = TextNode::MakeScalar(text, true);
            }
            else
            {
                out = TextNode();
                out.kind = TextNode::kSequence;
                // Stopping at the first failed read keeps a count that is too large from filling
                // the list with zero elements.
                for (int32_t i = 0; i < count && !m_Input.Failed(); ++i)
                    Decode(element, out.Append());
            }
        }
        else if (const BasicType basic = BasicTypeOf(node.m_Type);
                 basic.kind != BasicKind::kNone && node.m_Children.empty())
        {
            // The value is formatted by a separate text transfer that writes to its own node, so
            // it looks the same as a field written directly.
            BasicValue value{basic};
            m_Input.Read(value.bytes, basic.size);
            TextNode field;
            TextWriteTransfer scalar(field, nullptr);
            value.Move(scalar);
            out = std::move(field);
        }
        else if (node.m_Type == "string" && node.m_Children.size() == 1)
            Decode(node.m_Children.front(), out);
        else
        {
            out = TextNode();
            out.kind = TextNode::kMapping;
            // Children are read in tree order, which must be the order in which the block wrote
            // them.
            for (const TypeTree& child : node.m_Children)
                Decode(child, out.Add(child.m_Name));
        }
        // Runs after the node's whole content, whichever branch handled it; BlockEncoder::Encode
        // does the same at the same point.
        if (node.m_MetaFlag & kFollowedByAlignMetaFlag)
            m_Input.Align();
    }

private:
    ByteCursor& m_Input;
    TextWriteTransfer& m_Transfer;
};

// Text over the block's current bytes to new bytes: what the text gives replaces what the bytes hold.
class BlockEncoder
{
public:
    BlockEncoder(ByteOutput& output, TextReadTransfer& transfer, const BinaryFieldBlock& block)
        : m_Output(output), m_Transfer(transfer), m_Block(block)
    {
    }

    // base is null for an element made from nothing without a default: its values start at zero.
    void Encode(const TypeTree& node, const TextNode* text, ByteCursor* base, const std::string& path)
    {
        // Set before the content is examined, so a node that is then rejected with an error still
        // counts as used.
        if (text != nullptr)
            text->used = true;
        if (IsReference(node))
        {
            // The stored value is read even when text will replace it. This holds throughout the
            // encoder: the base cursor has to move past each node, or the following fields would
            // take their values from the wrong bytes.
            int32_t ids[2] = {0, 0};
            if (base != nullptr)
                base->Read(ids, sizeof(ids));
            if (text != nullptr)
                ids[0] = ResolveReference(*text, path);
            // The second half is written as zero whatever the base held.
            ids[1] = 0;
            m_Output.Write(ids, sizeof(ids));
        }
        else if (node.m_IsArray != 0 && node.m_Children.size() == 2)
            EncodeArray(node, text, base, path);
        else if (const BasicType basic = BasicTypeOf(node.m_Type);
                 basic.kind != BasicKind::kNone && node.m_Children.empty())
        {
            // Three layers apply in order: zeros, then the base bytes, then the text if there is
            // one.
            BasicValue value{basic};
            if (base != nullptr)
                base->Read(value.bytes, basic.size);
            if (text != nullptr)
            {
                // A temporary reader parses this single node. Its errors name no field, so they
                // are collected here under the real path and handed over by the caller at the end.
                TextReadTransfer scalar(*text, m_Transfer.GetSourceName(), nullptr);
                value.Move(scalar);
                for (const std::string& error : scalar.GetErrors())
                    m_Errors.push_back(Rename(error, path));
            }
            m_Output.Write(value.bytes, basic.size);
        }
        else if (node.m_Type == "string" && node.m_Children.size() == 1)
            Encode(node.m_Children.front(), text, base, path);
        else
        {
            if (text != nullptr && !text->IsMapping() && !text->IsNull())
            {
                m_Transfer.AddError(*text, "'" + path + "' needs a mapping of fields");
                // After the error the node is treated as absent, so the record keeps its base
                // values.
                text = nullptr;
            }
            for (const TypeTree& child : node.m_Children)
            {
                // A field the text does not mention gives null and keeps its stored value, which
                // is what lets text list only part of a block.
                const TextNode* field =
                    text != nullptr ? TextReadTransfer::FindField(*text, node.m_Type.c_str(), child.m_Name.c_str()) : nullptr;
                Encode(child, field, base, path.empty() ? child.m_Name : path + "." + child.m_Name);
            }
        }
        // Base and output are aligned separately because their lengths can differ. If the text
        // turns "ab" into "hello", the base goes from 6 to 8 while the output goes from 9 to 12.
        if (node.m_MetaFlag & kFollowedByAlignMetaFlag)
        {
            if (base != nullptr)
                base->Align();
            m_Output.Align();
        }
    }
    const std::vector<std::string>& Errors() const { return m_Errors; }

private:
    // Handles three cases: characters, where text replaces the whole string; no text, where the
    // stored elements are copied; and a text list, which replaces all stored elements instead of
    // merging by index.
    void EncodeArray(const TypeTree& node, const TextNode* text, ByteCursor* base, const std::string& path)
    {
        const TypeTree& element = node.m_Children.back();
        int32_t baseCount = 0;
        if (base != nullptr)
        {
            base->Read(&baseCount, sizeof(baseCount));
            if (baseCount < 0)
                baseCount = 0;
        }
        if (IsCharArray(node))
        {
            std::string value(size_t(baseCount), '\0');
            if (base != nullptr)
                base->Read(value.data(), value.size());
            if (text != nullptr)
            {
                // An explicit null empties the string. A tagged scalar, such as a reference, is
                // refused, and the stored string then stays.
                if (text->IsNull())
                    value.clear();
                else if (text->IsScalar() && text->tag.empty())
                    value = text->value;
                else
                    m_Transfer.AddError(*text, "'" + path + "' needs text");
            }
            const int32_t count = int32_t(value.size());
            m_Output.Write(&count, sizeof(count));
            m_Output.Write(value.data(), value.size());
            return;
        }
        if (text == nullptr)
        {
            m_Output.Write(&baseCount, sizeof(baseCount));
            for (int32_t i = 0; i < baseCount; ++i)
                Encode(element, nullptr, base, path);
            return;
        }
        // The text's list replaces the stored one; the stored elements are passed over.
        if (base != nullptr)
        {
            // Elements can vary in size through nested arrays and padding, so passing over them
            // takes a full walk. The second encoder does this with its output thrown away; with no
            // text it parses no scalars, so its error list stays empty and can be dropped.
            std::vector<uint8_t> discarded;
            ByteOutput sink(discarded);
            BlockEncoder skipper(sink, m_Transfer, m_Block);
            for (int32_t i = 0; i < baseCount && !base->Failed(); ++i)
                skipper.Encode(element, nullptr, base, path);
        }
        // Null gives an empty list without complaint. Any other node that is not a list also gives
        // an empty one, but with an error.
        const int32_t count = text->IsSequence() ? int32_t(text->items.size()) : 0;
        if (!text->IsSequence() && !text->IsNull())
            m_Transfer.AddError(*text, "'" + path + "' needs a list");
        m_Output.Write(&count, sizeof(count));
        std::vector<uint8_t> defaults;
        // The default is written once and reused for all new elements. An empty list does not ask
        // the block for one.
        const bool haveDefaults = count > 0 && DefaultElement(element, defaults);
        for (int32_t i = 0; i < count; ++i)
        {
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (!haveDefaults)
            {
                Encode(element, &text->items[size_t(i)], nullptr, at);
                continue;
            }
            // Each element starts again at the first default byte, so fields its text omits take
            // the default value and not one from the stored list.
            ByteCursor fresh(defaults);
            Encode(element, &text->items[size_t(i)], &fresh, at);
            // Default bytes left over or missing mean that the block's default and the element's
            // tree disagree.
            if (fresh.Failed() || !fresh.AtEnd())
                m_Transfer.AddError(text->items[size_t(i)],
                                    "'" + at + "': a new element's fields do not match their type tree");
        }
    }

    // False means the block offers no default for this element; the caller then ignores the bytes
    // and starts from zeros.
    bool DefaultElement(const TypeTree& element, std::vector<uint8_t>& bytes)
    {
        MemoryCacheWriter cache(bytes);
        BinaryWriteTransfer transfer;
        transfer.GetCachedWriter().InitWrite(cache);
        const bool written = m_Block.WriteDefaultElement(element, transfer);
        transfer.GetCachedWriter().CompleteWriting();
        return written;
    }

    // Returns the instance ID for a text reference, with 0 for null and also for each failure. A
    // reference that cannot be resolved is thus cleared and does not fall back to the stored one.
    int32_t ResolveReference(const TextNode& text, const std::string& path)
    {
        if (text.IsNull())
            return 0;
        if (!text.IsScalar() || text.tag != "ref")
        {
            m_Transfer.AddError(text, "'" + path + "' needs a reference (!ref asset#object) or null");
            return 0;
        }
        int instanceID = 0;
        // This wording stands when there is no resolver; a resolver that fails gets the string to
        // fill with its own reason.
        std::string error = "references cannot be resolved here";
        if (m_Transfer.GetResolver() != nullptr &&
            m_Transfer.GetResolver()->ResolveReference(text.value, 0, instanceID, error))
            return instanceID;
        m_Transfer.AddError(text, "'" + path + "': " + error);
        return 0;
    }

    // The scalar reader names the value by its empty path; the block knows the field's.
    static std::string Rename(const std::string& error, const std::string& path)
    {
        const size_t at = error.find("''");
        if (at == std::string::npos)
            return error;
        // Swaps the first pair of empty quotes for the quoted path: with path "a.b", "'' is bad"
        // becomes "'a.b' is bad".
        return error.substr(0, at) + "'" + path + "'" + error.substr(at + 2);
    }

    ByteOutput& m_Output;
    TextReadTransfer& m_Transfer;
    const BinaryFieldBlock& m_Block;
    // Holds only the renamed scalar errors; the others go straight to the transfer.
    std::vector<std::string> m_Errors;
};
} // namespace

void TextWriteTransfer::TransferBinaryFieldBlock(const BinaryFieldBlock& block)
{
    const std::vector<uint8_t> bytes = WriteBlock(block);
    TypeTree root;
    BuildBlockTree(block, root);
    ByteCursor input(bytes);
    BlockDecoder decoder(input, *this);
    for (const TypeTree& child : root.m_Children)
        decoder.Decode(child, Current().Add(child.m_Name));
    // One check after the walk covers both bytes that ran out and bytes left unread.
    if (input.Failed() || !input.AtEnd())
        AddError("the fields of a binary block do not match their type tree");
}

void TextReadTransfer::TransferBinaryFieldBlock(const BinaryFieldBlock& block)
{
    // The present values serve as the base, so they must be captured before the block is read back
    // below.
    const std::vector<uint8_t> current = WriteBlock(block);
    TypeTree root;
    BuildBlockTree(block, root);
    std::vector<uint8_t> bytes;
    ByteOutput output(bytes);
    ByteCursor base(current);
    BlockEncoder encoder(output, *this, block);
    const TextNode& fields = Current();
    for (const TypeTree& child : root.m_Children)
    {
        const TextNode* field = nullptr;
        if (fields.IsMapping())
        {
            // The block's own type name is tried first, then the type on top of m_Stack, as
            // FindField's lookup takes the type into account.
            field = FindField(fields, block.GetTypeName(), child.m_Name.c_str());
            if (field == nullptr)
                field = FindField(fields, m_Stack.back().typeName, child.m_Name.c_str());
        }
        // All fields share one base cursor, so they have to be encoded in tree order, including
        // those without text.
        encoder.Encode(child, field, &base, child.m_Name);
    }
    // These errors do not stop the read: the block still receives the values that did convert.
    m_Errors.insert(m_Errors.end(), encoder.Errors().begin(), encoder.Errors().end());
    // Checked before block.Read, so on a layout mismatch the block keeps its old values.
    if (base.Failed() || !base.AtEnd())
    {
        AddError(fields, "the stored fields of a binary block do not match their type tree");
        return;
    }
    MemoryCacheReader cache(bytes);
    BinaryReadTransfer transfer;
    CachedStreamReader& reader = transfer.GetCachedReader();
    reader.InitRead(cache, 0, uint32_t(bytes.size()));
    block.Read(transfer);
    // By now the block has taken the new values, so a mismatch here is reported but not undone.
    // EndRead is called only if the reader has no error.
    if (reader.HasError() || reader.EndRead() != bytes.size())
        AddError(fields, "the fields of a binary block were not read as they were laid out");
}
