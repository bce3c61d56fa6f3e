/*
 * Turns a Metal text into one complete GLSL 450 program for each vertex or fragment function that
 * has a body. A single MetalTranslator object works in a fixed order: the text becomes tokens,
 * brackets get their partners, and the top level becomes tables of structs, constants and
 * functions whose bodies stay token ranges. Only after that are the entry points written, and each
 * program repeats the structs, constants and helper functions of the text. The passes communicate
 * through the translator's members, and an error recorded in one keeps the later ones from going
 * on. The result is all or nothing: a single error empties the list of entries and leaves the
 * messages.
 */
#include "Platform/Metal/MetalShaderTranslator.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

// How the text is turned into GLSL: it is read as tokens; structs, global constants, functions and their
// parameters are parsed; function bodies are rewritten token by token (types, built-in functions, texture
// methods, names), so the GLSL compiler reports what is wrong inside an expression, on the Metal text's line.
// User names get a prefix ("u_", or "m" for names starting with an underscore) so that no name of the text can
// meet a GLSL keyword or built-in; member names that look like swizzles stay as they are, whichever they are.

namespace
{
// Keywords and type names are plain identifiers at this stage; what a word means is settled later
// by comparing its text.
enum class TranslatorTokenKind
{
    kIdentifier,
    kNumber,
    kPunctuation,
};

// Line and column count from 1 and point at the token's first character, with a tab counting as
// one column. Error messages and #line directives are built from them.
struct TranslatorToken
{
    TranslatorTokenKind kind;
    std::string text;
    int line;
    int column;
};

// Tokens and sizes past these are refused: the texts the engine writes are far smaller, and the limits keep a
// hostile text from costing more than a moment.
constexpr size_t kTranslatorMaxSource = 1 << 20;
// One limit for three separate depths: structs inside structs in Layout, calls of TranslateRange
// within each other, and comparisons open at the same time in one range.
constexpr int kTranslatorMaxNesting = 64;

// The Metal scalar types stay distinct although GLSL gets fewer: GlslTypeName folds half into
// float and the short and char kinds into int and uint, while ScalarBytes still needs the Metal
// width to find a value in a buffer.
enum class ScalarKind
{
    kFloat,
    kHalf,
    kInt,
    kUInt,
    kShort,
    kUShort,
    kChar,
    kUChar,
    kBool,
};

// For float3, components is 3 and columns 0. For float4x3, Metal names the columns first, so
// columns is 4 and components 3.
struct BuiltinType
{
    ScalarKind scalar = ScalarKind::kFloat;
    int components = 1; // rows of a matrix
    int columns = 0;    // 0: not a matrix
    // Changes the buffer layout alone: a packed vector aligns to its scalar, and one of three
    // components is not widened to four. The GLSL type is the same either way.
    bool packed = false;
};

// `kind` decides which field describes the type: builtin for kBuiltin, structName for kStruct,
// texture for kTexture. The qualifier fields are filled whatever the kind is.
struct TypeInfo
{
    // One of: a builtin (scalar, vector, matrix), a struct, a texture, a sampler, void.
    enum Kind
    {
        kBuiltin,
        kStruct,
        kTexture,
        kSampler,
        kVoid,
    } kind = kVoid;
    BuiltinType builtin;
    // A key of m_Structs. ParseType sets it only to a name found there, so a later lookup by it
    // meets an existing entry.
    std::string structName;
    MetalShaderTextureKind texture = MetalShaderTextureKind::k2D;
    // The last address space read, "threadgroup" included, or empty when the type names none.
    std::string addressSpace; // constant, device, thread
    bool isConst = false;
    bool isReference = false;
    bool isPointer = false;
};

// One entry of a [[...]] list: `buffer(0)` gives the name "buffer" and the argument "0".
// hasArgument tells `name()` from `name`, as both leave the argument empty.
struct Attribute
{
    std::string name;
    std::string argument;
    bool hasArgument = false;
};

// A declaration such as `float a, b[2];` yields two of these with the same type. arraySizes runs
// from the outermost dimension inwards and is empty for a plain member.
struct StructMember
{
    TypeInfo type;
    std::string name;
    std::vector<int> arraySizes;
    std::vector<Attribute> attributes;
    int line = 0;
};

// The order of the members carries meaning: buffer offsets, varying locations and the arguments of
// the GLSL struct constructor all follow it.
struct StructDecl
{
    std::string name;
    std::vector<StructMember> members;
    int line = 0;
};

// Line and column are those of the parameter's first token, kept because many of its errors are
// found only when an entry point is written.
struct Parameter
{
    TypeInfo type;
    std::string name;
    std::vector<Attribute> attributes;
    int line = 0;
    int column = 0;
};

// The body is not parsed here. The token range from bodyBegin up to, but not including, bodyEnd is
// translated again for each program that is written. A prototype leaves hasBody false and the
// range at zero.
struct FunctionDecl
{
    std::string stageQualifier; // "vertex", "fragment" or empty
    TypeInfo returnType;
    std::string name;
    std::vector<Parameter> parameters;
    size_t bodyBegin = 0; // first token after '{'
    size_t bodyEnd = 0;   // the matching '}'
    bool hasBody = false;
    int line = 0;
};

// A file-scope constant is kept as a token range; its type, name and value are looked at only when
// EmitConstants translates it.
struct GlobalConstant
{
    size_t begin = 0; // first token after "constant"
    size_t end = 0;   // the ';'
    int line = 0;
};

// Compares with ASCII ranges, so the locale plays no part. A byte above 127 outside comments and
// directives matches nothing in Lex and ends in its "unexpected character" error.
bool IsIdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifierChar(char c)
{
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Lex takes the first entry that matches, so a longer operator must stand before its own
// beginnings: with "<" ahead of "<<=", `a <<= 1` would fall apart. There is no "]]" entry, because
// `a[b[0]]` ends in two separate closers; MatchBrackets joins the two that close an attribute.
const char* const kTranslatorPunctuation[] = {
    "<<=", ">>=", "::", "->", "++", "--", "<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "+=", "-=", "*=",
    "/=", "%=", "&=", "|=", "^=", "[[", "{", "}", "(", ")", "[", "]", ";", ",", ".", "+", "-", "*", "/",
    "%", "<", ">", "=", "!", "~", "&", "|", "^", "?", ":",
};

// The letters must come from one set: "xy" and "bgra" pass, "xg" does not. Ordinary words pass too
// when their letters fit, as "bag" does.
bool IsSwizzle(const std::string& name)
{
    if (name.empty() || name.size() > 4)
        return false;
    const bool xyzw = name.find_first_not_of("xyzw") == std::string::npos;
    const bool rgba = name.find_first_not_of("rgba") == std::string::npos;
    return xyzw || rgba;
}

// `light` becomes `u_light` and `_x` becomes `m_x`; "u_" before an underscore would make a double
// underscore, which GLSL reserves. The result starts with a letter, so it cannot meet the
// generated names that start with `_mtl_` or the `_i0` loop counters. The name must not be empty.
std::string UserName(const std::string& name)
{
    return name[0] == '_' ? "m" + name : "u_" + name;
}

// At `v.xy` the translator does not know whether v is a vector or a struct, so such names stay
// unchanged both here and in the struct's declaration. Declarations and uses must go through this
// one function, or members would no longer be found.
std::string MemberName(const std::string& name)
{
    return IsSwizzle(name) ? name : UserName(name);
}

// Good for one run, since Run moves the result out. The object holds a reference to the source
// text, which must outlive it.
class MetalTranslator
{
public:
    explicit MetalTranslator(const std::string& source) : m_Source(source) {}

    // Lexing must succeed before brackets are paired, and pairing before parsing, since the parser
    // jumps through m_Match. Entry points wait for the whole text to be parsed, so an entry can
    // use a helper or constant table that is complete.
    MetalTranslation Run()
    {
        if (m_Source.size() > kTranslatorMaxSource)
            Error(1, 1, "the source is too long");
        else if (Lex() && MatchBrackets())
            ParseTopLevel();
        if (m_Result.errors.empty())
            for (const FunctionDecl& function : m_Functions)
                if (!function.stageQualifier.empty() && function.hasBody)
                    EmitEntry(function);
        // Reached without an error when the text holds only helpers, or entry points that are mere
        // prototypes.
        if (m_Result.errors.empty() && m_Result.entries.empty())
            Error(1, 1, "the source has no vertex or fragment function");
        // An error in a later entry point also takes away the ones already written, so a caller
        // gets either a full set or messages.
        if (!m_Result.errors.empty())
            m_Result.entries.clear();
        return std::move(m_Result);
    }

private:
    // ---- errors
    void Error(int line, int column, const std::string& message)
    {
        // Messages past the 32nd are dropped. The list is not empty by then, so Failed() still
        // holds.
        if (m_Result.errors.size() < 32)
            m_Result.errors.push_back({line, column, message});
    }
    // An index past the last token, as when the text stops too early, is reported at the last
    // token; with no tokens at all the place is 1:1.
    void ErrorAt(size_t token, const std::string& message)
    {
        if (token < m_Tokens.size())
            Error(m_Tokens[token].line, m_Tokens[token].column, message);
        else if (!m_Tokens.empty())
            Error(m_Tokens.back().line, m_Tokens.back().column, message);
        else
            Error(1, 1, message);
    }
    // Errors are recorded, not thrown. Loops and emitters ask this to stop, and text built after
    // an error is discarded in the end.
    bool Failed() const { return !m_Result.errors.empty(); }

    // ---- lexing
    bool Lex()
    {
        const std::string& s = m_Source;
        size_t i = 0;
        int line = 1;
        size_t lineStart = 0;
        bool atLineStart = true;
        while (i < s.size() && !Failed())
        {
            const char c = s[i];
            const int column = int(i - lineStart) + 1;
            if (c == '\n')
            {
                ++line;
                ++i;
                lineStart = i;
                atLineStart = true;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v')
            {
                ++i;
                continue;
            }
            if (c == '/' && i + 1 < s.size() && s[i + 1] == '/')
            {
                // The newline itself is left for the next turn of the loop, which counts the line.
                while (i < s.size() && s[i] != '\n')
                    ++i;
                continue;
            }
            if (c == '/' && i + 1 < s.size() && s[i + 1] == '*')
            {
                const size_t end = s.find("*/", i + 2);
                if (end == std::string::npos)
                {
                    Error(line, column, "unterminated comment");
                    return false;
                }
                // Newlines inside the comment are counted here because i jumps over them. Without
                // this, later errors and #line directives would name lines too far up, and columns
                // would be measured from the wrong start.
                for (size_t k = i; k < end; ++k)
                    if (s[k] == '\n')
                    {
                        ++line;
                        lineStart = k + 1;
                    }
                i = end + 2;
                continue;
            }
            if (c == '#')
            {
                if (!atLineStart)
                {
                    Error(line, column, "unexpected '#'");
                    return false;
                }
                size_t end = i;
                while (end < s.size() && s[end] != '\n')
                    ++end;
                const std::string directive = s.substr(i, end - i);
                // Skips the '#' and then blanks, so `#  include` reads like `#include`.
                size_t word = 1;
                while (word < directive.size() && (directive[word] == ' ' || directive[word] == '\t'))
                    ++word;
                size_t wordEnd = word;
                while (wordEnd < directive.size() && IsIdentifierChar(directive[wordEnd]))
                    ++wordEnd;
                const std::string name = directive.substr(word, wordEnd - word);
                if (name != "include" && name != "pragma")
                {
                    Error(line, column, "preprocessor directive '#" + name + "' is not supported");
                    return false;
                }
                i = end;
                continue;
            }
            atLineStart = false;
            if (IsIdentifierStart(c))
            {
                size_t end = i;
                while (end < s.size() && IsIdentifierChar(s[end]))
                    ++end;
                m_Tokens.push_back({TranslatorTokenKind::kIdentifier, s.substr(i, end - i), line, column});
                i = end;
                continue;
            }
            if (IsDigit(c) || (c == '.' && i + 1 < s.size() && IsDigit(s[i + 1])))
            {
                size_t end = i;
                // In a hex number 'e' is a digit: `0x1E+2` is a sum and must give three tokens,
                // while the sign in `1.5e-3` belongs to the number.
                const bool hex = c == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X');
                // Letters and dots are taken freely, which covers suffixes as in `0.5h`. A
                // malformed number such as `1.2.3` also passes as one token and is left to the
                // GLSL compiler.
                while (end < s.size())
                {
                    const char d = s[end];
                    if (IsIdentifierChar(d) || d == '.')
                        ++end;
                    else if (!hex && (d == '+' || d == '-') && (s[end - 1] == 'e' || s[end - 1] == 'E'))
                        ++end;
                    else
                        break;
                }
                m_Tokens.push_back({TranslatorTokenKind::kNumber, s.substr(i, end - i), line, column});
                i = end;
                continue;
            }
            bool matched = false;
            for (const char* p : kTranslatorPunctuation)
            {
                const size_t n = std::strlen(p);
                // compare() shortens the range at the end of the text, so a final "<" simply
                // differs from "<<" and nothing is read past the end.
                if (s.compare(i, n, p) == 0)
                {
                    m_Tokens.push_back({TranslatorTokenKind::kPunctuation, p, line, column});
                    i += n;
                    matched = true;
                    break;
                }
            }
            if (!matched)
            {
                if (c == '"' || c == '\'')
                    Error(line, column, "string and character literals are not supported");
                else
                    Error(line, column, std::string("unexpected character '") +
                                            (c >= 32 && c < 127 ? std::string(1, c) : std::string("?")) + "'");
                return false;
            }
        }
        return !Failed();
    }

    // Every bracket's partner; '[[' opens an attribute closed by two ']'.
    bool MatchBrackets()
    {
        // Tokens that are no bracket keep 0, which is also a valid index. Read an entry only after
        // checking that the token is a bracket.
        m_Match.assign(m_Tokens.size(), 0);
        std::vector<size_t> stack;
        for (size_t i = 0; i < m_Tokens.size(); ++i)
        {
            const std::string& t = m_Tokens[i].text;
            if (m_Tokens[i].kind != TranslatorTokenKind::kPunctuation)
                continue;
            if (t == "(" || t == "[" || t == "{" || t == "[[")
                stack.push_back(i);
            else if (t == ")" || t == "]" || t == "}")
            {
                const char* open = t == ")" ? "(" : t == "]" ? "[" : "{";
                if (stack.empty())
                {
                    ErrorAt(i, "unbalanced '" + t + "'");
                    return false;
                }
                const size_t o = stack.back();
                // The second ']' becomes the partner. In `[[buffer(0)]]` with "[[" at token 10,
                // the two closers are 15 and 16, so m_Match[10] is 16 and m_Match[16] is 10, while
                // 15 keeps its 0.
                if (m_Tokens[o].text == "[[" && t == "]")
                {
                    // The attribute closes with "]]".
                    if (i + 1 >= m_Tokens.size() || m_Tokens[i + 1].text != "]")
                    {
                        ErrorAt(i, "an attribute ends with ']]'");
                        return false;
                    }
                    stack.pop_back();
                    m_Match[o] = i + 1;
                    m_Match[i + 1] = o;
                    ++i;
                    continue;
                }
                if (m_Tokens[o].text != open)
                {
                    ErrorAt(i, "'" + t + "' does not match '" + m_Tokens[o].text + "'");
                    return false;
                }
                stack.pop_back();
                m_Match[o] = i;
                m_Match[i] = o;
            }
            if (stack.size() > 256)
            {
                ErrorAt(i, "brackets nest too deeply");
                return false;
            }
        }
        // The innermost bracket still open is the one reported.
        if (!stack.empty())
        {
            ErrorAt(stack.back(), "'" + m_Tokens[stack.back()].text + "' is not closed");
            return false;
        }
        return true;
    }

    // ---- token helpers
    bool Is(size_t i, const char* text) const { return i < m_Tokens.size() && m_Tokens[i].text == text; }
    // False for an index past the end, as Is() is, so callers can look ahead without a bounds
    // check of their own.
    bool IsIdentifier(size_t i) const
    {
        return i < m_Tokens.size() && m_Tokens[i].kind == TranslatorTokenKind::kIdentifier;
    }
    // Moves i only on a match. After a failure it still stands on the token the message names.
    bool Expect(size_t& i, const char* text)
    {
        if (!Is(i, text))
        {
            ErrorAt(i, std::string("expected '") + text + "'" + Found(i));
            return false;
        }
        ++i;
        return true;
    }
    std::string Found(size_t i) const
    {
        if (i >= m_Tokens.size())
            return " at the end of the text";
        return " before '" + m_Tokens[i].text + "'";
    }
    // Takes whatever identifier comes, keywords included. `out` and i change only on success.
    bool ExpectIdentifier(size_t& i, std::string& out, const char* what)
    {
        if (!IsIdentifier(i))
        {
            ErrorAt(i, std::string("expected ") + what + Found(i));
            return false;
        }
        out = m_Tokens[i++].text;
        return true;
    }

    // ---- types
    static bool ParseBuiltinName(const std::string& name, BuiltinType& out)
    {
        std::string n = name;
        out = BuiltinType();
        if (n.rfind("packed_", 0) == 0)
        {
            out.packed = true;
            n = n.substr(7);
        }
        static const std::pair<const char*, ScalarKind> kScalars[] = {
            {"float", ScalarKind::kFloat}, {"half", ScalarKind::kHalf},     {"uint", ScalarKind::kUInt},
            {"int", ScalarKind::kInt},     {"ushort", ScalarKind::kUShort}, {"short", ScalarKind::kShort},
            {"uchar", ScalarKind::kUChar}, {"char", ScalarKind::kChar},     {"bool", ScalarKind::kBool},
        };
        // The first scalar name that fits settles the answer, and what follows it must be empty, a
        // size from 2 to 4, or columns x rows for float and half. `float4x3` leaves "4x3" and
        // gives 4 columns of 3 components; `floaty` leaves "y" and is no builtin. No name in the
        // table begins another, so their order does not matter. On false, `out` may be partly
        // filled.
        for (const auto& [prefix, kind] : kScalars)
        {
            const size_t len = std::strlen(prefix);
            if (n.compare(0, len, prefix) != 0)
                continue;
            const std::string rest = n.substr(len);
            out.scalar = kind;
            // "packed_" needs a vector size after the scalar: `packed_float` alone is not a type.
            if (rest.empty())
                return !out.packed;
            if (rest.size() == 1 && rest[0] >= '2' && rest[0] <= '4')
            {
                out.components = rest[0] - '0';
                return true;
            }
            if (rest.size() == 3 && rest[1] == 'x' && rest[0] >= '2' && rest[0] <= '4' && rest[2] >= '2' &&
                rest[2] <= '4' && (kind == ScalarKind::kFloat || kind == ScalarKind::kHalf) && !out.packed)
            {
                out.columns = rest[0] - '0';
                out.components = rest[2] - '0';
                return true;
            }
            return false;
        }
        return false;
    }

    // GLSL also names columns before rows, so float4x3 becomes mat4x3 and float4x4 becomes mat4.
    // half, short and char values turn into 32-bit ones, and arithmetic on them runs at that
    // width; buffer loads must do the unpacking.
    static std::string GlslTypeName(const BuiltinType& t)
    {
        if (t.columns > 0)
            return t.columns == t.components ? "mat" + std::to_string(t.columns)
                                             : "mat" + std::to_string(t.columns) + "x" + std::to_string(t.components);
        const char* scalar = "float";
        const char* vector = "vec";
        switch (t.scalar)
        {
        case ScalarKind::kFloat:
        case ScalarKind::kHalf: break;
        case ScalarKind::kInt:
        case ScalarKind::kShort:
        case ScalarKind::kChar: scalar = "int", vector = "ivec"; break;
        case ScalarKind::kUInt:
        case ScalarKind::kUShort:
        case ScalarKind::kUChar: scalar = "uint", vector = "uvec"; break;
        case ScalarKind::kBool: scalar = "bool", vector = "bvec"; break;
        }
        return t.components == 1 ? scalar : vector + std::to_string(t.components);
    }

    static bool IsFloatKind(ScalarKind k) { return k == ScalarKind::kFloat || k == ScalarKind::kHalf; }

    // Size of a scalar in a constant buffer; bool takes 4 bytes, as the engine writes it.
    static uint32_t ScalarBytes(ScalarKind k)
    {
        switch (k)
        {
        case ScalarKind::kHalf:
        case ScalarKind::kShort:
        case ScalarKind::kUShort: return 2;
        case ScalarKind::kChar:
        case ScalarKind::kUChar: return 1;
        default: return 4;
        }
    }

    // A three-component vector takes the room of four unless packed: float3 is 16 bytes aligned to
    // 16, packed_float3 is 12 bytes aligned to 4. A matrix is its columns in a row, so float4x3 is
    // 4 * 16 = 64 bytes aligned to 16.
    static void BuiltinLayout(const BuiltinType& t, uint32_t& size, uint32_t& align)
    {
        const uint32_t s = ScalarBytes(t.scalar);
        const uint32_t rows = uint32_t(t.components);
        const uint32_t vectorSize = t.packed ? s * rows : s * (rows == 3 ? 4 : rows);
        const uint32_t vectorAlign = t.packed ? s : vectorSize;
        if (t.columns > 0)
        {
            size = vectorSize * uint32_t(t.columns);
            align = vectorAlign;
        }
        else
        {
            size = vectorSize;
            align = vectorAlign;
        }
    }

    // Reads "[const] [constant|device|thread] TYPE [<ARG>] [const] [&|*]" at i.
    bool ParseType(size_t& i, TypeInfo& out)
    {
        out = TypeInfo();
        // Qualifiers may come in whatever order. static and inline are accepted and leave no
        // trace, and of several address spaces the last one stays.
        for (;;)
        {
            if (Is(i, "const"))
                out.isConst = true;
            else if (Is(i, "constant") || Is(i, "device") || Is(i, "thread") || Is(i, "threadgroup"))
                out.addressSpace = m_Tokens[i].text;
            else if (Is(i, "static") || Is(i, "inline"))
                ;
            else
                break;
            ++i;
        }
        if (Is(i, "metal") && Is(i + 1, "::"))
            i += 2;
        std::string name;
        if (!ExpectIdentifier(i, name, "a type"))
            return false;
        if (name == "void")
            out.kind = TypeInfo::kVoid;
        else if (name == "sampler")
            out.kind = TypeInfo::kSampler;
        else if (name == "texture2d" || name == "texturecube" || name == "texture3d" || name == "depth2d")
        {
            out.kind = TypeInfo::kTexture;
            out.texture = name == "texture2d"     ? MetalShaderTextureKind::k2D
                          : name == "texturecube" ? MetalShaderTextureKind::kCube
                          : name == "texture3d"   ? MetalShaderTextureKind::k3D
                                                  : MetalShaderTextureKind::kDepth2D;
            if (!Expect(i, "<"))
                return false;
            std::string element;
            if (!ExpectIdentifier(i, element, "the texture's element type"))
                return false;
            // The element type is checked and then forgotten, since half and float both become
            // 32-bit floats in GLSL.
            if (element != "float" && element != "half")
            {
                ErrorAt(i - 1, "textures of '" + element + "' are not supported");
                return false;
            }
            if (Is(i, ","))
            {
                ErrorAt(i, "texture access qualifiers are not supported");
                return false;
            }
            if (!Expect(i, ">"))
                return false;
        }
        else if (ParseBuiltinName(name, out.builtin))
            out.kind = TypeInfo::kBuiltin;
        else if (m_Structs.count(name))
        {
            // m_Structs holds only the structs completed so far, so a type must be declared before
            // its use. This also keeps a struct from containing itself, which the recursive layout
            // and loader functions depend on to end.
            out.kind = TypeInfo::kStruct;
            out.structName = name;
        }
        else
        {
            ErrorAt(i - 1, "unknown type name '" + name + "'");
            return false;
        }
        if (Is(i, "const"))
        {
            out.isConst = true;
            ++i;
        }
        if (Is(i, "&"))
        {
            out.isReference = true;
            ++i;
        }
        else if (Is(i, "*"))
        {
            out.isPointer = true;
            ++i;
        }
        return true;
    }

    // Looks without moving i and without recording an error, unlike ParseType. ParseFunction asks
    // it first, so that it can choose a message of its own.
    bool IsTypeStart(size_t i) const
    {
        if (!IsIdentifier(i))
            return false;
        const std::string& t = m_Tokens[i].text;
        if (t == "const" || t == "constant" || t == "device" || t == "thread" || t == "void" || t == "sampler" ||
            t == "texture2d" || t == "texturecube" || t == "texture3d" || t == "depth2d" || t == "static" ||
            t == "inline" || m_Structs.count(t))
            return true;
        if (t == "metal" && Is(i + 1, "::"))
            return true;
        BuiltinType b;
        return ParseBuiltinName(t, b);
    }

    // Reads several [[...]] lists in a row into the same vector and leaves i after the last one.
    // Since m_Match gives the second ']', a list's content ends at close - 1, hence the test k + 1
    // < close.
    bool ParseAttributes(size_t& i, std::vector<Attribute>& out)
    {
        while (Is(i, "[["))
        {
            const size_t close = m_Match[i]; // the second ']'
            size_t k = i + 1;
            while (k + 1 < close)
            {
                Attribute a;
                if (!ExpectIdentifier(k, a.name, "an attribute name"))
                    return false;
                if (Is(k, "("))
                {
                    const size_t end = m_Match[k];
                    // The argument's tokens are joined without spaces; AttributeIndex later
                    // accepts it as an index only when it is plain digits.
                    for (size_t j = k + 1; j < end; ++j)
                        a.argument += m_Tokens[j].text;
                    a.hasArgument = true;
                    k = end + 1;
                }
                out.push_back(a);
                if (Is(k, ","))
                    ++k;
                else if (k + 1 < close)
                {
                    ErrorAt(k, "unexpected '" + m_Tokens[k].text + "' in an attribute");
                    return false;
                }
            }
            i = close + 1;
        }
        return true;
    }

    // Appends one size per `[n]`, outermost first. Exactly one number token may stand between the
    // brackets, so a named constant or an expression is refused.
    bool ParseArraySizes(size_t& i, std::vector<int>& sizes)
    {
        while (Is(i, "["))
        {
            const size_t close = m_Match[i];
            if (close != i + 2 || m_Tokens[i + 1].kind != TranslatorTokenKind::kNumber)
            {
                ErrorAt(i, "array sizes must be plain numbers");
                return false;
            }
            const std::string& n = m_Tokens[i + 1].text;
            // Length and digits are tested before std::stoi runs, which keeps it from throwing:
            // six digits give at most 999999. A suffix or a hex number fails the digit test.
            if (n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos || std::stoi(n) <= 0)
            {
                ErrorAt(i + 1, "array size '" + n + "' is not a positive number below a million");
                return false;
            }
            sizes.push_back(std::stoi(n));
            i = close + 1;
        }
        return true;
    }

    // ---- top level
    void ParseTopLevel()
    {
        // Each turn must move i forward or record an error, or the loop would not end. The parse
        // functions called here advance i themselves.
        size_t i = 0;
        while (i < m_Tokens.size() && !Failed())
        {
            if (Is(i, ";"))
            {
                ++i;
                continue;
            }
            if (Is(i, "using"))
            {
                if (!(Is(i + 1, "namespace") && Is(i + 2, "metal") && Is(i + 3, ";")))
                {
                    ErrorAt(i, "only 'using namespace metal;' is supported");
                    return;
                }
                i += 4;
                continue;
            }
            if (Is(i, "struct"))
            {
                ParseStruct(i);
                continue;
            }
            if (Is(i, "template") || Is(i, "typedef") || Is(i, "namespace") || Is(i, "enum") || Is(i, "class") ||
                Is(i, "union"))
            {
                ErrorAt(i, "'" + m_Tokens[i].text + "' is not supported");
                return;
            }
            // The word constant can also begin a function's return type, so the tokens ahead
            // decide which of the two this is.
            if (Is(i, "constant") && !IsFunctionAhead(i))
            {
                ParseGlobalConstant(i);
                continue;
            }
            ParseFunction(i);
        }
    }

    // A declaration at file scope is a function when a '(' follows its name.
    bool IsFunctionAhead(size_t i) const
    {
        // In `constant float3 c = float3(1);` a '(' also follows an identifier, but the '=' comes
        // first and ends the search with false.
        for (size_t k = i; k < m_Tokens.size(); ++k)
        {
            if (Is(k, "(") && k > 0 && IsIdentifier(k - 1))
                return true;
            if (Is(k, ";") || Is(k, "=") || Is(k, "{"))
                return false;
        }
        return false;
    }

    // Starts on the word struct and, on success, leaves i after the closing ';'. The name is
    // entered in m_Structs only at the end, so it is not yet a type inside its own braces.
    void ParseStruct(size_t& i)
    {
        StructDecl decl;
        decl.line = m_Tokens[i].line;
        ++i;
        if (!ExpectIdentifier(i, decl.name, "a struct name"))
            return;
        if (m_Structs.count(decl.name))
        {
            ErrorAt(i - 1, "redefinition of struct '" + decl.name + "'");
            return;
        }
        if (!Is(i, "{"))
        {
            ErrorAt(i, "expected '{'" + Found(i));
            return;
        }
        const size_t close = m_Match[i];
        ++i;
        while (i < close && !Failed())
        {
            StructMember member;
            member.line = m_Tokens[i].line;
            if (!ParseType(i, member.type))
                return;
            if (member.type.kind == TypeInfo::kVoid || member.type.isReference || member.type.isPointer ||
                !member.type.addressSpace.empty())
            {
                ErrorAt(i - 1, "this member type is not supported");
                return;
            }
            if (member.type.kind == TypeInfo::kTexture || member.type.kind == TypeInfo::kSampler)
            {
                ErrorAt(i - 1, "textures and samplers in structs are not supported");
                return;
            }
            for (;;)
            {
                // One type may serve several names: each declarator copies the shared type and
                // then adds its own name, array sizes and attributes.
                StructMember m = member;
                if (!ExpectIdentifier(i, m.name, "a member name") || !ParseArraySizes(i, m.arraySizes) ||
                    !ParseAttributes(i, m.attributes))
                    return;
                for (const StructMember& other : decl.members)
                    if (other.name == m.name)
                    {
                        ErrorAt(i - 1, "duplicate member '" + m.name + "'");
                        return;
                    }
                decl.members.push_back(m);
                if (Is(i, ","))
                {
                    ++i;
                    continue;
                }
                break;
            }
            if (!Expect(i, ";"))
                return;
        }
        i = close + 1;
        if (!Expect(i, ";"))
            return;
        // GLSL has no struct without members, so an empty one is refused here with the Metal line.
        if (decl.members.empty())
        {
            Error(decl.line, 1, "struct '" + decl.name + "' has no members");
            return;
        }
        // The map sorts by name, so the order of declaration is kept apart. EmitStructs needs it
        // to write a struct ahead of those that contain it.
        m_StructOrder.push_back(decl.name);
        m_Structs[decl.name] = std::move(decl);
    }

    // Finds only the extent of the declaration. The range starts after the word constant because
    // EmitConstants writes its own "const".
    void ParseGlobalConstant(size_t& i)
    {
        GlobalConstant c;
        c.line = m_Tokens[i].line;
        c.begin = i + 1;
        size_t k = i;
        // Jumping from an opening bracket to its partner skips nested commas, braces and calls in
        // one step, so the ';' found is the declaration's own.
        while (k < m_Tokens.size() && !Is(k, ";"))
        {
            if (Is(k, "(") || Is(k, "[") || Is(k, "{"))
                k = m_Match[k];
            ++k;
        }
        if (k >= m_Tokens.size())
        {
            ErrorAt(i, "expected ';' after the constant");
            return;
        }
        c.end = k;
        m_Constants.push_back(c);
        i = k + 1;
    }

    // Reads the signature, records where the body lies and leaves i after it. What is wrong inside
    // a body therefore shows up only when an entry point is written.
    void ParseFunction(size_t& i)
    {
        FunctionDecl f;
        f.line = m_Tokens[i].line;
        if (Is(i, "vertex") || Is(i, "fragment"))
            f.stageQualifier = m_Tokens[i++].text;
        else if (Is(i, "kernel"))
        {
            ErrorAt(i, "compute functions are not supported");
            return;
        }
        if (!IsTypeStart(i))
        {
            if (IsIdentifier(i) && IsIdentifier(i + 1))
                ErrorAt(i, "unknown type name '" + m_Tokens[i].text + "'");
            else
                ErrorAt(i, "expected a declaration" + Found(i));
            return;
        }
        if (!ParseType(i, f.returnType))
            return;
        if (!ExpectIdentifier(i, f.name, "a function name"))
            return;
        if (!Is(i, "("))
        {
            ErrorAt(i, "expected '(' after '" + f.name + "'" + Found(i));
            return;
        }
        const size_t close = m_Match[i];
        ++i;
        // `(void)` means no parameters; without this step void would be read as the type of a
        // first one.
        if (Is(i, "void") && i + 1 == close)
            ++i;
        while (i < close && !Failed())
        {
            Parameter p;
            p.line = m_Tokens[i].line;
            p.column = m_Tokens[i].column;
            if (!ParseType(i, p.type) || !ExpectIdentifier(i, p.name, "a parameter name"))
                return;
            std::vector<int> sizes;
            if (!ParseArraySizes(i, sizes))
                return;
            if (!sizes.empty())
            {
                ErrorAt(i - 1, "array parameters are not supported");
                return;
            }
            if (!ParseAttributes(i, p.attributes))
                return;
            f.parameters.push_back(p);
            if (Is(i, ","))
                ++i;
            else if (i != close)
            {
                ErrorAt(i, "expected ',' or ')'" + Found(i));
                return;
            }
        }
        i = close + 1;
        // Attributes after the parameter list are accepted and have no effect.
        std::vector<Attribute> ignored;
        if (!ParseAttributes(i, ignored))
            return;
        if (Is(i, ";"))
        {
            ++i;
        }
        else if (Is(i, "{"))
        {
            f.hasBody = true;
            f.bodyBegin = i + 1;
            // The partner of '{' gives the end of the body at once, without reading it.
            f.bodyEnd = m_Match[i];
            i = f.bodyEnd + 1;
        }
        else
        {
            ErrorAt(i, "expected '{' or ';'" + Found(i));
            return;
        }
        // Checked when the function being added is an entry point. A helper being added is not
        // compared, as it may be an overload that differs in its types alone.
        for (const FunctionDecl& other : m_Functions)
            if (other.hasBody && f.hasBody && other.name == f.name && other.parameters.size() == f.parameters.size() &&
                !f.stageQualifier.empty())
            {
                Error(f.line, 1, "redefinition of '" + f.name + "'");
                return;
            }
        // A vertex function returns a struct or void. A fragment function may also return a scalar
        // or vector directly, which EmitOutputs takes as its colour.
        if (!f.stageQualifier.empty() && f.returnType.kind != TypeInfo::kStruct &&
            !(f.stageQualifier == "fragment" && f.returnType.kind == TypeInfo::kBuiltin) &&
            f.returnType.kind != TypeInfo::kVoid)
        {
            Error(f.line, 1, "the entry point '" + f.name + "' returns an unsupported type");
            return;
        }
        m_Functions.push_back(std::move(f));
    }

    // ---- layout of constant buffers
    bool Layout(const TypeInfo& type, const std::vector<int>& arraySizes, uint32_t& size, uint32_t& align, int depth)
    {
        if (depth > kTranslatorMaxNesting)
            return false;
        if (type.kind == TypeInfo::kBuiltin)
            BuiltinLayout(type.builtin, size, align);
        else if (type.kind == TypeInfo::kStruct)
        {
            // Each member starts at the next multiple of its alignment, and the total is rounded
            // up to the largest one. For { float3 a; float b; }: a takes 0 to 16, b ends at 20,
            // and the size becomes (20 + 15) / 16 * 16 = 32. size and align are meaningful only
            // when the result is true; textures, samplers and void give false.
            const StructDecl& s = m_Structs[type.structName];
            uint32_t offset = 0, maxAlign = 1;
            for (const StructMember& m : s.members)
            {
                uint32_t ms = 0, ma = 1;
                if (!Layout(m.type, m.arraySizes, ms, ma, depth + 1))
                    return false;
                offset = (offset + ma - 1) / ma * ma + ms;
                maxAlign = std::max(maxAlign, ma);
            }
            size = (offset + maxAlign - 1) / maxAlign * maxAlign;
            align = maxAlign;
        }
        else
            return false;
        // An element's size is already a multiple of its alignment, so elements lie back to back
        // and the alignment stays. The product is formed in 64 bits, so it cannot wrap before it
        // is compared with the limit of 1 << 24 bytes.
        for (int n : arraySizes)
        {
            if (uint64_t(size) * uint64_t(n) > (1u << 24))
                return false;
            size *= uint32_t(n);
        }
        return true;
    }

    // ---- emission helpers
    std::string GlslType(const TypeInfo& t) const
    {
        switch (t.kind)
        {
        case TypeInfo::kBuiltin: return GlslTypeName(t.builtin);
        case TypeInfo::kStruct: return UserName(t.structName);
        case TypeInfo::kSampler: return "sampler";
        case TypeInfo::kTexture:
            // A depth texture is declared as a plain texture2D too; the comparison comes from the
            // sampler type that TextureCall builds around it.
            switch (t.texture)
            {
            case MetalShaderTextureKind::kCube: return "textureCube";
            case MetalShaderTextureKind::k3D: return "texture3D";
            default: return "texture2D";
            }
        default: return "void";
        }
    }

    static std::string ArraySuffix(const std::vector<int>& sizes)
    {
        std::string s;
        for (int n : sizes)
            s += "[" + std::to_string(n) + "]";
        return s;
    }

    // Returns the first attribute of that name, or null. The pointer leads into the caller's
    // vector and lasts only as long as that stays unchanged.
    static const Attribute* FindAttribute(const std::vector<Attribute>& attributes, const char* name)
    {
        for (const Attribute& a : attributes)
            if (a.name == name)
                return &a;
        return nullptr;
    }

    // Three digits at most keep std::stoi far from overflow. The upper bound is left to the
    // callers, since it differs between buffers, textures, samplers, vertex attributes and
    // colours.
    static bool AttributeIndex(const Attribute& a, int& out)
    {
        if (!a.hasArgument || a.argument.empty() || a.argument.size() > 3 ||
            a.argument.find_first_not_of("0123456789") != std::string::npos)
            return false;
        out = std::stoi(a.argument);
        return true;
    }

    // The newline comes first because a directive has to start its own line.
    void EmitLine(std::ostringstream& out, int line) const { out << "\n#line " << line << "\n"; }

    // Declaration order puts a struct and its zero function ahead of the structs that hold it as a
    // member, as GLSL wants names declared before use.
    void EmitStructs(std::ostringstream& out) const
    {
        for (const std::string& name : m_StructOrder)
        {
            const StructDecl& s = m_Structs.at(name);
            EmitLine(out, s.line);
            out << "struct " << UserName(s.name) << "\n{\n";
            for (const StructMember& m : s.members)
                out << "    " << GlslType(m.type) << " " << MemberName(m.name) << ArraySuffix(m.arraySizes) << ";\n";
            out << "};\n";
            // The value of a struct initialised with "{}".
            out << UserName(s.name) << " _mtl_zero_" << UserName(s.name) << "()\n{\n    " << UserName(s.name)
                << " r;\n";
            for (const StructMember& m : s.members)
                EmitZero(out, "r." + MemberName(m.name), m.type, m.arraySizes, 0);
            out << "    return r;\n}\n";
        }
    }

    // Opens one loop per array dimension and assigns at the innermost level. For a member `float
    // m[2][3]` the target ends up as `r.u_m[_i0][_i1] = float(0);`. Naming the counters by
    // dimension keeps nested loops from hiding each other.
    void EmitZero(std::ostringstream& out, const std::string& target, const TypeInfo& type,
                  const std::vector<int>& arraySizes, size_t dimension) const
    {
        if (dimension < arraySizes.size())
        {
            const std::string index = "_i" + std::to_string(dimension);
            out << "    for (int " << index << " = 0; " << index << " < " << arraySizes[dimension] << "; ++" << index
                << ")\n    {\n";
            EmitZero(out, target + "[" + index + "]", type, arraySizes, dimension + 1);
            out << "    }\n";
            return;
        }
        if (type.kind == TypeInfo::kStruct)
            out << "    " << target << " = _mtl_zero_" << UserName(type.structName) << "();\n";
        else if (type.builtin.scalar == ScalarKind::kBool)
            out << "    " << target << " = " << GlslType(type) << "(false);\n";
        else
            out << "    " << target << " = " << GlslType(type) << "(0);\n";
    }

    // Loads of a constant buffer's value from its words at a byte offset.
    std::string ScalarLoad(ScalarKind k, int binding, const std::string& offset) const
    {
        // A buffer is seen as an array of 32-bit words, while `offset` is the text of a byte
        // offset. It can be a sum, so it goes in parentheses before it is shifted or masked.
        const std::string w = "_mtl_w" + std::to_string(binding);
        // Every load is at a uniform offset. A fragment function takes the value of the first active lane: the
        // Vulkan driver reads storage buffers as zero in a quad's helper lanes, which broke the derivatives (and
        // so the mip level) of anything worked out from the constants.
        const std::string read = w + "[(" + offset + ") >> 2u]";
        const std::string word = m_FragmentLoads ? "subgroupBroadcastFirst(" + read + ")" : read;
        // A 16-bit value at byte 6 lies in word 6 >> 2 = 1, moved up by (6 & 2) * 8 = 16 bits; an
        // 8-bit value at byte 7 lies in the same word, moved up by (7 & 3) * 8 = 24. The outer
        // parentheses also serve as those of the int(...) conversions below.
        const std::string shift16 = "(((" + offset + ") & 2u) * 8u)";
        const std::string shift8 = "(((" + offset + ") & 3u) * 8u)";
        switch (k)
        {
        case ScalarKind::kFloat: return "uintBitsToFloat(" + word + ")";
        case ScalarKind::kHalf:
            // unpackHalf2x16 decodes two halves and puts the one from the low 16 bits in x, so the
            // wanted half is shifted down first.
            return "unpackHalf2x16(" + word + " >> " + shift16 + ").x";
        case ScalarKind::kInt: return "int(" + word + ")";
        case ScalarKind::kUInt: return word;
        case ScalarKind::kBool: return "(" + word + " != 0u)";
        // The word is made signed first, because bitfieldExtract extends the sign for an int and
        // fills with zeros for a uint.
        case ScalarKind::kShort: return "bitfieldExtract(int(" + word + "), int" + shift16 + ", 16)";
        case ScalarKind::kUShort: return "bitfieldExtract(" + word + ", int" + shift16 + ", 16)";
        case ScalarKind::kChar: return "bitfieldExtract(int(" + word + "), int" + shift8 + ", 8)";
        case ScalarKind::kUChar: return "bitfieldExtract(" + word + ", int" + shift8 + ", 8)";
        }
        return "0";
    }

    // Builds the value scalar by scalar, each with its own byte offset. A packed_float3 at byte 4
    // thus needs no special case: its components load from 4, 8 and 12.
    std::string BuiltinLoad(const BuiltinType& t, int binding, const std::string& offset) const
    {
        const uint32_t s = ScalarBytes(t.scalar);
        auto vectorLoad = [&](const std::string& base, int rows) {
            BuiltinType v = t;
            v.columns = 0;
            v.components = rows;
            if (rows == 1)
                return ScalarLoad(t.scalar, binding, base);
            std::string r = GlslTypeName(v) + "(";
            for (int c = 0; c < rows; ++c)
                r += (c ? ", " : "") + ScalarLoad(t.scalar, binding, base + " + " + std::to_string(c * s) + "u");
            return r + ")";
        };
        if (t.columns == 0)
            return vectorLoad(offset, t.components);
        uint32_t size = 0, align = 0;
        // Columns lie one padded vector apart, not one row count apart: those of a float3x3 start
        // at 0, 16 and 32.
        BuiltinType column = t;
        column.columns = 0;
        BuiltinLayout(column, size, align);
        std::string r = GlslTypeName(t) + "(";
        for (int c = 0; c < t.columns; ++c)
            r += (c ? ", " : "") + vectorLoad(offset + " + " + std::to_string(c * size) + "u", t.components);
        return r + ")";
    }

    // The loading counterpart of EmitZero: a loop per array dimension, then a call of the struct's
    // loader or an inline builtin load. Loop counters are uint here because they enter the offset
    // arithmetic.
    void EmitLoad(std::ostringstream& out, const std::string& target, const TypeInfo& type,
                  const std::vector<int>& arraySizes, size_t dimension, int binding, const std::string& offset)
    {
        if (dimension < arraySizes.size())
        {
            uint32_t size = 0, align = 0;
            // The step of this dimension is the size of all that lies inside it. For `float
            // m[2][3]` the outer loop moves by 3 * 4 = 12 bytes and the inner one by 4.
            std::vector<int> rest(arraySizes.begin() + long(dimension) + 1, arraySizes.end());
            Layout(type, rest, size, align, 0);
            const std::string index = "_i" + std::to_string(dimension);
            out << "    for (uint " << index << " = 0u; " << index << " < " << arraySizes[dimension] << "u; ++"
                << index << ")\n    {\n";
            EmitLoad(out, target + "[" + index + "]", type, arraySizes, dimension + 1, binding,
                     offset + " + " + index + " * " + std::to_string(size) + "u");
            out << "    }\n";
            return;
        }
        if (type.kind == TypeInfo::kStruct)
            out << "    " << target << " = _mtl_load" << binding << "_" << UserName(type.structName) << "(" << offset
                << ");\n";
        else
            out << "    " << target << " = " << BuiltinLoad(type.builtin, binding, offset) << ";\n";
    }

    // Nested structs get their loaders first, since GLSL needs a function declared before it is
    // called. A loader names the words of one buffer, so the key in `done` pairs the binding with
    // the struct: the same struct in two buffers gets two loaders.
    void EmitStructLoader(std::ostringstream& out, const std::string& structName, int binding,
                          std::set<std::string>& done)
    {
        const std::string key = std::to_string(binding) + ":" + structName;
        if (done.count(key))
            return;
        const StructDecl& s = m_Structs[structName];
        for (const StructMember& m : s.members)
            if (m.type.kind == TypeInfo::kStruct)
                EmitStructLoader(out, m.type.structName, binding, done);
        done.insert(key);
        out << UserName(structName) << " _mtl_load" << binding << "_" << UserName(structName) << "(uint o)\n{\n    "
            << UserName(structName) << " r;\n";
        // Repeats the rounding of Layout, and the two must stay in step or members would be read
        // from the wrong place. With a float followed by a float3 the offsets are 0 and 16. A
        // nested struct's loader gets its own start as `o`, so offsets here count from the
        // struct's beginning.
        uint32_t offset = 0;
        for (const StructMember& m : s.members)
        {
            uint32_t ms = 0, ma = 1;
            Layout(m.type, m.arraySizes, ms, ma, 0);
            offset = (offset + ma - 1) / ma * ma;
            EmitLoad(out, "r." + MemberName(m.name), m.type, m.arraySizes, 0, binding,
                     "o + " + std::to_string(offset) + "u");
            offset += ms;
        }
        out << "    return r;\n}\n";
    }

    // ---- function bodies
    struct BodyContext
    {
        // The textures in reach, by their Metal names. It lets TranslateIdentifier tell
        // `tex.sample(...)` from an ordinary member access.
        std::map<std::string, MetalShaderTextureKind> textures;
        // True for an entry function's body, where a returned value must be stored in the stage's
        // outputs.
        bool entry = false;
        bool fragmentReturnsColor = false;
        // Counts calls of TranslateRange in progress, not brackets. The value 1 marks the
        // outermost text, where #line directives may go.
        int depth = 0;
    };

    // Words that mean the same in both languages and so go out without a prefix.
    static bool IsKeyword(const std::string& t)
    {
        static const std::set<std::string> kKeywords = {"if",    "else",    "for",   "while", "do",
                                                       "break", "continue", "switch", "case",  "default",
                                                       "true",  "false",   "return", "const", "void"};
        return kKeywords.count(t) != 0;
    }

    // select(a, b, c) and mix(a, b, c) with a boolean c both take b where c is true, so the
    // arguments keep their order. The targets that start with _mtl_ are defined by
    // EmitEntryPrelude.
    static const char* MappedFunction(const std::string& t)
    {
        static const std::map<std::string, const char*> kMapped = {
            {"rsqrt", "inversesqrt"}, {"atan2", "atan"},           {"powr", "pow"},
            {"dfdx", "dFdx"},         {"dfdy", "dFdy"},           {"select", "mix"},
            {"fmod", "_mtl_fmod"},    {"saturate", "_mtl_saturate"},
        };
        auto it = kMapped.find(t);
        return it != kMapped.end() ? it->second : nullptr;
    }

    // Asked only when a '(' follows the name, so a variable called `length` still gets its prefix.
    static bool IsGlslBuiltinFunction(const std::string& t)
    {
        static const std::set<std::string> kSame = {
            "abs",     "acos",      "all",        "any",   "asin",  "atan",     "ceil",   "clamp",  "cos",
            "cross",   "determinant", "distance", "dot",   "exp",   "exp2",     "faceforward", "floor", "fma",
            "fract",   "fwidth",    "isinf",      "isnan", "length", "log",     "log2",   "max",    "min",
            "mix",     "normalize", "pow",        "reflect", "refract", "round", "sign",  "sin",    "smoothstep",
            "sqrt",    "step",      "tan",        "transpose", "trunc",
        };
        return kSame.count(t) != 0;
    }

    // Splits (begin, end) at commas outside brackets.
    std::vector<std::pair<size_t, size_t>> SplitArguments(size_t begin, size_t end) const
    {
        // Gives half-open token ranges. No tokens give no parts, while `a,` gives two, the second
        // empty; TextureCall reports such an empty one.
        std::vector<std::pair<size_t, size_t>> parts;
        size_t start = begin;
        for (size_t k = begin; k < end; ++k)
        {
            if (Is(k, "(") || Is(k, "[") || Is(k, "{"))
                k = m_Match[k];
            else if (Is(k, ","))
            {
                parts.emplace_back(start, k);
                start = k + 1;
            }
        }
        if (start < end || !parts.empty())
            parts.emplace_back(start, end);
        return parts;
    }

    // The statement end (';') from i, outside brackets; m_Tokens.size() when there is none before `limit`.
    size_t StatementEnd(size_t i, size_t limit) const
    {
        // Callers compare the result with their own end, so a missing ';' shows as a value not
        // below it. Jumping over brackets keeps the semicolons of a nested block or a `for` header
        // from ending the statement.
        for (size_t k = i; k < limit; ++k)
        {
            if (Is(k, "(") || Is(k, "[") || Is(k, "{"))
                k = m_Match[k];
            else if (Is(k, ";"))
                return k;
        }
        return m_Tokens.size();
    }

    // Metal compares vectors component-wise, to a bool vector; GLSL's operators only compare scalars (== and !=
    // give one bool). Every comparison becomes a call of an overloaded helper (_mtl_lt and the like, emitted for
    // the entries that use them), which needs no types here: its operands are found by precedence.
    struct Comparison
    {
        size_t left = 0;     // first token of the left operand
        size_t op = 0;       // the operator
        size_t rightEnd = 0; // one past the right operand
        bool opened = false;
    };

    // The null result is for other operators. FindComparisons yields only tokens of level 1 and 2,
    // which are exactly the six named here.
    static const char* ComparisonHelper(const std::string& op)
    {
        return op == "<"    ? "_mtl_lt"
               : op == "<=" ? "_mtl_le"
               : op == ">"  ? "_mtl_gt"
               : op == ">=" ? "_mtl_ge"
               : op == "==" ? "_mtl_eq"
               : op == "!=" ? "_mtl_ne"
                            : nullptr;
    }

    // 0 for what ends an operand at any level; higher binds tighter (relational 2, equality 1).
    int OperatorLevel(size_t i) const
    {
        // -1 means the token belongs to the operand: names, numbers, and operators that bind
        // tighter, such as + or <<. The bitwise & ^ | are at 0, since they bind looser than ==.
        // return, case, else and do also end an operand, because an expression starts right after
        // them.
        const TranslatorToken& t = m_Tokens[i];
        if (t.kind != TranslatorTokenKind::kPunctuation)
            return t.text == "return" || t.text == "case" || t.text == "else" || t.text == "do" ? 0 : -1;
        const std::string& o = t.text;
        if (o == "<" || o == "<=" || o == ">" || o == ">=")
            return 2;
        if (o == "==" || o == "!=")
            return 1;
        static const std::set<std::string> kEnds = {"&",  "^",  "|",  "&&", "||", "?",  ":",  "=",  "+=", "-=", "*=",
                                                   "/=", "%=", "&=", "|=", "^=", "<<=", ">>=", ",", ";", "{", "}"};
        return kEnds.count(o) ? 0 : -1;
    }

    // Finds the operands by position alone. In `a < b == c` the < covers a and b, and the ==
    // covers `a < b` and c; both start at a, so the sort puts the == first and the result is
    // _mtl_eq(_mtl_lt(a, b), c).
    std::vector<Comparison> FindComparisons(size_t begin, size_t end) const
    {
        std::vector<Comparison> found;
        // The left operand's start of each comparison found, by operator: a scan meeting an earlier comparison
        // of its level or tighter continues from that one's start, so long chains stay linear.
        std::map<size_t, size_t> leftOf;
        // Goes through nested brackets too. A comparison inside parentheses is found in the same
        // pass, as its operand scans stop at the bracket around it.
        for (size_t k = begin; k < end; ++k)
        {
            const int level = OperatorLevel(k);
            if (level < 1)
                continue;
            Comparison c;
            c.op = k;
            c.left = k;
            // Walks left until something binds looser than this operator. Comparisons of the same
            // level are walked over, so chains group to the left: `a < b < c` becomes
            // _mtl_lt(_mtl_lt(a, b), c).
            for (size_t j = k; j > begin;)
            {
                --j;
                // Jumps to the opening bracket and then keeps walking, so that in `f(x) < y` the
                // name f still joins the operand.
                if (Is(j, ")") || Is(j, "]"))
                {
                    if (m_Match[j] < begin)
                        break;
                    j = m_Match[j];
                    c.left = j;
                    continue;
                }
                const int other = OperatorLevel(j);
                if (Is(j, "(") || Is(j, "[") || Is(j, "[[") || (other >= 0 && other < level))
                    break;
                const auto earlier = other >= level ? leftOf.find(j) : leftOf.end();
                if (earlier != leftOf.end())
                    j = earlier->second;
                c.left = j;
            }
            c.rightEnd = k + 1;
            // The walk to the right also stops at an operator of the same level, unlike the one to
            // the left. That difference is what makes equal operators group from the left.
            for (size_t j = k + 1; j < end;)
            {
                if (Is(j, "(") || Is(j, "[") || Is(j, "[["))
                {
                    if (m_Match[j] >= end)
                        break;
                    j = m_Match[j] + 1;
                    c.rightEnd = j;
                    continue;
                }
                const int other = OperatorLevel(j);
                if (Is(j, ")") || Is(j, "]") || (other >= 0 && other <= level))
                    break;
                c.rightEnd = ++j;
            }
            // A missing operand is left to the GLSL compiler to report.
            if (c.left < k && c.rightEnd > k + 1)
            {
                // Recorded only with both operands present. Otherwise the operator is copied as it
                // stands.
                found.push_back(c);
                leftOf[k] = c.left;
            }
        }
        // Where operands start together the wider comparison opens first.
        std::stable_sort(found.begin(), found.end(), [](const Comparison& a, const Comparison& b) {
            return a.left != b.left ? a.left < b.left : a.rightEnd > b.rightEnd;
        });
        return found;
    }

    // A number as GLSL writes it: without the half suffix.
    static std::string NumberText(std::string n)
    {
        const bool hex = n.size() > 1 && n[0] == '0' && (n[1] == 'x' || n[1] == 'X');
        if (!hex && (n.back() == 'h' || n.back() == 'H'))
            n.pop_back();
        return n;
    }

    // A punctuation token at i, or the statement it starts; false after an error.
    bool TranslatePunctuation(size_t& i, size_t end, std::string& out)
    {
        const TranslatorToken& t = m_Tokens[i];
        if (t.text == "[[")
        {
            ErrorAt(i, "attributes are not supported here");
            return false;
        }
        if (t.text == "->" || t.text == "::")
        {
            ErrorAt(i, "'" + t.text + "' is not supported");
            return false;
        }
        // "(void)x;" only silences a warning.
        if (t.text == "(" && Is(i + 1, "void") && Is(i + 2, ")"))
        {
            // i ends on the ';', and the caller's loop steps over it, so the whole statement
            // leaves no trace in the GLSL.
            const size_t stop = StatementEnd(i, end);
            if (stop >= end)
            {
                ErrorAt(i, "expected ';'");
                return false;
            }
            i = stop;
            return true;
        }
        // "T x = {}" is the type's zero value.
        if (t.text == "=" && Is(i + 1, "{") && Is(i + 2, "}") && i >= 2 && IsIdentifier(i - 2))
        {
            // In `T x = {}` the type stands two tokens before the '='. `float3 v = {}` becomes
            // `vec3 u_v = vec3(0)`, and a struct calls the zero function that EmitStructs wrote
            // for it. i then moves to the '}', so neither brace is copied.
            const std::string& typeName = m_Tokens[i - 2].text;
            BuiltinType b;
            if (m_Structs.count(typeName))
                out += "= _mtl_zero_" + UserName(typeName) + "()";
            else if (ParseBuiltinName(typeName, b))
                out += "= " + GlslTypeName(b) + (b.scalar == ScalarKind::kBool ? "(false)" : "(0)");
            else
            {
                ErrorAt(i + 1, "'{}' needs a declared type");
                return false;
            }
            i += 2;
            return true;
        }
        out += t.text;
        return true;
    }

    // An identifier at i: a member, a qualifier, a keyword, a type, a function or a name of the program, with what
    // it brings along (a statement, a call's parentheses); false after an error.
    bool TranslateIdentifier(size_t& i, size_t end, bool member, BodyContext& context, std::string& out)
    {
        const std::string& name = m_Tokens[i].text;
        // After a '.' the word names a member or a swizzle, whatever else it could mean, so this
        // test comes before the ones for keywords, types and functions.
        if (member)
        {
            out += MemberName(name);
            return true;
        }
        if ((name == "metal" || name == "fast" || name == "precise") && Is(i + 1, "::"))
        {
            ++i;
            return true;
        }
        // These have no counterpart in the GLSL written here, so the word is dropped and the
        // declaration after it stands.
        if (name == "thread" || name == "static" || name == "inline")
            return true;
        if (name == "constant")
        {
            out += "const";
            return true;
        }
        if (name == "device" || name == "threadgroup" || name == "struct" || name == "goto" || name == "sizeof" ||
            name == "as_type" || name == "reinterpret_cast" || name == "static_cast")
        {
            ErrorAt(i, "'" + name + "' is not supported");
            return false;
        }
        if (name == "discard_fragment")
        {
            if (!(Is(i + 1, "(") && Is(i + 2, ")")))
            {
                ErrorAt(i, "expected '()' after 'discard_fragment'");
                return false;
            }
            // i moves to the ')', and the ';' after it is copied as usual.
            out += "discard";
            i += 2;
            return true;
        }
        // Only in an entry function; a helper's return goes through the keyword branch below and
        // stays a plain return.
        if (name == "return" && context.entry)
            return TranslateEntryReturn(i, end, context, out);
        // Only the form `texture.method(` is taken here, and i then moves to the call's closing
        // parenthesis. A texture named alone, as when it is passed to a helper, falls through and
        // just gets its prefix.
        if (context.textures.count(name) && Is(i + 1, ".") && IsIdentifier(i + 2) && Is(i + 3, "("))
        {
            out += TextureCall(i, context);
            i = m_Match[i + 3];
            return true;
        }
        if (IsKeyword(name))
        {
            out += name;
            return true;
        }
        // Covers declarations and constructors alike: `float3(1)` becomes `vec3(1)`.
        BuiltinType b;
        if (ParseBuiltinName(name, b))
        {
            out += GlslTypeName(b);
            return true;
        }
        if (Is(i + 1, "("))
        {
            if (const char* mapped = MappedFunction(name))
            {
                out += mapped;
                return true;
            }
            if (IsGlslBuiltinFunction(name))
            {
                out += name;
                return true;
            }
        }
        if (name == "texture2d" || name == "texturecube" || name == "texture3d" || name == "depth2d" ||
            name == "sampler")
        {
            ErrorAt(i, "textures and samplers can only be parameters");
            return false;
        }
        // What is left belongs to the program: variables, struct types and helper functions. The
        // prefix must match the one used where EmitStructs, EmitHelperFunctions and the parameter
        // emitters declare them.
        out += UserName(name);
        return true;
    }

    // An entry function's return stores its value in the stage's outputs first.
    bool TranslateEntryReturn(size_t& i, size_t end, BodyContext& context, std::string& out)
    {
        // A returned value x becomes the block `{ _mtl_store(x); return; }`. The braces keep it
        // one statement, so `if (c) return x;` still guards both halves. _mtl_store is written by
        // EmitOutputs for the function's return type.
        const size_t stop = StatementEnd(i + 1, end);
        if (stop >= end)
        {
            ErrorAt(i, "expected ';' after 'return'");
            return false;
        }
        if (stop == i + 1)
            out += "return";
        else
            out += "{ _mtl_store(" + TranslateRange(i + 1, stop, context) + "); return; }";
        i = stop;
        return true;
    }

    // Translates the tokens from begin up to end. A comparison is rewritten as they pass: the
    // helper's name and '(' go before the left operand, a ',' replaces the operator, and a ')'
    // follows the right operand, so `a + b < c` comes out as _mtl_lt(a + b, c) with prefixed
    // names. After an error the text returned is incomplete.
    std::string TranslateRange(size_t begin, size_t end, BodyContext& context)
    {
        std::string out;
        // The depth grows where a texture call's arguments or an entry's returned value are
        // translated by a call from within this one.
        if (++context.depth > kTranslatorMaxNesting)
        {
            ErrorAt(begin, "the expression nests too deeply");
            --context.depth;
            return out;
        }
        int line = begin < m_Tokens.size() ? m_Tokens[begin].line : 0;
        std::vector<Comparison> comparisons = FindComparisons(begin, end);
        size_t nextComparison = 0;
        std::vector<Comparison*> open;
        // The same comparisons in a second order: the list is sorted by left operand for opening,
        // this one by operator for placing commas. Both `open` and this hold pointers into
        // `comparisons`, which must not change size from here on.
        std::vector<const Comparison*> byOperator;
        for (const Comparison& c : comparisons)
            byOperator.push_back(&c);
        std::sort(byOperator.begin(), byOperator.end(),
                  [](const Comparison* a, const Comparison* b) { return a->op < b->op; });
        size_t nextOperator = 0;
        for (size_t i = begin; i < end && !Failed(); ++i)
        {
            const TranslatorToken& t = m_Tokens[i];
            // Closing comes before anything else is written for the token. The innermost
            // comparison is at the back and ends first or together with those around it, so one
            // token can close several.
            while (!open.empty() && open.back()->rightEnd <= i)
            {
                out += ")";
                open.pop_back();
            }
            const bool member = i > begin && Is(i - 1, ".") && t.kind == TranslatorTokenKind::kIdentifier;
            // Nested text is spliced into the middle of an outer expression, so only the outermost
            // call writes #line directives. Elsewhere a space separates tokens, which also keeps
            // `a - -b` from turning into `a--b`; a '.' and the member after it stay joined.
            if (t.line != line && context.depth == 1)
            {
                line = t.line;
                out += "\n#line " + std::to_string(line) + "\n";
            }
            else if (!member && !(t.kind == TranslatorTokenKind::kPunctuation && t.text == "."))
                out += " ";
            // Comparisons whose operands start at a token skipped over are never opened.
            while (nextComparison < comparisons.size() && comparisons[nextComparison].left < i)
                ++nextComparison;
            // Several comparisons may start at the same token; the sort has put the wider one
            // first, so it opens outside the narrower ones.
            for (; nextComparison < comparisons.size() && comparisons[nextComparison].left == i; ++nextComparison)
            {
                Comparison& c = comparisons[nextComparison];
                if (open.size() >= size_t(kTranslatorMaxNesting))
                {
                    ErrorAt(c.op, "the comparisons nest too deeply");
                    break;
                }
                const char* helper = ComparisonHelper(m_Tokens[c.op].text);
                // Noted so that EmitComparisonHelpers defines the overloads this program calls.
                m_UsedComparisons.insert(helper);
                out += std::string(helper) + "(";
                c.opened = true;
                open.push_back(&c);
            }
            while (nextOperator < byOperator.size() && byOperator[nextOperator]->op < i)
                ++nextOperator;
            // An operator becomes a comma only if its helper call was really opened. `opened`
            // guards against a comparison whose left operand began in tokens that were skipped.
            if (nextOperator < byOperator.size() && byOperator[nextOperator]->op == i && byOperator[nextOperator]->opened)
            {
                out += ",";
                continue;
            }
            if (t.kind == TranslatorTokenKind::kNumber)
            {
                out += NumberText(t.text);
                continue;
            }
            const bool translated = t.kind == TranslatorTokenKind::kPunctuation
                                        ? TranslatePunctuation(i, end, out)
                                        : TranslateIdentifier(i, end, member, context, out);
            if (!translated)
                break;
        }
        // Closes the comparisons whose right operand runs to the end of the range.
        for (; !open.empty(); open.pop_back())
            out += ")";
        --context.depth;
        return out;
    }

    // Expects i on the name of a known texture followed by `.method(`, which the caller has
    // checked, and leaves moving i to the caller. `tex.sample(s, uv)` becomes
    // `texture(sampler2D(u_tex, u_s), u_uv)`. An error yields empty text.
    std::string TextureCall(size_t i, BodyContext& context)
    {
        const std::string& textureName = m_Tokens[i].text;
        const MetalShaderTextureKind kind = context.textures[textureName];
        const std::string& method = m_Tokens[i + 2].text;
        const size_t open = i + 3;
        const auto args = SplitArguments(open + 1, m_Match[open]);
        const bool compare = method == "sample_compare";
        if (method != "sample" && !compare)
        {
            ErrorAt(i + 2, "the texture method '" + method + "' is not supported");
            return std::string();
        }
        // The two go together strictly: a depth texture can only be compared, and a colour texture
        // can only be sampled.
        if (compare != (kind == MetalShaderTextureKind::kDepth2D))
        {
            ErrorAt(i + 2, compare ? "'sample_compare' needs a depth texture" : "depth textures are read with 'sample_compare'");
            return std::string();
        }
        // sample takes a sampler and coordinates, sample_compare a reference value as well; one
        // more argument may give the level or bias.
        const size_t needed = compare ? 3 : 2;
        if (args.size() < needed || args.size() > needed + 1)
        {
            ErrorAt(i + 2, "'" + method + "' takes a sampler, coordinates" + (compare ? ", a reference" : "") +
                               " and an optional level or bias");
            return std::string();
        }
        for (const auto& a : args)
            if (a.first >= a.second)
            {
                ErrorAt(open, "an argument of '" + method + "' is empty");
                return std::string();
            }
        const std::string smp = TranslateRange(args[0].first, args[0].second, context);
        const std::string coord = TranslateRange(args[1].first, args[1].second, context);
        const char* samplerType = kind == MetalShaderTextureKind::kCube  ? "samplerCube"
                                  : kind == MetalShaderTextureKind::k3D  ? "sampler3D"
                                  : compare                              ? "sampler2DShadow"
                                                                         : "sampler2D";
        // Texture and sampler are separate objects in the Metal text and in the declarations
        // written here, so they are joined into a combined sampler at each call.
        const std::string combined = std::string(samplerType) + "(" + UserName(textureName) + ", " + smp + ")";
        std::string coordinate = coord;
        // A shadow lookup takes the reference value as the last component of its coordinate.
        if (compare)
            coordinate = "vec3(" + coord + ", " + TranslateRange(args[2].first, args[2].second, context) + ")";
        if (args.size() == needed)
            return "texture(" + combined + ", " + coordinate + ")";
        const auto& option = args[needed];
        // The option must be one call that fills the whole argument: in `level(1) + 2` the closing
        // parenthesis is not the last token, so it is refused.
        if (!(IsIdentifier(option.first) && Is(option.first + 1, "(") && m_Match[option.first + 1] + 1 == option.second))
        {
            ErrorAt(option.first, "expected 'bias(...)' or 'level(...)'");
            return std::string();
        }
        const std::string& optionName = m_Tokens[option.first].text;
        const std::string value = TranslateRange(option.first + 2, option.second - 1, context);
        // A bias together with sample_compare is not taken here and ends in the error below; a
        // level works with both methods.
        if (optionName == "bias" && !compare)
            return "texture(" + combined + ", " + coordinate + ", " + value + ")";
        if (optionName == "level")
            return "textureLod(" + combined + ", " + coordinate + ", " + value + ")";
        ErrorAt(option.first, "the sample option '" + optionName + "' is not supported");
        return std::string();
    }

    std::string ParameterDeclaration(const Parameter& p)
    {
        if (p.type.isPointer)
        {
            ErrorAt(0, "pointer parameters are not supported");
            return std::string();
        }
        // A writable `thread T&` becomes inout, which copies the value in and back out on return.
        // Other references, such as `constant T&`, are passed by value.
        const bool output = p.type.isReference && p.type.addressSpace == "thread" && !p.type.isConst;
        if (p.type.addressSpace == "device")
        {
            Error(p.line, p.column, "device memory is not supported");
            return std::string();
        }
        return (output ? "inout " : "") + GlslType(p.type) + " " + UserName(p.name);
    }

    // Runs again for each entry point, as each program must hold its own copy of the helpers. They
    // keep the order of the text, so a prototype or definition ahead of a call there is ahead of
    // it here.
    void EmitHelperFunctions(std::ostringstream& out)
    {
        for (const FunctionDecl& f : m_Functions)
        {
            if (!f.stageQualifier.empty() || Failed())
                continue;
            BodyContext context;
            EmitLine(out, f.line);
            out << GlslType(f.returnType) << " " << UserName(f.name) << "(";
            for (size_t k = 0; k < f.parameters.size(); ++k)
            {
                const Parameter& p = f.parameters[k];
                if (!p.attributes.empty())
                {
                    Error(p.line, p.column, "attributes belong on entry point parameters");
                    return;
                }
                out << (k ? ", " : "") << ParameterDeclaration(p);
                // Registered under the Metal name, so that sampling this parameter inside the
                // helper's body is recognised as a texture call.
                if (p.type.kind == TypeInfo::kTexture)
                    context.textures[p.name] = p.type.texture;
            }
            out << ")";
            if (!f.hasBody)
            {
                out << ";\n";
                continue;
            }
            out << "\n{\n" << TranslateRange(f.bodyBegin, f.bodyEnd, context) << "\n}\n";
        }
    }

    // `constant float k = 2;` was stored from its type onwards, so it comes out as const float u_k
    // = 2; with the constant's prefix added by TranslateRange.
    void EmitConstants(std::ostringstream& out)
    {
        BodyContext context;
        for (const GlobalConstant& c : m_Constants)
        {
            EmitLine(out, c.line);
            out << "const " << TranslateRange(c.begin, c.end, context) << ";\n";
        }
    }

    // ---- entries
    struct IOMember
    {
        const StructMember* member;
        std::string variable;
    };

    // A matrix takes one location per column: after a float3x3 at location 1 the next value goes
    // to 4.
    static int LocationsOf(const StructMember& m)
    {
        int n = m.type.builtin.columns > 0 ? m.type.builtin.columns : 1;
        for (int s : m.arraySizes)
            n *= s;
        return n;
    }

    // What an entry function's parameters add to its program: declarations before main, the setup at main's start,
    // the stores of its outputs, the loaders of buffer structs, and the bindings and buffer offsets taken.
    struct EntryParts
    {
        // Kept as separate streams because the parameters add to several places at once. EmitEntry
        // puts globals, loaders and store ahead of main and setup at the start of its body.
        std::ostringstream globals, setup, store, loaders;
        std::set<int> usedBindings;
        std::set<std::string> loaded;
        // The buffers met so far, which is also the next free offset word within the stage's half.
        int buffers = 0;
        BodyContext context;
    };

    // The binding of a stage's resource of the kind and index; -1 after an error when another parameter has it.
    int TakeResourceBinding(const MetalTranslatedEntry& entry, const Parameter& p, MetalShaderResourceKind kind,
                            int index, EntryParts& parts)
    {
        // Within the index limits the callers check, MetalShaderBinding gives each kind and index
        // of a stage its own number. A number already taken therefore means the same attribute
        // index was used twice.
        const int binding = MetalShaderBinding(entry.stage, kind, index);
        if (parts.usedBindings.insert(binding).second)
            return binding;
        const char* what = kind == MetalShaderResourceKind::kBuffer    ? "buffer"
                           : kind == MetalShaderResourceKind::kTexture ? "texture"
                                                                       : "sampler";
        Error(p.line, p.column, std::string(what) + " index " + std::to_string(index) + " is used twice");
        return -1;
    }

    // Fills the fields common to all three kinds; the callers add a buffer's size and offset word
    // or a texture's kind.
    static MetalShaderResource MetalResourceOf(MetalShaderResourceKind kind, int index, int binding)
    {
        MetalShaderResource r;
        r.kind = kind;
        r.index = index;
        r.binding = binding;
        return r;
    }

    // A [[buffer(n)]] parameter: a storage buffer of words at the binding, read from the offset its push constant
    // gives; false after an error.
    bool EmitBufferParameter(MetalTranslatedEntry& entry, const Parameter& p, const Attribute& buffer,
                             EntryParts& parts)
    {
        const bool vertex = entry.stage == MetalShaderStage::kVertex;
        int index = 0;
        // The limit is the number of slots MetalShaderBinding sets aside for a stage's buffers; a
        // higher index would run into the next range.
        if (!AttributeIndex(buffer, index) || index >= 31)
        {
            Error(p.line, p.column, "buffer index '" + buffer.argument + "' is out of range");
            return false;
        }
        if (p.type.addressSpace != "constant" || !p.type.isReference ||
            (p.type.kind != TypeInfo::kStruct && p.type.kind != TypeInfo::kBuiltin))
        {
            Error(p.line, p.column, "buffers must be 'constant T&' of a struct or value type");
            return false;
        }
        const int binding = TakeResourceBinding(entry, p, MetalShaderResourceKind::kBuffer, index, parts);
        if (binding < 0)
            return false;
        uint32_t size = 0, align = 0;
        if (!Layout(p.type, {}, size, align, 0))
        {
            Error(p.line, p.column, "the buffer's type cannot be laid out");
            return false;
        }
        if (parts.buffers == kMetalShaderOffsetWords / 2)
        {
            Error(p.line, p.column,
                  "a function reads at most " + std::to_string(kMetalShaderOffsetWords / 2) + " buffers");
            return false;
        }
        MetalShaderResource r = MetalResourceOf(MetalShaderResourceKind::kBuffer, index, binding);
        r.size = size;
        // The vertex function's buffers take the words of the first half and the fragment
        // function's those of the second, in order of the parameters. The third buffer of a
        // fragment function reads word kMetalShaderOffsetWords / 2 + 2, so the two stages do not
        // share a word.
        r.offsetWord = (vertex ? 0 : kMetalShaderOffsetWords / 2) + parts.buffers++;
        entry.resources.push_back(r);
        // True for the first buffer of either stage, whose word is 0 or exactly half. The push
        // constant block is thereby declared once per program, and a program without buffers has
        // none.
        if (r.offsetWord % (kMetalShaderOffsetWords / 2) == 0)
            parts.globals << "layout(push_constant) uniform _mtl_offset_block\n{\n    uint _mtl_offsets["
                          << kMetalShaderOffsetWords << "];\n};\n";
        parts.globals << "layout(std430, set = 0, binding = " << binding << ") readonly buffer _mtl_b" << binding
                      << "\n{\n    uint _mtl_w" << binding << "[];\n};\n";
        const std::string offset = "_mtl_offsets[" + std::to_string(r.offsetWord) + "]";
        // The value is copied into a local variable at the start of main, so the body uses it like
        // any other name. The parameter is a constant reference, so the body has no writes that
        // would have to reach the buffer.
        if (p.type.kind == TypeInfo::kStruct)
        {
            EmitStructLoader(parts.loaders, p.type.structName, binding, parts.loaded);
            parts.setup << "    " << UserName(p.type.structName) << " " << UserName(p.name) << " = _mtl_load" << binding
                        << "_" << UserName(p.type.structName) << "(" << offset << ");\n";
        }
        else
            parts.setup << "    " << GlslType(p.type) << " " << UserName(p.name) << " = "
                        << BuiltinLoad(p.type.builtin, binding, offset) << ";\n";
        return true;
    }

    bool EmitTextureParameter(MetalTranslatedEntry& entry, const Parameter& p, const Attribute& texture,
                              EntryParts& parts)
    {
        int index = 0;
        // 32 is the number of texture slots per stage in MetalShaderBinding, so a larger index
        // would land in another range.
        if (p.type.kind != TypeInfo::kTexture || !AttributeIndex(texture, index) || index >= 32)
        {
            Error(p.line, p.column, "a [[texture]] parameter needs a texture type and an index below 32");
            return false;
        }
        const int binding = TakeResourceBinding(entry, p, MetalShaderResourceKind::kTexture, index, parts);
        if (binding < 0)
            return false;
        entry.resources.push_back(MetalResourceOf(MetalShaderResourceKind::kTexture, index, binding));
        entry.resources.back().textureKind = p.type.texture;
        // The global carries the parameter's own prefixed name, so the body reaches it directly
        // and main needs no setup line.
        parts.globals << "layout(set = 0, binding = " << binding << ") uniform " << GlslType(p.type) << " "
                      << UserName(p.name) << ";\n";
        parts.context.textures[p.name] = p.type.texture;
        return true;
    }

    bool EmitSamplerParameter(MetalTranslatedEntry& entry, const Parameter& p, const Attribute& sampler,
                              EntryParts& parts)
    {
        int index = 0;
        // Samplers have 16 slots per stage in MetalShaderBinding; the limit here must stay equal
        // to that.
        if (p.type.kind != TypeInfo::kSampler || !AttributeIndex(sampler, index) || index >= 16)
        {
            Error(p.line, p.column, "a [[sampler]] parameter needs the sampler type and an index below 16");
            return false;
        }
        const int binding = TakeResourceBinding(entry, p, MetalShaderResourceKind::kSampler, index, parts);
        if (binding < 0)
            return false;
        entry.resources.push_back(MetalResourceOf(MetalShaderResourceKind::kSampler, index, binding));
        parts.globals << "layout(set = 0, binding = " << binding << ") uniform sampler " << UserName(p.name) << ";\n";
        return true;
    }

    // A parameter of a stage's built-in value: the vertex's and the instance's index, or the fragment's facing and
    // position.
    bool EmitBuiltinParameter(bool vertex, const Parameter& p, const Attribute& builtin, EntryParts& parts)
    {
        // GLSL's vertex and instance indices are signed, hence the conversion to uint.
        const char* glsl = nullptr;
        if (vertex && builtin.name == "vertex_id")
            glsl = "uint(gl_VertexIndex)";
        else if (vertex && builtin.name == "instance_id")
            glsl = "uint(gl_InstanceIndex)";
        else if (!vertex && builtin.name == "front_facing")
            glsl = "gl_FrontFacing";
        else if (!vertex && builtin.name == "position")
            glsl = "gl_FragCoord";
        // Also catches a known name in the wrong stage, such as front_facing on a vertex
        // function's parameter.
        if (!glsl)
        {
            Error(p.line, p.column, "the attribute [[" + builtin.name + "]] is not supported here");
            return false;
        }
        parts.setup << "    " << GlslType(p.type) << " " << UserName(p.name) << " = " << glsl << ";\n";
        return true;
    }

    // A parameter by its attribute; false after an error.
    bool EmitEntryParameter(MetalTranslatedEntry& entry, const Parameter& p, EntryParts& parts)
    {
        if (FindAttribute(p.attributes, "stage_in"))
        {
            if (p.type.kind != TypeInfo::kStruct)
            {
                Error(p.line, p.column, "the [[stage_in]] parameter must be a struct");
                return false;
            }
            // EmitStageIn reports problems only through Error, so true here does not mean success;
            // EmitEntry asks Failed() before the next parameter and after the last.
            EmitStageIn(entry, p, parts.globals, parts.setup);
            return true;
        }
        if (const Attribute* buffer = FindAttribute(p.attributes, "buffer"))
            return EmitBufferParameter(entry, p, *buffer, parts);
        if (const Attribute* texture = FindAttribute(p.attributes, "texture"))
            return EmitTextureParameter(entry, p, *texture, parts);
        if (const Attribute* sampler = FindAttribute(p.attributes, "sampler"))
            return EmitSamplerParameter(entry, p, *sampler, parts);
        // Reached when none of the attributes above is present. Only the first attribute counts
        // here.
        if (!p.attributes.empty())
            return EmitBuiltinParameter(entry.stage == MetalShaderStage::kVertex, p, p.attributes.front(), parts);
        Error(p.line, p.column, "the entry point parameter '" + p.name + "' has no attribute");
        return false;
    }

    // The program's first lines: the version, the extension buffer loads in a fragment stage need, and the Metal
    // functions GLSL lacks.
    static void EmitEntryPrelude(std::ostringstream& out, bool fragmentBufferLoads)
    {
        // GLSL wants #version ahead of everything else and extensions ahead of the declarations,
        // so this must be the first text of the program.
        out << "#version 450\n";
        // subgroupBroadcastFirst, which fragment loads use, comes from this extension. Programs
        // that load nothing do not ask for it.
        if (fragmentBufferLoads)
            out << "#extension GL_KHR_shader_subgroup_ballot : require\n";
        // GLSL's mod rounds the quotient down, while fmod cuts it towards zero: for -5.5 and 2 the
        // helper gives -5.5 - 2 * -2 = -1.5, where mod would give 0.5.
        out << "float _mtl_saturate(float x) { return clamp(x, 0.0, 1.0); }\n"
               "vec2 _mtl_saturate(vec2 x) { return clamp(x, 0.0, 1.0); }\n"
               "vec3 _mtl_saturate(vec3 x) { return clamp(x, 0.0, 1.0); }\n"
               "vec4 _mtl_saturate(vec4 x) { return clamp(x, 0.0, 1.0); }\n"
               "float _mtl_fmod(float x, float y) { return x - y * trunc(x / y); }\n"
               "vec2 _mtl_fmod(vec2 x, vec2 y) { return x - y * trunc(x / y); }\n"
               "vec3 _mtl_fmod(vec3 x, vec3 y) { return x - y * trunc(x / y); }\n"
               "vec4 _mtl_fmod(vec4 x, vec4 y) { return x - y * trunc(x / y); }\n";
    }

    // Writes one complete program and appends it to the result. Parameters and outputs come first
    // because they fill the resource lists, the declarations and the texture names that the body's
    // translation needs.
    void EmitEntry(const FunctionDecl& f)
    {
        MetalTranslatedEntry entry;
        entry.name = f.name;
        entry.stage = f.stageQualifier == "vertex" ? MetalShaderStage::kVertex : MetalShaderStage::kFragment;
        // Must be set before the parameters are handled, since ScalarLoad reads it while their
        // buffer loads are written.
        m_FragmentLoads = entry.stage != MetalShaderStage::kVertex;
        EntryParts parts;
        parts.context.entry = true;
        for (const Parameter& p : f.parameters)
            if (Failed() || !EmitEntryParameter(entry, p, parts))
                return;
        if (Failed())
            return;
        EmitOutputs(entry, f, parts.globals, parts.store);
        if (Failed())
            return;

        std::ostringstream out;
        // Comes after the parameters, as only they tell whether the program loads from a buffer.
        EmitEntryPrelude(out, m_FragmentLoads && parts.buffers > 0);
        m_UsedComparisons.clear();
        // The rest of the program is gathered apart from `out`, because the comparison helpers
        // must stand ahead of it, yet which ones are needed is known only once the constants,
        // helpers and body are translated.
        std::ostringstream rest;
        EmitStructs(rest);
        rest << parts.globals.str();
        EmitConstants(rest);
        EmitHelperFunctions(rest);
        if (Failed())
            return;
        // Loaders use the structs and buffers declared above, and _mtl_store the output variables,
        // so both follow those declarations and precede main.
        rest << parts.loaders.str();
        rest << parts.store.str();
        const std::string body = TranslateRange(f.bodyBegin, f.bodyEnd, parts.context);
        if (Failed())
            return;
        EmitComparisonHelpers(out);
        out << rest.str() << "void main()\n{\n" << parts.setup.str() << body << "\n}\n";
        entry.glsl = out.str();
        m_Result.entries.push_back(std::move(entry));
    }

    // The overloads of each comparison helper used: same-type operands and, as Metal allows, a vector with a
    // scalar of its kind; scalars give bool.
    void EmitComparisonHelpers(std::ostringstream& out) const
    {
        // One comparison in its two GLSL shapes: the operator for scalars and the function that
        // compares vectors by component.
        struct Form
        {
            const char* helper;
            const char* op;
            const char* vectorFunction;
        };
        static const Form kForms[] = {
            {"_mtl_lt", "<", "lessThan"},         {"_mtl_le", "<=", "lessThanEqual"}, {"_mtl_gt", ">", "greaterThan"},
            {"_mtl_ge", ">=", "greaterThanEqual"}, {"_mtl_eq", "==", "equal"},         {"_mtl_ne", "!=", "notEqual"},
        };
        static const char* const kScalars[][2] = {{"float", "vec"}, {"int", "ivec"}, {"uint", "uvec"}, {"bool", "bvec"}};
        for (const Form& form : kForms)
        {
            if (!m_UsedComparisons.count(form.helper))
                continue;
            // The first character is enough: among these operators only == and != begin with '='
            // or '!'.
            const bool equality = form.op[0] == '=' || form.op[0] == '!';
            for (const auto& scalar : kScalars)
            {
                const std::string s = scalar[0];
                // Bools can be equal or not but have no order, so they get no relational
                // overloads.
                if (s == "bool" && !equality)
                    continue;
                out << "bool " << form.helper << "(" << s << " a, " << s << " b) { return a " << form.op << " b; }\n";
                for (int n = 2; n <= 4; ++n)
                {
                    const std::string v = scalar[1] + std::to_string(n);
                    const std::string b = "bvec" + std::to_string(n);
                    out << b << " " << form.helper << "(" << v << " a, " << v << " b) { return " << form.vectorFunction
                        << "(a, b); }\n";
                    if (s == "bool")
                        continue;
                    // The scalar is widened to the vector's type: `v > 0.5` with a three-component
                    // v calls _mtl_gt(vec3, float), which returns greaterThan(a, vec3(b)).
                    out << b << " " << form.helper << "(" << v << " a, " << s << " b) { return " << form.vectorFunction
                        << "(a, " << v << "(b)); }\n";
                    out << b << " " << form.helper << "(" << s << " a, " << v << " b) { return " << form.vectorFunction
                        << "(" << v << "(a), b); }\n";
                }
            }
        }
    }

    // Both directions run their members through this check, built-in ones such as the position
    // included. Structs, bools and arrays are refused.
    bool CheckIOType(const StructMember& m)
    {
        if (m.type.kind != TypeInfo::kBuiltin || m.type.builtin.scalar == ScalarKind::kBool || !m.arraySizes.empty())
        {
            Error(m.line, 1, "the stage value '" + m.name + "' has an unsupported type");
            return false;
        }
        return true;
    }

    // GLSL demands flat for integer inputs of a fragment stage, so integers get it without an
    // attribute. Outputs of the vertex stage and inputs of the fragment stage both ask here, so
    // equal members get equal qualifiers. The trailing space lets callers join the text directly.
    static const char* Interpolation(const StructMember& m)
    {
        if (!IsFloatKind(m.type.builtin.scalar) || FindAttribute(m.attributes, "flat"))
            return "flat ";
        if (FindAttribute(m.attributes, "center_no_perspective"))
            return "noperspective ";
        return "";
    }

    // Declares an input variable per member and has main build the parameter's struct from them.
    // Vertex inputs take the location from their [[attribute(n)]]; fragment inputs are numbered in
    // member order.
    void EmitStageIn(MetalTranslatedEntry& entry, const Parameter& p, std::ostringstream& globals,
                     std::ostringstream& setup)
    {
        const StructDecl& s = m_Structs[p.type.structName];
        const bool vertex = entry.stage == MetalShaderStage::kVertex;
        // One entry per member, in member order, because the list becomes the arguments of the
        // struct's constructor. A branch that skipped its entry would shift the values after it.
        std::vector<std::string> values;
        std::set<int> attributes;
        int location = 0;
        for (const StructMember& m : s.members)
        {
            if (!CheckIOType(m))
                return;
            const std::string type = GlslType(m.type);
            if (vertex)
            {
                const Attribute* a = FindAttribute(m.attributes, "attribute");
                int index = 0;
                // A matrix is refused because it would take several locations while the attribute
                // names just one.
                if (!a || !AttributeIndex(*a, index) || index >= 31 || m.type.builtin.columns > 0)
                {
                    Error(m.line, 1, "the vertex input '" + m.name + "' needs [[attribute(n)]] with n below 31");
                    return;
                }
                if (!attributes.insert(index).second)
                {
                    Error(m.line, 1, "attribute " + std::to_string(index) + " is used twice");
                    return;
                }
                const std::string variable = "_mtl_a_" + UserName(m.name);
                globals << "layout(location = " << index << ") in " << type << " " << variable << ";\n";
                entry.attributes.push_back({index, m.name});
                values.push_back(variable);
                continue;
            }
            // The position comes from gl_FragCoord and takes no location, as the vertex side gives
            // none to gl_Position. A member narrower than vec4 gets the leading components.
            if (FindAttribute(m.attributes, "position"))
            {
                values.push_back(type == "vec4" ? "gl_FragCoord" : type + "(gl_FragCoord)");
                continue;
            }
            if (FindAttribute(m.attributes, "front_facing"))
            {
                Error(m.line, 1, "[[front_facing]] belongs on a parameter");
                return;
            }
            const std::string variable = "_mtl_v_" + UserName(m.name);
            globals << "layout(location = " << location << ") " << Interpolation(m) << "in " << type << " "
                    << variable << ";\n";
            // Name, location and variable are reported so that the two stages' varyings can be
            // compared outside this class.
            entry.varyings.push_back({m.name, location, variable});
            location += LocationsOf(m);
            values.push_back(variable);
        }
        setup << "    " << UserName(s.name) << " " << UserName(p.name) << " = " << UserName(s.name) << "(";
        for (size_t k = 0; k < values.size(); ++k)
            setup << (k ? ", " : "") << values[k];
        setup << ");\n";
    }

    // Declares the stage's output variables and writes _mtl_store, the function a translated
    // return calls with its value. On an error the function is left unfinished, and EmitEntry
    // drops the program.
    void EmitOutputs(MetalTranslatedEntry& entry, const FunctionDecl& f, std::ostringstream& globals,
                     std::ostringstream& store)
    {
        const bool vertex = entry.stage == MetalShaderStage::kVertex;
        // With no value to return, the store function takes no argument and does nothing.
        if (f.returnType.kind == TypeInfo::kVoid)
        {
            store << "void _mtl_store() {}\n";
            return;
        }
        if (f.returnType.kind == TypeInfo::kBuiltin)
        {
            // A fragment function that returns its colour.
            globals << "layout(location = 0) out " << GlslType(f.returnType) << " _mtl_color0;\n";
            store << "void _mtl_store(" << GlslType(f.returnType) << " c) { _mtl_color0 = c; }\n";
            entry.colorOutputs.push_back(0);
            return;
        }
        const StructDecl& s = m_Structs[f.returnType.structName];
        store << "void _mtl_store(" << UserName(s.name) << " o)\n{\n";
        int location = 0;
        bool position = false;
        for (const StructMember& m : s.members)
        {
            if (!CheckIOType(m))
                return;
            const std::string value = "o." + MemberName(m.name);
            const std::string type = GlslType(m.type);
            if (vertex)
            {
                if (FindAttribute(m.attributes, "position"))
                {
                    store << "    gl_Position = " << value << ";\n";
                    position = true;
                    continue;
                }
                if (FindAttribute(m.attributes, "point_size"))
                {
                    store << "    gl_PointSize = " << value << ";\n";
                    continue;
                }
                if (FindAttribute(m.attributes, "clip_distance"))
                {
                    Error(m.line, 1, "[[clip_distance]] is not supported");
                    return;
                }
                // The variable is named the way EmitStageIn names the input. Locations count up in
                // member order, and position and point_size take none.
                const std::string variable = "_mtl_v_" + UserName(m.name);
                globals << "layout(location = " << location << ") " << Interpolation(m) << "out " << type << " "
                        << variable << ";\n";
                entry.varyings.push_back({m.name, location, variable});
                location += LocationsOf(m);
                store << "    " << variable << " = " << value << ";\n";
                continue;
            }
            int index = 0;
            if (const Attribute* color = FindAttribute(m.attributes, "color"))
            {
                // The location is the colour index itself, so the indices used may have gaps.
                if (!AttributeIndex(*color, index) || index >= 8)
                {
                    Error(m.line, 1, "the colour index of '" + m.name + "' is out of range");
                    return;
                }
                globals << "layout(location = " << index << ") out " << type << " _mtl_color" << index << ";\n";
                store << "    _mtl_color" << index << " = " << value << ";\n";
                entry.colorOutputs.push_back(index);
            }
            else if (FindAttribute(m.attributes, "depth"))
                store << "    gl_FragDepth = " << value << ";\n";
            else
            {
                Error(m.line, 1, "the fragment output '" + m.name + "' needs [[color(n)]] or [[depth]]");
                return;
            }
        }
        // Checked after the loop, since the position may be whichever member; the error names the
        // struct's line.
        if (vertex && !position)
        {
            Error(s.line, 1, "the vertex output '" + s.name + "' has no [[position]] member");
            return;
        }
        store << "}\n";
    }

    // A reference, not a copy: the text belongs to the caller of Run.
    const std::string& m_Source;
    std::vector<TranslatorToken> m_Tokens;
    // For a bracket token, the index of its partner, in both directions. It has as many entries as
    // m_Tokens and fits only that list.
    std::vector<size_t> m_Match;
    std::map<std::string, StructDecl> m_Structs;
    // Struct names in the order of the text, which the sorted map above does not keep.
    std::vector<std::string> m_StructOrder;
    std::vector<FunctionDecl> m_Functions;
    std::vector<GlobalConstant> m_Constants;
    // The comparison helpers the entry being written calls.
    std::set<std::string> m_UsedComparisons;
    // Whether the entry being written is a fragment function; EmitEntry sets it anew each time and
    // ScalarLoad reads it.
    bool m_FragmentLoads = false;
    MetalTranslation m_Result;
};
} // namespace

// Gives each stage and kind a range of its own in one descriptor set: buffers 0-30 and 31-61,
// textures 62-93 and 94-125, samplers 126-141 and 142-157, the vertex stage first. Fragment
// texture 2 is thus 94 + 2 = 96. The index is not checked here; the emitters refuse 31, 32 and 16
// and above, without which the ranges would overlap.
int MetalShaderBinding(MetalShaderStage stage, MetalShaderResourceKind kind, int index)
{
    const bool vertex = stage == MetalShaderStage::kVertex;
    switch (kind)
    {
    case MetalShaderResourceKind::kBuffer: return (vertex ? 0 : 31) + index;
    case MetalShaderResourceKind::kTexture: return (vertex ? 62 : 94) + index;
    case MetalShaderResourceKind::kSampler: return (vertex ? 126 : 142) + index;
    }
    return 0;
}

// Writes one line per message, such as "program_source:3:7: error: ...", and gives empty text when
// there are no errors.
std::string MetalTranslation::FormatErrors() const
{
    std::string text;
    for (const MetalShaderDiagnostic& d : errors)
        text += "program_source:" + std::to_string(d.line) + ":" + std::to_string(d.column) + ": error: " +
                d.message + "\n";
    return text;
}

// The translator lives only within this call, so its reference to `source` does not outlast the
// caller's string.
MetalTranslation TranslateMetalShaderSource(const std::string& source)
{
    return MetalTranslator(source).Run();
}
