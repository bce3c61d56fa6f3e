/*
 * Finds a face that can draw a character and renders the glyph with FreeType. RenderGlyph asks
 * FindFaceForCharacter, which goes through names and styles and lets FindFace search the font's
 * own faces, those of its fallback fonts and at last the system's fonts. Opened faces are kept in
 * a FontFaceMap, which owns and closes them. They belong to one shared library, made on first
 * need, so Initialize must run before any face can be opened and Shutdown closes all faces before
 * the library goes. The map of system fonts is likewise built only when a search first gets that
 * far.
 */
#include "Runtime/Fonts/FontBackend.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "Platform/Host/HostFonts.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Utilities/Logging.h"

// Declared ahead because Library() calls it from inside the unnamed namespace, while the
// definition stands outside it further down.
int InitFreeTypeWithEngineMemory(FT_Library* library, const FT_MemoryRec_& memoryTemplate);

namespace
{
constexpr int kLargestGlyphSize = 8192;

FT_Library s_Library = nullptr;
// The memory record the library allocates through; freed after the library.
FT_Memory s_LibraryMemory = nullptr;
bool s_LibraryInitialized = false;
// The library is made when the first face is opened, not by the class start-up: a run that draws no text then
// never initialises FreeType.
bool s_LibraryCreationTried = false;
// Guards the creation of the library and the flags that go with it; the face and font maps are not
// covered by it.
std::mutex s_LibraryMutex;
// One buffer reused for every glyph that needs converting, so a converted bitmap is valid only
// until the next conversion.
FT_Bitmap s_ConversionBitmap;
bool s_ConversionBitmapInitialized = false;
// Null means that the system's fonts have not been scanned yet.
FontBackend::SystemFontMap* s_SystemFonts = nullptr;
std::vector<std::string>* s_FontDirectories = nullptr;
std::vector<std::string>* s_FallbackFamilies = nullptr;

// Returns null when memory runs out, which FreeType turns into an error code for its caller.
void* FontMemoryAlloc(FT_Memory, long size)
{
    return LabeledMalloc(size_t(size), 16, kMemFont, kAllocateOptionReturnNullIfOutOfMemory);
}

void FontMemoryFree(FT_Memory, void* block)
{
    LabeledFree(block, kMemFont);
}

void* FontMemoryRealloc(FT_Memory, long, long newSize, void* block)
{
    return LabeledRealloc(block, size_t(newSize), 16, kMemFont, kAllocateOptionReturnNullIfOutOfMemory);
}

// Gives null before Initialize, after Shutdown and after a failed creation, so callers must check.
// Creation is tried once: a failure logs one error and is not repeated for every glyph until
// Initialize or Shutdown clears the flag.
FT_Library Library()
{
    std::lock_guard<std::mutex> lock(s_LibraryMutex);
    if (s_Library != nullptr || !s_LibraryInitialized || s_LibraryCreationTried)
        return s_Library;
    s_LibraryCreationTried = true;
    FT_MemoryRec_ memory{};
    memory.user = nullptr;
    memory.alloc = &FontMemoryAlloc;
    memory.free = &FontMemoryFree;
    memory.realloc = &FontMemoryRealloc;
    if (InitFreeTypeWithEngineMemory(&s_Library, memory) != 0)
    {
        s_Library = nullptr;
        ErrorString("Could not initialize FreeType");
    }
    return s_Library;
}

void CloseFace(FT_Face face)
{
    // Once the library is gone its faces went with it, so a pointer left over in a map must not be
    // passed to FreeType.
    if (face != nullptr && s_Library != nullptr)
        FT_Done_Face(face);
}

// Gives null for an empty path, a missing library or a file FreeType rejects. The caller owns the
// face it gets.
FT_Face OpenFileFace(const std::string& path, int faceIndex)
{
    if (path.empty() || Library() == nullptr)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(s_Library, path.c_str(), faceIndex, &face) != 0)
        return nullptr;
    return face;
}

