// libFuzzer target for the data folder's checksum list: any bytes parse or are refused without fault, and a list
// that parses writes out as a list that parses to the same entries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Serialize/DataChecksums.h"
#include "Tests/Fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataChecksumTable table;
    if (!table.Parse(std::string(reinterpret_cast<const char*>(data), size)).empty())
        return 0;
    DataChecksumTable again;
    FuzzSupport::Check(again.Parse(table.Format()).empty());
    FuzzSupport::Check(again.GetFiles() == table.GetFiles());
    return 0;
}
