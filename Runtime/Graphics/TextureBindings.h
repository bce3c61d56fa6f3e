#pragma once

// The internal calls of Texture and its kinds, which the module's record registers.
void RegisterTextureBindings();

// Cleared for the rest of the run once a texture is made from a download without cross-domain permission;
// Texture2D.ReadPixels refuses to run while it is clear.
void SetScreenReadAllowed(bool allowed);
bool IsScreenReadAllowed();
