// The carpet's audit: mirror-inverted carpets, edges that no longer match
// the bars, realised bars of no laying rule; and the two consistency checks.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "om_audit.h"
#include "om_module.h"

#include "KRV_CMDIDataManager.h"
#include "krv_basecheck.h"

#include "db/dbaudit.h"
#include "win/messagebox.h"
#include "win/resources.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {
KRV_CDocData<bool>& repairNoticeShown()
{
  static KRV_CDocData<bool> shown{false};
  return shown;
}
bool g_reportedAudit = false;

// What the edge repair sets: the edges, the first belt and each belt's ends,
// compared as filed since any change is filed.
struct EdgesAndBelts {
  double left, right, start;
  std::vector<double> belts;
  bool operator==(const EdgesAndBelts& other) const
  {
    using krv::ombrix::sameValue;
    if (!sameValue(left, other.left) || !sameValue(right, other.right) || !sameValue(start, other.start) ||
        belts.size() != other.belts.size())
      return false;
    for (std::size_t i = 0; i < belts.size(); ++i)
      if (!sameValue(belts[i], other.belts[i])) return false;
    return true;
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
    using krv::ombrix::auditDefect;
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    const auto upsideDown = [&]() {
      m_coordSystem.getCoordSystem(origin, x, y, z);
      return z.dotProduct(AcGeVector3d::kZAxis) < 0;
    };
    // The edges the bars give: the smallest and largest of their ends along
    // the definition line.
    const auto barEdges = [this](double& smallest, double& largest) {
      smallest = m_definition.leftEdge();
      largest = m_definition.rightEdge();
      m_realisation.calculateBarEdges(smallest, largest);
    };
    if (upsideDown())
      auditDefect(info, this, L"carpet plane upside down", L"not mirror-inverted", [&]() -> CString {
        m_coordSystem.setCoordSystem(origin, -x, y, -z);
        m_definition.mirrorXDirections();
        m_realisation.mirrorXDirections();
        // Its belts laid anew along the mirrored bars.
        double smallest, largest;
        barEdges(smallest, largest);
        m_definition.setEdges(smallest, largest);
        if (!repairNoticeShown().get()) {
          {
            plat::ScopedResourceHandle own(krv::ombrix::moduleInstance());
            const CString text = KRV_COMBRIX_ARX_Interface::getStringFromResource(1204);
            MessageBoxW(nullptr, static_cast<const wchar_t*>(text), L"KRV_OMBRIX", MB_OK);
          }
          repairNoticeShown().get() = true;
        }
        return L"turned about its y axis";
      });

    Acad::ErrorStatus result = Acad::eOk;
    auto take = [&](Acad::ErrorStatus es) {
      if (es != Acad::eOk) result = es;
    };
    take(m_realisation.audit(info));
    take(m_basicReinforcement.audit(info));
    take(m_definition.audit(info));
    for (KRV_COMBRIX_AdditionalReinforcement* laying : m_additionalReinforcements) take(laying->audit(info));

    // The edges and belts the bars give, tried on a copy: a defect only
    // where setting them changes what the carpet files. A carpet still
    // mirror-inverted has its belts laid with the repair that turns it.
    if (!upsideDown()) {
      double smallest, largest;
      barEdges(smallest, largest);
      KRV_COMBRIX_CarpetDefinition repaired(m_definition);
      // Bound to the carpet for the belts it lays, and to nothing else.
      repaired.KRV_CSubEntity::setCarpet(this);
      repaired.setEdges(smallest, largest);
      const EdgesAndBelts before = edgesAndBelts(m_definition), after = edgesAndBelts(repaired);
      if (!(after == before)) {
        // Edges the bars cannot give (none of their ends measures along
        // the line), or that set again would move once more, stay.
        repaired.setEdges(smallest, largest);
        const bool settles = std::isfinite(smallest) && std::isfinite(largest) && smallest <= largest &&
                             edgesAndBelts(repaired) == after;
        CString value, fixed;
        value.Format(L"edges %g to %g, %d belts", before.left, before.right, int(before.belts.size() / 4));
        fixed.Format(L"set to %g to %g, %d belts", after.left, after.right, int(after.belts.size() / 4));
        auditDefect(info, this, value, L"edges and belts of the realised bars",
                    settles ? std::function<CString()>([&]() -> CString {
                      m_definition.setEdges(smallest, largest);
                      return fixed;
                    })
                            : nullptr);
      }
    }

    std::set<KRV_COMBRIX_SteelbarRealisation*> orphans;
    m_realisation.auditOrphanedBars(orphans, nullptr);
    for (KRV_COMBRIX_SteelbarRealisation* bar : orphans) {
      CString value;
      value.Format(L"bar %lu", bar->descriptor() + 100);
      auditDefect(info, this, value, L"bar of a laying", [&]() -> CString {
        AcGePoint2d a, b;
        bar->pointsRealisation(a, b);
        auto* piece = new KRV_COMBRIX_Steelbar(this, a, b, false, false, bar->diameter(), nullptr);
        m_manualReinforcement.addBar(piece);
        piece->descriptor(bar->descriptor());
        bar->reconnect(KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>(piece));
        return L"laid by hand";
      });
    }
    return result;
  });
}