bool HasGlyph(FT_Face face, int code)
{
    // FreeType returns glyph index 0 for a character the face does not map.
    return face != nullptr && FT_Get_Char_Index(face, FT_ULong(code)) != 0;
}

// "/fonts/A.TTF" gives "ttf". In "/fonts.d/A" the last dot lies before the last slash and belongs
// to the folder, so the result is empty.
std::string LowerAsciiExtension(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return extension;
}

// "/fonts/Arial.ttf" gives "Arial"; only the last extension goes, so "a.b.ttf" gives "a.b".
std::string BaseNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The order follows the style bits, bold 1 and italic 2; the mask keeps any other bits from
// reaching past the array.
const char* CanonicalStyleName(uint32_t style)
{
    static const char* const kNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};
    return kNames[style & 3];
}

bool RemoveFirst(std::string& text, const char* part)
{
    const size_t at = text.find(part);
    if (at == std::string::npos)
        return false;
    text.erase(at, std::strlen(part));
    return true;
}
} // namespace

// Result of FT_Init_FreeType's engine-memory form: 0, or the library's error.
int InitFreeTypeWithEngineMemory(FT_Library* library, const FT_MemoryRec_& memoryTemplate)
{
    // FreeType keeps this pointer for as long as the library lives. The caller's template is a
    // local variable, so the record needs a block of its own.
    FT_Memory memory = static_cast<FT_Memory>(
        LabeledMalloc(sizeof(FT_MemoryRec_), 16, kMemFont, kAllocateOptionReturnNullIfOutOfMemory));
    if (memory == nullptr)
    {
        ErrorString("FT_Init_FreeType: cannot allocate memory manager");
        return FT_Err_Unimplemented_Feature;
    }
    *memory = memoryTemplate;
    const FT_Error error = FT_New_Library(memory, library);
    if (error != 0)
    {
        // No library took over the record, so it is released here.
        LabeledFree(memory, kMemFont);
        return error;
    }
    s_LibraryMemory = memory;
    // A library from FT_New_Library starts without modules; the font drivers and renderers come in
    // with this call.
    FT_Add_Default_Modules(*library);
    return 0;
}

int DoneFreeTypeWithEngineMemory(FT_Library library)
{
    // A null library is normal: a run that drew no text never made one.
    if (library == nullptr)
        return 0;
    FT_Done_Library(library);
    if (s_LibraryMemory != nullptr)
        LabeledFree(s_LibraryMemory, kMemFont);
    s_LibraryMemory = nullptr;
    return 0;
}

FontFaceMap::~FontFaceMap()
{
    Clear();
}

// The flag separates an entry holding a null face from no entry at all. FindFace stores null for a
// file that would not open, and that answer counts as found.
FT_Face FontFaceMap::Find(const FontFaceKey& key, bool& found) const
{
    for (const Entry& entry : m_Entries)
        if (entry.key == key)
        {
            found = true;
            return entry.face;
        }
    found = false;
    return nullptr;
}

// The map takes ownership of the face, and the face it replaces is closed.
void FontFaceMap::Store(const FontFaceKey& key, FT_Face face)
{
    for (Entry& entry : m_Entries)
        if (entry.key == key)
        {
            // Storing the same face again must not close it, or the entry would point to a dead
            // face.
            if (entry.face != face)
                CloseFace(entry.face);
            entry.face = face;
            return;
        }
    // Inserting at the lower bound keeps the entries in key order, which is also the order GetKeys
    // returns.
    auto at = std::lower_bound(m_Entries.begin(), m_Entries.end(), key,
                               [](const Entry& e, const FontFaceKey& k) { return e.key < k; });
    m_Entries.insert(at, Entry{key, face});
}

void FontFaceMap::Clear()
{
    for (Entry& entry : m_Entries)
        CloseFace(entry.face);
    m_Entries.clear();
}

