#pragma once
// The carpet module's bridge to the outside application that supplies the
// carpet's interactive and computed parts: steel tables, design-code
// lengths, dialogs, ini values and the host's current view. The outside
// application derives from it and registers one instance; without one every
// caller takes its fallback and texts come from the module's own string
// table. The order of the virtual functions is the outside application's
// and stays as it is.
#include "KRV_COMBRIX_Properties.h"
#include "ombrix_export.h"

#include "acarray.h"
#include "db/dbid.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "win/cstring.h"

#include <memory>
#include <utility>
#include <vector>

class AcDbBlockTableRecord;
class CPropertyPage;
class KRV_COMBRIX_SteelbarRealisation;
class KRV_COMBRIX_AdditionalReinforcement;
class KRV_COMBRIX_AdditionalReinforcementTypeB;
class KRV_COMBRIX_AdditionalReinforcementInbetween;
class KRV_COMBRIX_PartitionEdgePlugin;
class KRV_COMBRIX_SlabPlugin;

class OMBRIX_EXPORT KRV_COMBRIX_ARX_Interface {
public:
  KRV_COMBRIX_ARX_Interface() = default;
  KRV_COMBRIX_ARX_Interface(const KRV_COMBRIX_ARX_Interface&) = default;
  KRV_COMBRIX_ARX_Interface& operator=(const KRV_COMBRIX_ARX_Interface&) = default;

  virtual void notifyCarpetErase() = 0;
  // The diameters of the steel table.
  virtual std::vector<double> existingDiameters() = 0;
  // (diameter, spacing) pairs that cover the required steel area.
  virtual std::vector<std::pair<double, double>> distanceForErfAs(double requiredArea, bool flag) = 0;
  virtual double distanceForErfAs(double requiredArea, double diameter, bool flag) = 0;
  virtual double getAs(double diameter, double spacing) = 0;
  // The bar's new diameter; a negative value keeps it.
  virtual double selectDiameter(KRV_COMBRIX_SteelbarRealisation& bar, double diameter,
                                const KRV_COMBRIX_Properties::InputUnit& unit) = 0;
  virtual double weightPerMeter(double diameter) = 0;
  virtual void reserved8() = 0;
  virtual void chooseStandardAndScale(double scale, const CString& standard, const CString& stliTab,
                                      double& outScale, CString& outStandard, CString& outStliTab) = 0;
  // Told when a drawing's carpet properties have been set up or read.
  virtual void propertiesLoaded() = 0;
  virtual int colorIndexForDiameter(double diameter) = 0;
  // A value of the carpet settings (ini file); what the settings lack gives
  // the default.
  virtual CString getProfile(const CString& section, const CString& key, const CString& defaultValue) = 0;
  virtual double getProfile(const CString& section, const CString& key, double defaultValue) = 0;
  virtual int getProfile(const CString& section, const CString& key, int defaultValue) = 0;
  virtual void createLayer(const CString& layerName) = 0;
  virtual void reserved16() = 0;
  virtual AcDbObjectId currentViewport() = 0;
  virtual CString templateDirectory() = 0;
  virtual CString stliTabDirectory() = 0;
  virtual std::vector<CString> stliTabFiles() = 0;
  // The design-code lengths (the meaning of the flag and the further values
  // is the application's).
  virtual double anchorageLength(const CString& standard, bool flag, double diameter, const CString& concrete,
                                 const CString& steel, double value5, double value6, double value7,
                                 double value8) = 0;
  virtual double anchorageLength(const CString& standard, bool flag, double diameter, const CString& concrete,
                                 const CString& steel, double value5, double value6) = 0;
  virtual double overlapLength(const CString& standard, bool flag, double diameter, const CString& concrete,
                               const CString& steel, double value5, double value6, double value7, double value8,
                               double value9, double value10) = 0;
  virtual double overlapLength(const CString& standard, bool flag, double diameter, const CString& concrete,
                               const CString& steel, double value5, double value6, double value7,
                               double value8) = 0;
  // Brings the paper-space definition's list of viewports up to date.
  virtual void syncViewportDefinitions(std::vector<AcDbObjectId>& viewportIds) = 0;
  virtual void getDefsOfViewports(AcDbObjectId layoutBlockId, std::vector<AcDbObjectId>& viewportIds) = 0;
  // Fills an information block's list with the carpets it may report on.
  virtual void updateCarpetIds(std::vector<AcDbObjectId>& carpetIds) = 0;
  virtual AcDbObjectId findTitleBlock(AcDbBlockTableRecord* space, const CString& titleBlockName, bool flag) = 0;
  virtual int appendPointToArray(AcArray<AcGePoint3d>& points, const AcGePoint3d& point) = 0;
  virtual void carpetErased(const AcDbObjectId& carpetId) = 0;
  virtual void calculateBars(KRV_COMBRIX_AdditionalReinforcement* laying, const AcGeMatrix3d& transform, bool flag,
                             bool& out) = 0;
  virtual void calculateBars(KRV_COMBRIX_AdditionalReinforcementTypeB* laying, const AcGeMatrix3d& transform,
                             bool flag, bool& out) = 0;
  virtual void calculateBars(KRV_COMBRIX_AdditionalReinforcementInbetween* laying, const AcGeMatrix3d& transform,
                             bool flag, bool& out) = 0;
  virtual void reserved34() = 0;
  virtual void reserved35() = 0;
  // Whether the linked finite-element object follows the carpet's move.
  virtual bool transformLinkedFEObject(const AcDbObjectId& feObjectId) = 0;
  virtual CString getString(int id) = 0;
  // Property pages for the slab link's plugins; the caller owns them.
  virtual std::unique_ptr<CPropertyPage> partitionEdgeInfoPage(KRV_COMBRIX_PartitionEdgePlugin* plugin) = 0;
  virtual std::unique_ptr<CPropertyPage> slabInfoPage(KRV_COMBRIX_SlabPlugin* plugin) = 0;
  virtual void transferPartitionEdgeFromDlg(KRV_COMBRIX_PartitionEdgePlugin* plugin, CPropertyPage* page) = 0;
  virtual void transferSlabFromDlg(KRV_COMBRIX_SlabPlugin* plugin, CPropertyPage* page) = 0;

  // updateCarpetIds under its other name, for a list given by address (a
  // null list stays as it is).
  void collectCarpets(std::vector<AcDbObjectId>* carpetIds)
  {
    if (carpetIds) updateCarpetIds(*carpetIds);
  }

  // The registered bridge, or null.
  static KRV_COMBRIX_ARX_Interface* instance();
  // The registered bridge's text, else the module's own (empty when the
  // module has no such text).
  static CString getStringFromResource(int id);

protected:
  virtual ~KRV_COMBRIX_ARX_Interface() {}
  // Replaces the registered bridge (null clears it).
  static void setInstance(KRV_COMBRIX_ARX_Interface* bridge);

private:
  static KRV_COMBRIX_ARX_Interface* ms_instance;
};
