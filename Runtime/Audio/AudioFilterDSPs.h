#pragma once

#include <vector>

namespace AudioKit
{
class DSP;
}
namespace Orrin
{
class GameObject;
}

// The DSPs of a game object's filters, in component order: its filter components' and the script filters of its
// script behaviours (made when `create` is set, else only those that exist). True when there is at least one.
bool GetFilterDSPs(Orrin::GameObject* gameObject, bool create, std::vector<AudioKit::DSP*>& out);
