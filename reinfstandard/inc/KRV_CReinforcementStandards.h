#pragma once
// The design-code library's one exported class: which reinforcement design
// codes are registered on the machine, and their anchorage and lap lengths,
// grades, steel-list table ids and persistent data, each answered by the
// design-code component registered for the standard.
#include "krvexport.h"
#include "win/cstring.h"
#include "win/registry.h"

#include <vector>

class KRV_EXPORT KRV_CReinforcementStandards {
public:
  // The single instance; the first call finds the registered components.
  static KRV_CReinforcementStandards& instance();
  // Null until the first call of instance(); never destroyed.
  static KRV_CReinforcementStandards* m_instance;

  KRV_CReinforcementStandards& operator=(const KRV_CReinforcementStandards&);

  // The registered standards of at least that version, in name order.
  void availableStandards(std::vector<CString>& names, int minimumVersion) const;

  // Lengths: -1 when the component is missing or fails.
  double anchorageLength(const CString& standard, bool flag, double value, const CString& text1,
                         const CString& text2, double value1, double value2) const;
  double anchorageLength(const CString& standard, bool flag, double value, const CString& text1,
                         const CString& text2, double value1, double value2, double extra1,
                         double extra2) const;
  double overlapLength(const CString& standard, bool flag, double value, const CString& text1,
                       const CString& text2, double value1, double value2, double value3,
                       double value4) const;
  double overlapLength(const CString& standard, bool flag, double value, const CString& text1,
                       const CString& text2, double value1, double value2, double extra1,
                       double extra2, double value3, double value4) const;
  double overlapLengthDlg(const CString& standard, bool flag, double value, const CString& text1,
                          const CString& text2, double value1, double value2, double extra1,
                          double extra2, double value3, double value4) const;

  // Lengths through the component's dialogs: number is updated on success.
  double anchorageLengthDlg(const CString& standard, double value, int& number) const;
  double overlapLengthDlg(const CString& standard, double value, int& number) const;
  double lengthDlg(const CString& standard, double value, int& number) const;

  // Tables. Without a component these throw _com_error(E_POINTER).
  int stliTabId(const CString& standard) const;
  void availableSteelGrades(const CString& standard, std::vector<CString>& grades) const;
  void availableConcreteGrades(const CString& standard, std::vector<CString>& grades) const;

  // Persistent design-code data.
  void getPersistentData(const CString& standard, int key, std::vector<CString>& texts) const;
  void setPersistentData(const CString& standard, int& key, const std::vector<CString>& texts) const;
  int allocateStaticKey(const CString& standard) const;

private:
  KRV_CReinforcementStandards() = default;
  KRV_CReinforcementStandards(const KRV_CReinforcementStandards&) = delete;

  void initialize();
  void searchForStandardDLLs(HKEY classesKey);
};
