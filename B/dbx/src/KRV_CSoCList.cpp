/*
 * Keeps a list of named construction stages, each with an id and a multiplier, and remembers which
 * one is current. The stages are held by id, and a second index leads from a name to its ids; the
 * two must change together, which is why adding, renaming and deleting go through indexName and
 * unindexName. A file holds names and multipliers but no ids. Reading therefore hands out new ids
 * and finds the current stage again by its name, after all stages are in.
 */
#include "KRV_CSoCList.h"

#include "krvb_filing.h"
#include "krvb_resources.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "krv_versionrule.h"

#include <cwctype>

namespace {

const char* const kSrcSoC = "B/dbx/src/KRV_CSoCList";
constexpr long kNewestVersion = 1200;

#define SOC_CHECK(expr) ::krv::base::statusCheck((expr), kSrcSoC, __LINE__)

// The characters a stage name must not hold.
const wchar_t kForbidden[] = L"!\"\u00a7$%&/()=;,:*+'#^\u00b0\\<>|";

// A name of white space alone becomes empty, which isValidName then refuses.
CString trimmed(const CString& name)
{
  std::wstring text(name.GetString());
  std::size_t first = 0;
  while (first < text.size() && std::iswspace(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && std::iswspace(text[last - 1])) --last;
  return CString(text.substr(first, last - first).c_str());
}

// A name as the index of names holds it: the whole text, as names compare.
std::wstring nameKey(const CString& name)
{
  return std::wstring(name.GetString(), static_cast<std::size_t>(name.GetLength()));
}

// One flag for each direction and format, shared by all lists; the catch blocks hand it to the
// error report.
bool g_dwgInReported = false;
bool g_dwgOutReported = false;
bool g_dxfInReported = false;
bool g_dxfOutReported = false;

}  // namespace

// Expects a name that is already trimmed, as add and setNewName pass it. Inner spaces and hyphens
// are allowed: "Stage 1" passes, "A/B" does not.
bool KRV_CSoCList::isValidName(const CString& name)
{
  if (name.IsEmpty()) return false;
  return std::wstring(name.GetString()).find_first_of(kForbidden) == std::wstring::npos;
}

CString KRV_CSoCList::defaultStageOfConstruction() { return CString(L"---"); }

CString KRV_CSoCList::damagedStageOfConstruction()
{
  return krv_loadResString(krv::reinf::kIdsDamagedStage, CString(L"Bauteil_damaged"));
}

// Returns the new id, or -1 if the trimmed name is invalid or already present. A multiplier below
// 1 is raised to 1.
int KRV_CSoCList::add(const CString& name, int multiplier)
{
  const CString stage = trimmed(name);
  if (!isValidName(stage) || doesNameExist(stage)) return -1;
  const bool wasEmpty = m_stages.empty();
  // The search starts at the number of stages and goes up to the first free id. With ids 1 and 2
  // left after 0 was deleted, it starts at 2 and takes 3.
  int id = static_cast<int>(m_stages.size());
  while (m_stages.count(id)) ++id;
  m_stages[id] = SoCData(stage, multiplier < 1 ? 1 : multiplier);
  indexName(id, stage);
  // The first stage of an empty list becomes the current one.
  if (wasEmpty) m_currentId = id;
  return id;
}

int KRV_CSoCList::getId(const CString& name) const
{
  // The last stage by id of that name.
  const auto found = m_idsByName.find(nameKey(name));
  // Reading the last element needs a set that is not empty; unindexName keeps this true by
  // dropping empty sets.
  return found == m_idsByName.end() ? -1 : *found->second.rbegin();
}

void KRV_CSoCList::indexName(int id, const CString& name) { m_idsByName[nameKey(name)].insert(id); }

// Must be called with the name under which the id was indexed, so before a stage is renamed or
// erased.
void KRV_CSoCList::unindexName(int id, const CString& name)
{
  const auto found = m_idsByName.find(nameKey(name));
  if (found == m_idsByName.end()) return;
  found->second.erase(id);
  // An empty set left behind would make getId read the end of nothing.
  if (found->second.empty()) m_idsByName.erase(found);
}

// Leaves m_currentId alone; clear and the readers set it themselves.
void KRV_CSoCList::removeStages()
{
  m_stages.clear();
  m_idsByName.clear();
}

bool KRV_CSoCList::doesNameExist(const CString& name) const { return getId(name) != -1; }

bool KRV_CSoCList::idExist(int id) const { return m_stages.count(id) != 0; }

CString KRV_CSoCList::getName(int id) const
{
  const auto it = m_stages.find(id);
  return it == m_stages.end() ? CString() : it->second.name;
}

int KRV_CSoCList::getMultiplier(int id) const
{
  const auto it = m_stages.find(id);
  // An unknown id gives the neutral factor 1.
  return it == m_stages.end() ? 1 : it->second.multiplier;
}

// Does not test for duplicates, so two ids may come to share a name; getId then answers with the
// higher one.
bool KRV_CSoCList::setNewName(int id, const CString& name)
{
  const auto it = m_stages.find(id);
  const CString stage = trimmed(name);
  if (it == m_stages.end() || !isValidName(stage)) return false;
  unindexName(id, it->second.name);
  it->second.name = stage;
  indexName(id, stage);
  return true;
}

// Accepts 0, which add would raise to 1, and refuses negative values.
bool KRV_CSoCList::setNewMultiplier(int id, int multiplier)
{
  const auto it = m_stages.find(id);
  if (it == m_stages.end() || multiplier < 0) return false;
  it->second.multiplier = multiplier;
  return true;
}

bool KRV_CSoCList::setCurrentSoC(int id)
{
  // The id -1 means no current stage and is accepted without a lookup.
  if (id != -1 && !idExist(id)) return false;
  m_currentId = id;
  return true;
}

bool KRV_CSoCList::deleteSoC(int id)
{
  const auto it = m_stages.find(id);
  if (it == m_stages.end()) return false;
  // Comes before the erase, because the name is read from the entry that is about to go.
  unindexName(id, it->second.name);
  m_stages.erase(it);
  return true;
}

void KRV_CSoCList::clear()
{
  removeStages();
  m_currentId = -1;
}

std::vector<std::pair<int, CString>> KRV_CSoCList::getList() const
{
  std::vector<std::pair<int, CString>> list;
  for (const auto& stage : m_stages) list.emplace_back(stage.first, stage.second.name);
  return list;
}

// Writes the count, then name and multiplier of each stage, then the name of the current stage. If
// none is current, getName yields an empty string and the record keeps its shape.
Acad::ErrorStatus KRV_CSoCList::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    SOC_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_stages.size())));
    for (const auto& stage : m_stages) {
      SOC_CHECK(filer->writeString(stage.second.name.GetString()));
      SOC_CHECK(filer->writeInt32(stage.second.multiplier));
    }
    SOC_CHECK(filer->writeString(getName(m_currentId).GetString()));
    return filer->filerStatus();
  } catch (...) {
    // Exceptions end here and become an error status, so none reaches the caller of the filing.
    krv::base::reportCriticalError(g_dwgOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CSoCList::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    SOC_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_stages.size())));
    for (const auto& stage : m_stages) {
      SOC_CHECK(filer->writeString(AcDb::kDxfText, stage.second.name.GetString()));
      SOC_CHECK(filer->writeInt32(AcDb::kDxfInt32, stage.second.multiplier));
    }
    SOC_CHECK(filer->writeString(AcDb::kDxfText, getName(m_currentId).GetString()));
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfOutReported);
    return Acad::eNotApplicable;
  }
}

