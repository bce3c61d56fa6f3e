/*
 * Runs the parse of one shader source from start to finish. ParseShaderSource fills a single
 * static context with the state stack, error set, string allocator and output tree, runs the
 * scanner and parser over the text, then clears the context again. Allocation, state and error
 * helpers work on that context, so they need a parse in progress, and only one parse can run at a
 * time.
 */
#include "Runtime/Tintora/ShaderParseDriver.h"

#include <climits>
#include <cstring>

#include "Runtime/Allocator/AllocationManager.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Tintora/ShaderParserPrivate.h"
#include "Runtime/Utilities/FormatToString.h"

namespace Tintora
{
namespace
{
ShaderParseContext gContext;
std::string gCurrentShaderName;

// The trailing space in "gles " keeps it from matching inside "glesdesktop ", because
// IsRendererExcluded does a plain substring search.
const char* RendererName(int renderer)
{
    switch (renderer)
    {
    case 0:
        return "opengl";
    case 1:
        return "d3d9";
    case 2:
        return "d3d11";
    case 3:
        return "ps3";
    case 6:
        return "xbox360";
    case 8:
        return "gles ";
    case 9:
        return "flash";
    case 10:
        return "glesdesktop ";
    case 12:
        return "psp2";
    case 13:
        return "ps4";
    case 14:
        return "xboxone";
    default:
        return nullptr;
    }
}

// Every pass reads the device's fog values unless its source gives a Fog block.
void MakeRootPassState(ParserShaderState& state)
{
    state = ParserShaderState();
    state.fogColor.property = FastPropertyName().Init("orrin_FogColor");
    state.fogStart.property = FastPropertyName().Init("orrin_FogStart");
    state.fogEnd.property = FastPropertyName().Init("orrin_FogEnd");
    state.fogDensity.property = FastPropertyName().Init("orrin_FogDensity");
}

// Blocks above the root are left behind when a parse stops early.
void ReleasePassStates()
{
    std::deque<ParserShaderState*>& states = gContext.states;
    // The bottom entry is ParseShaderSource's local root, which must not be deleted, so the loop
    // stops at one.
    while (states.size() >= 2)
    {
        delete states.back();
        states.pop_back();
    }
    states.clear();
    std::deque<ParserShaderState*>().swap(states);
}
} // namespace

ShaderParseContext& GetShaderParseContext()
{
    return gContext;
}

char* AllocateParseString(size_t size)
{
    return static_cast<char*>(gContext.strings->Allocate(size, 1));
}

void ReleaseParseString(char* text)
{
    if (text != nullptr)
        gContext.strings->Deallocate(text);
}

void PushPassState()
{
    // The stack must not be empty. The copy lets a nested block change its state without touching
    // the enclosing one.
    gContext.states.push_back(new ParserShaderState(*gContext.states.back()));
}

void PopPassState()
{
    // Must pair with a PushPassState; one pop too many would delete the root, which was not
    // allocated with new.
    delete gContext.states.back();
    gContext.states.pop_back();
}

int ReportParseError(const char* message)
{
    AddShaderError(*gContext.errors, FormatToString("Parse error: %s", message), GetScannerLine(), false);
    return 0;
}

std::unique_ptr<ParserShader> ParseShaderSource(const char* text, size_t length, int renderer, ShaderErrors& errors)
{
    // The scanner counts its buffer in int.
    if (length > size_t(INT_MAX) - 2)
    {
        // This check comes before the context is touched, so returning here leaves nothing to
        // undo.
        AddShaderError(errors, "Parse error: shader source too large", 0, false);
        return nullptr;
    }
    // Skips a UTF-8 byte order mark; the length test ensures three bytes can be read. A mark
    // followed by "ab" leaves length 2.
    if (length > 2 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0)
    {
        text += 3;
        length -= 3;
    }
    gContext.renderer = renderer;
    ParserShaderState root;
    MakeRootPassState(root);
    gCurrentShaderName.clear();
    gCurrentShaderName.reserve(99);
    // The stack now holds the address of a local, so ReleasePassStates has to run before this
    // function returns.
    gContext.states.push_back(&root);
    gContext.errors = &errors;
    auto shader = std::make_unique<ParserShader>();
    gContext.shader = shader.get();
    gContext.skipSubProgram = false;
    // Parse strings live in this local allocator and end with the call; whatever must last has to
    // be copied into the tree.
    StackAllocator strings(32768, GetAllocationManager().GetAllocator(kMemDefault), "ALLOC_TEMP_STRINGS");
    gContext.strings = &strings;

    StartScanner(text, length);
    const int result = ParseShader();
    FinishScanner();

    gContext.strings = nullptr;
    gCurrentShaderName.shrink_to_fit();
    gContext.shader = nullptr;
    gContext.errors = nullptr;
    // Frees any programs still held in the context, so they cannot leak into the next parse.
    for (auto& program : gContext.programs)
        program.reset();
    ReleasePassStates();
    // A failed parse discards the tree, but its messages remain in errors. A result of 0 returns
    // the tree even if errors were reported.
    if (result != 0)
        return nullptr;
    return shader;
}

const std::string& GetCurrentShaderName()
{
    return gCurrentShaderName;
}

void SetCurrentShaderName(const std::string& name)
{
    gCurrentShaderName = name;
}

bool IsRendererExcluded(int renderer, const char* platforms)
{
    const char* name = RendererName(renderer);
    // With no platform list, or a renderer that has no name here, nothing is excluded.
    if (platforms == nullptr || name == nullptr)
        return false;
    // The list names the platforms to keep: "d3d11 opengl" excludes renderer 1 ("d3d9") but not
    // renderer 2 ("d3d11").
    return std::strstr(platforms, name) == nullptr;
}

void CleanupShaderParseDriver()
{
    // Swapping with an empty temporary releases the memory, which clear() need not do.
    std::string().swap(gCurrentShaderName);
    std::deque<ParserShaderState*>().swap(gContext.states);
}
} // namespace Tintora
