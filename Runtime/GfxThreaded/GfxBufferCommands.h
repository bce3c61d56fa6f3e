#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "Runtime/GfxThreaded/GfxClientRecords.h"
#include "Runtime/GfxThreaded/GfxCommandReader.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"

// The device buffer operations, each of its own layout. The worker hands each to the real device's compute
// operation (which no device of this platform implements), with the real objects of the client records it is
// given; it fills in the records the device makes, frees those the device releases and answers the synchronous
// one. Lists carry at most 16 entries (the client refuses more). Each writer beside its reader; the rows are in
// GfxCommandTable.h.

namespace GfxCommands
{
// The id, the size, then the data as a large block.
inline void WriteBufferOperationA(GfxDeviceClient& out, int32_t id, const void* data, uint32_t size)
{
    out.Write(id);
    out.Write(int32_t(size));
    out.WriteLargeBlock(data, size);
}
inline void RunBufferOperationA(GfxCommandReader& in)
{
    const int32_t id = in.Value<int32_t>();
    const int32_t size = in.Value<int32_t>();
    const uint8_t* data = in.LargeBlock(uint32_t(std::max(size, 0)));
    in.device.SetComputeBufferData(id, data, size_t(std::max(size, 0)));
}

// The first, the third and the second value, in that order; the client waits.
inline void WriteBufferOperationB(GfxDeviceClient& out, int32_t first, int32_t second, int32_t third)
{
    out.Write(first);
    out.Write(third);
    out.Write(second);
}
inline void RunBufferOperationB(GfxCommandReader& in)
{
    const int32_t first = in.Value<int32_t>();
    const int32_t third = in.Value<int32_t>();
    in.Value<int32_t>();
    in.Release();
    in.device.ComputeBufferOpA(first, nullptr, size_t(std::max(third, 0)));
    in.Reply();
}

// The operations of a few values: K of four, C, P and Q of three, D and E of two, L, R and S of one.
template <class... Values>
void WriteBufferValues(GfxDeviceClient& out, Values... values)
{
    static_assert((std::is_same_v<Values, int32_t> && ...), "the values are 32-bit words");
    (out.Write(values), ...);
}
// The words of a value operation, copied out of the stream before the device sees them.
template <uint32_t Count>
std::array<int32_t, Count> BufferWords(GfxCommandReader& in)
{
    std::array<int32_t, Count> words{};
    std::memcpy(words.data(), in.Bytes(4 * Count, 4), 4 * Count);
    return words;
}
inline void RunBufferOperationC(GfxCommandReader& in)
{
    const auto v = BufferWords<3>(in);
    in.device.CopyComputeBufferCount(v[0], v[1], uint32_t(v[2]));
}
inline void RunBufferOperationD(GfxCommandReader& in)
{
    const auto v = BufferWords<2>(in);
    in.device.ComputeBufferOpB(v[0], v[1]);
}
inline void RunBufferOperationE(GfxCommandReader& in)
{
    const auto v = BufferWords<2>(in);
    in.device.SetRandomWriteTargetBuffer(v[0], v[1]);
}
inline void RunBufferOperationF(GfxCommandReader& in)
{
    in.device.ClearRandomWriteTargets();
}
inline void RunBufferOperationK(GfxCommandReader& in)
{
    const auto v = BufferWords<4>(in);
    in.device.CreateComputeBuffer(v[0], size_t(std::max(v[1], 0)), size_t(std::max(v[2], 0)), uint32_t(v[3]));
}
inline void RunBufferOperationL(GfxCommandReader& in)
{
    in.device.DestroyComputeBuffer(BufferWords<1>(in)[0]);
}
inline void RunBufferOperationP(GfxCommandReader& in)
{
    const auto v = BufferWords<3>(in);
    in.device.ComputeProgramOpH(v[0], v[1], v[2]);
}
inline void RunBufferOperationQ(GfxCommandReader& in)
{
    const auto v = BufferWords<3>(in);
    in.device.DrawProceduralIndirect(GfxPrimitiveType(v[0]), v[1], uint32_t(v[2]));
}
inline void RunBufferOperationR(GfxCommandReader& in)
{
    in.device.ComputeProgramOpI(BufferWords<1>(in)[0]);
}
inline void RunBufferOperationS(GfxCommandReader& in)
{
    in.device.ReservedHookE(BufferWords<1>(in)[0]);
}

// The cell that receives the buffer, the size, then the data as a large block.
inline void WriteBufferOperationG(GfxDeviceClient& out, ClientHandleCell* cell, const void* data, uint32_t size)
{
    out.Write(cell);
    out.Write(int32_t(size));
    out.WriteLargeBlock(data, size);
}
inline void RunBufferOperationG(GfxCommandReader& in)
{
    auto* cell = in.Value<ClientHandleCell*>();
    const int32_t size = in.Value<int32_t>();
    const uint8_t* data = in.LargeBlock(uint32_t(std::max(size, 0)));
    const intptr_t real = in.device.ComputeProgramOpA(data, size_t(std::max(size, 0)));
    if (cell != nullptr)
        cell->real = reinterpret_cast<void*>(real);
}

// The worker deletes the cell.
inline void WriteBufferOperationH(GfxDeviceClient& out, ClientHandleCell* cell)
{
    out.Write(cell);
}
inline void RunBufferOperationH(GfxCommandReader& in)
{
    auto* cell = in.Value<ClientHandleCell*>();
    intptr_t real = cell != nullptr ? reinterpret_cast<intptr_t>(cell->real.load()) : 0;
    in.device.ComputeProgramOpB(real);
    delete cell;
}

// The count, then that many records the worker fills in.
inline void WriteBufferOperationI(GfxDeviceClient& out, int count, ClientBufferRecord* const* records)
{
    out.Write(int32_t(count));
    for (int i = 0; i < count; ++i)
        out.Write(records[i]);
}
inline void RunBufferOperationI(GfxCommandReader& in)
{
    int32_t count = 0;
    if (!in.Count(count))
        return;
    ClientBufferRecord* records[kMaxClientBufferEntries] = {};
    int32_t values[kMaxClientBufferEntries] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        records[i] = in.Value<ClientBufferRecord*>();
        values[i] = records[i] != nullptr ? records[i]->value : 0;
    }
    intptr_t outputs[kMaxClientBufferEntries] = {};
    in.device.ComputeProgramOpC(count, values, outputs);
    for (int32_t i = 0; i < count; ++i)
        if (records[i] != nullptr)
            records[i]->real = outputs[i];
    in.Release();
}

