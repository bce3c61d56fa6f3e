#pragma once

// The internal calls of AssetBundle and AssetBundleRequest, which the module's record registers.
void RegisterAssetBundleBindings();
