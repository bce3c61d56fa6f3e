#pragma once

#include <string>

struct ContentAsset;
class ContentBuildContext;

// True for a relative '/'-separated path that stays inside the content folder (no "." or ".." parts, no empty
// parts, no backslashes).
bool IsContentPath(const std::string& path);

// Lists the "!ref" scalars of the asset's document as references (refusing any other tag) and the assets they
// name; a reference to a path outside the content folder is an error.
void CollectReferences(ContentAsset& asset, ContentBuildContext& context);
