#pragma once
// krv::KRV_NamedSelection: a drawing object keeping a named selection (two
// sets of object ids and a set of names), filed in DWG only.
#include "zodazav_export.h"

#include "acstring.h"
#include "db/dbid.h"
#include "db/dbobject.h"
#include "rx/rxboiler.h"

#include <set>

namespace krv {

struct AcStringLess {
  bool operator()(const AcString& a, const AcString& b) const { return a.compare(b) < 0; }
};

class ZODAZAV_EXPORT KRV_NamedSelection : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_NamedSelection);

  static constexpr Adesk::Int32 kVersion = 3;
  static constexpr Adesk::Int32 kMagic = static_cast<Adesk::Int32>(0xa6f84cdeu);

  KRV_NamedSelection();
  // Copies the three sets; the copy is outside any database.
  KRV_NamedSelection(const KRV_NamedSelection& other);
  KRV_NamedSelection& operator=(const KRV_NamedSelection& other);
  ~KRV_NamedSelection() override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

  std::set<AcDbObjectId> m_objectIds;
  std::set<AcDbObjectId> m_secondObjectIds;
  std::set<AcString, AcStringLess> m_names;
};

}  // namespace krv
