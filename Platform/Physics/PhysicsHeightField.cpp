/*
 * Keeps a grid of packed height samples for collision shapes and answers lookups by row and
 * column. Load checks the descriptor and copies its samples, then derives a second, transposed
 * array of heights with their range. Shapes read that array in place, so LoadFromDesc makes every
 * user again once new samples are in. The field is counted by references and deleted when the last
 * one is released.
 */
#include "Platform/Physics/PhysicsKitPrivate.h"

#include <algorithm>

using namespace PhysicsKitDetail;

bool PhysicsHeightFieldDesc::IsValid() const
{
    // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32 and pass the cap.
    return rows >= 2 && columns >= 2 && uint64_t(rows) * columns <= (uint64_t(1) << 28) &&
           sampleFormat == kPhysicsHeightFieldS16TriangleMaterials && sampleStride == 4 && samples != nullptr;
}

bool HeightFieldImpl::Load(const PhysicsHeightFieldDesc& desc)
{
    // Refused before anything is touched, so a failed load leaves the former samples in place.
    if (!desc.IsValid())
        return false;
    rows = desc.rows;
    columns = desc.columns;
    samples.assign(desc.samples, desc.samples + size_t(rows) * columns);
    heights.resize(samples.size());
    lowest = highest = int16_t(samples[0] & 0xFFFF);
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < columns; ++c)
        {
            const int16_t h = int16_t(samples[size_t(r) * columns + c] & 0xFFFF);
            // Samples run row by row, heights column by column: with 3 rows and 2 columns, row 2
            // of column 0 is sample 4 but height 2.
            heights[size_t(c) * rows + r] = h;
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
        }
    // The library splits every cell the same way; the first sample's flag decides for all.
    diagonalFromFirst = (samples[0] & (1u << 23)) != 0;
    return true;
}

void PhysicsKitDetail::RetainHeightField(HeightFieldImpl* field)
{
    ++field->references;
}

PhysicsHeightField* CreatePhysicsHeightField(const PhysicsHeightFieldDesc& desc)
{
    auto* field = new HeightFieldImpl();
    if (!field->Load(desc))
    {
        delete field;
        return nullptr;
    }
    return field;
}

void ReleasePhysicsHeightField(PhysicsHeightField* field)
{
    auto* impl = static_cast<HeightFieldImpl*>(field);
    if (impl != nullptr && --impl->references == 0)
        delete impl;
}

uint32_t PhysicsHeightField::GetRows() const
{
    return static_cast<const HeightFieldImpl*>(this)->rows;
}

uint32_t PhysicsHeightField::GetColumns() const
{
    return static_cast<const HeightFieldImpl*>(this)->columns;
}

int16_t PhysicsHeightField::GetHeight(uint32_t row, uint32_t column) const
{
    const auto* impl = static_cast<const HeightFieldImpl*>(this);
    return row < impl->rows && column < impl->columns ? impl->heights[size_t(column) * impl->rows + row] : 0;
}

uint32_t PhysicsHeightField::GetSample(uint32_t row, uint32_t column) const
{
    const auto* impl = static_cast<const HeightFieldImpl*>(this);
    return row < impl->rows && column < impl->columns ? impl->samples[size_t(row) * impl->columns + column] : 0;
}

bool PhysicsHeightField::LoadFromDesc(const PhysicsHeightFieldDesc& desc)
{
    auto* impl = static_cast<HeightFieldImpl*>(this);
    if (!impl->Load(desc))
        return false;
    // The shapes read the heights in place: each is made again over the new samples.
    const std::vector<ShapeImpl*> users = impl->users;
    // Walks a copy, so the loop holds even if remaking a shape alters the field's own list.
    for (ShapeImpl* user : users)
    {
        user->material = user->materialHighBits | int((impl->samples.front() >> 16) & 0x7F);
        user->ApplyDimensions();
    }
    return true;
}
