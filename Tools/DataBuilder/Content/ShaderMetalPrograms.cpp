/*
 * Adds Metal sub-programs to a shader source that already holds GLES3 ones. The text is split into
 * tokens, the vp and fp programs are located by brace matching, and the GLES3 vertex sub-programs
 * are converted into a vertex and a fragment stage apiece. These wait in a pass record until the
 * following fp program shows where the fragment stages go. New text is first collected as
 * insertions at positions in the untouched source and spliced in at the end. A pass that fails to
 * convert adds a message to failures and stays as it was.
 */
#include "Tools/DataBuilder/Content/ShaderMetalPrograms.h"

#include <algorithm>
#include <cctype>

#include "Tools/DataBuilder/Content/MetalProgramConversion.h"

namespace
{
// Characters outside the other kinds become one token apiece, so they still break up patterns such
// as a word followed by a string and a brace.
enum ShaderMetalProgramsTokenKind
{
    kShaderMetalProgramsWord,
    kShaderMetalProgramsString,
    kShaderMetalProgramsOpen,
    kShaderMetalProgramsClose,
    kShaderMetalProgramsOther,
};

struct ShaderMetalProgramsToken
{
    ShaderMetalProgramsTokenKind kind;
    size_t begin, end; // in the source; a string's quotes included
    size_t match = 0;  // a brace's partner, as a token index
};

// The source as the shader lexer splits it, as far as braces, quoted strings and words go (strings have no
// escapes; comments are skipped).
std::vector<ShaderMetalProgramsToken> ShaderMetalProgramsScan(const std::string& source)
{
    std::vector<ShaderMetalProgramsToken> tokens;
    std::vector<size_t> open;
    size_t at = 0;
    while (at < source.size())
    {
        const char c = source[at];
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            ++at;
            continue;
        }
        if (source.compare(at, 2, "//") == 0)
        {
            at = std::min(source.size(), source.find('\n', at));
            continue;
        }
        if (source.compare(at, 2, "/*") == 0)
        {
            // Block comments nest, as the lexer reads them.
            int depth = 0;
            do
            {
                if (source.compare(at, 2, "/*") == 0)
                    ++depth, at += 2;
                else if (source.compare(at, 2, "*/") == 0)
                    --depth, at += 2;
                else
                    ++at;
            } while (depth > 0 && at < source.size());
            continue;
        }
        ShaderMetalProgramsToken token{kShaderMetalProgramsOther, at, at + 1};
        if (c == '"')
        {
            const size_t end = source.find('"', at + 1);
            token = {kShaderMetalProgramsString, at, end == std::string::npos ? source.size() : end + 1};
        }
        else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_')
        {
            size_t end = at;
            while (end < source.size() && (std::isalnum(static_cast<unsigned char>(source[end])) || source[end] == '_'))
                ++end;
            token = {kShaderMetalProgramsWord, at, end};
        }
        else if (c == '{')
        {
            token.kind = kShaderMetalProgramsOpen;
            open.push_back(tokens.size());
        }
        else if (c == '}')
        {
            token.kind = kShaderMetalProgramsClose;
            if (!open.empty())
            {
                // This token is pushed further down, so tokens.size() is the index it is about to
                // get.
                token.match = open.back();
                tokens[open.back()].match = tokens.size();
                open.pop_back();
            }
        }
        at = token.end;
        tokens.push_back(token);
    }
    // Unclosed braces close at the end: the shader parser reports the source itself.
    for (size_t index : open)
        tokens[index].match = tokens.size() - 1;
    return tokens;
}

struct ShaderMetalProgramsSubProgram
{
    std::string platform;
    std::string keywords; // the sub-program's "Keywords { ... }" as written, or empty
    std::string text;     // its program text, quotes removed
    size_t end = 0;       // the source position after its closing brace
};

struct ShaderMetalProgramsProgram
{
    std::string kind; // "vp" or "fp"
    std::vector<ShaderMetalProgramsSubProgram> subPrograms;
    size_t close = 0; // the source position of its closing brace
};

// Keeps a reference to the source, not a copy, so the string must outlive the reader and stay
// unchanged: token positions index into it.
class ShaderMetalProgramsReader
{
public:
    explicit ShaderMetalProgramsReader(const std::string& source)
        : m_Source(source), m_Tokens(ShaderMetalProgramsScan(source))
    {
    }

    std::string ShaderName() const
    {
        for (size_t i = 0; i + 1 < m_Tokens.size(); ++i)
            if (IsWord(i, "Shader") && m_Tokens[i + 1].kind == kShaderMetalProgramsString)
                return StringAt(i + 1);
        return "";
    }

