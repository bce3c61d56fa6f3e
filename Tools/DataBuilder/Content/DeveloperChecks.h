#pragma once

#include <string>
#include <vector>

class Object;

// Release data holds no developer component (the overlay and its tools): one message for an object that is one.
std::vector<std::string> CheckReleaseComponent(Object& object);
