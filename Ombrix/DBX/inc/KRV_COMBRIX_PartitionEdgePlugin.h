#pragma once
// The carpet's plugin on an edge modifier (kept under "OMBRIX"): it makes
// the modifier a partition edge of carpets and holds the staggering length
// that outline edges lying on the modifier get.
#include "KRV_CEdgeModifierPlugin.h"
#include "ombrix_export.h"

#include <memory>

class CPropertyPage;

class OMBRIX_EXPORT KRV_COMBRIX_PartitionEdgePlugin : public KRV_CEdgeModifierPlugin {
public:
  ACRX_DECLARE_MEMBERS(KRV_COMBRIX_PartitionEdgePlugin);

  static const Adesk::Int32 ms_dUzurOvede;

  explicit KRV_COMBRIX_PartitionEdgePlugin(double staggeringLength = 0.0) : m_staggeringLength(staggeringLength) {}
  KRV_COMBRIX_PartitionEdgePlugin(const KRV_COMBRIX_PartitionEdgePlugin& other) = default;
  KRV_COMBRIX_PartitionEdgePlugin& operator=(const KRV_COMBRIX_PartitionEdgePlugin& other) = default;
  ~KRV_COMBRIX_PartitionEdgePlugin() override = default;

  // In metres; not above 2.220446049250313e-10: no partition edge.
  double staggeringLength() const;

  // The outside application's page for this plugin; none without it.
  std::unique_ptr<CPropertyPage> infoEdit() override;
  // The outside application copies the page's values; nothing without it.
  void transferFromDlgToObj(CPropertyPage* page) override;
  // Plugins of another class count as identical; two partition-edge plugins
  // when their staggering lengths agree.
  bool auditDropIdentical(const KRV_CEdgeModifierPlugin* other) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  double m_staggeringLength = 0.0;
};