std::vector<FontFaceKey> FontFaceMap::GetKeys() const
{
    std::vector<FontFaceKey> keys;
    for (const Entry& entry : m_Entries)
        keys.push_back(entry.key);
    return keys;
}

namespace FontBackend
{
// Only prepares the lists and allows the library to be made. Clearing the tried flag gives a start
// after Shutdown a fresh attempt.
void Initialize()
{
    s_FontDirectories = new std::vector<std::string>();
    s_FallbackFamilies = new std::vector<std::string>();
    std::lock_guard<std::mutex> lock(s_LibraryMutex);
    s_LibraryInitialized = true;
    s_LibraryCreationTried = false;
}

void Shutdown()
{
    if (s_ConversionBitmapInitialized)
    {
        // The bitmap's buffer was allocated through the library, so it has to be released while
        // the library still exists.
        FT_Bitmap_Done(s_Library, &s_ConversionBitmap);
        s_ConversionBitmapInitialized = false;
    }
    // Faces still open in live fonts belong to the library: the fonts close theirs before it goes.
    std::vector<Object*> fonts;
    Object::CollectObjectsOfClass(Font::kClassID, &fonts, false);
    // CloseFaces goes to the map directly, whereas GetFaceMap could read a waiting font file and
    // open new faces in the middle of the shutdown.
    for (Object* font : fonts)
        static_cast<Font*>(font)->CloseFaces();
    if (s_LibraryInitialized)
    {
        std::lock_guard<std::mutex> lock(s_LibraryMutex);
        DoneFreeTypeWithEngineMemory(s_Library);
        s_Library = nullptr;
        s_LibraryInitialized = false;
        s_LibraryCreationTried = false;
    }
    delete s_SystemFonts;
    s_SystemFonts = nullptr;
    delete s_FontDirectories;
    s_FontDirectories = nullptr;
    ClearHostFontTable();
    delete s_FallbackFamilies;
    s_FallbackFamilies = nullptr;
}

bool IsInitialized()
{
    return s_LibraryInitialized;
}

// FreeType has the bits the other way round, italic in the lowest and bold next, so the flags
// cannot be passed on as they are. Bold alone gives 1, italic alone 2, both 3.
uint32_t EngineStyleOfFace(long freeTypeStyleFlags)
{
    return ((freeTypeStyleFlags & FT_STYLE_FLAG_BOLD) ? 1u : 0u) + ((freeTypeStyleFlags & FT_STYLE_FLAG_ITALIC) ? 2u : 0u);
}

void LoadFacesFromFontData(Font& font)
{
    // FreeType does not copy a memory font. The faces go on reading from this buffer, so it must
    // not be changed or freed while they are open.
    const std::vector<char>& data = font.GetFontData();
    if (data.empty() || Library() == nullptr)
        return;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(s_Library, reinterpret_cast<const FT_Byte*>(data.data()), FT_Long(data.size()), 0,
                           &face) != 0)
    {
        ErrorStringObject("Failed to load font from memory", font.GetInstanceID());
        return;
    }
    const std::string family = face->family_name != nullptr ? face->family_name : "Unreadeable font name.";
    std::vector<std::string>& names = font.GetFontNamesForWrite();
    // The family goes to the front so that the search by name reaches the font's own face first.
    // The check keeps a repeated load from adding it again.
    if (names.empty() || names.front() != family)
        names.insert(names.begin(), family);
    const uint32_t style = EngineStyleOfFace(face->style_flags);
    font.GetFaceMap().Store(FontFaceKey{family, style}, face);
    // A file with only a styled face serves plain requests with that face too.
    if (style != 0)
    {
        // A second face is opened, not the first one stored twice: the map closes every entry, and
        // a shared face would be closed two times. If this opening fails, the styled face stays
        // usable.
        FT_Face plain = nullptr;
        if (FT_New_Memory_Face(s_Library, reinterpret_cast<const FT_Byte*>(data.data()), FT_Long(data.size()), 0,
                               &plain) == 0)
            font.GetFaceMap().Store(FontFaceKey{family, 0}, plain);
    }
}

