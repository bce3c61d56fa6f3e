#pragma once

#include <deque>

// Keeps a file on the persistent manager's active-file stack for the length of one read, so the reference
// conversions inside it number file IDs against that file; reads nest.
class ActiveFileScope
{
public:
    ActiveFileScope(std::deque<int>& stack, int index) : m_Stack(stack) { m_Stack.push_back(index); }
    ~ActiveFileScope() { m_Stack.pop_back(); }
    ActiveFileScope(const ActiveFileScope&) = delete;
    ActiveFileScope& operator=(const ActiveFileScope&) = delete;

private:
    std::deque<int>& m_Stack;
};