    std::vector<ShaderMetalProgramsProgram> Programs() const
    {
        std::vector<ShaderMetalProgramsProgram> programs;
        for (size_t i = 0; i + 2 < m_Tokens.size(); ++i)
        {
            if (!IsWord(i, "Program") || m_Tokens[i + 1].kind != kShaderMetalProgramsString ||
                m_Tokens[i + 2].kind != kShaderMetalProgramsOpen)
                continue;
            ShaderMetalProgramsProgram program;
            program.kind = StringAt(i + 1);
            const size_t close = m_Tokens[i + 2].match;
            program.close = m_Tokens[close].begin;
            // Stops where three tokens no longer fit before the closing brace. After a match j
            // jumps to that sub-program's closing brace, so nothing inside it is mistaken for
            // another one.
            for (size_t j = i + 3; j + 2 < close; ++j)
            {
                if (!IsWord(j, "SubProgram") || m_Tokens[j + 1].kind != kShaderMetalProgramsString ||
                    m_Tokens[j + 2].kind != kShaderMetalProgramsOpen)
                    continue;
                program.subPrograms.push_back(SubProgramAt(j));
                j = m_Tokens[j + 2].match;
            }
            programs.push_back(std::move(program));
            i = close;
        }
        return programs;
    }

private:
    // Compares the full token, so 'Program' does not match 'SubProgram'.
    bool IsWord(size_t i, const char* word) const
    {
        const ShaderMetalProgramsToken& token = m_Tokens[i];
        return token.kind == kShaderMetalProgramsWord &&
               m_Source.compare(token.begin, token.end - token.begin, word) == 0;
    }

    // Drops the quotes: a token of 5 characters gives 3, and a lone quote at the end of the source
    // gives an empty string.
    std::string StringAt(size_t i) const
    {
        const ShaderMetalProgramsToken& token = m_Tokens[i];
        const size_t length = token.end - token.begin;
        return length >= 2 ? m_Source.substr(token.begin + 1, length - 2) : "";
    }

    ShaderMetalProgramsSubProgram SubProgramAt(size_t j) const
    {
        ShaderMetalProgramsSubProgram sub;
        sub.platform = StringAt(j + 1);
        const size_t close = m_Tokens[j + 2].match;
        sub.end = m_Tokens[close].end;
        for (size_t k = j + 3; k < close; ++k)
        {
            if (IsWord(k, "Keywords") && k + 1 < close && m_Tokens[k + 1].kind == kShaderMetalProgramsOpen)
            {
                const size_t end = m_Tokens[k + 1].match;
                sub.keywords = m_Source.substr(m_Tokens[k].begin, m_Tokens[end].end - m_Tokens[k].begin);
                // Jumps past the quoted keywords, so they are not considered as program text.
                k = end;
            }
            else if (m_Tokens[k].kind == kShaderMetalProgramsString && sub.text.empty())
            {
                // Bind lines quote their channel; the program text is the string that starts with its kind.
                const std::string text = StringAt(k);
                if (text.compare(0, 2, "!!") == 0)
                    sub.text = text;
            }
        }
        return sub;
    }

    const std::string& m_Source;
    std::vector<ShaderMetalProgramsToken> m_Tokens;
};

struct ShaderMetalProgramsInsert
{
    size_t at;
    std::string text;
};

// The leading space separates the new block from the brace it is inserted after. Keywords are
// copied as written, so the Metal sub-program carries the same ones as the GLES3 one it came from.
std::string ShaderMetalProgramsSubProgramText(const std::string& keywords, const MetalProgramStage& stage)
{
    std::string text = " SubProgram \"metal \" { ";
    if (!keywords.empty())
        text += keywords + "\n";
    return text + stage.bindings + "\"" + stage.text + "\" }";
}

// The converted stages of one pass's vertex program, waiting for the pass's fragment program.
struct ShaderMetalProgramsPass
{
    int number = 0;
    // Both lists are filled in step from the same sub-programs. The pointers lead into the
    // programs vector, which must stay unchanged while a pass is in use.
    std::vector<std::pair<const ShaderMetalProgramsSubProgram*, MetalProgramStage>> vertex, fragment;
    bool pending = false;
};

// An array rather than a pointer, so that sizeof counts the text: 7 characters and the terminator
// make 8.
constexpr const char kShaderMetalProgramsGles3[] = "!!GLES3";
} // namespace

