/*
 * Holds a font's metrics and glyph records and answers what a character looks like at a given size
 * and style. A query first passes through ApplyOverrideRule and MapCharacterToIndex, then looks in
 * one of two tables: a direct one for low indices at the font's own size and style, and a sorted
 * one for the rest. Both tables hold copies of m_CharacterRects, so they must be rebuilt when that
 * list is changed directly. Loading runs Transfer and then AwakeFromLoad, which converts old
 * metrics, builds the tables and prepares a dynamic font's faces and texture. The bytes of a
 * dynamic font's file may stay on disk until a getter needs them.
 */
#include "Runtime/Fonts/Font.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Files/File.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(Font)

namespace
{
constexpr int kDirectTableSize = 256;
// Equals the default of CharacterInfo::index, so a default record reads as an empty slot in the
// direct table and as "use the list position" in m_CharacterRects.
constexpr uint32_t kEmptyIndex = 0xFFFFFFFFu;
constexpr const char kOverrideError[] = "Font size and style overrides are only supported for dynamic fonts.";

// The one ordering of m_SortedRecords. Searches and insertions must all use it, or the binary
// searches miss records that are there.
bool RecordKeyLess(const CharacterInfo& a, uint32_t index, int size, uint32_t style)
{
    if (a.index != index)
        return a.index < index;
    if (a.size != size)
        return a.size < size;
    return a.style < style;
}

CharacterInfo EmptySlot()
{
    CharacterInfo slot;
    slot.index = kEmptyIndex;
    return slot;
}

Font* s_BuiltinFont = nullptr;
// Kept apart from the pointer so that a lookup that found nothing is remembered too and not
// repeated.
bool s_BuiltinFontLooked = false;
} // namespace

// Size, style and the last-used frame are not stored, so a record read into a fresh CharacterInfo
// stands for the font's own size and style.
template <class TransferFunction>
void CharacterInfo::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(index, "index");
    transfer.Transfer(uv, "uv");
    transfer.Transfer(vert, "vert");
    transfer.Transfer(width, "width");
    transfer.Transfer(flipped, "flipped");
    // The single-byte flag before this would otherwise leave the next record unaligned in the
    // stream.
    transfer.Align();
}
INSTANTIATE_TEMPLATE_TRANSFER(CharacterInfo)

Font::Font(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode), m_FaceMap(new FontFaceMap())
{
    // FindRecord indexes this table without checking its length, so it must have its full size
    // before the first query, even if nothing is ever loaded.
    m_DirectTable.assign(kDirectTableSize, EmptySlot());
    ResetPacker();
}

Font::~Font()
{
    // Closes the faces while m_FontData still exists: faces opened from memory read from that
    // buffer and the member is destroyed only after this body.
    delete m_FaceMap;
    // Without this GetBuiltinFont would go on returning a destroyed font; now its next call looks
    // the font up again.
    if (s_BuiltinFont == this)
        ResetBuiltinFont();
}

