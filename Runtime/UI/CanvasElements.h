#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

struct UIVertex;
class Mesh;
class PropertyValueList;

namespace UI
{
class Canvas;

// Element kinds: an ordinary element, a mask's opening (drawn with its stencil push copy) and its closing (the
// pop copy, after the mask's last descendant).
enum ElementKind : int32_t
{
    kElementOrdinary = 0,
    kElementMaskOpen = 1,
    kElementMaskClose = 2,
};

// What a canvas renderer writes for one of its slots and the batcher reads: one per slot, one per nested canvas.
struct ElementRecord
{
    int32_t material = 0;
    int32_t texture = 0;
    // The record of the renderer's first slot; a closing record names its opening one.
    int32_t ownerIndex = 0;
    // Element space to canvas space.
    Matrix4x4f matrix;
    Vector3f boundsMin = Vector3f(INFINITY, INFINITY, INFINITY);
    Vector3f boundsMax = Vector3f(-INFINITY, -INFINITY, -INFINITY);
    // The local bounds in canvas space, as x, y, width, height.
    float canvasRect[4] = {0, 0, 0, 0};
    float color[4] = {1, 1, 1, 1};
    float groupAlpha = 1;
    const UIVertex* vertices = nullptr;
    int32_t vertexCount = 0;
    int32_t kind = kElementOrdinary;
    bool nestedCanvas = false;

    // A fresh record leaves nothing undefined, the matrix included.
    ElementRecord() { matrix.SetIdentity(); }
};

// A canvas renderer's attachment to a canvas; a detached slot has no canvas and -1 in its numbers.
struct ElementSlot
{
    Canvas* canvas = nullptr;
    int32_t elementIndex = -1;
    int32_t slotIndex = -1;
    int32_t depth = -1;

    bool IsAttached() const { return canvas != nullptr; }
    void Detach()
    {
        canvas = nullptr;
        elementIndex = slotIndex = depth = -1;
    }
};

// One batched mesh of a canvas: sub-mesh i draws batch i with materials[i] (and propertyBlocks[i] for its
// texture); a batch marked nested stands for the next nested canvas.
struct BatchGroup
{
    std::vector<int32_t> materials;
    std::vector<PropertyValueList*> propertyBlocks;
    Mesh* mesh = nullptr;
    std::vector<uint8_t> nestedMarkers;

    int GetBatchCount() const { return int(materials.size()); }
};
using BatchTable = std::map<int32_t, BatchGroup>;

// The element container of a canvas: the slots that point into it and the records they own.
struct CanvasElementList
{
    std::vector<ElementSlot*> slots;
    std::vector<ElementRecord> elements;
    // Both set to 1 by every change of the list; the batch rebuild and the bounds each clear their own.
    uint8_t changedForBatches = 0;
    uint8_t changedForBounds = 0;

    void MarkChanged() { changedForBatches = changedForBounds = 1; }

    // Attaches the slot with a fresh record.
    void Add(ElementSlot& slot, Canvas& canvas);
    // Detaches the slot; its entry becomes null. The list counts as changed even for a detached slot.
    void Remove(ElementSlot& slot);
    // Every slot detached, both arrays emptied (storage kept).
    void DetachAll(const Canvas& owner);
    // The same, with the storage freed.
    void Release(const Canvas& owner);
};
} // namespace UI
