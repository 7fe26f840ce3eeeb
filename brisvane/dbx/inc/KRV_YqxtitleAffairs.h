#pragma once
// KRV_YqxtitleAffairs: the registry of the titles of a cross section's
// objects, filled and asked by the companion application. A plain object in
// memory; it keeps the objects' ids only and does not follow their changes.
#include "brisvane_export.h"

#include "db/dbid.h"
#include "win/cstring.h"

#include <map>
#include <set>

class KRV_BRISVANE_EXPORT KRV_YqxtitleAffairs {
public:
  struct Entry {
    CString title;
    AcDbObjectId id;
    int type = 0;
    int number = -1;
    CString typeName;
  };

  KRV_YqxtitleAffairs();
  virtual ~KRV_YqxtitleAffairs();

  // Adds after the entries of an equal title; answers false.
  bool addElem(AcDbObjectId id, int type, const CString& title, int number, const CString& typeName);
  // Takes title and number from the object, opened by the kind `type`
  // names; answers false.
  bool addElemByID(AcDbObjectId id, int type, const CString& typeName);
  // Removes the first entry of the id in title order.
  void delElemByID(AcDbObjectId id);
  bool getTitleByID(AcDbObjectId id, CString& title) const;
  // Adds the ids of the title to `ids` and answers how many entries carry it.
  int getIDsByTitle(const CString& title, std::set<AcDbObjectId>& ids) const;
  // Whether a title is carried more often than allowed (with checkTypes:
  // twice by one type name, shear cuts aside, stress points from three on).
  bool findFirstSharedTitle(CString& title, bool checkTypes) const;
  void clear();
  void check() const {}

  // The object kinds addElemByID knows.
  enum Kind : int {
    kStressPoint = 100,
    kSectionPanel = 103,
    kSectionWeld = 104,
    kNonEffective = 190,
    kPointReinforcement = 200,
    kLineReinforcement = 201,
    kCircularReinforcement = 202,
    kShearCut = 301
  };

private:
  struct TitleLess {
    bool operator()(const CString& a, const CString& b) const { return a.Compare(b.GetString()) < 0; }
  };
  std::multimap<CString, Entry, TitleLess> m_titles;
};
