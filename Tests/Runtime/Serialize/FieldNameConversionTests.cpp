#include "Runtime/Serialize/FieldNameConversion.h"

#include <gtest/gtest.h>

#include <string>

// Renamed fields: one set of former names per (class, current name); a repeated registration adds
// nothing, and keys compare by content, not by pointer.
TEST(FieldNameConversionTest, RegistrationsMergeByContent)
{
    RegisterFieldNameConversion("PhysicMaterial", "bouncyness", "bounciness");
    RegisterFieldNameConversion("PhysicMaterial", "bouncyness", "bounciness");
    const std::string className = "PhysicMaterial";
    const std::string current = "bounciness";
    RegisterFieldNameConversion(className.c_str(), "bouncynessOld", current.c_str());
    RegisterFieldNameConversion("Camera", "is ortho graphic", "orthographic");

    const FieldNameConversionTable* table = GetFieldNameConversionTable();
    ASSERT_NE(table, nullptr);
    auto it = table->find({"PhysicMaterial", "bounciness"});
    ASSERT_NE(it, table->end());
    EXPECT_EQ(it->second.size(), 2u);
    EXPECT_EQ(it->second.count("bouncyness"), 1u);
    EXPECT_EQ(table->count({"Camera", "orthographic"}), 1u);
    EXPECT_EQ(table->count({"Camera", "bounciness"}), 0u);
}
