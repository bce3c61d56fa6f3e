#include <gtest/gtest.h>

#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Tintora/FastPropertyName.h"

namespace
{
class PropertySheetLookups : public testing::Test
{
protected:
    void SetUp() override { Tintora::InitializeShaderSystem(); }

    static int Name(const char* name) { return FastPropertyName(name).index; }
    static Vector4f Lookup(const Tintora::PropertySheet& sheet, int name, int* source)
    {
        return *sheet.GetVectorValueProp(name, source);
    }
};

// Drawing lookups answer from the sheet's recent entries: a copy must not write through to the original's
// values, names sharing a cache slot must not answer for each other, and a built-in handle is still the
// device's value and a missing one still the global sheet's.
TEST_F(PropertySheetLookups, CachedEntriesStayTheirSheetsAndNames)
{
    Tintora::PropertySheet original;
    const int a = Name("_SheetCacheA");
    original.SetVector(a, Vector4f(1, 2, 3, 4));
    Tintora::PropertySheet copy(original);
    copy.SetVector(a, Vector4f(5, 6, 7, 8));
    int source = -1;
    EXPECT_EQ(Lookup(original, a, &source).x, 1);
    EXPECT_EQ(source, Tintora::kPropSourceOwn);
    EXPECT_EQ(Lookup(copy, a, &source).x, 5);
    EXPECT_EQ(copy.GetVector(a).x, 5);

    // Every name of a slot's row, set and then read back.
    for (int i = 0; i < 40; ++i)
        original.SetFloat(a + i, float(i));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(*original.GetFloatValueProp(a + i, &source), float(i)) << i;
    original.SetVectorComponent(a, 1, 9);
    original.SetVector(a, Vector4f(0, 0, 0, 10));
    EXPECT_EQ(Lookup(original, a, &source).w, 10);
    EXPECT_EQ(original.GetVector(a).w, 10);

    const int builtin = 0x40000000 + 1;
    original.SetVector(builtin, Vector4f(3, 3, 3, 3));
    Lookup(original, builtin, &source);
    EXPECT_EQ(source, Tintora::kPropSourceBuiltin);

    const int global = Name("_SheetCacheGlobal");
    Tintora::GetGlobalProperties()->SetVector(global, Vector4f(2, 0, 0, 0));
    EXPECT_EQ(Lookup(original, global, &source).x, 2);
    EXPECT_EQ(source, Tintora::kPropSourceGlobal);
    original.SetVector(global, Vector4f(4, 0, 0, 0));
    EXPECT_EQ(Lookup(original, global, &source).x, 4);
    EXPECT_EQ(source, Tintora::kPropSourceOwn);
}
} // namespace