// The count, then that many records the worker deletes.
inline void WriteBufferOperationJ(GfxDeviceClient& out, int count, ClientBufferRecord* const* records)
{
    out.Write(int32_t(count));
    for (int i = 0; i < count; ++i)
        out.Write(records[i]);
}
inline void RunBufferOperationJ(GfxCommandReader& in)
{
    int32_t count = 0;
    if (!in.Count(count))
        return;
    intptr_t objects[kMaxClientBufferEntries] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        auto* record = in.Value<ClientBufferRecord*>();
        if (record != nullptr)
            objects[i] = record->real;
        delete record;
    }
    in.device.ComputeProgramOpD(count, objects);
    in.Release();
}

// The count and a value, then per entry its cell and three values, then the size and the data as a large block.
inline void WriteBufferOperationM(GfxDeviceClient& out, int count, ClientHandleCell* const* cells, const int32_t* first,
                                  const int32_t* second, const int32_t* third, int32_t value, const void* data,
                                  uint32_t size)
{
    out.Write(int32_t(count));
    out.Write(value);
    for (int i = 0; i < count; ++i)
    {
        out.Write(cells[i]);
        out.Write(first[i]);
        out.Write(second[i]);
        out.Write(third[i]);
    }
    out.Write(int32_t(size));
    out.WriteLargeBlock(data, size);
}
inline void RunBufferOperationM(GfxCommandReader& in)
{
    int32_t count = 0;
    if (!in.Count(count))
        return;
    const int32_t value = in.Value<int32_t>();
    intptr_t objects[kMaxClientBufferEntries] = {};
    int32_t first[kMaxClientBufferEntries] = {};
    int32_t second[kMaxClientBufferEntries] = {};
    int32_t third[kMaxClientBufferEntries] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        const auto* cell = in.Value<ClientHandleCell*>();
        objects[i] = cell != nullptr ? reinterpret_cast<intptr_t>(cell->real.load()) : 0;
        const auto words = BufferWords<3>(in);
        first[i] = words[0];
        second[i] = words[1];
        third[i] = words[2];
    }
    const int32_t size = in.Value<int32_t>();
    const uint8_t* data = in.LargeBlock(uint32_t(std::max(size, 0)));
    in.device.ComputeProgramOpE(count, objects, value, uint32_t(std::max(size, 0)), data, first, second, third);
    in.Release();
}

