/*
 * Carries an object's fields between memory and a tree of TextNodes: one transfer fills the object
 * from the tree, the other builds the tree from the object. Both keep a stack of nodes whose top
 * is the value being read or written; entering a field or an item pushes, leaving pops, and the
 * root stays at the bottom. The reader marks the nodes it enters as used, so ReportUnknownFields
 * has meaning only after the object's transfer has run. A fault is added to a list and the walk
 * goes on. Blobs take two calls in either direction, header first, with state held between them.
 */
#include <charconv>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <limits>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TextNode.h"
#include "Runtime/Serialize/TransferFunctions/TextReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TextWriteTransfer.h"

namespace
{
// The writer puts this tag on a reference and the reader demands it, so both sides must keep
// sharing one spelling.
constexpr const char kReferenceTag[] = "ref";

const char* KindName(const TextNode& node)
{
    switch (node.kind)
    {
    case TextNode::kNull:
        return "nothing";
    case TextNode::kScalar:
        return "a value";
    case TextNode::kSequence:
        return "a list";
    case TextNode::kMapping:
        return "a mapping";
    }
    return "?";
}

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// Instantiated for float as well as double so that the digits fit the type: 0.1f gives "0.1",
// where widening it to double first would give "0.10000000149011612". The spellings for NaN and
// the infinities are ones that ReadReal accepts.
template <class T>
std::string FormatReal(T value)
{
    if (std::isnan(value))
        return ".nan";
    if (std::isinf(value))
        return value < 0 ? "-.inf" : ".inf";
    // The shortest text that reads back to the same bits.
    char buffer[64];
    // to_chars writes no terminator, so the string's end comes from result.ptr. The shortest form
    // of a double takes at most 24 characters, well within the buffer.
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}
} // namespace

// The present name wins over former ones, so a mapping that holds both yields the present one, and
// the former key is left unused unless something else asks for it.
const TextNode* TextReadTransfer::FindField(const TextNode& mapping, const char* typeName, const char* name)
{
    if (const TextNode* field = mapping.Find(name))
        return field;
    const FieldNameConversionTable* table = GetFieldNameConversionTable();
    if (typeName == nullptr || table == nullptr)
        return nullptr;
    const auto found = table->find(std::make_pair(typeName, name));
    if (found == table->end())
        return nullptr;
    // Former names are tried in the table's order and the first one found in the mapping is taken.
    for (const char* former : found->second)
        if (const TextNode* field = mapping.Find(former))
            return field;
    return nullptr;
}

// Keeps a pointer to the caller's tree, as do the frames, so the tree must outlive the transfer
// and keep its nodes in place.
TextReadTransfer::TextReadTransfer(const TextNode& fields, std::string sourceName, TextReferenceResolver* resolver,
                                   uint32_t flags)
    : m_Root(&fields), m_SourceName(std::move(sourceName)), m_Resolver(resolver), m_Flags(flags)
{
    fields.used = true;
    // With no name and index -1 the root frame adds nothing to CurrentPath. Its type name stays
    // null until SetRootTypeName, and until then former names of top-level fields are not looked
    // up.
    m_Stack.push_back(Frame{&fields, nullptr, -1, nullptr});
}

TextReadTransfer::~TextReadTransfer() = default;

const TextNode& TextReadTransfer::Current() const
{
    return *m_Stack.back().node;
}

// An item frame carries an index and no name, a field frame a name and index -1. The frames root,
// m_Axes, 2, m_Name therefore give "m_Axes", then "m_Axes[2]", then "m_Axes[2].m_Name".
std::string TextReadTransfer::CurrentPath() const
{
    std::string path;
    for (const Frame& frame : m_Stack)
    {
        if (frame.index >= 0)
            path += "[" + std::to_string(frame.index) + "]";
        else if (frame.name != nullptr)
        {
            if (!path.empty())
                path += ".";
            path += frame.name;
        }
    }
    return path;
}

