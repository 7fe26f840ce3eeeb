#pragma once
// The project-database interface: keyed records (main key kwh, sub-key kwl,
// a sequence of byte records under each key), its result codes, the manager
// of database creators and open databases, the handles that open databases
// through it, and the exceptions and text conversions that go with them.
// Nothing here needs the drawing host.
#include "zodazav_export.h"

#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

enum zt_error_t : int {
  ZT_ERR_NONE = 0,
  CD_ERR_TRUNCATED = 1,
  CD_ERR_NODATA = 2,
  ZT_ERR_NOTFOUND = 3,
  CD_ERR_REMOVE = 5,
  CD_ERR_FAILED = 99,
};

namespace krv {

class ZODAZAV_EXPORT Exception : public std::exception {
public:
  explicit Exception(std::string message) : m_message(std::move(message)) {}
  Exception(const Exception& other) = default;
  ~Exception() override;
  const char* what() const noexcept override { return m_message.c_str(); }

private:
  std::string m_message;
};

class ZODAZAV_EXPORT IOErrorException : public Exception {
public:
  using Exception::Exception;
};
class ZODAZAV_EXPORT AlreadyExistsException : public Exception {
public:
  using Exception::Exception;
};
class ZODAZAV_EXPORT NotFoundException : public Exception {
public:
  using Exception::Exception;
};
class ZODAZAV_EXPORT TypeMismatchException : public Exception {
public:
  using Exception::Exception;
};

// A file path; the first string is the full file name.
struct path {
  std::wstring fullName;
  std::wstring drive;
  std::wstring dir;
  std::wstring name;
  std::wstring ext;
};

// UTF-8 form of a wide text.
ZODAZAV_EXPORT std::string toUtf8(const std::wstring& text);
// The text in the current ANSI code page (unmappable characters replaced).
ZODAZAV_EXPORT std::string toNarrow(const std::wstring& text);

namespace ztb {

enum ZtbType : int { kNodZtb = 0, kReservedZtb = 1, kFileZtb = 2 };
enum ZtbLockMode : int { kSharedLocking = 0 };
// How read and write move the record index before they act.
enum ZtbReadWriteMode : int { kFirstRecord = 0, kNextRecord = 1, kSameRecord = -1 };

class ZODAZAV_EXPORT IZtb : boost::noncopyable {
public:
  IZtb() = default;
  virtual ~IZtb();
  virtual zt_error_t open(const std::wstring& name, ZtbLockMode lockMode) = 0;
  virtual bool isOpen() const = 0;
  virtual zt_error_t close() = 0;
  // The next larger key after kwl, or the smallest when kwl is below all.
  virtual zt_error_t getNextKey(int kwh, int& kwl) const = 0;
  virtual zt_error_t getKeysForKwh(int kwh, std::set<int>& keys) const = 0;
  virtual zt_error_t getKeysForKwhAndRange(int kwh, std::set<int>& keys, int kwlFrom, int kwlTo) const = 0;
  virtual bool exists(int kwh, int kwl) const = 0;
  virtual zt_error_t lock(int kwh, int kwl) = 0;
  virtual zt_error_t unlock(int kwh, int kwl) = 0;
  // A null buffer or a length of 0 asks for the record size only.
  virtual zt_error_t read(int kwh, int kwl, void* data, std::size_t& len, ZtbReadWriteMode mode) const = 0;
  virtual zt_error_t write(int kwh, int kwl, const void* data, std::size_t len, ZtbReadWriteMode mode) = 0;
  // A negative kwl deletes the whole main key.
  virtual zt_error_t del(int kwh, int kwl) = 0;
  // -1: no value.
  virtual int getIndex() const;
  virtual int getUpdateNo() const;
  virtual int getUpdateNo(int kwh, int kwl) const;
};

using ZtbCreator = boost::shared_ptr<IZtb> (*)(const std::wstring& name, ZtbLockMode lockMode);

class ZODAZAV_EXPORT ZtbManager {
public:
  static ZtbManager& instance();
  ~ZtbManager();

  // At most one creator per type; a second one is refused.
  void regCreator(ZtbType type, const ZtbCreator& creator);
  // Shared and counted: a database open under (name, type) is returned again.
  boost::shared_ptr<IZtb> open(const std::wstring& name, ZtbType type, ZtbLockMode lockMode);
  // A private database made by the creator, not recorded.
  boost::shared_ptr<IZtb> createOnly(const std::wstring& name, ZtbType type, ZtbLockMode lockMode);
  // Gives back one open; the entry goes at count 0.
  void close(const std::wstring& name, ZtbType type);
  void closeAll();
  // Closes and forgets every open database the predicate picks, whatever
  // its count (the databases of a drawing the host destroys).
  void closeWhere(const std::function<bool(const IZtb&)>& pick);

  // Open count of (name, type); 0 when not recorded.
  std::int64_t openCount(const std::wstring& name, ZtbType type) const;

private:
  ZtbManager();
  struct Impl;
  std::unique_ptr<Impl> m_impl;
  static std::unique_ptr<ZtbManager> s_instance;
};

// One database by name and type, opened through the manager; the open is not
// given back when the handle ends.
class ZODAZAV_EXPORT UseZtb {
public:
  UseZtb() = default;
  UseZtb(const std::wstring& name, ZtbType type);
  IZtb* operator->();
  const IZtb* operator->() const;
  bool empty() const { return !m_ztb; }
  void reset() { m_ztb.reset(); }

private:
  boost::shared_ptr<IZtb> m_ztb;
};

// The drawing's default in-drawing database and the file database of one
// path, each opened on first use and closed again when the handle ends.
class ZODAZAV_EXPORT UseWzqZtb {
public:
  explicit UseWzqZtb(const krv::path& p);
  ~UseWzqZtb();
  UseWzqZtb(const UseWzqZtb&) = delete;
  UseWzqZtb& operator=(const UseWzqZtb&) = delete;

  IZtb& nod();
  const IZtb& nod() const;
  IZtb& file();
  const IZtb& file() const;

private:
  mutable UseZtb m_nod;
  mutable UseZtb m_file;
  mutable UseZtb m_reserved;
  krv::path m_path;
};

}  // namespace ztb
}  // namespace krv