// Searches the font's own faces, then those of each fallback font, then the system's. The caller
// must not close the result, since it belongs to the map it was found in.
FT_Face FindFace(FontFaceMap& faces, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks)
{
    bool found = false;
    FT_Face face = faces.Find(key, found);
    // This may be a null face from an earlier failed opening, and it ends the search as well.
    if (found)
        return face;
    for (const PPtr<Font>& reference : fallbacks)
        if (Font* fallback = reference.Get())
        {
            // GetFaceMap may read the fallback font's waiting file first. Only that font's own map
            // is searched, not its fallbacks in turn.
            FT_Face fallbackFace = fallback->GetFaceMap().Find(key, found);
            if (found)
                return fallbackFace;
        }
    // The first request that no loaded face answers pays for the scan of the system's fonts.
    if (s_SystemFonts == nullptr)
        BuildSystemFontMap();
    const SystemFontLocation* location = FindSystemFont(key);
    if (location == nullptr || location->path.empty())
        return nullptr;
    face = OpenFileFace(location->path, location->faceIndex);
    // A null face is stored too, so a broken file is tried only once per map and key.
    faces.Store(key, face);
    return face;
}

FT_Face FindFaceWithGlyph(FontFaceMap& faces, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks,
                          int code)
{
    FT_Face face = FindFace(faces, key, fallbacks);
    if (HasGlyph(face, code))
        return face;
    // If the styled face lacks the glyph, the family's plain face is tried; RenderGlyph then makes
    // up the missing bold or italic with its transform.
    if (key.style != 0)
    {
        face = FindFace(faces, FontFaceKey{key.family, 0}, fallbacks);
        if (HasGlyph(face, code))
            return face;
    }
    return nullptr;
}

// Goes through the names in their order, each as given and then with its style words taken out,
// and only afterwards through the shared fallback families. The first face that has the glyph
// wins, so the order of the names is their priority.
FT_Face FindFaceForCharacter(FontFaceMap& faces, const std::vector<std::string>& names,
                             const std::vector<PPtr<Font>>& fallbacks, uint32_t style, int code)
{
    for (const std::string& name : names)
    {
        if (FT_Face face = FindFaceWithGlyph(faces, FontFaceKey{name, style}, fallbacks, code))
            return face;
        // "Arial Bold Italic" asked for with style 0 becomes the family "Arial" with style 3,
        // which is how the system map files such a face.
        FontFaceKey derived{name, style};
        if (RemoveFirst(derived.family, " Bold"))
            derived.style |= 1;
        if (RemoveFirst(derived.family, " Italic"))
            derived.style |= 2;
        // A name without style words gives the same key again, and searching twice would find
        // nothing new.
        if (!(derived == FontFaceKey{name, style}))
            if (FT_Face face = FindFaceWithGlyph(faces, derived, fallbacks, code))
                return face;
    }
    for (const std::string& family : GetFallbackFamilyList())
        if (FT_Face face = FindFaceWithGlyph(faces, FontFaceKey{family, style}, fallbacks, code))
            return face;
    return nullptr;
}

void ListSystemFontFiles(std::vector<std::string>& paths)
{
    paths.clear();
    if (s_FontDirectories == nullptr)
        return;
    *s_FontDirectories = GetSystemFontFolders();
    for (const std::string& directory : *s_FontDirectories)
    {
        // The set sorts the paths of a folder, which makes the result independent of the order in
        // which the system lists them. BuildSystemFontMap relies on order when two files claim one
        // key.
        std::set<std::string> entries;
        // A folder that cannot be listed is passed over and the others still count.
        if (!ListDirectory(directory, entries))
            continue;
        for (const std::string& path : entries)
        {
            const std::string extension = LowerAsciiExtension(path);
            if (extension == "ttf" || extension == "ttc" || extension == "otf" || extension == "dfont")
                paths.push_back(path);
        }
    }
}

