// The project-database manager with its creators and open databases, the
// handles that open through it, and the interface's default operations.
#include "ztb.h"

#include "SmartAssert.h"

namespace krv {

#ifndef KRV_ZTB_STANDALONE
// Keeps a registry of database creators by type and a table of open databases by name and type,
// which the handles below share. An open goes to the table first and calls the type's creator only
// when no entry is found, so users of the same name and type work on one object. Each entry counts
// its opens, and every open needs a matching close before the entry goes. UseZtb only opens, while
// UseWzqZtb opens on first use and gives back in its destructor what it opened.
Exception::~Exception() = default;
#endif

namespace ztb {

namespace {

#ifdef KRV_ZTB_STANDALONE
const int kNoValue = 0;
#else
const int kNoValue = -1;
#endif

// The source the reports of the manager and its handles name.
constexpr const char* kSource = "zodazav/dbx/ztb/ztb";

// A number of an assertion report, entered as text.
std::string number(int value) { return std::to_string(value); }

}  // namespace

IZtb::IZtb() = default;
IZtb::~IZtb() = default;
int IZtb::getIndex() const { return kNoValue; }
int IZtb::getUpdateNo() const { return kNoValue; }
int IZtb::getUpdateNo(int, int) const { return kNoValue; }

// The manager's state. Name and type together form the key, so one name open under two types makes
// two entries with separate counts.
struct ZtbManager::Impl {
  using Key = std::pair<std::wstring, ZtbType>;
  std::map<ZtbType, ZtbCreator> m_creators;
  // Open count and database. The count starts at 1, and an entry is erased as soon as it would
  // reach 0.
  std::map<Key, std::pair<std::int64_t, SharedPtr<IZtb>>> m_openZtbs;

