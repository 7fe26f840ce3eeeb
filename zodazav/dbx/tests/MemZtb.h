#pragma once
// A project database in memory for the tests of the copy and manager code:
// records by key, a shared record index, update numbers by key, and the
// calls it received.
#include "ztb.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

class MemZtb : public krv::ztb::IZtb {
public:
  using Bytes = std::vector<unsigned char>;
  std::map<std::pair<int, int>, std::vector<Bytes>> records;
  std::map<std::pair<int, int>, int> updateNos;
  std::vector<std::string> calls;
  bool opened = true;
  int refuseLockKwh = -1;
  int refuseUnlockKwh = -1;
  int refuseWriteKwl = -1;
  mutable std::size_t index = 0;
  mutable int reads = 0;
  mutable std::vector<int> readModes;

  zt_error_t open(const std::wstring&, krv::ztb::ZtbLockMode) override { return ZT_ERR_NONE; }
  bool isOpen() const override { return opened; }
  zt_error_t close() override { return ZT_ERR_NONE; }
  zt_error_t getNextKey(int, int&) const override { return ZT_ERR_NOTFOUND; }
  zt_error_t getKeysForKwh(int kwh, std::set<int>& keys) const override
  {
    bool any = false;
    for (const auto& r : records)
      if (r.first.first == kwh) {
        keys.insert(r.first.second);
        any = true;
      }
    return any ? ZT_ERR_NONE : ZT_ERR_NOTFOUND;
  }
  zt_error_t getKeysForKwhAndRange(int kwh, std::set<int>& keys, int from, int to) const override
  {
    for (const auto& r : records)
      if (r.first.first == kwh && r.first.second >= from && r.first.second <= to)
        keys.insert(r.first.second);
    return ZT_ERR_NONE;
  }
  bool exists(int kwh, int kwl) const override { return records.count({kwh, kwl}) != 0; }
  zt_error_t lock(int kwh, int kwl) override
  {
    calls.push_back("lock " + std::to_string(kwh) + "/" + std::to_string(kwl));
    return kwh == refuseLockKwh ? CD_ERR_FAILED : ZT_ERR_NONE;
  }
  zt_error_t unlock(int kwh, int kwl) override
  {
    calls.push_back("unlock " + std::to_string(kwh) + "/" + std::to_string(kwl));
    return kwh == refuseUnlockKwh ? CD_ERR_FAILED : ZT_ERR_NONE;
  }
  zt_error_t read(int kwh, int kwl, void* data, std::size_t& len, krv::ztb::ZtbReadWriteMode mode) const override
  {
    ++reads;
    readModes.push_back(mode);
    const auto it = records.find({kwh, kwl});
    if (it == records.end())
      return ZT_ERR_NOTFOUND;
    move(mode);
    if (index >= it->second.size())
      return ZT_ERR_NOTFOUND;
    const Bytes& r = it->second[index];
    if (r.empty())
      return CD_ERR_NODATA;
    const std::size_t n = len == 0 ? r.size() : std::min(len, r.size());
    if (data && len)
      std::memcpy(data, r.data(), n);
    const zt_error_t result = len < r.size() ? CD_ERR_TRUNCATED : ZT_ERR_NONE;
    len = r.size();
    return result;
  }
  zt_error_t write(int kwh, int kwl, const void* data, std::size_t len, krv::ztb::ZtbReadWriteMode mode) override
  {
    if (kwl == refuseWriteKwl)
      return CD_ERR_FAILED;
    move(mode);
    auto& key = records[{kwh, kwl}];
    if (mode == krv::ztb::kFirstRecord)
      key.clear();
    if (key.size() <= index)
      key.resize(index + 1);
    const auto* p = static_cast<const unsigned char*>(data);
    key[index].assign(p, p + len);
    return ZT_ERR_NONE;
  }
  zt_error_t del(int kwh, int kwl) override
  {
    calls.push_back("del " + std::to_string(kwh) + "/" + std::to_string(kwl));
    bool found = false;
    for (auto it = records.begin(); it != records.end();)
      if (it->first.first == kwh && (kwl < 0 || it->first.second == kwl)) {
        it = records.erase(it);
        found = true;
      } else {
        ++it;
      }
    return found ? ZT_ERR_NONE : ZT_ERR_NOTFOUND;
  }
  int getUpdateNo(int kwh, int kwl) const override
  {
    const auto it = updateNos.find({kwh, kwl});
    return it == updateNos.end() ? -1 : it->second;
  }

  void put(int kwh, int kwl, std::vector<Bytes> blocks) { records[{kwh, kwl}] = std::move(blocks); }

private:
  void move(krv::ztb::ZtbReadWriteMode mode) const
  {
    if (mode == krv::ztb::kFirstRecord)
      index = 0;
    else if (mode == krv::ztb::kNextRecord)
      ++index;
  }
};
