// The carpet's audit: mirror-inverted carpets, edges that no longer match
// the bars, realised bars of no laying rule; and the two consistency checks.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "om_module.h"

#include "KRV_CMDIDataManager.h"
#include "krv_basecheck.h"

#include "db/dbaudit.h"
#include "win/messagebox.h"
#include "win/resources.h"

#include <vector>

namespace {
KRV_CDocData<bool>& repairNoticeShown()
{
  static KRV_CDocData<bool> shown{false};
  return shown;
}
bool g_reportedAudit = false;

// What the edge repair sets: the edges, the first belt and each belt's ends,
// compared exactly since any change is filed.
struct EdgesAndBelts {
  double left, right, start;
  std::vector<double> belts;
  bool operator!=(const EdgesAndBelts& other) const
  {
    return left != other.left || right != other.right || start != other.start || belts != other.belts;
  }
};

EdgesAndBelts edgesAndBelts(const KRV_COMBRIX_CarpetDefinition& definition)
{
  EdgesAndBelts state{definition.leftEdge(), definition.rightEdge(), definition.startOfInterconnects(), {}};
  for (const KRV_COMBRIX_Interconnect& belt : definition.interconnects()) {
    AcGePoint2d a, b;
    belt.getPoints(a, b);
    state.belts.insert(state.belts.end(), {a.x, a.y, b.x, b.y});
  }
  return state;
}
}  // namespace

void KRV_COMBRIX_Carpet::checkOwners() const
{
  std::set<const KRV_COMBRIX_Reinforcement*> layings{&m_basicReinforcement};
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : m_additionalReinforcements) layings.insert(laying);
  std::set<KRV_COMBRIX_Steelbar*> pieces;
  for (const KRV_COMBRIX_Reinforcement* laying : layings)
    for (KRV_COMBRIX_Reinforcement::BarHolder& holder : laying->containedBars())
      if (holder.get()) pieces.insert(holder.get());
  m_realisation.checkOwners(layings, pieces);
}

void KRV_COMBRIX_Carpet::checkDescriptors(size_t count) const
{
  m_basicReinforcement.checkDescriptors(count);
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : m_additionalReinforcements) laying->checkDescriptors(count);
}

Acad::ErrorStatus KRV_COMBRIX_Carpet::audit(AcDbAuditInfo* info)
{
  return krv::base::guardCritical(g_reportedAudit, Acad::eNotApplicable, [&]() {
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    m_coordSystem.getCoordSystem(origin, x, y, z);
    bool mirrorRepaired = false;
    if (z.dotProduct(AcGeVector3d::kZAxis) < 0) {
      info->errorsFound(1);
      if (info->fixErrors()) {
        mirrorRepaired = true;
        assertWriteEnabled();
        m_coordSystem.setCoordSystem(origin, -x, y, -z);
        m_definition.mirrorXDirections();
        m_realisation.mirrorXDirections();
        info->errorsFixed(1);
        info->requestRegen();
        if (!repairNoticeShown().get()) {
          {
            plat::ScopedResourceHandle own(krv::ombrix::moduleInstance());
            const CString text = KRV_COMBRIX_ARX_Interface::getStringFromResource(1204);
            MessageBoxW(nullptr, static_cast<const wchar_t*>(text), L"KRV_OMBRIX", MB_OK);
          }
          repairNoticeShown().get() = true;
        }
      }
    }

    Acad::ErrorStatus result = Acad::eOk;
    auto take = [&](Acad::ErrorStatus es) {
      if (es != Acad::eOk) result = es;
    };
    take(m_realisation.audit(info));
    take(m_basicReinforcement.audit(info));
    take(m_definition.audit(info));
    for (KRV_COMBRIX_AdditionalReinforcement* laying : m_additionalReinforcements) take(laying->audit(info));

    if (info->fixErrors()) {
      assertWriteEnabled();
      const EdgesAndBelts before = edgesAndBelts(m_definition);
      double smallest = m_definition.leftEdge(), largest = m_definition.rightEdge();
      m_realisation.calculateBarEdges(smallest, largest);
      m_definition.setEdges(smallest, largest);
      // Edges or belts the bars no longer matched: a repair like any other
      // (after a mirror repair, whose report covers the belts it moves).
      if (!mirrorRepaired && edgesAndBelts(m_definition) != before) {
        info->errorsFound(1);
        info->errorsFixed(1);
        info->requestRegen();
        const CString name = L"Carpet " + m_definition.getCarpetNameText();
        CString value;
        value.Format(L"edges %g to %g, %d belts", before.left, before.right, int(before.belts.size() / 4));
        CString fixed;
        fixed.Format(L"set to %g to %g, %d belts", m_definition.leftEdge(), m_definition.rightEdge(),
                     int(m_definition.interconnects().size()));
        info->printError(name.GetString(), value.GetString(), L"edges and belts of the realised bars",
                         fixed.GetString());
      }
    }

    std::set<KRV_COMBRIX_SteelbarRealisation*> orphans;
    m_realisation.auditOrphanedBars(orphans, info);
    if (info->fixErrors()) {
      for (KRV_COMBRIX_SteelbarRealisation* bar : orphans) {
        AcGePoint2d a, b;
        bar->pointsRealisation(a, b);
        auto* piece = new KRV_COMBRIX_Steelbar(this, a, b, false, false, bar->diameter(), nullptr);
        m_manualReinforcement.addBar(piece);
        piece->descriptor(bar->descriptor());
        bar->reconnect(KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>(piece));
        info->errorsFixed(1);
        info->requestRegen();
      }
    }
    return result;
  });
}
