#pragma once

#include <string>

class TextNode;

// The text form of the content: YAML, read and written through libyaml. One document per source; mappings,
// sequences and scalars in block or flow style; tags ("!ref"); comments. Anchors and aliases are refused,
// and so are duplicate keys. A plain "~", "null" or empty scalar is null.

// False with "file:line:column: message" in error for text that is no such document.
bool ParseYamlText(const std::string& text, const std::string& sourceName, TextNode& root, std::string& error);

// The node as one YAML document, short mappings and lists of plain values on one line. The comment, when given,
// goes first, each of its lines after "# ".
std::string EmitYamlText(const TextNode& root, const std::string& comment = std::string());
