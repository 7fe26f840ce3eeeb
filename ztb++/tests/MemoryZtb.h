#pragma once
// A project database in memory, for the tests and the copy program: records
// of byte blocks by key, one block cursor for read and write, an update
// number per record that changes with every write, and a log of the reads,
// writes and deletions it was asked for. A write can be set to fail.
#include "ztb.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

class MemoryZtb : public krv::ztb::IZtb {
public:
  using Bytes = std::vector<unsigned char>;
  using Key = std::pair<int, int>;

  std::wstring name;
  bool opened = true;
  std::map<Key, std::vector<Bytes>> records;
  std::map<Key, int> updateNos;
  // Every call that reads, writes or deletes, e.g. "read 1/2 mode 0".
  mutable std::vector<std::string> log;
  // The write with this number (counted from 1) and all after it fail.
  int failFromWrite = 0;

  explicit MemoryZtb(std::wstring n = L"") : name(std::move(n)) {}

  zt_error_t open(const std::wstring& n, krv::ztb::ZtbLockMode) override
  {
    name = n;
    opened = true;
    return ZT_ERR_NONE;
  }
  bool isOpen() const override { return opened; }
  zt_error_t close() override
  {
    opened = false;
    return ZT_ERR_NONE;
  }
  zt_error_t getNextKey(int, int&) const override { return ZT_ERR_NOTFOUND; }
  zt_error_t getKeysForKwh(int kwh, std::set<int>& kwls) const override
  {
    return getKeysForKwhAndRange(kwh, kwls, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  }
  zt_error_t getKeysForKwhAndRange(int kwh, std::set<int>& kwls, int kwlFrom, int kwlTo) const override
  {
    bool any = false;
    for (const auto& r : records)
      if (r.first.first == kwh && r.first.second >= kwlFrom && r.first.second <= kwlTo) {
        kwls.insert(r.first.second);
        any = true;
      }
    return any ? ZT_ERR_NONE : ZT_ERR_NOTFOUND;
  }
  bool exists(int kwh, int kwl) const override { return records.count({kwh, kwl}) != 0; }
  zt_error_t lock(int, int) override { return ZT_ERR_NONE; }
  zt_error_t unlock(int, int) override { return ZT_ERR_NONE; }

  zt_error_t read(int kwh, int kwl, void* buffer, std::size_t& length, krv::ztb::ZtbReadWriteMode mode) const override
  {
    log.push_back(call("read", kwh, kwl) + " mode " + std::to_string(mode));
    moveCursor(mode);
    const auto it = records.find({kwh, kwl});
    if (it == records.end() || m_cursor >= it->second.size())
      return ZT_ERR_NOTFOUND;
    const Bytes& block = it->second[m_cursor];
    const std::size_t n = std::min(length, block.size());
    if (buffer && n)
      std::memcpy(buffer, block.data(), n);
    const zt_error_t status = length < block.size() ? zt_error_t(1) : ZT_ERR_NONE;
    length = block.size();
    return status;
  }

  zt_error_t write(int kwh, int kwl, const void* data, std::size_t length, krv::ztb::ZtbReadWriteMode mode) override
  {
    log.push_back(call("write", kwh, kwl) + " mode " + std::to_string(mode));
    if (failFromWrite > 0 && ++m_writes >= failFromWrite)
      return zt_error_t(99);
    moveCursor(mode);
    std::vector<Bytes>& blocks = records[{kwh, kwl}];
    if (mode == krv::ztb::kFirstRecord)
      blocks.clear();
    if (blocks.size() <= m_cursor)
      blocks.resize(m_cursor + 1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    blocks[m_cursor].assign(bytes, bytes + length);
    updateNos[{kwh, kwl}] = ++m_lastUpdateNo;
    return ZT_ERR_NONE;
  }

  zt_error_t del(int kwh, int kwl) override
  {
    log.push_back(call("del", kwh, kwl));
    bool found = false;
    for (auto it = records.begin(); it != records.end();)
      if (it->first.first == kwh && (kwl == -1 || it->first.second == kwl)) {
        updateNos.erase(it->first);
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
    return it == updateNos.end() ? 0 : it->second;
  }

  // Stores the blocks under the key as writes would.
  void put(int kwh, int kwl, std::vector<Bytes> blocks)
  {
    records[{kwh, kwl}] = std::move(blocks);
    updateNos[{kwh, kwl}] = ++m_lastUpdateNo;
  }
  // The log entries that start with the word.
  std::vector<std::string> logged(const std::string& word) const
  {
    std::vector<std::string> picked;
    for (const auto& entry : log)
      if (entry.compare(0, word.size() + 1, word + " ") == 0)
        picked.push_back(entry);
    return picked;
  }

private:
  static std::string call(const char* what, int kwh, int kwl)
  {
    return std::string(what) + " " + std::to_string(kwh) + "/" + std::to_string(kwl);
  }
  void moveCursor(krv::ztb::ZtbReadWriteMode mode) const
  {
    if (mode == krv::ztb::kFirstRecord)
      m_cursor = 0;
    else if (mode == krv::ztb::kNextRecord)
      ++m_cursor;
  }

  mutable std::size_t m_cursor = 0;
  int m_writes = 0;
  int m_lastUpdateNo = 0;
};

// The creator the tests and the copy program register: a new, open memory
// database under the name.
inline krv::ztb::SharedPtr<krv::ztb::IZtb> createMemoryZtb(const std::wstring& name, krv::ztb::ZtbLockMode)
{
  return std::make_shared<MemoryZtb>(name);
}
