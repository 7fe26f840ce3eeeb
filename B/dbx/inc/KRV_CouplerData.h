#pragma once
// The coupler descriptions a drawing knows for each coupler type: those the
// companion application reads from its ini files and those found on coupler
// ends of the barmarks read. A description is the two parts of a coupler's
// text joined by '|'. Kept in memory only, one catalogue per drawing.
#include "KRV_CBarEnd.h"
#include "KRV_CMDIDataManager.h"
#include "tekoralb_export.h"

#include <string>
#include <unordered_map>
#include <vector>

class AcDbDatabase;

// One coupler description with the coupler's further texts.
struct TEKORALB_EXPORT CouplerData {
  CouplerData() = default;
  CouplerData(KRV_CBarEnd::CouplerType type, std::wstring descriptionLeft, std::wstring descriptionRight,
              std::wstring extraText, bool showLeader);
  CouplerData(const CouplerData&) = default;
  CouplerData(CouplerData&&) = default;
  CouplerData& operator=(const CouplerData&) = default;
  CouplerData& operator=(CouplerData&&) = default;
  ~CouplerData() = default;

  KRV_CBarEnd::CouplerType type = KRV_CBarEnd::kNoCoupler;
  std::wstring descriptionLeft;
  std::wstring descriptionRight;
  std::wstring extraText;
  bool showLeader = false;
};

class TEKORALB_EXPORT KRV_CouplerData {
public:
  static constexpr wchar_t kSeparator = L'|';

  // The catalogue of db (null: the working drawing), created empty on first use.
  static KRV_CouplerData* instance(AcDbDatabase* db);

  ~KRV_CouplerData() = default;
  KRV_CouplerData(const KRV_CouplerData&) = delete;
  KRV_CouplerData& operator=(const KRV_CouplerData&) = delete;

  // Adds the record's joined description for its type.
  void addDescription(const CouplerData& data);
  // Appends the description to the type's list unless the list holds it.
  void addDescription(KRV_CBarEnd::CouplerType type, const std::wstring& description);

  bool descriptionExists(const CouplerData& data) const;
  // Exact, case-sensitive comparison.
  bool descriptionExists(KRV_CBarEnd::CouplerType type, const std::wstring& description) const;

  // The type's descriptions in the order added. The first call for a coupler
  // type merges the companion application's descriptions; without the
  // application every call asks again.
  std::vector<std::wstring> getDescriptionsForElementType(KRV_CBarEnd::CouplerType type);
  // The first of those, empty when there is none.
  std::wstring getFirstDescriptionForElementType(KRV_CBarEnd::CouplerType type);

  // Splits at the first '|'. False when there is none or fewer than two
  // characters precede it (left and right unchanged), and when nothing
  // follows it (left set, right unchanged).
  static bool splitDescription(const std::wstring& description, std::wstring& left, std::wstring& right);

  static KRV_CDocDataP<KRV_CouplerData*> ms_pInstance;

private:
  KRV_CouplerData() = default;

  // A type without a list takes the whole list, duplicates and all; an
  // existing list gets each description it does not hold yet.
  void addDescriptions(KRV_CBarEnd::CouplerType type, const std::vector<std::wstring>& descriptions);

  std::unordered_map<KRV_CBarEnd::CouplerType, std::vector<std::wstring>> m_descriptions;
  bool m_loaded = false;
};
