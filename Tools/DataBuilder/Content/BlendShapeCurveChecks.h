#pragma once

#include <string>
#include <vector>

class Object;

// The blend-shape channels that an animator's clips weight by name ("blendShape." and the channel): each curve's
// path must reach a skinned mesh renderer under the animator, whose mesh has a channel of that name; the
// animator would leave the curve unbound otherwise. One message per curve that does not resolve.
std::vector<std::string> CheckBlendShapeCurves(Object& object);
