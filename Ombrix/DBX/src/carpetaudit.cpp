// The carpet's audit: mirror-inverted carpets, edges set where the bars
// end, realised bars of no laying rule; and the two consistency checks.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "om_audit.h"
#include "om_module.h"

#include "KRV_CMDIDataManager.h"
#include "krv_basecheck.h"

#include "db/dbaudit.h"
#include "win/messagebox.h"
#include "win/resources.h"

#include <set>

namespace {
// Audits a carpet in a fixed order: its frame, then its parts, then the edges against the bars'
// ends, and last the bars that belong to no laying. The frame comes first because a repair there
// mirrors the definition and the realisation, which the later steps read. Defects found here go to
// auditDefect with a callback that makes the repair and returns the text for it. The static flag
// keeps the message about turned carpets from appearing again for each one.
KRV_CDocData<bool>& repairNoticeShown()
{
  static KRV_CDocData<bool> shown{false};
  return shown;
}
bool g_reportedAudit = false;
}  // namespace

void KRV_COMBRIX_Carpet::checkOwners() const
{
  std::set<const KRV_COMBRIX_Reinforcement*> layings{&m_basicReinforcement};
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : m_additionalReinforcements) layings.insert(laying);
  std::set<KRV_COMBRIX_Steelbar*> pieces;
  // Holders may be empty; those are left out, so the set passed on has real pieces only.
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
    // Besides testing, this fills origin, x, y and z, which the repair reads, so it has to run
    // first. A z axis that is exactly horizontal does not count as upside down.
    const auto upsideDown = [&]() {
      m_coordSystem.getCoordSystem(origin, x, y, z);
      return z.dotProduct(AcGeVector3d::kZAxis) < 0;
    };
    if (upsideDown())
      auditDefect(info, this, L"carpet plane upside down", L"not mirror-inverted", [&]() -> CString {
        // Reversing both x and z is a half turn about y and keeps the frame's handedness: x = (-1,
        // 0, 0), z = (0, 0, -1) becomes x = (1, 0, 0), z = (0, 0, 1).
        m_coordSystem.setCoordSystem(origin, -x, y, -z);
        // Local x now runs the other way, so the parts are mirrored to stay in place in the world:
        // 2 along the old axis is -2 along the new one.
        m_definition.mirrorXDirections();
        m_realisation.mirrorXDirections();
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
      // A failure does not stop the audit of the remaining parts; if several fail, the last status
      // is returned.
      if (es != Acad::eOk) result = es;
    };
    take(m_realisation.audit(info));
    take(m_basicReinforcement.audit(info));
    take(m_definition.audit(info));
    for (KRV_COMBRIX_AdditionalReinforcement* laying : m_additionalReinforcements) take(laying->audit(info));

    // A repair sets the edges where the bars end, with their belts anew,
    // whether they moved or not: nothing to count or say but belts those
    // edges cannot hold.
    if (info && info->fixErrors()) assertWriteEnabled();
    double smallest = m_definition.leftEdge(), largest = m_definition.rightEdge();
    m_realisation.calculateBarEdges(smallest, largest);
    m_definition.auditEdges(info, smallest, largest);

    // The orphans are collected before the first repair, because reconnecting a bar changes what
    // the search would find.
    std::set<KRV_COMBRIX_SteelbarRealisation*> orphans;
    m_realisation.auditOrphanedBars(orphans, nullptr);
    for (KRV_COMBRIX_SteelbarRealisation* bar : orphans) {
      CString value;
      // The text shows the descriptor plus 100: descriptor 5 reads "bar 105".
      value.Format(L"bar %lu", bar->descriptor() + 100);
      auditDefect(info, this, value, L"bar of a laying", [&]() -> CString {
        AcGePoint2d a, b;
        bar->pointsRealisation(a, b);
        // The replacement takes the bar's end points and diameter, and after addBar its descriptor
        // too, so the bar keeps its number.
        auto* piece = new KRV_COMBRIX_Steelbar(this, a, b, false, false, bar->diameter(), nullptr);
        m_manualReinforcement.addBar(piece);
        piece->descriptor(bar->descriptor());
        bar->reconnect(KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>(piece));
        return L"laid by hand";
      });
    }
    // Carries only the parts' statuses; defects of the frame and orphaned bars do not change it.
    return result;
  });
}
