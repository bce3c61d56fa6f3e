#pragma once

// The internal calls of the script class TextMesh.
void RegisterTextMeshBindings();
