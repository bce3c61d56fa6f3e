#pragma once

// True for 0 and for every power of two. In unsigned arithmetic: values often come from file data, and the most
// negative int has no predecessor.
inline bool IsPowerOfTwoOrZero(int x)
{
    const unsigned u = unsigned(x);
    return (u & (u - 1)) == 0;
}