  // Answers null for an unregistered type, so callers must test the result before calling it.
  ZtbCreator findCreator(ZtbType type) const
  {
    const auto it = m_creators.find(type);
#ifndef KRV_ZTB_STANDALONE
    KRV_ASSERT_AT(it != m_creators.end(), kSource, __LINE__)
        .printValue(number(type), "type")
        .debug("ztb creator not found");
#endif
    return it == m_creators.end() ? nullptr : it->second;
  }
};

ZtbManager::ZtbManager() : m_impl(new Impl) {}
ZtbManager::~ZtbManager() = default;

ZtbManager& ZtbManager::instance()
{
  // Destroyed when the module is unloaded.
  static std::unique_ptr<ZtbManager> s_instance;
  if (!s_instance) {
    s_instance.reset(new ZtbManager);
    KRV_ASSERT_AT(s_instance.get(), kSource, __LINE__).error("failed to create ZtbManager");
  }
  return *s_instance;
}

// The first creator of a type stays in force; a later one is reported and otherwise ignored.
void ZtbManager::regCreator(ZtbType type, const ZtbCreator& creator)
{
  auto& m_creators = m_impl->m_creators;
  const auto it = m_creators.find(type);
  KRV_ASSERT_AT(it == m_creators.end(), kSource, __LINE__)
      .printValue(number(type), "type")
      .debug("ztb creator already registered");
  if (it == m_creators.end())
    m_creators.emplace(type, creator);
}

namespace {

// The creator of a type; the document module reports a missing one as an
// error, the standalone library says nothing.
ZtbCreator creatorOrReport(ZtbCreator createZtbFn, ZtbType type, const std::wstring& name)
{
#ifdef KRV_ZTB_STANDALONE
  (void)type;
  (void)name;
#else
  KRV_ASSERT_AT(createZtbFn, kSource, __LINE__)(type)(name)
      .error("no function available for creating ZTB object of requested type.");
#endif
  return createZtbFn;
}

}  // namespace

// Answers null when the type has no creator or the creator yields nothing. The lock mode reaches
// the creator only on the first open; a later open of the same key gets the existing database
// whatever mode it asks for.
SharedPtr<IZtb> ZtbManager::open(const std::wstring& name, ZtbType type, ZtbLockMode lockMode)
{
  const Impl::Key key(name, type);
  const auto found = m_impl->m_openZtbs.find(key);
  if (found != m_impl->m_openZtbs.end()) {
    ++found->second.first;
    return found->second.second;
  }
  const ZtbCreator create = creatorOrReport(m_impl->findCreator(type), type, name);
  if (!create)
    return {};
  SharedPtr<IZtb> ztb = create(name, lockMode);
  if (!ztb) {
    KRV_ASSERT_AT(ztb.get(), kSource, __LINE__).warning("creation of ZTB object failed");
    return {};
  }
  KRV_ASSERT_AT(ztb->isOpen(), kSource, __LINE__).warning("ZTB object has not been opened");
  // Recorded only after the creator succeeded, so a failed open leaves no entry and the next call
  // tries the creator again.
  m_impl->m_openZtbs.emplace(key, std::make_pair(std::int64_t(1), ztb));
  return ztb;
}

// Bypasses the table: two calls with the same name run the creator twice, and close() for that
// name does not count them.
SharedPtr<IZtb> ZtbManager::createOnly(const std::wstring& name, ZtbType type, ZtbLockMode lockMode)
{
  const ZtbCreator create = creatorOrReport(m_impl->findCreator(type), type, name);
  if (!create)
    return {};
  return create(name, lockMode);
}

void ZtbManager::close(const std::wstring& name, ZtbType type)
{
  const auto it = m_impl->m_openZtbs.find(Impl::Key(name, type));
  if (it == m_impl->m_openZtbs.end())
    return;
  // After two opens the count is 2: the first close leaves 1, the second reaches 0 and drops the
  // manager's reference. The database object lives on while a handle still holds it.
  if (--it->second.first <= 0)
    m_impl->m_openZtbs.erase(it);
}

// Drops the manager's references whatever their counts, without calling close() on the databases.
void ZtbManager::closeAll() { m_impl->m_openZtbs.clear(); }

#ifndef KRV_ZTB_STANDALONE
void ZtbManager::closeWhere(const std::function<bool(const IZtb&)>& pick)
{
  for (auto it = m_impl->m_openZtbs.begin(); it != m_impl->m_openZtbs.end();) {
    // This copy keeps the database alive while its entry is erased. The predicate and the
    // database's close() must not change the table, since the loop holds an iterator into it.
    const SharedPtr<IZtb> ztb = it->second.second;
    if (ztb && pick(*ztb)) {
      // Closed explicitly, because handles elsewhere may keep the object alive after its entry is
      // gone.
      ztb->close();
      it = m_impl->m_openZtbs.erase(it);
    } else {
      ++it;
    }
  }
}

std::int64_t ZtbManager::openCount(const std::wstring& name, ZtbType type) const
{
  const auto it = m_impl->m_openZtbs.find(Impl::Key(name, type));
  return it == m_impl->m_openZtbs.end() ? 0 : it->second.first;
}
#endif

// The handle stays empty when the manager answers null; test empty() before using the arrow
// operators, which then answer null.
UseZtb::UseZtb(const std::wstring& name, ZtbType type)
    : m_ztb(ZtbManager::instance().open(name, type, kSharedLocking))
{
}

UseZtb::~UseZtb() = default;

IZtb* UseZtb::operator->()
{
  KRV_ASSERT_AT(m_ztb.get(), kSource, __LINE__).debug("no ZTB object available");
  return m_ztb.get();
}

const IZtb* UseZtb::operator->() const
{
  KRV_ASSERT_AT(m_ztb.get(), kSource, __LINE__).debug("no ZTB object available");
  return m_ztb.get();
}

#ifndef KRV_ZTB_STANDALONE
namespace {

const wchar_t* const kNodName = L"VAVAZ";

}  // namespace

UseWzqZtb::UseWzqZtb(const krv::path& p) : m_path(p) {}

UseWzqZtb::~UseWzqZtb()
{
  const struct {
    UseZtb& handle;
    std::wstring name;
    ZtbType type;
  } handles[] = {{m_reserved, m_path.fullName, kReservedZtb},
                 {m_nod, kNodName, kNodZtb},
                 {m_file, m_path.fullName, kFileZtb}};
  for (const auto& h : handles) {
    // A database never opened here added nothing to the count, so closing it would take away
    // another user's open.
    if (h.handle.empty())
      continue;
    // The handle lets go first, so that the manager's reference can be the last one and end the
    // database.
    h.handle.reset();
    ZtbManager::instance().close(h.name, h.type);
  }
}

IZtb& UseWzqZtb::nod() { return const_cast<IZtb&>(static_cast<const UseWzqZtb*>(this)->nod()); }

// Opens through the mutable handle on the first call and reuses it afterwards; a failed open
// throws, and the next call tries again.
const IZtb& UseWzqZtb::nod() const
{
  if (m_nod.empty())
    m_nod = UseZtb(kNodName, kNodZtb);
  if (m_nod.empty()) {
    KRV_REPORT_AT("m_nod.get()", kSource, __LINE__).debug("no NOD ZTB object available");
    throw IOErrorException(toUtf8(L"failed to open NOD ztb '" + m_path.fullName + L"'."));
  }
  return *m_nod.operator->();
}

IZtb& UseWzqZtb::file() { return const_cast<IZtb&>(static_cast<const UseWzqZtb*>(this)->file()); }

const IZtb& UseWzqZtb::file() const
{
  if (m_file.empty())
    m_file = UseZtb(m_path.fullName, kFileZtb);
  if (m_file.empty()) {
    KRV_REPORT_AT("m_file.get()", kSource, __LINE__).debug("no FILE ZTB object available");
    throw IOErrorException(toUtf8(L"failed to open FILE ztb '" + m_path.fullName + L"'."));
  }
  return *m_file.operator->();
}
#endif

}  // namespace ztb
}  // namespace krv
