#pragma once

class AnimationClip;
namespace Orrin
{
class GameObject;
}

// Poses the game object and its children with the clip at one time, playing nothing: the time is wrapped into
// the clip's range by the wrap mode, then each curve of at least two keys is bound, sampled and written, and
// its object told. Curves that do not bind are skipped.
void SampleAnimation(Orrin::GameObject& gameObject, AnimationClip& clip, float time, int wrapMode);
