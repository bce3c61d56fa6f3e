#pragma once

#include <cstdint>

struct UIVertex;

// The internal calls of the script classes Canvas, CanvasGroup, CanvasRenderer, RectTransform and
// RectTransformUtility.
void RegisterUIBindings();

namespace UI
{
// The records of a script List<UIVertex> (its count, not its backing array's length) or of a UIVertex[] (at most
// size of them); null and 0 for a null list, a list whose elements are not the 60-byte record, or a count its
// array does not hold.
const UIVertex* ScriptVertexListRecords(void* list, int32_t& count);
const UIVertex* ScriptVertexArrayRecords(void* array, int32_t size, int32_t& count);
} // namespace UI
