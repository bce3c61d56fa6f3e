#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GpuProgram.h"

namespace Tintora
{
class PropertySheet;

// Writes one float, vector or matrix parameter of a value block from the sheet (own, global, built-in or the
// default) and returns the end of what was written.
uint8_t* WriteSheetValueParam(const PropertySheet& sheet, const GpuProgramValueParam& param, uint8_t* out);

// What the float and vector parameters of a few programs resolve to in one sheet: pointers to its values,
// the global sheet's or the shared defaults, so applying a pass copies each value without looking it up.
// Device built-ins and matrices are looked up at each write (the device's values move with the device,
// arrays with the sheet's float buffer). A plan holds while the program's layout stamp and the entry stamps
// of the sheet and of the global sheet are those it was made with: entries are never removed and map nodes
// never move, so until then every pointer still addresses the value a lookup would find. Main thread only,
// as the sheets are.
class SheetValueCache
{
public:
    // Writes the program's value parameters (its own list, then each constant buffer's) from the sheet that
    // owns this cache and returns the end.
    uint8_t* Write(const GpuProgramUniforms& uniforms, const PropertySheet& sheet, uint8_t* out);

private:
    enum Kind : uint8_t
    {
        kVector,
        kFloat,
        kLookUp,
    };
    // Per parameter, in block order: where its value is and how it is written. Parameters looked up at each
    // write are copied: copies of a description share its stamp, and may outlive it.
    struct Plan
    {
        uint64_t layout = 0;
        uint64_t sheet = 0;
        uint64_t global = 0;
        bool onlyVectors = true;
        std::vector<const void*> values;
        std::vector<Kind> kinds;
        std::vector<GpuProgramValueParam> lookUps;
    };
    static constexpr int kPlans = 4;

    // When the last plan used does not hold: the program's plan, made again if the sheets gained entries since
    // it was made, or made in the place of the oldest.
    const Plan& FindPlan(const GpuProgramUniforms& uniforms, const PropertySheet& sheet, uint64_t globalStamp);
    static void Build(Plan& plan, const GpuProgramUniforms& uniforms, const PropertySheet& sheet);
    static uint8_t* WriteMixed(const Plan& plan, const PropertySheet& sheet, uint8_t* out);

    Plan m_Plans[kPlans];
    int m_LastPlan = 0;
    int m_NextPlan = 0;
};
} // namespace Tintora
