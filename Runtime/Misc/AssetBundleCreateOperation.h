#pragma once

#include "Runtime/Misc/AsyncOperation.h"

// The operation that makes an asset bundle from a finished download; what its script request reads: the bundle
// it produced (an instance ID, 0 until then) and whether the bundle's hashes are checked against this engine.
class AssetBundleCreateOperation : public PreloadManagerOperation
{
public:
    int GetAssetBundleInstanceID() const { return m_AssetBundleInstanceID; }
    void SetAssetBundleInstanceID(int instanceID) { m_AssetBundleInstanceID = instanceID; }
    bool GetCompatibilityChecks() const { return m_CompatibilityChecks; }
    void DisableCompatibilityChecks() { m_CompatibilityChecks = false; }

protected:
    ~AssetBundleCreateOperation() override = default;

private:
    int m_AssetBundleInstanceID = 0;
    bool m_CompatibilityChecks = true;
};
