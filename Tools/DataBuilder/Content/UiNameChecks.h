#pragma once

#include <string>
#include <vector>

class Object;

// The names that a built behaviour's UI delegates and property references reach: each delegate's method must be
// one the target's class declares, each reference's member a public field or property of its target. One
// message per name that does not resolve, naming the behaviour's class and field.
std::vector<std::string> CheckUiNames(Object& object);
