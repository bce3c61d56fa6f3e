#pragma once

#include <string>
#include <vector>

class Object;

// The names the front-end controller and its screens look up among the panels beside it: one message per name a
// built scene's controller would not find ("Panel/Child" names a child below a panel).
std::vector<std::string> CheckFrontEndNames(Object& object);
