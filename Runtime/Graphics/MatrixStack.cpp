/*
 * Saves matrices in a fixed array. Push leaves the next slot's old content as the new top, not a
 * copy of the pushed matrix; Pop uncovers the saved one again.
 */
#include "Runtime/Graphics/MatrixStack.h"

#include "Runtime/Utilities/Logging.h"

MatrixStack::MatrixStack()
{
    for (Matrix4x4f& slot : m_Slots)
        slot = Matrix4x4f::identity;
}

void MatrixStack::Reset()
{
    m_Depth = 1;
    m_Slots[0] = Matrix4x4f::identity;
}

void MatrixStack::Push(const Matrix4x4f& matrix)
{
    if (m_Depth >= kSlots)
    {
        ErrorString("Matrix stack full depth reached");
        return;
    }
    m_Slots[m_Depth - 1] = matrix;
    ++m_Depth;
}

void MatrixStack::Pop()
{
    if (m_Depth <= 1)
    {
        ErrorString("Matrix stack empty");
        return;
    }
    --m_Depth;
}
