/*
 * Attaches slots to a canvas by giving each its index in the record and slot arrays, and detaches
 * them singly or together.
 */
#include "Runtime/UI/CanvasElements.h"

namespace UI
{
void CanvasElementList::Add(ElementSlot& slot, Canvas& canvas)
{
    slot.canvas = &canvas;
    slot.elementIndex = int32_t(elements.size());
    slot.slotIndex = int32_t(slots.size());
    elements.emplace_back();
    slots.push_back(&slot);
    MarkChanged();
}

void CanvasElementList::Remove(ElementSlot& slot)
{
    if (slot.IsAttached())
    {
        // The entry is nulled and not erased, so the indices held by other slots stay right; the
        // record also stays in its place.
        if (size_t(slot.slotIndex) < slots.size())
            slots[size_t(slot.slotIndex)] = nullptr;
        slot.Detach();
    }
    MarkChanged();
}

void CanvasElementList::DetachAll(const Canvas& owner)
{
    for (ElementSlot* slot : slots)
        if (slot != nullptr && slot->canvas == &owner)
            slot->Detach();
    slots.clear();
    elements.clear();
}

void CanvasElementList::Release(const Canvas& owner)
{
    DetachAll(owner);
    std::vector<ElementSlot*>().swap(slots);
    std::vector<ElementRecord>().swap(elements);
}
} // namespace UI
