#pragma once

#include <string>

// A GLES program text holds both stages: "#ifdef VERTEX ... #endif", "#ifdef FRAGMENT ... #endif" and shared
// lines around them.

// Cuts the block "#ifdef <name>" ... its balancing "#endif" out of `remainder` and returns it; an absent or
// unbalanced block is empty and leaves the remainder as it was.
std::string ExtractGlslBlock(const char* name, std::string& remainder);
// The vertex and fragment texts of a program text: the shared lines followed by each block.
void SplitGlslProgramText(const std::string& text, std::string& vertex, std::string& fragment);
// The fragment text with the default float precision after its leading preprocessor lines.
std::string PrepareGlslFragmentText(const std::string& fragment, bool highp);
