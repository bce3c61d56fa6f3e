#include <vector>

#include "Runtime/Misc/QualitySettings.h"
#include "Tools/DataBuilder/DataBuild.h"
#include "Tools/DataBuilder/DataContent.h"

// A quality settings object made from code starts without levels; the build's one (made with the other global
// managers) gets the six default levels, "Good" current.
void AddQualityLevels(DataBuild&)
{
    std::vector<Object*> found;
    Object::CollectObjectsOfClass(QualitySettings::kClassID, &found, false);
    for (Object* object : found)
        static_cast<QualitySettings*>(object)->Reset();
}
