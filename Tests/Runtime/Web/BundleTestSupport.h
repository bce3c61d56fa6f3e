#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Misc/AssetBundle.h"
#include "Tests/Runtime/Serialize/Persistent/PersistentTestSupport.h"

#include <gtest/gtest.h>

// A bundle file: the bundle at local object 1 listing a sample object under "Sample", as the data builder
// writes it.
inline std::vector<uint8_t> BundleFileBytes(uint32_t runtimeCompatibility, int sampleCount,
                                            const std::string& fileName = "CAB-test")
{
    DataFileSet builder;
    auto* bundle = builder.Create<AssetBundle>(fileName);
    auto* sample = builder.Create<SampleObject>(fileName);
    sample->m_Count = sampleCount;
    AssetInfo info;
    info.asset = sample;
    bundle->m_Container.emplace("sample", info);
    bundle->m_MainAsset = info;
    bundle->m_RuntimeCompatibility = runtimeCompatibility;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(builder.WriteToMemory(fileName, bytes));
    builder.DestroyObjects();
    return bytes;
}

