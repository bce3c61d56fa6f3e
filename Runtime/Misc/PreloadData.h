#pragma once

#include <vector>

#include "Runtime/Core/NamedObject.h"
#include "Runtime/Core/PPtr.h"

// The assets a level reads before anything else of it, in the order to read them. The build stores one at
// local ID 1 of every level's shared-assets file. The unused-asset pass does not follow its references, so
// the list keeps nothing loaded.
class PreloadData : public NamedObject
{
    DECLARE_OBJECT_CLASS(PreloadData, NamedObject, 150)
    DECLARE_TRANSFER_FUNCTIONS()

    PreloadData(MemLabelId label, ObjectCreationMode mode);
    ~PreloadData() override;

    std::vector<PPtr<Object>> m_Assets;
};

// Where the build keeps a level's preload data in its shared-assets file.
constexpr int kPreloadDataLocalID = 1;
