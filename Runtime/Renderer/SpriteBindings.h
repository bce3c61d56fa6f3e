#pragma once

// The internal calls of Sprite and SpriteRenderer, which the module's record registers.
void RegisterSpriteBindings();