void Font::Reset()
{
    Super::Reset();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

template <class TransferFunction>
void Font::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    TRANSFER(m_AsciiStartOffset);
    TRANSFER(m_Kerning);
    TRANSFER(m_LineSpacing);
    TRANSFER(m_CharacterSpacing);
    TRANSFER(m_CharacterPadding);
    // Has to come before the character rects and the font data, because IsDynamic reads it and
    // decides how both are transferred.
    TRANSFER(m_ConvertCase);
    TRANSFER(m_DefaultMaterial);
    // A dynamic font's table is made at run time: it is written empty and a stored one is not read into it.
    if (IsDynamic() && !transfer.IsReading())
    {
        std::vector<CharacterInfo> none;
        transfer.Transfer(none, "m_CharacterRects");
    }
    else if (IsDynamic())
    {
        // Read into a throwaway list so that the stream still moves past the stored records to the
        // next field.
        std::vector<CharacterInfo> skipped;
        transfer.Transfer(skipped, "m_CharacterRects");
    }
    else
        TRANSFER(m_CharacterRects);
    TRANSFER(m_Texture);
    TRANSFER(m_KerningValues);
    TRANSFER(m_PixelScale);
    transfer.Align();
    TransferFontData(transfer);
    transfer.Align();
    // The size is stored as a float but held as an integer, hence the detour through a local.
    float fontSize = float(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize");
    // A stored 16.7 becomes 16. NaN, infinity and anything from 1e9 up become 0, since converting
    // a float outside the integer's range is undefined.
    if (transfer.IsReading())
        m_FontSize = std::isfinite(fontSize) && std::fabs(fontSize) < 1e9f ? int32_t(fontSize) : 0;
    TRANSFER(m_Ascent);
    TRANSFER(m_DefaultStyle);
    TRANSFER(m_FontNames);
    TRANSFER(m_FallbackFonts);
    transfer.Align();
    TRANSFER(m_FontRenderingMode);
}

IMPLEMENT_TRANSFER_FUNCTIONS(Font)

template <class TransferFunction>
void Font::TransferFontData(TransferFunction& transfer)
{
    // Only the binary reader can skip the bytes and report where they lie; for the other transfer
    // types this block is not compiled.
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
    {
        DeferredFontData deferred;
        if (IsDynamic() && transfer.SkipByteArrayInFile(deferred.path, deferred.position, deferred.size))
        {
            m_FontData.clear();
            // An empty byte array leaves the path empty too, so HasDeferredFontData stays false
            // and no file is opened for nothing.
            m_DeferredFontData = deferred.size > 0 ? std::move(deferred) : DeferredFontData();
            return;
        }
    }
    // What is written (a saved or cloned font) holds the font file, read or not.
    if (transfer.IsWriting())
        LoadDeferredFontData();
    // The bytes are read right here, so an older remembered location must go: a later getter would
    // otherwise replace them with that file's contents.
    if (transfer.IsReading())
        m_DeferredFontData = DeferredFontData();
    TRANSFER(m_FontData);
}

// The result says that data was waiting, not that reading it worked: after a failed read it is
// still true and the font data is empty.
bool Font::LoadDeferredFontData() const
{
    if (!HasDeferredFontData())
        return false;
    // Reading the file once on first use is not a change anyone sees: the font is as if it had been read whole.
    const_cast<Font*>(this)->ReadDeferredFontData();
    return true;
}

void Font::ReadDeferredFontData()
{
    // The location is taken out and cleared before anything else. LoadFacesFromFontData calls
    // getters that call LoadDeferredFontData again, and with the path still set that would recurse
    // without end. It also means that a failed read is reported once and not retried.
    const DeferredFontData deferred = std::move(m_DeferredFontData);
    m_DeferredFontData = DeferredFontData();
    m_FontData.assign(deferred.size, 0);
    File file;
    if (!file.Open(deferred.path, FileModeRead) ||
        file.ReadAt(int32_t(deferred.position), m_FontData.data(), int32_t(deferred.size)) != int32_t(deferred.size))
    {
        ErrorStringObject(FormatToString("Could not read the font file of '%s' from '%s'", GetName(),
                                         deferred.path.c_str()),
                          GetInstanceID());
        // Drops the zero-filled or half-read buffer so that it is not taken for a font file.
        m_FontData.clear();
        return;
    }
    file.Close();
    m_FaceMap->Clear();
    FontBackend::LoadFacesFromFontData(*this);
}

const std::vector<std::string>& Font::GetFontNames() const
{
    LoadDeferredFontData();
    return m_FontNames;
}

std::vector<std::string>& Font::GetFontNamesForWrite()
{
    LoadDeferredFontData();
    return m_FontNames;
}

const std::vector<char>& Font::GetFontData() const
{
    LoadDeferredFontData();
    return m_FontData;
}

std::vector<char>& Font::GetFontDataForWrite()
{
    LoadDeferredFontData();
    return m_FontData;
}

FontFaceMap& Font::GetFaceMap()
{
    LoadDeferredFontData();
    return *m_FaceMap;
}

void Font::CloseFaces()
{
    m_FaceMap->Clear();
}

// The order matters: metrics are converted before the tables copy the records, and the faces are
// ready before the texture is rebuilt.
void Font::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A negative pixel scale marks metrics in the old form. The conversion leaves a positive one,
    // so it does not run twice.
    if (m_PixelScale < 0.0f)
        ConvertOldMetrics();
    RebuildCharacterTables();
    if (IsDynamic())
    {
        // Looks at the member and not at GetFontNames, which would read a deferred font file
        // already at load.
        if (m_FontNames.empty())
        {
            ErrorStringObject("Font does not contain font names!", GetInstanceID());
            m_FontNames.push_back("Arial");
        }
        m_FaceMap->Clear();
        // With the file still unread, this call would pull it in through GetFontData;
        // ReadDeferredFontData opens the faces later instead.
        if (!HasDeferredFontData())
            FontBackend::LoadFacesFromFontData(*this);
        RebuildTexture();
    }
    if ((mode & kDidLoadFromDisk) == 0)
        RefreshTextMeshes();
}

