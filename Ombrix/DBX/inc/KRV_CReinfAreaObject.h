#pragma once
// The reinforcement-area object: an outline in the drawing that asks for
// more steel in one layer, per direction either a required steel area, a
// bar diameter with a spacing or a bar diameter with a bar count, with its
// activity, anchorage and exclusive flags.
#include "KRV_CAreaObject.h"
#include "KRV_CMDIDataManager.h"
#include "KRV_CRoreraRiduObjectCache.h"
#include "ombrix_export.h"

#include <vector>

class OMBRIX_EXPORT KRV_CReinfAreaObject : public KRV_CAreaObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CReinfAreaObject);

  enum ReinfTypes { kRequiredAs = 0, kDistDiam = 1, kDiamCount = 2 };

  static KRV_CDocData<KRV_CRoreraRiduObjectCache> m_objCache;

  KRV_CReinfAreaObject() = default;
  KRV_CReinfAreaObject(const AcDbPolyline& outline, bool upperLayer);

  // The objects of the per-drawing list of that name; true when the list
  // changed since `stamp`, which receives the current change number.
  static bool getChangeStatus(const CString& listName, std::vector<AcDbObjectId>& ids, unsigned long& stamp,
                              AcDbDatabase* database = nullptr);

  const AcDbPolyline& getAreaPoly() const { return polyline(); }
  bool upperLayer() const { return m_upperLayer; }
  ReinfTypes getType(bool xsi) const { return dir(xsi).type; }
  void getReqAs(bool xsi, double& requiredAs) const { requiredAs = dir(xsi).requiredAs; }
  void getDistDiam(bool xsi, double& diameter, double& spacing) const
  {
    diameter = dir(xsi).diameter;
    spacing = dir(xsi).spacing;
  }
  void getDiamCount(bool xsi, double& diameter, int& count) const
  {
    diameter = dir(xsi).diameter;
    count = dir(xsi).count;
  }
  bool isActive(bool xsi) const { return dir(xsi).active; }
  bool containsAnchorage(bool xsi) const { return dir(xsi).anchorage; }
  bool isExclusive(bool xsi) const { return dir(xsi).exclusive; }

  // Sets one direction's values and activates it.
  void setReqAs(bool xsi, double requiredAs);
  void setDistDiam(bool xsi, double diameter, double spacing);
  void setDiamCount(bool xsi, double diameter, int count);
  void setFlags(bool xsi, bool active, bool anchorage, bool exclusive);

private:
  struct Direction {
    bool active = false;
    ReinfTypes type = kRequiredAs;
    double requiredAs = 0.0;
    double diameter = 0.0;
    double spacing = 0.0;
    int count = 0;
    bool anchorage = false;
    bool exclusive = false;
  };
  const Direction& dir(bool xsi) const { return m_directions[xsi ? 0 : 1]; }
  Direction& dir(bool xsi) { return m_directions[xsi ? 0 : 1]; }

  bool m_upperLayer = true;
  Direction m_directions[2];
};
