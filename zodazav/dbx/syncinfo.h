#pragma once
// The fixed table of the record kinds that companion modules synchronise
// between a drawing's project database and a project database file.
#include "zodazav_export.h"

#include "krv_blob.h"

#include <boost/function.hpp>

#include <cstddef>
#include <cstdint>

namespace krv {

struct SyncEntry {
  std::int32_t kwh;
  std::int32_t kwlFrom;  // (-1, -2): every key of the group
  std::int32_t kwlTo;
  std::uint32_t flags;
  boost::function<bool(const krv::Blob&)> headerAnalyzer;
};

struct ZODAZAV_EXPORT SyncInfo {
  enum : std::uint32_t {
    kHeadersOnly = 0x01,
    kNodMaster = 0x02,
    kSyncFromSdbOnUpdate = 0x04,
    kSystemDialogData = 0x08,
    kSaveToNod = 0x10,
    kSaveToZtb = 0x20,
    kOnExport = 0x40,
  };
  static const std::size_t count = 15;

  static const SyncEntry* begin();
  static const SyncEntry* end();
  // Throws std::out_of_range for index 15 or more.
  static SyncEntry& at(std::size_t index);

  static bool copyAll(const SyncEntry* it);
  static bool headersOnly(const SyncEntry* it);
  static bool isNodMaster(const SyncEntry* it);
  static bool syncFromSdbOnUpdate(const SyncEntry* it);
  static bool isSystemDialogData(const SyncEntry* it);
  static bool saveToNOD(const SyncEntry* it);
  static bool saveToZTB(const SyncEntry* it);
  static bool onExport(const SyncEntry* it);
  static boost::function<bool(const krv::Blob&)> analyzeHeader(const SyncEntry* it);
};

}  // namespace krv
