#pragma once
// Link actions of the older associativity graph: what a link from one
// object to another does when the first changes, filed by a text type id,
// and the registry that makes an action again from its id.
#include "acadstrc.h"
#include "db/dbid.h"
#include "krvexport.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

class AcDbDwgFiler;
class AcDbObject;

namespace krv {

struct KRV_EXPORT AssocAction {
  enum edge_flags : std::uint32_t { kOnModified = 2 };

  static constexpr std::uint32_t kMagic = 0x12340001;
  static constexpr std::uint32_t kVersion = 3;
  static constexpr std::uint32_t kMinimumVersion = 2;

  AssocAction(const AssocAction&) = delete;
  AssocAction& operator=(const AssocAction&) = delete;
  virtual ~AssocAction();

  virtual std::string isA() const = 0;
  virtual void evaluate(const AcDbObjectId& from, const AcDbObjectId& to) = 0;
  // Called once when the action leaves the link from -> to.
  virtual void unlink(const AcDbObjectId& from, const AcDbObjectId& to);
  virtual void getDisplayPropertyValues(std::deque<std::pair<std::string, std::string>>& values) const;
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

  std::uint32_t flags() const { return m_flags; }
  // Also raises the record version to 3.
  void setFlags(std::uint32_t f);
  const std::string& getName() const { return m_name; }
  void setName(const std::string& s) { m_name = s; }
  std::int32_t getPriority() const { return m_priority; }
  void setPriority(std::int32_t p) { m_priority = p; }
  std::uint32_t version() const { return m_version; }
  // While the graph reads the action's record: the object whose record holds
  // the graph, whose links the action's links are; null at other times.
  AcDbObject* readHolder() const { return m_readHolder; }
  void setReadHolder(AcDbObject* holder) { m_readHolder = holder; }

protected:
  AssocAction() = default;

private:
  static bool readAndCheckVersion(AcDbDwgFiler* filer, std::uint32_t& version, Acad::ErrorStatus& es);
  static bool readAndCheckMagicNo(AcDbDwgFiler* filer, Acad::ErrorStatus& es);

  std::int32_t m_priority = 5;
  std::string m_name;
  std::uint32_t m_version = kMinimumVersion;
  std::uint32_t m_flags = 0;
  AcDbObject* m_readHolder = nullptr;
};

using AssocActionPtr = std::shared_ptr<AssocAction>;

struct KRV_EXPORT AssocActionRegistry {
  using creator = std::function<AssocAction*()>;

  static AssocActionRegistry& instance();
  // A repeated id replaces the earlier creator (after an assertion).
  void add(const std::string& id, const creator& fn);
  // Empty for an unknown id.
  AssocActionPtr create(const std::string& id) const;
  void remove(const std::string& id);
  void clear() { m_actions.clear(); }

  std::map<std::string, creator> m_actions;
};

}  // namespace krv
