// Record copy, range deletion and synchronisation between two project
// databases, all through the database interface.
#include "ztbcopy.h"

#include "SmartAssert.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace krv {
namespace ztb {

namespace {

// Size in bytes of the first read attempt; only longer records need a second read.
const std::size_t kFirstRead = 512;

#ifdef KRV_ZTB_STANDALONE
using WriteError = krv::ztb::Exception;
#else
using WriteError = krv::Exception;
#endif

// Any status other than ZT_ERR_NONE throws, CD_ERR_TRUNCATED included. Records written before the
// throw stay in the destination.
void writeOrThrow(IZtb& dst, int kwh, int kwl, const krv::Blob& blob, ZtbReadWriteMode mode)
{
  if (dst.write(kwh, kwl, blob.data, blob.len, mode) != ZT_ERR_NONE)
    throw WriteError("ztb::copy(): failed to write.\n");
}

// Walks the records by position: three source records are written with kFirstRecord, kNextRecord,
// kNextRecord. The first empty blob ends the loop, be it the end of the key, a record of length 0
// or one that cannot be read. A source key without a first record leaves the destination
// untouched.
void copyKey(const IZtb& src, IZtb& dst, int kwh, int kwlSrc, int kwlDst)
{
  krv::Blob blob = readBlob(src, kwh, kwlSrc, kFirstRecord);
  ZtbReadWriteMode mode = kFirstRecord;
  while (blob.len != 0) {
    writeOrThrow(dst, kwh, kwlDst, blob, mode);
    mode = kNextRecord;
    blob = readBlob(src, kwh, kwlSrc, kNextRecord);
  }
}

std::set<int> keysOf(const IZtb& db, int kwh)
{
  std::set<int> keys;
  db.getKeysForKwh(kwh, keys);
  return keys;
}

std::set<int> keysOf(const IZtb& db, int kwh, int kwlFrom, int kwlTo)
{
  std::set<int> keys;
  db.getKeysForKwhAndRange(kwh, keys, kwlFrom, kwlTo);
  return keys;
}

// Numbers enter the reports as text.
std::string number(int value) { return std::to_string(value); }

void checkInRange(int key, int kwlFrom, int kwlTo, const char* message = nullptr)
{
  const auto* it = &key;
  KRV_ASSERT(*it >= kwlFrom && *it <= kwlTo)
      .printValue(number(kwlTo), "kwlTo")
      .printValue(number(kwlFrom), "kwlFrom")
      .printValue(number(key), "key")
      .debug(message ? message : "");
}

void checkRange(int kwlFrom, int kwlTo)
{
  KRV_ASSERT(kwlFrom <= kwlTo).printValue(number(kwlFrom), "kwlFrom").printValue(number(kwlTo), "kwlTo");
}

// Keys of d that s lacks: d = {1, 2, 5} and s = {2} give {1, 5}. set_difference needs sorted
// input, which std::set provides.
std::set<int> missingFrom(const std::set<int>& d, const std::set<int>& s)
{
  std::set<int> x;
  std::set_difference(d.begin(), d.end(), s.begin(), s.end(), std::inserter(x, x.end()));
  return x;
}

// Group synchronisation: obsolete destination keys go (the whole group in
// one call when all are obsolete), then every source key is copied.
void syncGroup(const IZtb& src, IZtb& dst, int kwh, const std::function<void(int)>& copyOne)
{
  const std::set<int> s = keysOf(src, kwh);
  const std::set<int> d = keysOf(dst, kwh);
  const std::set<int> x = missingFrom(d, s);
  if (!x.empty()) {
    // x is a subset of d, so equal sizes mean that no destination key survives. With d = {1, 2}
    // and s = {3}, x is {1, 2} and the whole main key goes; with s = {2, 3} only key 1 is deleted.
    if (x.size() == d.size())
      dst.del(kwh, -1);
    else
      for (int kwl : x)
        dst.del(kwh, kwl);
  }
  for (int kwl : s)
    copyOne(kwl);
}

// Deletes key by key even when all keys of the range are obsolete, because deleting the whole main
// key would also take the keys outside the range.
void syncGroupRange(const IZtb& src, IZtb& dst, int kwh, int kwlFrom, int kwlTo,
                    const std::function<void(int)>& copyOne)
{
  checkRange(kwlFrom, kwlTo);
  const std::set<int> s = keysOf(src, kwh, kwlFrom, kwlTo);
  const std::set<int> d = keysOf(dst, kwh, kwlFrom, kwlTo);
  for (int kwl : missingFrom(d, s)) {
    checkInRange(kwl, kwlFrom, kwlTo);
    dst.del(kwh, kwl);
  }
  for (int kwl : s) {
    checkInRange(kwl, kwlFrom, kwlTo);
    copyOne(kwl);
  }
}

}  // namespace

// Relies on read() setting len to the record's full size even when the buffer was too small. A
// 1300-byte record comes back truncated with len 1300, the buffer grows to that size and a second
// read fetches it all. A 100-byte record needs one read, and the buffer shrinks from 512 to 100.
krv::Blob readBlob(const IZtb& ztb, int kwh, int kwl, ZtbReadWriteMode mode)
{
  KRV_ASSERT(ztb.isOpen());
  std::vector<unsigned char> buffer(kFirstRead, 0);
  std::size_t len = kFirstRead;
  const zt_error_t err = ztb.read(kwh, kwl, buffer.data(), len, mode);
  if (err != ZT_ERR_NONE && err != CD_ERR_TRUNCATED)
    return krv::Blob();
  if (len > kFirstRead) {
    buffer.resize(len, 0);
    std::size_t full = len;
    // The first read has already moved the record index; repeating kNextRecord here would fetch
    // the following record instead.
    ztb.read(kwh, kwl, buffer.data(), full, kSameRecord);
  }
  buffer.resize(len);
  return len ? krv::Blob(buffer.data(), len) : krv::Blob();
}

krv::Blob readBlob(const IZtb& db, int kwh, int kwl, ZtbReadWriteMode mode, std::size_t minSize,
                   std::size_t* pSize)
{
  krv::Blob blob = readBlob(db, kwh, kwl, mode);
  // Taken before the padding, so the caller learns the stored length: a 40-byte record with
  // minSize 64 gives 40 here and a blob of 64 bytes. An empty result is not padded and still means
  // no record.
  if (pSize)
    *pSize = blob.len;
  if (blob.len != 0 && blob.len < minSize)
    blob.resize(minSize);
  return blob;
}

void copy(const IZtb& src, IZtb& dst, int kwh, int kwl) { copyKey(src, dst, kwh, kwl, kwl); }

void copy(const IZtb& src, IZtb& dst, int kwh, int kwlSrc, int kwlDst) { copyKey(src, dst, kwh, kwlSrc, kwlDst); }

// Copies when the key is new to the map or its number differs from the remembered one. A source
// using the default getUpdateNo() answers the same number each time, so its keys are copied once
// per map. The map knows nothing of the databases, so keep one for each pair of source and
// destination.
void copy(const IZtb& src, IZtb& dst, int kwh, int kwl, UpdateNumbers& updateNos)
{
  const int updateNo = src.getUpdateNo(kwh, kwl);
  const auto key = std::make_pair(kwh, kwl);
  const auto it = updateNos.find(key);
  if (it == updateNos.end() || it->second != updateNo)
    copyKey(src, dst, kwh, kwl, kwl);
  // Set after the copy, so a write that throws leaves the old entry and the next call copies the
  // key again.
  updateNos[key] = updateNo;
}

void copy(const IZtb& src, IZtb& dst, int kwh)
{
  for (int kwl : keysOf(src, kwh))
    copy(src, dst, kwh, kwl);
}

void copy(const IZtb& src, IZtb& dst, int kwh, UpdateNumbers& updateNos)
{
  for (int kwl : keysOf(src, kwh))
    copy(src, dst, kwh, kwl, updateNos);
}

// Carries over the first record only, and does nothing when the source has none.
void copyHeader(const IZtb& src, IZtb& dst, const std::pair<int, int>& srcKey, const std::pair<int, int>& dstKey)
{
  const krv::Blob blob = readBlob(src, srcKey.first, srcKey.second, kFirstRecord);
  if (blob.len == 0)
    return;
  if (dst.exists(dstKey.first, dstKey.second))
    readBlob(dst, dstKey.first, dstKey.second, kFirstRecord);
  writeOrThrow(dst, dstKey.first, dstKey.second, blob, kFirstRecord);
}

void copyHeader(const IZtb& src, IZtb& dst, int kwh, int kwl)
{
  copyHeader(src, dst, std::make_pair(kwh, kwl), std::make_pair(kwh, kwl));
}

void copyRange(const IZtb& src, IZtb& dst, int kwh, int kwlFrom, int kwlTo)
{
  checkRange(kwlFrom, kwlTo);
  for (int kwl : keysOf(src, kwh, kwlFrom, kwlTo)) {
    checkInRange(kwl, kwlFrom, kwlTo);
    copy(src, dst, kwh, kwl);
  }
}

// The keys are collected into a set beforehand, so deleting does not disturb the loop.
void delRange(IZtb& db, int kwh, int kwlFrom, int kwlTo)
{
  checkRange(kwlFrom, kwlTo);
  for (int kwl : keysOf(db, kwh, kwlFrom, kwlTo)) {
    checkInRange(kwl, kwlFrom, kwlTo, "out of range");
    db.del(kwh, kwl);
  }
}

void sync(const IZtb& src, IZtb& dst, int kwh)
{
  syncGroup(src, dst, kwh, [&](int kwl) { copy(src, dst, kwh, kwl); });
}

void sync(const IZtb& src, IZtb& dst, int kwh, UpdateNumbers& updateNos)
{
  syncGroup(src, dst, kwh, [&](int kwl) { copy(src, dst, kwh, kwl, updateNos); });
}

// Obsolete destination keys go with all their records, while for the remaining keys only the first
// record is written.
void syncHeader(const IZtb& src, IZtb& dst, int kwh)
{
  syncGroup(src, dst, kwh, [&](int kwl) { copyHeader(src, dst, kwh, kwl); });
}

#ifndef KRV_ZTB_STANDALONE
// Filters the full key lists itself, both ends included, and makes no range check. Reversed bounds
// such as 10 to 5 drop every key from both sets, so nothing is deleted or copied. Obsolete keys
// are deleted whatever their update numbers; the numbers only spare copies.
void sync(const IZtb& src, IZtb& dst, int kwh, int kwlFrom, int kwlTo, UpdateNumbers& updateNos)
{
  auto inRange = [&](std::set<int> keys) {
    for (auto it = keys.begin(); it != keys.end();)
      it = (*it < kwlFrom || *it > kwlTo) ? keys.erase(it) : std::next(it);
    return keys;
  };
  const std::set<int> s = inRange(keysOf(src, kwh));
  const std::set<int> d = inRange(keysOf(dst, kwh));
  for (int kwl : missingFrom(d, s))
    dst.del(kwh, kwl);
  for (int kwl : s)
    copy(src, dst, kwh, kwl, updateNos);
}
#endif

void syncRange(const IZtb& src, IZtb& dst, int kwh, int kwlFrom, int kwlTo)
{
  syncGroupRange(src, dst, kwh, kwlFrom, kwlTo, [&](int kwl) { copy(src, dst, kwh, kwl); });
}

void syncHeaderRange(const IZtb& src, IZtb& dst, int kwh, int kwlFrom, int kwlTo)
{
  syncGroupRange(src, dst, kwh, kwlFrom, kwlTo, [&](int kwl) { copyHeader(src, dst, kwh, kwl); });
}

}  // namespace ztb
}  // namespace krv
