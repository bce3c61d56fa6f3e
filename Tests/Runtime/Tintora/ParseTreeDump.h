#pragma once

#include <string>

namespace Tintora
{
struct ParserShader;
}

// The parse tree as indented text for golden comparisons. Render state lists only what differs from the
// default state of a parse, property handles print as their names and tags as their strings, so the text
// does not depend on the order in which other tests registered names.
std::string DumpParseTree(const Tintora::ParserShader& shader);
