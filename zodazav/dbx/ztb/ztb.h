#pragma once
// The project-database interface: keyed records (main key kwh, sub-key kwl,
// a sequence of byte records under each key), its result codes, the manager
// of database creators and open databases, the handles that open databases
// through it, and the exceptions and text conversions that go with them.
// Nothing here needs the drawing host.
//
// The standalone access library compiles the same sources with
// KRV_ZTB_STANDALONE: standard shared pointers, its own exception for a
// failed write, 0 from the interface's default operations, no report when a
// type has no creator, and none of the drawing's databases.
#ifdef KRV_ZTB_STANDALONE
#include "krvexport.h"
#define KRV_ZTB_EXPORT KRV_EXPORT
#else
#include "zodazav_export.h"
#define KRV_ZTB_EXPORT ZODAZAV_EXPORT
#include <boost/lexical_cast.hpp>
#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>
#endif

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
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

#ifdef KRV_ZTB_STANDALONE

// A base that forbids copies.
struct noncopyable {
  noncopyable(const noncopyable&) = delete;
  noncopyable& operator=(const noncopyable&) = delete;

protected:
  noncopyable() = default;
  ~noncopyable() = default;
};

#else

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
// A key that is there already, or that is missing: made from the key (as
// text: a number in decimal, a string as it is) and the caller's name for
// the place, which leads the message.
class ZODAZAV_EXPORT AlreadyExistsException : public Exception {
public:
  using Exception::Exception;
  template <class Key>
  AlreadyExistsException(const Key& key, const std::string& where)
      : Exception(where + " Key already exists: " + boost::lexical_cast<std::string>(key)),
        m_keyText(boost::lexical_cast<std::string>(key))
  {
  }
  const std::string& keyText() const { return m_keyText; }

private:
  std::string m_keyText;
};
class ZODAZAV_EXPORT NotFoundException : public Exception {
public:
  using Exception::Exception;
  template <class Key>
  NotFoundException(const Key& key, const std::string& where)
      : Exception(where + " Key not found: " + boost::lexical_cast<std::string>(key)),
        m_keyText(boost::lexical_cast<std::string>(key))
  {
  }
  const std::string& keyText() const { return m_keyText; }

private:
  std::string m_keyText;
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

#endif

namespace ztb {

#ifdef KRV_ZTB_STANDALONE
template <class T>
using SharedPtr = std::shared_ptr<T>;
using NonCopyable = krv::noncopyable;

// A database type; the using program chooses the values.
enum ZtbType : int {};

// Thrown by the copy and synchronisation functions when a write fails.
struct KRV_ZTB_EXPORT Exception : std::runtime_error {
  explicit Exception(const char* text);
  Exception(const Exception& other);
  Exception& operator=(const Exception& other);
  ~Exception() override;
};
#else
template <class T>
using SharedPtr = boost::shared_ptr<T>;
using NonCopyable = boost::noncopyable;

enum ZtbType : int { kNodZtb = 0, kReservedZtb = 1, kFileZtb = 2 };
#endif
enum ZtbLockMode : int { kSharedLocking = 0 };
// How read and write move the record index before they act.
enum ZtbReadWriteMode : int { kFirstRecord = 0, kNextRecord = 1, kSameRecord = -1 };

class KRV_ZTB_EXPORT IZtb : NonCopyable {
public:
  IZtb();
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
  // No value: -1 in the document module, 0 in the standalone library.
  virtual int getIndex() const;
  virtual int getUpdateNo() const;
  virtual int getUpdateNo(int kwh, int kwl) const;
};

using ZtbCreator = SharedPtr<IZtb> (*)(const std::wstring& name, ZtbLockMode lockMode);

class KRV_ZTB_EXPORT ZtbManager {
public:
  static ZtbManager& instance();
  ~ZtbManager();

  // At most one creator per type; a second one is refused.
  void regCreator(ZtbType type, const ZtbCreator& creator);
  // Shared and counted: a database open under (name, type) is returned again.
  SharedPtr<IZtb> open(const std::wstring& name, ZtbType type, ZtbLockMode lockMode);
  // A private database made by the creator, not recorded.
  SharedPtr<IZtb> createOnly(const std::wstring& name, ZtbType type, ZtbLockMode lockMode);
#ifdef KRV_ZTB_STANDALONE
  // The name widened byte by byte through the global locale.
  SharedPtr<IZtb> createOnly(const std::string& name, ZtbType type, ZtbLockMode lockMode);
#endif
  // Gives back one open; the entry goes at count 0.
  void close(const std::wstring& name, ZtbType type);
  void closeAll();
#ifndef KRV_ZTB_STANDALONE
  // Closes and forgets every open database the predicate picks, whatever
  // its count (the databases of a drawing the host destroys).
  void closeWhere(const std::function<bool(const IZtb&)>& pick);

  // Open count of (name, type); 0 when not recorded.
  std::int64_t openCount(const std::wstring& name, ZtbType type) const;
#endif

private:
  ZtbManager();
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// One database by name and type, opened through the manager; the open is not
// given back when the handle ends.
class KRV_ZTB_EXPORT UseZtb {
public:
  UseZtb() = default;
  UseZtb(const std::wstring& name, ZtbType type);
  UseZtb(const UseZtb&) = default;
  UseZtb& operator=(const UseZtb&) = default;
  ~UseZtb();
  IZtb* operator->();
  const IZtb* operator->() const;
  bool empty() const { return !m_ztb; }
  void reset() { m_ztb.reset(); }

private:
  SharedPtr<IZtb> m_ztb;
};

#ifndef KRV_ZTB_STANDALONE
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
#endif

}  // namespace ztb
}  // namespace krv