std::string AddMetalProgramsToShaderSource(const std::string& source, std::vector<std::string>& failures)
{
    MetalProgramConversions conversions;
    return AddMetalProgramsToShaderSource(source, failures, conversions);
}

std::string AddMetalProgramsToShaderSource(const std::string& source, std::vector<std::string>& failures,
                                           MetalProgramConversions& conversions)
{
    const ShaderMetalProgramsReader reader(source);
    const std::string shaderName = reader.ShaderName();
    const std::vector<ShaderMetalProgramsProgram> programs = reader.Programs();
    std::vector<ShaderMetalProgramsInsert> inserts;
    ShaderMetalProgramsPass pass;
    const auto fail = [&](const std::string& keywords, const std::string& reason)
    {
        failures.push_back("shader \"" + shaderName + "\", pass " + std::to_string(pass.number) +
                           (keywords.empty() ? std::string() : ", program with " + keywords) +
                           ": no Metal programs: " + reason);
    };
    for (const ShaderMetalProgramsProgram& program : programs)
    {
        if (program.kind == "vp")
        {
            // Must come before the reset below, or the message would bear the next pass's number.
            // Numbers count vertex programs from 1.
            if (pass.pending)
                fail("", "the pass has no fragment program");
            pass = ShaderMetalProgramsPass{pass.number + 1, {}, {}, false};
            bool failed = false;
            for (const ShaderMetalProgramsSubProgram& sub : program.subPrograms)
            {
                // The text must be longer than 8 characters, so the tag with a single newline
                // after it, exactly 8, is skipped as having no program.
                if (sub.platform != "gles3 " || sub.text.size() <= sizeof kShaderMetalProgramsGles3 ||
                    sub.text.compare(0, sizeof kShaderMetalProgramsGles3 - 1, kShaderMetalProgramsGles3) != 0)
                    continue;
                const std::string gles3 = sub.text.substr(sizeof kShaderMetalProgramsGles3 - 1);
                MetalProgramStage vertex, fragment;
                std::string error;
                // One GLES3 text holds both stages, so it is converted twice. A failure ends the
                // pass as a whole: pending becomes false, and the variants converted before it are
                // not inserted.
                if (!conversions.Convert(gles3, true, vertex, error) ||
                    !conversions.Convert(gles3, false, fragment, error))
                {
                    fail(sub.keywords, error);
                    failed = true;
                    break;
                }
                pass.vertex.push_back({&sub, std::move(vertex)});
                pass.fragment.push_back({&sub, std::move(fragment)});
            }
            // A pass without usable GLES3 sub-programs is left alone without a message.
            pass.pending = !failed && !pass.vertex.empty();
            continue;
        }
        if (program.kind != "fp" || !pass.pending)
            continue;
        // Closes the pass, so a further fp program before the next vp is ignored.
        pass.pending = false;
        for (const auto& [sub, stage] : pass.vertex)
            inserts.push_back({sub->end, ShaderMetalProgramsSubProgramText(sub->keywords, stage)});
        // Fragment stages go in one block after the last GLES3 sub-program, or just before the
        // closing brace if there is none. In the second case a space is added ahead of that brace.
        size_t at = program.close;
        for (const ShaderMetalProgramsSubProgram& sub : program.subPrograms)
            if (sub.platform == "gles3 ")
                at = sub.end;
        std::string fragments;
        for (const auto& [sub, stage] : pass.fragment)
            fragments += ShaderMetalProgramsSubProgramText(sub->keywords, stage);
        inserts.push_back({at, fragments + (at == program.close ? " " : "")});
    }
    // The check in the loop runs only when another vp follows, so the last pass is tested here.
    if (pass.pending)
        fail("", "the pass has no fragment program");

    // The splice needs ascending positions, as insert.at - from is unsigned and would wrap
    // otherwise. Stability keeps insertions at one position in the order they were added.
    std::stable_sort(inserts.begin(), inserts.end(),
                     [](const ShaderMetalProgramsInsert& a, const ShaderMetalProgramsInsert& b)
                     { return a.at < b.at; });
    std::string out;
    out.reserve(source.size() * 3);
    size_t from = 0;
    // With 100 characters and insertions at 40 and 70, this copies 0 to 39, 40 to 69 and, after
    // the loop, 70 to 99, with the new texts in between. Without insertions the source comes back
    // unchanged.
    for (const ShaderMetalProgramsInsert& insert : inserts)
    {
        out.append(source, from, insert.at - from);
        out += insert.text;
        from = insert.at;
    }
    out.append(source, from, std::string::npos);
    return out;
}
