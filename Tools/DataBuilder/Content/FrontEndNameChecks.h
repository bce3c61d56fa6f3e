#pragma once

#include <string>
#include <vector>

class Object;

// Whether the object is the run flow's game controller, which drives the front end through its screens.
bool HoldsRunFlow(Object& object);

// The names the front-end controller and its screens look up among the panels beside it: one message per name a
// built scene's controller would not find ("Panel/Child" names a child below a panel). A scene without the run
// flow (a developer lab showing its own panels) needs only those the controller looks up when it wakes.
std::vector<std::string> CheckFrontEndNames(Object& object, bool runFlow);
