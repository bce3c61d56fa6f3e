#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The service's side of body scrambling: a xorshift keystream started from the 32 hexadecimal digits that
// travel in the "obfusc" header, XORed over the body four bytes at a time, most significant byte first.

namespace LocalBackend
{

// False for a key that is not 32 hexadecimal digits or is all zero; the body is then left as it is.
bool ScrambleWithKey(std::vector<uint8_t>& data, const std::string& key);

// A fresh non-zero key for an answer.
std::string NewScrambleKey();

}
