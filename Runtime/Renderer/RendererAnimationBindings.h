#pragma once

#include "Runtime/Core/AnimationBinding.h"

// The renderers' custom animation bindings, registered with the animation module's binding cache: blend-shape
// weights (class 137, type 20; from the skinned mesh renderer's class set-up), material references (class 25,
// type 21), material values (class 25, type 22) and the sprite renderer's sprite (class 212, type 23), the last
// three from the renderer's class set-up. Each is one stateless object serving every renderer of its class.
void CreateRendererAnimationBindings();
void DestroyRendererAnimationBindings();
void RegisterBlendshapePropertyBinding();
// Also empties the cache's slot; a second release does nothing.
void ReleaseBlendshapePropertyBinding();
// Null while the type's binding is not made.
IAnimationBinding* GetRendererAnimationBinding(int customType);
