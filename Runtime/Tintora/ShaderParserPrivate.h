#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "Runtime/Tintora/ParserShader.h"

class StackAllocator;

// The state the parse driver, the lexer and the grammar share while one parse runs.
namespace Tintora
{
struct ShaderParseContext
{
    int renderer = -1;
    ParserShader* shader = nullptr;
    ShaderErrors* errors = nullptr;
    // Every string value of the lexer comes from here and goes back once the grammar has copied it.
    StackAllocator* strings = nullptr;
    // The top is the state that render-state commands change; the root state is at the bottom.
    std::deque<ParserShaderState*> states;
    // Programs of the pass being parsed, by type.
    std::unique_ptr<ParserProgram> programs[kParserProgramSlots];
    // Set between a sub-program's platform string and its end when the renderer is excluded.
    bool skipSubProgram = false;
};

ShaderParseContext& GetShaderParseContext();

char* AllocateParseString(size_t size);
void ReleaseParseString(char* text);

void PushPassState();
void PopPassState();

// "Parse error: %s" at the lexer's current line.
int ReportParseError(const char* message);

// The lexer: a copy of the bytes is scanned; tokens are pulled by the grammar.
void StartScanner(const char* bytes, size_t length);
int ScanToken();
void FinishScanner();
int GetScannerLine();

// The grammar: 0 accepted, 1 syntax error, 2 parser stack exhausted.
int ParseShader();
// The grammar's name of a token just returned by ScanToken, with its value ("SUBSHADER", "'{'",
// "NUMBER 2.5", "STRING \"gles \""), for diagnostics.
std::string DescribeScannedToken(int token);
} // namespace Tintora