namespace {

// One stored stage: an existing name takes the multiplier, a new one is added.
void takeStage(KRV_CSoCList& list, const CString& name, int multiplier)
{
  // Two stored entries of one name end up as a single stage with the later multiplier: "A" with 2
  // and then "A" with 3 leaves "A" with 3.
  const int id = list.getId(name);
  if (id != -1)
    list.setNewMultiplier(id, multiplier);
  else
    list.add(name, multiplier);
}

}  // namespace

Acad::ErrorStatus KRV_CSoCList::dwgInFields(AcDbDwgFiler* filer, long version)
{
  // Tested before the list is emptied or the filer read, so a record from a newer version leaves
  // the present stages untouched.
  if (krv::isNewerVersion(version, kNewestVersion)) return Acad::eMakeMeProxy;
  try {
    removeStages();
    Adesk::Int32 count = 0;
    SOC_CHECK(filer->readInt32(&count));
    // The status is tested in each round, so a damaged count cannot keep the loop running after
    // the filer has failed.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
      AcString name;
      Adesk::Int32 multiplier = 1;
      SOC_CHECK(filer->readString(name));
      SOC_CHECK(filer->readInt32(&multiplier));
      takeStage(*this, CString(name.kwszPtr()), multiplier);
    }
    AcString current;
    SOC_CHECK(filer->readString(current));
    // Needs the complete list; a name that is not in it gives -1, no current stage.
    m_currentId = getId(CString(current.kwszPtr()));
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dwgInReported);
    return Acad::eDwgObjectImproperlyRead;
  }
}

Acad::ErrorStatus KRV_CSoCList::dxfInFields(AcDbDxfFiler* filer, int version)
{
  if (krv::isNewerVersion(version, kNewestVersion)) return Acad::eMakeMeProxy;
  try {
    krv::reinf::DxfGroups groups(filer, kSrcSoC);
    removeStages();
    const long count = groups.int32(AcDb::kDxfInt32, __LINE__);
    // Each entry is a text group followed by its multiplier. If the entries cannot be read
    // through, the method leaves without touching the current stage.
    if (!groups.entries(count, AcDb::kDxfText, __LINE__, [&](Adesk::Int64) {
          const CString name = groups.text(AcDb::kDxfText, __LINE__);
          const int multiplier = static_cast<int>(groups.int32(AcDb::kDxfInt32, __LINE__));
          takeStage(*this, name, multiplier);
        }))
      return filer->filerStatus();
    m_currentId = getId(groups.text(AcDb::kDxfText, __LINE__));
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfInReported);
    return Acad::eNotApplicable;
  }
}
