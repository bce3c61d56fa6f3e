#include "Platform/ScriptRuntime/Heap.h"
#include "Tests/ScriptApi/ScriptApiTest.h"
#include "UiToolkit/BetterList.h"

#include <gtest/gtest.h>

#include <vector>

// The toolkit's growable list: its growth, the array it hands out, and its sort.

namespace BetterListTestsLocal
{
using IntList = UiToolkit::BetterList<int32_t>;

class BetterListTest : public ScriptApiTest
{
protected:
    static std::vector<int> Entries(IntList* list)
    {
        std::vector<int> entries;
        for (int32_t i = 0; i < list->size; ++i)
            entries.push_back((*list)[i]);
        return entries;
    }
};

// Storage starts at 32 entries and doubles; ToArray trims it to the entries, and that array stays the list's.
TEST_F(BetterListTest, GrowthAndTheArrayItHandsOut)
{
    IntList* list = ScriptRuntime::New<IntList>();
    EXPECT_EQ(list->ToArray(), nullptr);
    EXPECT_EQ(list->Pop(), 0);
    const struct
    {
        int adds;
        int capacity;
    } growth[] = {{1, 32}, {32, 32}, {33, 64}, {65, 128}};
    for (const auto& g : growth)
    {
        while (list->size < g.adds)
            list->Add(list->size);
        EXPECT_EQ(list->buffer->get_Length(), g.capacity) << g.adds;
    }
    IntList* small = ScriptRuntime::New<IntList>();
    for (int i = 0; i < 5; ++i)
        small->Add(i);
    ScriptRuntime::ArrayOf<int32_t>* array = small->ToArray();
    EXPECT_EQ(array->get_Length(), 5);
    EXPECT_EQ(small->buffer, array);
    small->Clear();
    small->Add(9);
    EXPECT_EQ(array->Data()[0], 9);
    small->Insert(-1, 7);
    small->Insert(99, 8);
    EXPECT_EQ(Entries(small), (std::vector<int>{9, 7, 8}));
    EXPECT_EQ(small->buffer->get_Length(), 5);
}

// The sort keeps equal entries in their order.
TEST_F(BetterListTest, SortIsStable)
{
    IntList* list = ScriptRuntime::New<IntList>();
    for (int v : {31, 12, 22, 11, 32, 21})
        list->Add(v);
    list->SortBy([](int32_t a, int32_t b) { return a / 10 - b / 10; });
    EXPECT_EQ(Entries(list), (std::vector<int>{12, 11, 22, 21, 31, 32}));
}

}
