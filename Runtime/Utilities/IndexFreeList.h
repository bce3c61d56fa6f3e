#pragma once

#include <cstdint>
#include <vector>

// Hands out small integer ids from 1 on and reuses released ones, the most recently released first. A free
// slot holds the next free id after it.
class IndexFreeList
{
public:
    IndexFreeList();

    int32_t Allocate();
    void Release(int32_t index);

private:
    std::vector<int32_t> m_Next;
    int32_t m_NextFree = 1;
};
