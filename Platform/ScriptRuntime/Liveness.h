#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

// A walk of the script heap by metadata: from the static fields of every class and from given roots, it
// reports each reachable object whose class derives from the filter, in batches, each object once per walk.
// It follows declared reference fields, arrays and collections; state kept only by lambdas or suspended
// enumerator bodies is not seen.

namespace ScriptRuntime
{

using LivenessReport = void (*)(System::Object** objects, int32_t count, void* userData);
struct LivenessState;

// maximumCount is the batch size (at least 1).
LivenessState* LivenessBegin(Class* filter, int32_t maximumCount, LivenessReport report, void* userData);
void LivenessFromStatics(LivenessState* state);
void LivenessFromRoot(LivenessState* state, System::Object* root);
// Reports the last batch and frees the state.
void LivenessEnd(LivenessState* state);

}