void Font::ConvertOldMetrics()
{
    Texture* texture = GetTexture();
    if (texture == nullptr)
        if (Orrin::Material* material = GetMaterial())
            texture = material->GetTexture(FastPropertyName("_MainTex"));
    float scale = 1.0f;
    if (texture != nullptr && texture->GetDataWidth() > 0)
        scale = -m_PixelScale / float(texture->GetDataWidth());
    m_PixelScale = scale;
    for (CharacterInfo& record : m_CharacterRects)
    {
        record.vert = Rectf(0, 0, 1.0f / scale, -1.0f / scale);
        record.width /= scale;
    }
    m_LineSpacing /= scale;
}

Texture* Font::GetTexture() const
{
    return m_Texture.Get();
}

Orrin::Material* Font::GetMaterial() const
{
    return m_DefaultMaterial.Get();
}

void Font::SetTexture(Texture* texture)
{
    m_Texture = texture;
}

void Font::SetMaterial(Orrin::Material* material)
{
    m_DefaultMaterial = material;
}

// Mode 2 folds capitals to small letters and mode 1 the reverse; a dynamic font's -2 takes neither
// branch. With an offset of 32, 'A' (65) maps to index 33.
int Font::MapCharacterToIndex(int code) const
{
    if (m_ConvertCase == 2)
    {
        // The unsigned byte turns the range test into one comparison: 'Q' gives 81 - 65 = 16 and
        // passes, while '@' gives -1, which wraps to 255 and fails.
        if (uint8_t(code - 65) <= 25)
            code |= 0x20;
        // Case conversion also narrows the code to a signed byte, so 200 comes out as -56.
        code = int8_t(code & 0xFF);
    }
    else if (m_ConvertCase == 1)
    {
        if (uint8_t(code - 97) < 26)
            code &= ~0x20;
        code = int8_t(code & 0xFF);
    }
    // Wrapping arithmetic: a damaged offset must not overflow; the index then finds no record.
    return int(uint32_t(code) - uint32_t(m_AsciiStartOffset));
}

// Size 0 is the one spelling of the font's own size: for a font of size 16, a request for 16
// becomes 0. A bitmap font then logs an error for any size or style left over and answers with its
// own.
void Font::ApplyOverrideRule(int& size, uint32_t& style) const
{
    size = NormaliseSize(size);
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        ErrorString(kOverrideError);
        size = 0;
        style = 0;
    }
}

const CharacterInfo* Font::FindRecord(int index, int size, uint32_t style) const
{
    // As an unsigned number a negative index becomes very large, so it cannot reach into the
    // direct table.
    const uint32_t key = uint32_t(index);
    if (key < uint32_t(kDirectTableSize) && size == 0 && style == 0)
    {
        const CharacterInfo& slot = m_DirectTable[key];
        // An empty slot settles the matter: FileRecord never puts a key of this kind into the
        // sorted table.
        return slot.index == kEmptyIndex ? nullptr : &slot;
    }
    // The searched value is a dummy 0, because the comparison takes the real key from the captured
    // variables.
    auto found = std::lower_bound(m_SortedRecords.begin(), m_SortedRecords.end(), 0, [&](const CharacterInfo& r, int) {
        return RecordKeyLess(r, key, size, style);
    });
    // lower_bound gives the first record not less than the key, which may be a neighbour, so all
    // three parts are compared.
    if (found == m_SortedRecords.end() || found->index != key || found->size != size || found->style != style)
        return nullptr;
    return &*found;
}

CharacterInfo* Font::FindRecordForUse(int index, int size, uint32_t style)
{
    const uint32_t key = uint32_t(index);
    if (key < uint32_t(kDirectTableSize) && size == 0 && style == 0)
    {
        CharacterInfo& slot = m_DirectTable[key];
        // A zero-width slot counts as absent here, so an unrenderable glyph is looked for again.
        if (slot.index != kEmptyIndex && slot.width != 0.0f)
            return &slot;
    }
    auto found = std::lower_bound(m_SortedRecords.begin(), m_SortedRecords.end(), 0, [&](const CharacterInfo& r, int) {
        return RecordKeyLess(r, key, size, style);
    });
    if (found == m_SortedRecords.end() || found->index != key || found->size != size || found->style != style)
        return nullptr;
    return &*found;
}

bool Font::IsCharacterCached(int code, int size, uint32_t style)
{
    ApplyOverrideRule(size, style);
    CharacterInfo* record = FindRecordForUse(MapCharacterToIndex(code), size, style);
    if (record == nullptr)
        return false;
    // The mark goes on the table's copy; the matching entry in m_CharacterRects keeps its old
    // frame number.
    record->lastUsedFrame = uint32_t(GetTextFrameNumber());
    return true;
}

// A dynamic font says yes to any code above 31 without looking for a glyph. A bitmap font does a
// real lookup, which also marks the record as used.
bool Font::HasCharacter(int code)
{
    if (IsDynamic())
        return code > 31;
    return IsCharacterCached(code, 0, 0);
}

