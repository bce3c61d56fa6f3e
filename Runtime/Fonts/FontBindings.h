#pragma once

// The internal calls of the script Font and TextGenerator, which the fonts module's record registers.
void RegisterFontBindings();
