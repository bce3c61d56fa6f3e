#pragma once

#include <cstdint>

#include "Runtime/UI/CanvasElements.h"

class Mesh;

namespace UI
{
// A run of sorted element records drawn as one sub-mesh.
struct Batch
{
    int32_t vertexCount = 0;
    const ElementRecord* const* elements = nullptr;
    int32_t elementCount = 0;
    bool drawable = true;
};

// Rebuilds the batch table from the element records: a drawing order that keeps overlapping elements in
// hierarchy order and lets equal materials meet, runs merged into batches, batches packed into meshes of
// fewer than 65,536 vertices, every vertex in canvas space with its colours tinted.
void BuildBatches(const ElementRecord* elements, int count, float canvasAlpha, BatchTable& table);
// Every group's mesh destroyed and arrays freed; the keys stay. Each build starts with it, so every build draws
// into new meshes and groups it no longer needs stay in the table empty.
void ClearBatchTable(BatchTable& table);
// The drawable records in drawing order, copied into out (room for count); returns how many.
int AssignBatchLayers(const ElementRecord* elements, int count, ElementRecord* out);
// The group's mesh bounds, or an all-zero box.
void GetBatchGroupBounds(const BatchGroup& group, Vector3f& center, Vector3f& extent);
// A fresh engine mesh with an instance id, reset and woken with the mode.
Mesh* CreateMeshObject(int awakeMode);
// The player's active colour space is linear (gamma while no player settings are loaded).
bool IsLinearColorSpace();
// Gamma to linear of one colour component.
float GammaToLinearComponent(float x);
} // namespace UI