// Returns whether the platform's table knows the file at all, while the listed flag says whether
// it knows this one face. ReadFaceInfo needs both, since a known file is not opened even when the
// face asked for is missing from the table.
bool LookUpSystemFontTable(const std::string& baseName, int faceIndex, FaceInfo& info, int& faceCount, bool& listed)
{
    listed = false;
    std::vector<HostFontFace> known;
    if (!LookUpHostFontTable(baseName, known))
        return false;
    int largest = 0;
    for (const HostFontFace& face : known)
    {
        // Taken over all faces, before the filter, so gaps do not shorten the count: faces 0 and 2
        // give a count of 3, and face 1 comes back as not listed.
        largest = std::max(largest, face.faceIndex);
        if (face.faceIndex != faceIndex)
            continue;
        listed = true;
        info.family = face.familyName;
        info.styleName = face.styleName;
        info.styleFlags = face.styleFlags;
        info.faceFlags = face.faceFlags;
    }
    faceCount = largest + 1;
    return true;
}

bool ReadFaceInfo(const std::string& path, int faceIndex, FaceInfo& info, int& faceCount)
{
    bool listed = false;
    // A file the platform lists is never opened.
    if (LookUpSystemFontTable(BaseNameOf(path), faceIndex, info, faceCount, listed))
        return listed;
    FT_Face face = OpenFileFace(path, faceIndex);
    if (face == nullptr)
        return false;
    // Set before the name is checked, so that a nameless first face does not hide the others in
    // the same file.
    faceCount = int(face->num_faces);
    const bool named = face->family_name != nullptr;
    if (named)
    {
        info.family = face->family_name;
        info.styleName = face->style_name != nullptr ? face->style_name : "";
        info.styleFlags = face->style_flags;
        info.faceFlags = face->face_flags;
    }
    // Only the description was wanted; FindFace opens the file again if the face is ever used.
    FT_Done_Face(face);
    return named;
}

// Maps each family and style to the file and face number that provide it, without keeping any face
// open.
void BuildSystemFontMap()
{
    delete s_SystemFonts;
    s_SystemFonts = new SystemFontMap();
    std::vector<std::string> files;
    ListSystemFontFiles(files);
    for (const std::string& path : files)
    {
        int faceCount = 1;
        // The bound grows inside the loop: it starts at 1, and reading face 0 of a collection with
        // four faces raises it to 4.
        for (int j = 0; j < faceCount; ++j)
        {
            FaceInfo info;
            // Faces without scalable outlines are left out, as glyphs are requested at arbitrary
            // sizes.
            if (!ReadFaceInfo(path, j, info, faceCount) || (info.faceFlags & FT_FACE_FLAG_SCALABLE) == 0)
                continue;
            const FontFaceKey key{info.family, EngineStyleOfFace(info.styleFlags)};
            auto found = s_SystemFonts->find(key);
            // The first face to claim a key keeps it unless a later one has the standard style
            // name. "Light" and "Regular" can both carry no style flags and so share a key, and
            // "Regular" then takes the place of "Light".
            if (found == s_SystemFonts->end())
                s_SystemFonts->emplace(key, SystemFontLocation{path, j});
            else if (found->second.path == path && found->second.faceIndex == j)
                continue;
            else if (info.styleName == CanonicalStyleName(key.style))
                found->second = SystemFontLocation{path, j};
        }
    }
}

// Only looks up and does not start a scan. The pointer leads into the map, so it is invalid after
// BuildSystemFontMap or Shutdown.
const SystemFontLocation* FindSystemFont(const FontFaceKey& key)
{
    if (s_SystemFonts == nullptr)
        return nullptr;
    auto found = s_SystemFonts->find(key);
    return found != s_SystemFonts->end() ? &found->second : nullptr;
}

