#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Graphics/MatrixStack.h"
#include "Tests/Support/LogCapture.h"

namespace
{
Matrix4x4f Translation(float x)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(x, 0, 0));
    return matrix;
}

bool Same(const Matrix4x4f& a, const Matrix4x4f& b)
{
    return std::memcmp(a.GetPtr(), b.GetPtr(), sizeof(float) * 16) == 0;
}
} // namespace

// A pushed matrix is the top again after its pop, nested pushes come back in reverse order, and a pop with
// nothing pushed says so and leaves the identity.
TEST(MatrixStackTest, PopsGiveBackWhatWasPushed)
{
    MatrixStack stack;
    EXPECT_EQ(stack.GetDepth(), 1);
    EXPECT_TRUE(Same(stack.GetMatrix(), Matrix4x4f::identity));
    stack.Push(Translation(1));
    stack.Push(Translation(2));
    stack.Pop();
    EXPECT_TRUE(Same(stack.GetMatrix(), Translation(2)));
    stack.Pop();
    EXPECT_TRUE(Same(stack.GetMatrix(), Translation(1)));

    stack.Reset();
    LogCapture log;
    stack.Pop();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Matrix stack empty"});
    EXPECT_EQ(stack.GetDepth(), 1);
    EXPECT_TRUE(Same(stack.GetMatrix(), Matrix4x4f::identity));
}

// Sixteen slots hold fifteen pushes: the sixteenth is refused and the fifteenth comes back on the next pop.
TEST(MatrixStackTest, FifteenPushesFit)
{
    MatrixStack stack;
    for (int i = 1; i <= 15; ++i)
        stack.Push(Translation(float(i)));
    EXPECT_EQ(stack.GetDepth(), 16);
    LogCapture log;
    stack.Push(Translation(16));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Matrix stack full depth reached"});
    EXPECT_EQ(stack.GetDepth(), 16);
    stack.Pop();
    EXPECT_TRUE(Same(stack.GetMatrix(), Translation(15)));
}