void TextReadTransfer::AddError(const TextNode& at, const std::string& message)
{
    // What lies below a refused node is not reported again as unknown.
    at.MarkUsedDeep();
    m_Errors.push_back(FormatTextError(m_SourceName, at.line, at.column, message));
}

// Pushes a frame only when it returns true, so a caller must pair LeaveField with true and skip it
// on false. A null node or an absent field returns false without an error, which is how the
// object's old value survives.
bool TextReadTransfer::EnterField(const char* name, const char* typeName)
{
    const TextNode& current = Current();
    if (current.IsNull())
        return false;
    if (!current.IsMapping())
    {
        // One report per node, though each of its fields asks.
        if (m_Errors.empty() || m_LastShapeError != &current)
        {
            AddError(current, "'" + CurrentPath() + "' needs a mapping of fields, not " + KindName(current));
            m_LastShapeError = &current;
        }
        return false;
    }
    // The former names belong to the type that owns the field, hence the type name of the
    // enclosing frame; the typeName argument describes the field's own value and goes into the new
    // frame.
    const TextNode* field = FindField(current, m_Stack.back().typeName, name);
    if (field == nullptr)
        return false;
    field->used = true;
    m_Stack.push_back(Frame{field, name, -1, typeName});
    return true;
}

void TextReadTransfer::LeaveField()
{
    // The root frame is never popped, because Current reads the back of the stack without checking
    // for an empty one.
    if (m_Stack.size() > 1)
        m_Stack.pop_back();
}

// Null counts as an empty list, so the caller clears its container, while -1 makes it return
// before clearing and the old elements stay. No frame is pushed here, which is why LeaveSequence
// has nothing to undo.
int TextReadTransfer::EnterSequence()
{
    const TextNode& current = Current();
    if (current.IsNull())
        return 0;
    if (!current.IsSequence())
    {
        AddError(current, "'" + CurrentPath() + "' needs a list, not " + KindName(current));
        return -1;
    }
    return int(current.items.size());
}

void TextReadTransfer::EnterItem(int index, const char* typeName)
{
    // The index is not checked; it must lie below the count that EnterSequence gave for this same
    // node.
    const TextNode& item = Current().items[size_t(index)];
    item.used = true;
    m_Stack.push_back(Frame{&item, nullptr, index, typeName});
}

void TextReadTransfer::LeaveItem()
{
    LeaveField();
}

void TextReadTransfer::LeaveSequence() {}

bool TextReadTransfer::ReadText(std::string& text)
{
    const TextNode& current = Current();
    // Null reads as empty text, so unlike an absent field it does replace the old value.
    if (current.IsNull())
    {
        text.clear();
        return true;
    }
    // Quoted and plain scalars both pass as text, but a tagged one does not: a !ref scalar must
    // not slip into a string field.
    if (!current.IsScalar() || !current.tag.empty())
    {
        AddError(current, "'" + CurrentPath() + "' needs text, not " +
                              (current.tag.empty() ? std::string(KindName(current)) : "a !" + current.tag));
        return false;
    }
    text = current.value;
    return true;
}

