#pragma once

#include "Runtime/Math/Matrix4x4.h"

// A save area of 4x4 matrices for the script GL calls. A push stores into the top slot and then raises the
// depth, so at most 15 pushes can be outstanding; the saved matrix is the top again after the matching pop.
class MatrixStack
{
public:
    static constexpr int kSlots = 16;

    // Every slot starts as the identity, so reading above the top never sees garbage.
    MatrixStack();

    // Depth 1, slot 0 the identity.
    void Reset();
    // Logs "Matrix stack full depth reached" and changes nothing at depth 16.
    void Push(const Matrix4x4f& matrix);
    // Logs "Matrix stack empty" and changes nothing at depth 1.
    void Pop();
    const Matrix4x4f& GetMatrix() const { return m_Slots[m_Depth - 1]; }
    int GetDepth() const { return m_Depth; }

private:
    Matrix4x4f m_Slots[kSlots];
    int m_Depth = 1;
};
