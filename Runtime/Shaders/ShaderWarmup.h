#pragma once

#include <limits>

namespace Orrin
{
class Material;
}

// Binds every program variant of every loaded shader once, drawing one degenerate triangle each, so the driver
// compiles them before they are first needed. Logs "Shader warmup: ..." with the counts and time taken.
void WarmupAllShaders();
// The same warm-up a slice at a time, for a caller that keeps drawing frames meanwhile: each call warms at most
// maxCombinations more (at least one), stopping sooner once the slice has taken maxSeconds of the thread's
// processor time (a driver that compiles on first use takes a tenth of a second for one), and answers true once the last is
// warmed and the line logged; the next call then begins another warm-up over the shaders loaded by then.
bool WarmupAllShadersStep(int maxCombinations, double maxSeconds = std::numeric_limits<double>::infinity());

// Whether the current quality level provides every option the pass requires (only soft vegetation exists).
bool IsPassEnabledForQuality(int passIndex, const Orrin::Material& material);
