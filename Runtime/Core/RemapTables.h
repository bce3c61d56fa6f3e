#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"

class Object;

// (source instance ID, clone instance ID) pairs, sorted ascending by source ID by the cloning code.
using TempRemapTable = std::vector<std::pair<int32_t, int32_t>>;

// Redirects references to source objects of a cloned set to their clones; other IDs stay unchanged.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(&table) {}

    int GenerateInstanceID(int instanceID) const;
    int MapInstanceID(int instanceID, uint32_t metaFlags) override
    {
        (void)metaFlags;
        return GenerateInstanceID(instanceID);
    }

private:
    const TempRemapTable* m_Table;
};

// Destroys the object with DestroyObjectImmediately after the delay, in the first delayed-call pass
// of bit 1 or 2 after it is due; nothing happens if the object is destroyed earlier.
void DestroyObjectDelayed(Object* object, float delay);
