/*
 * Checks arrays of more than one dimension, both through the typed ArrayOfRank template and
 * through the untyped System::Array calls that take an array of indices. Both views share one flat
 * block of elements, so the tests write through one and read through the other or through raw
 * element addresses. The remaining tests cover how rank affects assignability and which exception
 * each bad shape or index raises.
 */
#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Metadata.h"

#include <functional>

using namespace ScriptRuntime;

namespace ScriptTests
{

class MultiDimensionalArrayTest : public ScriptRuntimeTest
{
};

// A rank-2 array has its class of that rank, lengths per dimension, and its elements flat with the last index
// varying fastest, element i lying i widths after the header.
TEST_F(MultiDimensionalArrayTest, LayoutAndIndexing)
{
    auto* grid = ArrayOfRank<int32_t, 2>::New(2, 3);
    Class* klass = grid->GetClass();
    EXPECT_EQ(klass, GetArrayClass(ClassOf<int32_t>(), 2));
    // Kind Array is for these classes; a one-dimensional vector has kind SZArray instead.
    EXPECT_EQ(klass->kind, TypeKind::Array);
    EXPECT_EQ(klass->elementClass, ClassOf<int32_t>());
    EXPECT_TRUE(klass->IsPointerFree());
    EXPECT_EQ(grid->get_Rank(), 2);
    EXPECT_EQ(grid->get_Length(), 6);
    EXPECT_EQ(grid->GetLength(0), 2);
    EXPECT_EQ(grid->GetLength(1), 3);
    // The upper bound is the last valid index, so a length of 3 gives 2.
    EXPECT_EQ(grid->GetUpperBound(1), 2);
    EXPECT_EQ(grid->GetLowerBound(0), 0);
    // Each element records its own coordinates, so a misplaced one shows in its value.
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t column = 0; column < 3; ++column)
            (*grid)(row, column) = row * 10 + column;
    // With three columns, flat index 5 is 1 * 3 + 2, the element (1, 2) holding 12; index 3 is (1,
    // 0) holding 10. The second argument is the element width in bytes.
    EXPECT_EQ(static_cast<int32_t*>(grid->GetElementAddress(5, 4))[0], 12);
    EXPECT_EQ(static_cast<int32_t*>(grid->GetElementAddress(3, 4))[0], 10);
    // The new index array holds two zeros, so this reads element (0, 0).
    EXPECT_EQ(Unbox<int32_t>(grid->GetValueAt(ArrayOf<int32_t>::New(2))), 0);

    // A vector answers the same queries for its one dimension.
    auto* line = ArrayOf<int32_t>::New(4);
    EXPECT_EQ(line->GetLength(0), 4);
    EXPECT_EQ(line->get_Rank(), 1);
}

// Reference elements of a rank-3 array made through the class library are scanned: they survive collections
// while only the array holds them. Values go in and out boxed, through one index per dimension.
TEST_F(MultiDimensionalArrayTest, CreateInstanceAndValues)
{
    auto* lengths = ArrayOf<int32_t>::New(3);
    (*lengths)[0] = 2;
    (*lengths)[1] = 3;
    (*lengths)[2] = 4;
    System::Type* animalType = System::Type::GetTypeFromClass(ClassOf<Animal>());
    // The strong reference keeps the array itself alive through the collections below; the animal
    // stored in it gets no such handle.
    StrongRef<System::Array> cube(System::Array::CreateInstance(animalType, lengths));
    EXPECT_EQ(cube->GetClass(), GetArrayClass(ClassOf<Animal>(), 3));
    EXPECT_FALSE(cube->GetClass()->IsPointerFree());
    EXPECT_EQ(cube->get_Length(), 24);
    auto* at = ArrayOf<int32_t>::New(3);
    (*at)[0] = 1;
    (*at)[1] = 2;
    (*at)[2] = 3;
    // No local keeps the new animal, so the array element is the reference that has to preserve
    // it.
    cube->SetValueAt(New<Animal>(7), at);
    for (int i = 0; i < 3; ++i)
    {
        // The garbage gives the collector something to reclaim and reuse. Had the element not been
        // scanned, its animal's storage could be taken by one of these and legs would no longer
        // reliably be 7.
        for (int j = 0; j < 2000; ++j)
            New<Animal>(j);
        Collect();
    }
    auto* animal = reinterpret_cast<Animal*>(cube->GetValueAt(at));
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->legs, 7);
    // In a 2 by 3 by 4 array the flat index is 1 * 12 + 2 * 4 + 3 = 23, the last of 24.
    EXPECT_EQ(static_cast<Animal**>(cube->GetData())[23], animal); // (1, 2, 3) is the last element
    // Storing checks the value against the element class, so a string is refused by an Animal
    // array.
    EXPECT_THROW(cube->SetValueAt(Str("not an animal"), at), ScriptException);

    auto* points = ArrayOfRank<Point, 2>::New(2, 2);
    Point point{3.f, 4.f};
    auto* two = ArrayOf<int32_t>::New(2);
    (*two)[0] = 1;
    (*two)[1] = 0;
    // For value elements the content of the box is copied into the array, so the typed access
    // below reads the point's fields directly.
    points->SetValueAt(Box(point), two);
    EXPECT_EQ((*points)(1, 0).y, 4.f);
}

