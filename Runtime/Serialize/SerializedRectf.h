#pragma once

#include "Runtime/Math/Rect.h"

// A rectangle serialized as "Rectf" (version 2): cameras store their viewport and sprites their rectangles so.
struct SerializedRectf : Rectf
{
    SerializedRectf() = default;
    SerializedRectf(const Rectf& r) : Rectf(r) {}
    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};