// Four lists, each its count and then its entries: pairs, single values, pairs and triples.
inline void WriteBufferOperationN(GfxDeviceClient& out, int firstCount, const int32_t* firstA, const int32_t* firstB,
                                  int secondCount, const int32_t* second, int thirdCount, const int32_t* thirdA,
                                  const int32_t* thirdB, int fourthCount, const int32_t* fourthA,
                                  const int32_t* fourthB, const int32_t* fourthC)
{
    out.Write(int32_t(firstCount));
    for (int i = 0; i < firstCount; ++i)
    {
        out.Write(firstA[i]);
        out.Write(firstB[i]);
    }
    out.Write(int32_t(secondCount));
    for (int i = 0; i < secondCount; ++i)
        out.Write(second[i]);
    out.Write(int32_t(thirdCount));
    for (int i = 0; i < thirdCount; ++i)
    {
        out.Write(thirdA[i]);
        out.Write(thirdB[i]);
    }
    out.Write(int32_t(fourthCount));
    for (int i = 0; i < fourthCount; ++i)
    {
        out.Write(fourthA[i]);
        out.Write(fourthB[i]);
        out.Write(fourthC[i]);
    }
}
inline void RunBufferOperationN(GfxCommandReader& in)
{
    // Per list its count and its columns (a pair, a single value, a pair, a triple), each of up to 16 entries.
    constexpr int kWidths[4] = {2, 1, 2, 3};
    int32_t counts[4] = {};
    int32_t columns[4][3][kMaxClientBufferEntries] = {};
    for (int list = 0; list < 4; ++list)
    {
        if (!in.Count(counts[list]))
            return;
        for (int32_t i = 0; i < counts[list]; ++i)
            for (int column = 0; column < kWidths[list]; ++column)
                columns[list][column][i] = in.Value<int32_t>();
    }
    in.device.ComputeProgramOpF(counts[0], columns[0][0], columns[0][1], counts[1], columns[1][0], counts[2],
                                columns[2][0], columns[2][1], counts[3], columns[3][0], columns[3][1], columns[3][2]);
    in.Release();
}

inline void WriteBufferOperationO(GfxDeviceClient& out, ClientHandleCell* cell, int32_t a, int32_t b, int32_t c)
{
    out.Write(cell);
    out.Write(a);
    out.Write(b);
    out.Write(c);
}
inline void RunBufferOperationO(GfxCommandReader& in)
{
    const auto* cell = in.Value<ClientHandleCell*>();
    const auto v = BufferWords<3>(in);
    in.device.ComputeProgramOpG(cell != nullptr ? reinterpret_cast<intptr_t>(cell->real.load()) : 0, v[0], v[1], v[2]);
}

} // namespace GfxCommands
