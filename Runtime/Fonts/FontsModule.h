#pragma once

struct EngineModule;

// Fonts, their dynamic glyph cache and font back end, rich-text markup and text generation.
const EngineModule& GetFontsModule();