size_t GetSystemFontCount()
{
    return s_SystemFonts != nullptr ? s_SystemFonts->size() : 0;
}

const std::vector<std::string>& GetFallbackFamilyList()
{
    static const std::vector<std::string> none;
    if (s_FallbackFamilies == nullptr)
        return none;
    // An empty list means not filled yet, so the defaults go in on first use. Their order is the
    // order in which they are tried.
    if (s_FallbackFamilies->empty())
        *s_FallbackFamilies = {"Arial",
                               "Arial Unicode MS",
                               "Microsoft Sans Serif",
                               "Microsoft YaHei",
                               "Gulim",
                               "MS Gothic",
                               "Hiragino Kaku Gothic ProN",
                               "Heiti TC",
                               "AppleGothic",
                               ".LastResort",
                               "LastResort"};
    return *s_FallbackFamilies;
}

// Besides hinting, the flags carry the render mode in bits 16 to 19, which RenderGlyph takes out
// again. The mono target thus selects both its hinting and a one-bit bitmap.
int32_t LoadFlagsForRenderingMode(int mode)
{
    switch (mode)
    {
    case 0:
    case 3:
        return FT_LOAD_NO_HINTING;
    case 1:
        return FT_LOAD_DEFAULT;
    case 2:
        return FT_LOAD_TARGET_MONO;
    default:
        ErrorString("Unknown font rendering mode.");
        return FT_LOAD_NO_HINTING;
    }
}

