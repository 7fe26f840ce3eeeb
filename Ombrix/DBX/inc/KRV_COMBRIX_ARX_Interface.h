#pragma once
// The carpet module's bridge to the outside application that supplies the
// carpet's interactive and computed parts. The outside application derives
// from it and registers one instance; without one the carpet takes its
// fallbacks and texts come from the module's own string table.
#include "KRV_COMBRIX_Properties.h"
#include "ombrix_export.h"

#include "acarray.h"
#include "db/dbid.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "win/cstring.h"

#include <utility>
#include <vector>

class KRV_COMBRIX_AdditionalReinforcement;
class KRV_COMBRIX_AdditionalReinforcementInbetween;
class KRV_COMBRIX_AdditionalReinforcementTypeB;
class KRV_COMBRIX_SteelbarRealisation;

class OMBRIX_EXPORT KRV_COMBRIX_ARX_Interface {
public:
  virtual CString getString(int id) = 0;
  virtual void notifyCarpetErase() = 0;
  virtual void carpetErased(AcDbObjectId carpet) = 0;
  virtual AcDbObjectId currentViewport() = 0;
  virtual bool transformLinkedFEObject(AcDbObjectId feObject) = 0;
  virtual std::vector<double> existingDiameters() = 0;
  virtual std::vector<std::pair<double, double>> distanceForErfAs(double requiredAs, bool flag) = 0;
  virtual double distanceForErfAs(double requiredAs, double diameter, bool flag) = 0;
  virtual double getAs(double diameter, double spacing) = 0;
  virtual int appendPointToArray(AcArray<AcGePoint3d>& points, const AcGePoint3d& point) = 0;
  // Told when a drawing's carpet properties have been read or set up again.
  virtual void propertiesLoaded() = 0;
  // The design-code lengths for the properties' standard (0.0 when unknown).
  virtual double anchorageLength(bool lowerLayer, double diameter, const CString& concrete, const CString& steel,
                                 double slabWidth) = 0;
  virtual double overlapLength(bool lowerLayer, double diameter, const CString& concrete, const CString& steel,
                               double slabWidth) = 0;
  // A value of the carpet settings (ini file); what the settings lack
  // gives the default.
  virtual CString getProfile(const CString& section, const CString& key, const CString& defaultValue) = 0;
  virtual double getProfile(const CString& section, const CString& key, double defaultValue) = 0;
  virtual int getProfile(const CString& section, const CString& key, int defaultValue) = 0;
  // Brings the paper-space definition's list of viewports up to date.
  virtual void syncViewportDefinitions(std::vector<AcDbObjectId>& viewportIds) = 0;
  // Brings an information block's viewport list (of the layout block given)
  // and its carpet list up to date.
  virtual void getDefsOfViewports(AcDbObjectId layoutBlock, std::vector<AcDbObjectId>& viewportIds) = 0;
  virtual void updateCarpetIds(std::vector<AcDbObjectId>& carpetIds) = 0;

  // The bar layout's questions. An application that leaves them out
  // answers with the drawing's cached weights, no choice of diameter, colour
  // index 0 and no bars.
  virtual double weightPerMeter(double diameter);
  virtual double selectDiameter(const KRV_COMBRIX_SteelbarRealisation* bar, double diameter,
                                KRV_COMBRIX_Properties::InputUnit unit);
  virtual int colorIndexForDiameter(double diameter);
  virtual void calculateBars(KRV_COMBRIX_AdditionalReinforcement* laying, const AcGeMatrix3d& transform, bool flag,
                             bool& result);
  virtual void calculateBars(KRV_COMBRIX_AdditionalReinforcementTypeB* laying, const AcGeMatrix3d& transform,
                             bool flag, bool& result);
  virtual void calculateBars(KRV_COMBRIX_AdditionalReinforcementInbetween* laying, const AcGeMatrix3d& transform,
                             bool flag, bool& result);

  // The registered bridge, or null.
  static KRV_COMBRIX_ARX_Interface* instance();
  // The registered bridge's text, else the module's own (empty when the
  // module has no such text).
  static CString getStringFromResource(int id);

protected:
  KRV_COMBRIX_ARX_Interface() = default;
  KRV_COMBRIX_ARX_Interface(const KRV_COMBRIX_ARX_Interface&) {}
  KRV_COMBRIX_ARX_Interface& operator=(const KRV_COMBRIX_ARX_Interface&) { return *this; }
  virtual ~KRV_COMBRIX_ARX_Interface() = default;
  // Replaces the registered bridge (null clears it).
  static void setInstance(KRV_COMBRIX_ARX_Interface* bridge);

private:
  static KRV_COMBRIX_ARX_Interface* ms_instance;
};
