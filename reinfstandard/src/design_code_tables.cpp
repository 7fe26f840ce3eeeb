// Steel-list table ids, grades and persistent design-code data from the
// standard's component.
#include "KRV_CReinforcementStandards.h"

#include "automation_values.h"
#include "standards_tables.h"

#include "win/comdef.h"

using krv::reinfstd::ComRef;
using krv::reinfstd::obtain;

namespace {

// Turns a missing interface into a thrown _com_error, so stliTabId and the grade queries throw for
// an unregistered standard, whereas the persistent-data methods below return quietly.
ComRef<IDesignCodeTables> requireTables(const CString& standard)
{
  int version = 0;
  ComRef<IDesignCodeTables> tables = obtain<IDesignCodeTables>(standard, IID_IDesignCodeTables, version);
  if (!tables) _com_issue_error(E_POINTER);
  return tables;
}

// A grade list: the array's elements 0 to count - 1.
template <class Call>
void readGrades(const CString& standard, std::vector<CString>& grades, Call call)
{
  // Cleared before requireTables can throw, so no old grades survive a failure.
  grades.clear();
  const ComRef<IDesignCodeTables> tables = requireTables(standard);
  VARIANT value;
  VariantInit(&value);
  // Three elements give the indices 0 to 2. An empty array or a value of another type counts 0, so
  // last is -1 and nothing is appended.
  if (SUCCEEDED(call(tables.get(), &value)))
    krv::reinfstd::appendTexts(value, 0, static_cast<LONG>(krv::reinfstd::textCount(value)) - 1, grades);
  // Runs after a failed call too, since the component may already have filled the value.
  VariantClear(&value);
}

}  // namespace

int KRV_CReinforcementStandards::stliTabId(const CString& standard) const
{
  const ComRef<IDesignCodeTables> tables = requireTables(standard);
  int id = 0;
  // A failed call gives -1; a call that succeeds without writing an id gives 0.
  return SUCCEEDED(tables->stliTabId(&id)) ? id : -1;
}

void KRV_CReinforcementStandards::availableSteelGrades(const CString& standard, std::vector<CString>& grades) const
{
  readGrades(standard, grades,
             [](IDesignCodeTables* tables, VARIANT* value) { return tables->availableSteelGrades(value); });
}

void KRV_CReinforcementStandards::availableConcreteGrades(const CString& standard,
                                                          std::vector<CString>& grades) const
{
  readGrades(standard, grades,
             [](IDesignCodeTables* tables, VARIANT* value) { return tables->availableConcreteGrades(value); });
}

void KRV_CReinforcementStandards::getPersistentData(const CString& standard, int key,
                                                    std::vector<CString>& texts) const
{
  texts.clear();
  const ComRef<IDesignCodeDialogs> dialogs = krv::reinfstd::obtainDialogs(standard);
  if (!dialogs) return;
  VARIANT value;
  VariantInit(&value);
  // Here the last index is the array's upper bound, which is -1 for anything but a list of texts,
  // so nothing is appended then.
  if (SUCCEEDED(dialogs->getPersistentData(key, &value)))
    krv::reinfstd::appendTexts(value, 0, krv::reinfstd::textUpperBound(value), texts);
  VariantClear(&value);
}

void KRV_CReinforcementStandards::setPersistentData(const CString& standard, int& key,
                                                    const std::vector<CString>& texts) const
{
  const ComRef<IDesignCodeDialogs> dialogs = krv::reinfstd::obtainDialogs(standard);
  if (!dialogs) return;
  VARIANT value = krv::reinfstd::makeTextArray(texts);
  int answer = key;
  // The component may assign another key, which reaches the caller only on success. The array
  // stays ours although the VARIANT is passed by value, hence the VariantClear below.
  if (SUCCEEDED(dialogs->setPersistentData(&answer, value))) key = answer;
  VariantClear(&value);
}

int KRV_CReinforcementStandards::allocateStaticKey(const CString& standard) const
{
  const ComRef<IDesignCodeDialogs> dialogs = krv::reinfstd::obtainDialogs(standard);
  if (!dialogs) return -1;
  // The key stays -1 when the component writes none, the same answer as without a dialog
  // interface.
  int key = -1;
  dialogs->allocateStaticKey(&key);
  return key;
}