// Arrays of several dimensions: assignable by element class only at the same rank.
TEST_F(MultiDimensionalArrayTest, Assignability)
{
    EXPECT_TRUE(IsAssignableFrom(GetArrayClass(ClassOf<Animal>(), 2), GetArrayClass(ClassOf<Dog>(), 2)));
    // The first argument is the class assigned to. Dog to Animal would be fine, so only the
    // differing rank makes this false; the next line shows the same with equal element classes.
    EXPECT_FALSE(IsAssignableFrom(GetArrayClass(ClassOf<Animal>(), 1), GetArrayClass(ClassOf<Dog>(), 2)));
    EXPECT_FALSE(IsAssignableFrom(GetArrayClass(ClassOf<Animal>(), 3), GetArrayClass(ClassOf<Animal>(), 2)));
    EXPECT_TRUE(IsInstanceOf(ArrayOfRank<Dog*, 2>::New(1, 1), ClassOf<ArrayOfRank<Animal*, 2>>()));
    // A rank of 33 is refused with null, not with an exception.
    EXPECT_EQ(GetArrayClass(ClassOf<int32_t>(), 33), nullptr);
}

// Bad shapes and indices raise the class library's exceptions; a zero-length dimension is allowed.
TEST_F(MultiDimensionalArrayTest, BadShapesAndIndices)
{
    auto* grid = ArrayOfRank<int32_t, 2>::New(2, 3);
    // The element count is 0 * 5 = 0, yet the other dimension keeps its length of 5.
    auto* empty = ArrayOfRank<int32_t, 2>::New(0, 5);
    EXPECT_EQ(empty->get_Length(), 0);
    EXPECT_EQ(empty->GetLength(1), 5);
    // Six elements, as many as the grid has, so the copy between them can fail on rank alone.
    auto* vector = ArrayOf<int32_t>::New(6);
    auto* oneIndex = ArrayOf<int32_t>::New(1);
    // Indices (0, 3) would give flat index 3, which lies inside the grid's six elements as (1, 0).
    // The expected exception therefore needs a check per dimension, not just one of the flat
    // index.
    auto* badIndices = ArrayOf<int32_t>::New(2);
    (*badIndices)[0] = 0;
    (*badIndices)[1] = 3;
    // The oversized case asks for 65536 * 65536 = 2^32 elements; a product kept in 32 bits would
    // wrap to 0 and pass for an empty array.
    const struct
    {
        const char* what;
        std::function<void()> call;
        Class* raised;
    } cases[] = {
        {"negative length", [] { ArrayOfRank<int32_t, 2>::New(2, -1); },
         ClassOf<System::ArgumentOutOfRangeException>()},
        {"too many elements", [] { ArrayOfRank<int8_t, 2>::New(65536, 65536); },
         ClassOf<System::OutOfMemoryException>()},
        {"row out of range", [&] { (*grid)(2, 0); }, ClassOf<System::IndexOutOfRangeException>()},
        {"column out of range", [&] { (*grid)(0, 3); }, ClassOf<System::IndexOutOfRangeException>()},
        {"negative index", [&] { (*grid)(-1, 0); }, ClassOf<System::IndexOutOfRangeException>()},
        {"index past a dimension", [&] { grid->GetValueAt(badIndices); }, ClassOf<System::IndexOutOfRangeException>()},
        {"missing dimension", [&] { grid->GetLength(2); }, ClassOf<System::IndexOutOfRangeException>()},
        {"one index for two", [&] { grid->GetValueAt(oneIndex); }, ClassOf<System::ArgumentException>()},
        {"vector access", [&] { grid->GetValue(0); }, ClassOf<System::ArgumentException>()},
        {"null indices", [&] { grid->GetValueAt(nullptr); }, ClassOf<System::ArgumentNullException>()},
        {"rank mismatch", [&] { System::Array::Copy(vector, 0, grid, 0, 6); }, ClassOf<System::RankException>()},
        {"no lengths", [] { System::Array::CreateInstance(System::Type::GetTypeFromClass(ClassOf<int32_t>()),
                                                          ArrayOf<int32_t>::New(0)); },
         ClassOf<System::ArgumentException>()},
    };
    for (const auto& c : cases)
    {
        // Stays null when the call returns normally, so a case that raises nothing fails the
        // comparison below. Classes are compared exactly, so a derived exception would not match.
        Class* raised = nullptr;
        try
        {
            c.call();
        }
        catch (const ScriptException& exception)
        {
            raised = exception.GetException()->GetClass();
        }
        EXPECT_EQ(raised, c.raised) << c.what;
    }
    // Copies between arrays of the same rank are flat.
    auto* copy = ArrayOfRank<int32_t, 2>::New(3, 2);
    (*grid)(1, 2) = 9;
    // Same rank but different lengths is allowed. Element (1, 2) of the 2 by 3 grid has flat index
    // 5, which in the 3 by 2 copy is 2 * 2 + 1, the element (2, 1).
    System::Array::Copy(grid, 0, copy, 0, 6);
    EXPECT_EQ((*copy)(2, 1), 9);
}

}