void Font::GetCharacterRects(int code, int size, uint32_t style, Rectf& vert, Rectf& uv, bool& flipped)
{
    ApplyOverrideRule(size, style);
    if (const CharacterInfo* record = FindRecord(MapCharacterToIndex(code), size, style))
    {
        vert = record->vert;
        uv = record->uv;
        flipped = record->flipped;
        return;
    }
    vert = Rectf(0, 0, 0, 0);
    uv = Rectf(0, 0, 0, 0);
    flipped = false;
}

float Font::GetCharacterAdvance(int code, int size, uint32_t style)
{
    ApplyOverrideRule(size, style);
    const CharacterInfo* record = FindRecord(MapCharacterToIndex(code), size, style);
    return record != nullptr ? record->width * m_Kerning : 0.0f;
}

// Scales in proportion to the size: a spacing of 20 at font size 16 gives 40 at size 32. If either
// size is 0 the stored spacing is returned as it is.
float Font::LineSpacingForSize(int size) const
{
    if (size != 0 && m_FontSize != 0)
        return m_LineSpacing * float(size) / float(m_FontSize);
    return m_LineSpacing;
}

// The inverse of LineSpacingForSize: with font size 16 and spacing 20, a line height of 40 gives
// 32.
float Font::SizeForLineSpacing(float lineHeight) const
{
    return float(m_FontSize) * lineHeight / m_LineSpacing;
}

// Duplicates are settled differently in the two tables: in the direct table the last record filed
// wins, in the sorted one the first stays.
void Font::FileRecord(const CharacterInfo& record)
{
    if (record.index < uint32_t(kDirectTableSize) && record.size == 0 && record.style == 0)
    {
        m_DirectTable[record.index] = record;
        return;
    }
    auto at = std::lower_bound(m_SortedRecords.begin(), m_SortedRecords.end(), 0, [&](const CharacterInfo& r, int) {
        return RecordKeyLess(r, record.index, record.size, record.style);
    });
    if (at != m_SortedRecords.end() && at->index == record.index && at->size == record.size &&
        at->style == record.style)
        return;
    // Insertion may move the other records, so a pointer from FindRecord must not be kept across
    // it.
    m_SortedRecords.insert(at, record);
}

void Font::RebuildCharacterTables()
{
    m_DirectTable.assign(kDirectTableSize, EmptySlot());
    m_SortedRecords.clear();
    for (size_t i = 0; i < m_CharacterRects.size(); ++i)
    {
        CharacterInfo& record = m_CharacterRects[i];
        // The list position is written back into m_CharacterRects: the fourth record without an
        // index gets index 3 and keeps it.
        if (record.index == kEmptyIndex)
            record.index = uint32_t(i);
        FileRecord(record);
    }
}

// The record goes into the list as well as the tables, so a later RebuildCharacterTables finds it
// again.
void Font::AddCharacterRecord(const Rectf& uv, const Rectf& vert, float advance, int code, bool flipped, int size,
                              uint32_t style)
{
    CharacterInfo record;
    // Subtracts the offset with the same wrapping as MapCharacterToIndex, but without its case
    // conversion.
    record.index = uint32_t(code) - uint32_t(m_AsciiStartOffset);
    record.uv = uv;
    record.vert = vert;
    record.width = advance;
    record.flipped = flipped;
    record.style = style;
    // Lookups reduce the font's own size to 0, so a record stored with the plain number would not
    // be found.
    record.size = NormaliseSize(size);
    record.lastUsedFrame = uint32_t(GetTextFrameNumber());
    m_CharacterRects.push_back(record);
    FileRecord(record);
}

namespace
{
Font::TextMeshRefresher s_TextMeshRefresher = nullptr;
}

void Font::SetTextMeshRefresher(TextMeshRefresher refresher)
{
    s_TextMeshRefresher = refresher;
}

void Font::RefreshTextMeshes()
{
    // The text mesh component registers the rebuild of its loaded meshes; without it there is nothing to do.
    if (s_TextMeshRefresher != nullptr)
        s_TextMeshRefresher();
}

Font* GetBuiltinFont()
{
    if (!s_BuiltinFontLooked)
    {
        // Set before the lookup, so a call made while the resource is loading returns null and
        // does not start a second lookup.
        s_BuiltinFontLooked = true;
        s_BuiltinFont = static_cast<Font*>(GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf"));
    }
    return s_BuiltinFont;
}

void ResetBuiltinFont()
{
    s_BuiltinFont = nullptr;
    s_BuiltinFontLooked = false;
}