// Parses sign, optional 0x prefix and digits into a magnitude, then checks the range by sign. Only
// the output matching isSigned is written, and only on success.
bool TextReadTransfer::ReadInteger(int64_t minimum, uint64_t maximum, bool isSigned, int64_t& signedValue,
                                   uint64_t& unsignedValue)
{
    const TextNode& current = Current();
    auto refuse = [&](const char* why) {
        AddError(current, "'" + CurrentPath() + "' needs " + std::string(why) +
                              (current.IsScalar() ? ", not " + Quoted(current.value) : ", not " + std::string(KindName(current))));
        return false;
    };
    if (!current.IsScalar() || current.quoted || !current.tag.empty())
        return refuse("a whole number");
    std::string_view text = current.value;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
    {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The size test demands a digit after the prefix. A bare "0x" stays decimal, parses as 0,
    // stops at the x and is refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        base = 16;
        text.remove_prefix(2);
    }
    uint64_t magnitude = 0;
    const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // Parsing into an unsigned type accepts no second sign, so "--5" fails here. On overflow
    // from_chars still moves past all the digits, so a huge number gets the range message below
    // while one with trailing junk gets this one.
    if (text.empty() || result.ec == std::errc::invalid_argument || result.ptr != text.data() + text.size())
        return refuse("a whole number");
    const bool tooLarge = result.ec == std::errc::result_out_of_range;
    if (isSigned)
    {
        // Adding 1 before negating keeps the smallest int64_t from overflowing. For a minimum of
        // -128 it gives 127 + 1 = 128, so "-128" passes and "-129" does not.
        const uint64_t limit = negative ? uint64_t(-(minimum + 1)) + 1 : maximum;
        if (tooLarge || magnitude > limit)
            return refuse(("a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum)).c_str());
        // The subtraction wraps in unsigned arithmetic: a magnitude of 128 becomes 2^64 - 128,
        // which converts to -128. Negating a signed value would overflow for the smallest int64_t.
        signedValue = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
        return true;
    }
    // Minus zero is let through for unsigned types, since its magnitude is 0.
    if (tooLarge || magnitude > maximum || (negative && magnitude != 0))
        return refuse(("a whole number from 0 to " + std::to_string(maximum)).c_str());
    unsignedValue = magnitude;
    return true;
}

bool TextReadTransfer::ReadReal(double& value)
{
    const TextNode& current = Current();
    if (current.IsScalar() && !current.quoted && current.tag.empty())
    {
        const std::string& text = current.value;
        if (text == ".nan" || text == ".NaN" || text == "nan")
        {
            value = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        if (text == ".inf" || text == "+.inf" || text == "inf" || text == "-.inf" || text == "-inf")
        {
            value = text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
            return true;
        }
        // from_chars takes no leading plus, so it is stepped over here.
        const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
        const std::from_chars_result result = std::from_chars(begin, text.data() + text.size(), value);
        if (!text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size())
            return true;
    }
    AddError(current, "'" + CurrentPath() + "' needs a number" +
                          (current.IsScalar() ? ", not " + Quoted(current.value) : ", not " + std::string(KindName(current))));
    return false;
}

void TextReadTransfer::ReadValue(bool& value)
{
    const TextNode& current = Current();
    if (current.IsScalar() && !current.quoted && current.tag.empty() && (current.value == "true" || current.value == "false"))
    {
        value = current.value == "true";
        return;
    }
    AddError(current, "'" + CurrentPath() + "' needs true or false" +
                          (current.IsScalar() ? ", not " + Quoted(current.value) : ", not " + std::string(KindName(current))));
}

// The limits of each type set the range, so 300 for a uint8_t is refused, not truncated. The field
// is assigned only after success and otherwise keeps its value.
#define TEXT_READ_INTEGER(CType)                                                                               \
    void TextReadTransfer::ReadValue(CType& value)                                                             \
    {                                                                                                          \
        int64_t signedValue = 0;                                                                               \
        uint64_t unsignedValue = 0;                                                                            \
        constexpr bool isSigned = std::numeric_limits<CType>::is_signed;                                       \
        if (ReadInteger(int64_t(std::numeric_limits<CType>::min()), uint64_t(std::numeric_limits<CType>::max()), \
                        isSigned, signedValue, unsignedValue))                                                 \
            value = isSigned ? CType(signedValue) : CType(unsignedValue);                                      \
    }

TEXT_READ_INTEGER(char)
TEXT_READ_INTEGER(int8_t)
TEXT_READ_INTEGER(uint8_t)
TEXT_READ_INTEGER(int16_t)
TEXT_READ_INTEGER(uint16_t)
TEXT_READ_INTEGER(int32_t)
TEXT_READ_INTEGER(uint32_t)
TEXT_READ_INTEGER(int64_t)
TEXT_READ_INTEGER(uint64_t)

#undef TEXT_READ_INTEGER

void TextReadTransfer::ReadValue(float& value)
{
    // A local takes the result because ReadReal may store a number before refusing the text:
    // "1.5x" stores 1.5 and then fails on the x. The field must not see that.
    double real = 0.0;
    if (ReadReal(real))
        value = float(real);
}

void TextReadTransfer::ReadValue(double& value)
{
    double real = 0.0;
    if (ReadReal(real))
        value = real;
}

// Null clears the reference to instance ID 0. A wrong node, a missing resolver or a failed lookup
// adds an error and leaves the reference as it was.
void TextReadTransfer::TransferReference(PPtrBase& reference, int expectedClassID)
{
    const TextNode& current = Current();
    if (current.IsNull())
    {
        reference.SetInstanceID(0);
        return;
    }
    if (!current.IsScalar() || current.tag != kReferenceTag)
    {
        AddError(current, "'" + CurrentPath() + "' needs a reference (!ref asset#object) or null, not " +
                              (current.IsScalar() ? Quoted(current.value) : std::string(KindName(current))));
        return;
    }
    int instanceID = 0;
    std::string error;
    if (m_Resolver == nullptr)
        error = "references cannot be resolved here";
    else if (m_Resolver->ResolveReference(current.value, expectedClassID, instanceID, error))
    {
        reference.SetInstanceID(instanceID);
        return;
    }
    AddError(current, "'" + CurrentPath() + "': " + error);
}

// Holds the blob's bytes until TransferTypelessData copies them, giving the caller a chance to
// size its buffer from length. When the field is absent, length is untouched and the pending blob
// is empty.
void TextReadTransfer::TransferTypelessDataHeader(int32_t& length, const char* name, uint32_t)
{
    m_PendingBlob.clear();
    if (!EnterField(name, nullptr))
        return;
    if (ReadText(m_PendingBlob))
        length = int32_t(m_PendingBlob.size());
    LeaveField();
}

void TextReadTransfer::TransferTypelessData(uint32_t length, void* destination, uint32_t)
{
    // The copy is all or nothing: if the caller's length differs from the bytes held, the
    // destination is not written.
    if (destination != nullptr && length == m_PendingBlob.size() && length > 0)
        std::memcpy(destination, m_PendingBlob.data(), length);
    m_PendingBlob.clear();
}

// An unused key is reported once, without descending into its value. List items are walked without
// testing their own mark, since keys alone can be unknown. The errors are appended directly, so a
// second call would report the same keys again.
void TextReadTransfer::ReportUnknownFields()
{
    // Depth first, so the report follows the source's order.
    struct Walker
    {
        TextReadTransfer& transfer;
        void Walk(const TextNode& node, const std::string& path)
        {
            if (node.IsMapping())
                for (const TextNode::Entry& entry : node.entries)
                {
                    const std::string field = path.empty() ? entry.key : path + "." + entry.key;
                    if (!entry.value.used)
                        transfer.m_Errors.push_back(FormatTextError(transfer.m_SourceName, entry.line, entry.column,
                                                                    "unknown field '" + field + "'"));
                    else
                        Walk(entry.value, field);
                }
            else if (node.IsSequence())
                for (size_t i = 0; i < node.items.size(); ++i)
                    Walk(node.items[i], path + "[" + std::to_string(i) + "]");
        }
    };
    Walker{*this}.Walk(*m_Root, std::string());
}

// Writes into the caller's node, which must outlive the transfer.
TextWriteTransfer::TextWriteTransfer(TextNode& fields, TextReferenceNamer* namer, uint32_t flags)
    : m_Root(&fields), m_Namer(namer), m_Flags(flags), m_PendingBlobLength(0)
{
    m_Stack.push_back(&fields);
}

TextWriteTransfer::~TextWriteTransfer() = default;

TextNode& TextWriteTransfer::Current()
{
    return *m_Stack.back();
}

// A scalar or list already in the node is dropped first, as named fields need a mapping; an
// existing mapping keeps its entries.
void TextWriteTransfer::EnterField(const char* name)
{
    TextNode& current = Current();
    if (current.kind != TextNode::kNull && current.kind != TextNode::kMapping)
        current = TextNode();
    // The stack holds raw pointers into the tree. Only the top node gains children, so growing its
    // storage moves no node that the stack still points to.
    m_Stack.push_back(&current.Add(name));
}

void TextWriteTransfer::LeaveField()
{
    if (m_Stack.size() > 1)
        m_Stack.pop_back();
}

// Sets the kind even if no item follows, so an empty container is written as an empty list and not
// as null.
void TextWriteTransfer::BeginSequence()
{
    TextNode& current = Current();
    current = TextNode();
    current.kind = TextNode::kSequence;
}

void TextWriteTransfer::EnterItem()
{
    m_Stack.push_back(&Current().Append());
}

void TextWriteTransfer::LeaveItem()
{
    LeaveField();
}

void TextWriteTransfer::WriteText(const std::string& text)
{
    Current() = TextNode::MakeScalar(text, true);
}

void TextWriteTransfer::WriteValue(bool value)
{
    Current() = TextNode::MakeScalar(value ? "true" : "false");
}

#define TEXT_WRITE_INTEGER(CType, Wide)                                  \
    void TextWriteTransfer::WriteValue(CType value)                      \
    {                                                                    \
        Current() = TextNode::MakeScalar(std::to_string(Wide(value)));   \
    }

// The second argument is the type handed to to_string. Characters are written as numbers, 'A' as
// 65, which is the form ReadValue for char expects.
TEXT_WRITE_INTEGER(char, int)
TEXT_WRITE_INTEGER(int8_t, int)
TEXT_WRITE_INTEGER(uint8_t, unsigned)
TEXT_WRITE_INTEGER(int16_t, int)
TEXT_WRITE_INTEGER(uint16_t, unsigned)
TEXT_WRITE_INTEGER(int32_t, int32_t)
TEXT_WRITE_INTEGER(uint32_t, uint32_t)
TEXT_WRITE_INTEGER(int64_t, int64_t)
TEXT_WRITE_INTEGER(uint64_t, uint64_t)

#undef TEXT_WRITE_INTEGER

void TextWriteTransfer::WriteValue(float value)
{
    Current() = TextNode::MakeScalar(FormatReal(value));
}

void TextWriteTransfer::WriteValue(double value)
{
    Current() = TextNode::MakeScalar(FormatReal(value));
}

// The node is reset to null first, so an instance ID of 0 and an object that cannot be named both
// end as null; the latter also adds an error.
void TextWriteTransfer::TransferPPtr(PPtrBase& reference)
{
    const int instanceID = reference.GetInstanceID();
    TextNode& current = Current();
    current = TextNode();
    if (instanceID == 0)
        return;
    std::string name;
    if (m_Namer == nullptr || !m_Namer->NameReference(instanceID, name))
    {
        m_Errors.push_back("the object " + std::to_string(instanceID) + " has no name in the text sources");
        return;
    }
    current = TextNode::MakeScalar(name);
    current.tag = kReferenceTag;
}

// Adds nothing to the tree yet; the length and name wait for TransferTypelessData, which writes
// the field.
void TextWriteTransfer::TransferTypelessDataHeader(int32_t& length, const char* name, uint32_t)
{
    m_PendingBlobLength = length;
    m_PendingBlobName = name;
}

void TextWriteTransfer::TransferTypelessData(uint32_t length, const void* source, uint32_t)
{
    EnterField(m_PendingBlobName.c_str());
    // The smaller of the two lengths wins and a negative header length counts as 0: a header of 16
    // with a call of 20 writes 16 bytes.
    const uint32_t size = std::min(length, uint32_t(std::max(m_PendingBlobLength, 0)));
    WriteText(source != nullptr ? std::string(static_cast<const char*>(source), size) : std::string());
    LeaveField();
}
