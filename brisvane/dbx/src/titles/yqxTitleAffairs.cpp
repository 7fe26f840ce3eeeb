// The title registry: entries kept in title order, queries by id and by
// title, and the test for titles shared where they must be unique.
#include "KRV_YqxtitleAffairs.h"

#include <iterator>

// Holds the title entries in a multimap keyed by title. Queries by title look up a range of equal
// keys, while those by id walk the entries one after another. The search for shared titles goes
// from group to group.
KRV_YqxtitleAffairs::KRV_YqxtitleAffairs() = default;

KRV_YqxtitleAffairs::~KRV_YqxtitleAffairs() = default;

bool KRV_YqxtitleAffairs::addElem(AcDbObjectId id, int type, const CString& title, int number,
                                  const CString& typeName)
{
  // A multimap puts an equal key after the ones it holds.
  m_titles.emplace(title, Entry{title, id, type, number, typeName});
  return false;
}

void KRV_YqxtitleAffairs::delElemByID(AcDbObjectId id)
{
  for (auto it = m_titles.begin(); it != m_titles.end(); ++it)
    if (it->second.id == id) {
      // The loop must end here, because erasing makes the iterator invalid; a second entry with
      // the same id would stay.
      m_titles.erase(it);
      return;
    }
}

bool KRV_YqxtitleAffairs::getTitleByID(AcDbObjectId id, CString& title) const
{
  for (const auto& [key, entry] : m_titles)
    if (entry.id == id) {
      title = entry.title;
      return true;
    }
  return false;
}

int KRV_YqxtitleAffairs::getIDsByTitle(const CString& title, std::set<AcDbObjectId>& ids) const
{
  int count = 0;
  const auto range = m_titles.equal_range(title);
  for (auto it = range.first; it != range.second; ++it) {
    // The set merges equal ids but the count does not: one id entered twice gives 2.
    ids.insert(it->second.id);
    ++count;
  }
  return count;
}

bool KRV_YqxtitleAffairs::findFirstSharedTitle(CString&, bool checkTypes) const
{
  for (auto it = m_titles.begin(); it != m_titles.end();) {
    const auto range = m_titles.equal_range(it->first);
    const auto n = std::distance(range.first, range.second);
    if (n > 1) {
      if (!checkTypes) return true;
      std::set<CString, TitleLess> typeNames;
      for (auto entry = range.first; entry != range.second; ++entry) {
        const CString& typeName = entry->second.typeName;
        if (typeNames.count(typeName)) return true;
        if (typeName.Compare(L"Schubschnitt") == 0) continue;
        // Two stress points may share a title. With three, n is 3, the first type name is stored
        // and the second one finds it.
        if (typeName.Compare(L"Spannungspunkt") == 0 && n <= 2) continue;
        typeNames.insert(typeName);
      }
    }
    // Jumps over the whole group, so each title is examined once.
    it = range.second;
  }
  return false;
}

void KRV_YqxtitleAffairs::clear()
{
  m_titles.clear();
}
