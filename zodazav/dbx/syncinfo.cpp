// The synchronisation table and its predicates.
#include "syncinfo.h"

#include "SmartAssert.h"

#include <stdexcept>

namespace krv {

namespace {

SyncEntry s_table[SyncInfo::count] = {
    {10, 0, 0, 0x7c, {}},    {10, 1, 1, 0x7c, {}},    {0, 96, 96, 0x7c, {}},   {0, 97, 97, 0x74, {}},
    {0, 98, 98, 0x74, {}},   {0, 99, 99, 0x7c, {}},   {0, 100, 100, 0x74, {}}, {1, -1, -2, 0x74, {}},
    {2, -1, -2, 0x74, {}},   {4, -1, -2, 0x74, {}},   {9, -1, -2, 0x74, {}},   {173, -1, -2, 0x74, {}},
    {12, -1, -2, 0x57, {}},  {14, 1000000, 2147483647, 0x56, {}},             {10, 100, 999, 0x1a, {}},
};

bool flag(const SyncEntry* it, std::uint32_t bit)
{
  KRV_ASSERT(it);
  return it && (it->flags & bit) != 0;
}

}  // namespace

const SyncEntry* SyncInfo::begin() { return s_table; }
const SyncEntry* SyncInfo::end() { return s_table + count; }

SyncEntry& SyncInfo::at(std::size_t index)
{
  if (index >= count)
    throw std::out_of_range("SyncInfo::at(): index out of range");
  return s_table[index];
}

bool SyncInfo::copyAll(const SyncEntry* it)
{
  KRV_ASSERT(it);
  return it && it->kwlFrom == -1 && it->kwlTo == -2;
}

bool SyncInfo::headersOnly(const SyncEntry* it) { return flag(it, kHeadersOnly); }
bool SyncInfo::isNodMaster(const SyncEntry* it) { return flag(it, kNodMaster); }
bool SyncInfo::syncFromSdbOnUpdate(const SyncEntry* it) { return flag(it, kSyncFromSdbOnUpdate); }
bool SyncInfo::isSystemDialogData(const SyncEntry* it) { return flag(it, kSystemDialogData); }
bool SyncInfo::saveToNOD(const SyncEntry* it) { return flag(it, kSaveToNod); }
bool SyncInfo::saveToZTB(const SyncEntry* it) { return flag(it, kSaveToZtb); }
bool SyncInfo::onExport(const SyncEntry* it) { return flag(it, kOnExport); }

boost::function<bool(const krv::Blob&)> SyncInfo::analyzeHeader(const SyncEntry* it)
{
  KRV_ASSERT(it);
  return it ? it->headerAnalyzer : boost::function<bool(const krv::Blob&)>();
}

}  // namespace krv
