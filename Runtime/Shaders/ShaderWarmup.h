#pragma once

namespace Orrin
{
class Material;
}

// Binds every program variant of every loaded shader once, drawing one degenerate triangle each, so the driver
// compiles them before they are first needed. Logs "Shader warmup: ..." with the counts and time taken.
void WarmupAllShaders();

// Whether the current quality level provides every option the pass requires (only soft vegetation exists).
bool IsPassEnabledForQuality(int passIndex, const Orrin::Material& material);
