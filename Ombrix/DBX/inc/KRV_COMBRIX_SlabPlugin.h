#pragma once
// The carpet's plugin on a slab object (kept by the slab under "OMBRIX"):
// the basic laying (bar diameter in millimetres, spacing in metres) of the
// four layer and direction combinations, the steel area they give, and the
// four switches that decide in which viewports the slab is drawn.
#include "KRV_CSlabObjectPlugin.h"
#include "ombrix_export.h"

#include "db/dbid.h"

#include <array>
#include <memory>

class AcGiCommonDraw;
class CPropertyPage;

class OMBRIX_EXPORT KRV_COMBRIX_SlabPlugin : public KRV_CSlabObjectPlugin {
public:
  ACRX_DECLARE_MEMBERS(KRV_COMBRIX_SlabPlugin);

  static const Adesk::Int32 ms_dUzurOvede;

  KRV_COMBRIX_SlabPlugin() = default;
  KRV_COMBRIX_SlabPlugin(const KRV_COMBRIX_SlabPlugin& other) = default;
  KRV_COMBRIX_SlabPlugin& operator=(const KRV_COMBRIX_SlabPlugin& other) = default;
  ~KRV_COMBRIX_SlabPlugin() override = default;

  // A pair is chosen by (xsi direction, lower layer), in this order;
  // erfAs is the steel area per metre (cm2/m) of the chosen pair.
  double erfAs(bool xsiDirection, bool lowerLayer) const;
  void getReinfPara(bool xsiDirection, bool lowerLayer, double& diameter, double& spacing) const;
  void setReinfPara(bool xsiDirection, bool lowerLayer, double diameter, double spacing);
  // The caller holds the plugin open for write.
  void setVisibility(bool lowerXsi, bool lowerEta, bool upperXsi, bool upperEta);
  // The switches in setVisibility's order: 0 lower xsi, 1 lower eta, 2 upper
  // xsi, 3 upper eta; false for any other index.
  bool visibility(int index) const;

  void commonDraw(AcGiCommonDraw*) override {}
  // The outside application's page for this plugin; none without it.
  std::unique_ptr<CPropertyPage> infoEdit() override;
  // The outside application copies the page's values; nothing without it.
  void transferFromDlgToObj(CPropertyPage* page) override;
  // hide when drawn in a viewport whose display record shows none of the
  // layer and direction combinations the plugin stands for; forceShow never.
  void showObject(AcGiCommonDraw* draw, bool& hide, bool& forceShow) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  using Real = double KRV_COMBRIX_SlabPlugin::*;
  using Switch = bool KRV_COMBRIX_SlabPlugin::*;
  struct Pair {
    Real diameter;
    Real spacing;
  };
  static Pair pairOf(bool xsiDirection, bool lowerLayer);
  // The members in record order.
  static const std::array<Real, 9>& reals();
  static const std::array<Switch, 4>& switches();
  bool showMe(AcDbObjectId viewportId) const;

  // Filed and copied with the rest; nothing reads it.
  double reservedValue = 0.0;
  double lowerXsiDiameter = 8.0;
  double lowerXsiSpacing = 0.25;
  double lowerEtaDiameter = 8.0;
  double lowerEtaSpacing = 0.25;
  double upperXsiDiameter = 8.0;
  double upperXsiSpacing = 0.25;
  double upperEtaDiameter = 8.0;
  double upperEtaSpacing = 0.25;
  bool showLowerXsi = true;
  bool showLowerEta = true;
  bool showUpperXsi = true;
  bool showUpperEta = true;
};
