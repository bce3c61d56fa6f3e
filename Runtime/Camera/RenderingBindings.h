#pragma once

// The internal calls of Camera, RenderSettings and QualitySettings, which the module's record registers.
void RegisterRenderingBindings();