// False means that no glyph could be made. True without a bitmap is a valid answer for a blank
// glyph or an oversized one. The bitmap is not owned by the result: it lies in the face's glyph
// slot or in the shared conversion bitmap, so it must be used before the next glyph is rendered.
bool RenderGlyph(Font& font, int size, uint32_t style, int code, RenderedGlyph& out)
{
    out = RenderedGlyph();
    if (size == 0)
        size = font.GetFontSize();
    // Beyond twice the largest font texture no glyph could be packed, and its bitmap could take gigabytes.
    if (size < 0 || size > kLargestGlyphSize)
        return false;
    FT_Face face =
        FindFaceForCharacter(font.GetFaceMap(), font.GetFontNames(), font.GetFallbackFonts(), style, code);
    if (face == nullptr)
    {
        // The last resort searches the built-in font's faces and fallbacks, but still under the
        // names of the font that asked.
        Font* builtin = GetBuiltinFont();
        if (builtin == nullptr)
            return false;
        face = FindFaceForCharacter(builtin->GetFaceMap(), font.GetFontNames(), builtin->GetFallbackFonts(), style,
                                    code);
        if (face == nullptr)
            return false;
    }
    FT_Matrix transform;
    // The matrix is 16.16 fixed point, so 0x10000 is 1. Bold is imitated by stretching to 1.25
    // times the width (0x14000) and italic by a slant of a quarter (0x4000), each only if the face
    // does not have that style itself.
    transform.xx = (style & 1) && !(face->style_flags & FT_STYLE_FLAG_BOLD) ? 0x14000 : 0x10000;
    transform.xy = (style & 2) && !(face->style_flags & FT_STYLE_FLAG_ITALIC) ? 0x4000 : 0;
    transform.yx = 0;
    transform.yy = 0x10000;
    // Set for every glyph, even when it changes nothing, because the face is shared and keeps the
    // transform of the previous request.
    FT_Set_Transform(face, &transform, nullptr);
    // Sizes are in 1/64 point, and at 72 dpi a point is one pixel: size 16 is passed as 1024.
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(float(size) * 64.0f), 72, 72) != 0)
        return false;
    const FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(code));
    if (glyph == 0)
        return false;
    const int32_t flags = LoadFlagsForRenderingMode(font.GetFontRenderingMode());
    if (FT_Load_Glyph(face, glyph, flags) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    // The advance is in 1/64 pixel and is rounded to whole pixels: 650 is about 10.16 and gives
    // 10, while 672 is 10.5 and gives 11.
    out.advance = std::floor(float(slot->advance.x) / 64.0f + 0.5f);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE)
    {
        // A damaged font can draw an outline thousands of pixels across at a small size: rendering it took
        // seconds and hundreds of megabytes for a glyph no font texture holds. Its box gives the size first.
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        // Rounds outwards to whole pixels: from -10 to 650 the left edge becomes -1 and the right
        // edge 11, a width of 12. In 64 bits neither the added 63 nor the difference can overflow.
        const int64_t left = int64_t(box.xMin) >> 6, right = (int64_t(box.xMax) + 63) >> 6;
        const int64_t bottom = int64_t(box.yMin) >> 6, top = (int64_t(box.yMax) + 63) >> 6;
        if (right - left > kMaxFontTextureSize || top - bottom > kMaxFontTextureSize)
        {
            // The caller gets the size but no bitmap, and can tell from it that the glyph is too
            // large.
            out.width = int(std::min<int64_t>(right - left, INT32_MAX));
            out.rows = int(std::min<int64_t>(top - bottom, INT32_MAX));
            out.vert = Rectf(float(left), float(top) - font.GetAscent(), float(out.width), -float(out.rows));
            return true;
        }
    }
    // Bitmap glyphs are already pixels and skip this. For the others the render mode comes back
    // out of the load flags, 2 for mono and 0 for the normal grey mode.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, FT_Render_Mode((uint32_t(flags) >> 16) & 15)) != 0)
        return false;
    const FT_Bitmap* bitmap = &slot->bitmap;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY)
    {
        if (!s_ConversionBitmapInitialized)
        {
            // FreeType requires a bitmap to be initialised before its first conversion; later
            // conversions reuse its buffer.
            FT_Bitmap_New(&s_ConversionBitmap);
            s_ConversionBitmapInitialized = true;
        }
        // Gives one byte per pixel with rows padded to a multiple of 4, so a glyph 10 wide gets a
        // pitch of 12. Readers have to step by the pitch, not the width.
        if (FT_Bitmap_Convert(s_Library, bitmap, &s_ConversionBitmap, 4) != 0)
            return false;
        const int levels = s_ConversionBitmap.num_grays;
        // Stretches the grey values to the full byte range: with 2 levels the factor is 255, and 0
        // and 1 become 0 and 255. A single level is excluded because it would divide by zero.
        if (levels != 256 && levels > 1)
        {
            const float scale = 1.0f / float(levels - 1) * 255.0f;
            const size_t count = size_t(s_ConversionBitmap.rows) * size_t(std::abs(s_ConversionBitmap.pitch));
            // A damaged font's bitmap can hold values above its own gray levels.
            for (size_t i = 0; i < count; ++i)
                s_ConversionBitmap.buffer[i] = uint8_t(std::min(255.0f, scale * float(s_ConversionBitmap.buffer[i])));
        }
        bitmap = &s_ConversionBitmap;
    }
    out.width = int(bitmap->width);
    out.rows = int(bitmap->rows);
    // FreeType uses a negative pitch for rows stored bottom to top; only the distance between rows
    // is passed on.
    out.pitch = std::abs(bitmap->pitch);
    // Moves the top from the baseline to the line's top: a bitmap top of 12 with an ascent of 15
    // gives -3. The height is negative because the quad extends downwards.
    out.vert = Rectf(float(slot->bitmap_left), float(slot->bitmap_top) - font.GetAscent(), float(out.width),
                     -float(out.rows));
    // A space has no pixels, so no bitmap is set, but the call still succeeds because its advance
    // is needed.
    if (out.rows * out.width != 0)
        out.bitmap = bitmap->buffer;
    return true;
}
} // namespace FontBackend
