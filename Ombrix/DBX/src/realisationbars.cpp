// The realisation's bar list, slots and weight: access by descriptor, the
// slots of the grid and the basic slots among them, the weight of the bars,
// the listing and the audit.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetRealisation.h"

#include "ap/commandline.h"
#include "db/dbaudit.h"
#include "ge/geline2d.h"
#include "win/resources.h"

#include <cmath>

const KRV_COMBRIX_SteelbarRealisation& KRV_COMBRIX_CarpetRealisation::getBar(unsigned long descriptor) const
{
  if (descriptor >= m_bars.size()) throw 1;
  return m_bars[descriptor];
}

void KRV_COMBRIX_CarpetRealisation::getBarsSet(std::set<const KRV_COMBRIX_SteelbarRealisation*>& out) const
{
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars) out.insert(&bar);
}

void KRV_COMBRIX_CarpetRealisation::removeAllBarsFromRealisation()
{
  for (KRV_COMBRIX_SteelbarRealisation& bar : m_bars) bar.removeAllBars();
}

void KRV_COMBRIX_CarpetRealisation::querySegmentedBars() const
{
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars) (void)bar.segments();
}

// ---- slots

void KRV_COMBRIX_CarpetRealisation::createSlots(double length)
{
  if (!(m_grid > 0.0)) return;
  const double wanted = std::ceil(length / m_grid);
  if (!(wanted >= 0.0) || wanted > 16777216.0) return;
  const auto s = static_cast<std::size_t>(wanted);
  if (m_rawLayout.size() < s) m_rawLayout.resize(s);
}

int KRV_COMBRIX_CarpetRealisation::getSlotOfBar(unsigned long descriptor) const
{
  for (std::size_t k = 0; k < m_rawLayout.size(); ++k)
    for (std::uint32_t d : m_rawLayout[k])
      if (d == descriptor) return static_cast<int>(k);
  return -1;
}

int KRV_COMBRIX_CarpetRealisation::getGridDist(unsigned long descriptor) const
{
  const int e = getCarpet() ? getCarpet()->getBasicReinforcement().slots() : 0;
  // A carpet without a basic period answers as one without basic slots.
  if (e <= 0) return e;
  const int k = getSlotOfBar(descriptor);
  return e - k % e;
}

double KRV_COMBRIX_CarpetRealisation::distanceToNextBasicSlot(const AcGeLine2d& line) const
{
  if (!getCarpet() || !(m_grid > 0.0)) return 0.0;
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  const double a = distanceLinePt(definition.definitionLine(), line.pointOnLine(), definition.rollDirection());
  const int k = static_cast<int>(a / m_grid + 0.5);
  const int e = getCarpet()->getBasicReinforcement().slots();
  int j = k;
  if (e != 0) {
    const int r = k % e;
    if (r != 0) j = k - r + e;
  }
  return j * m_grid - a;
}

// ---- weight

double KRV_COMBRIX_CarpetRealisation::calculateWeight() const
{
  double sum = 0.0;
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars) sum += bar.weight(true);
  return sum;
}

void KRV_COMBRIX_CarpetRealisation::adjustWeight()
{
  if (KRV_COMBRIX_ARX_Interface::instance()) m_weight = calculateWeight();
}

// ---- listing and audit

void KRV_COMBRIX_CarpetRealisation::list(const AcGeMatrix3d& matrix) const
{
  CString text;
  text.Format(KRV_COMBRIX_ARX_Interface::getStringFromResource(1002), m_weight / 1000.0);
  acutPrintf(L"\n%ls\n", static_cast<const wchar_t*>(text));
  m_positionManagement.list(matrix);
}

Acad::ErrorStatus KRV_COMBRIX_CarpetRealisation::audit(AcDbAuditInfo* info)
{
  Acad::ErrorStatus result = Acad::eOk;
  auto take = [&](Acad::ErrorStatus s) {
    if (s != Acad::eOk) result = s;
  };
  const bool fixing = info && info->fixErrors();
  auto fixed = [&]() {
    info->errorsFixed(1);
    info->requestRegen();
  };
  auto writable = [&]() {
    if (getCarpet()) getCarpet()->assertWriteEnabled();
  };
  // Bars with invalid coordinates are only marked while the bars are
  // walked, and deleted afterwards.
  std::vector<unsigned long> damaged;
  for (unsigned long d = 0; d < m_bars.size(); ++d) {
    KRV_COMBRIX_SteelbarRealisation& bar = m_bars[d];
    AcGePoint2d p[4];
    bar.pointsRealisation(p[0], p[1]);
    bar.pointsPure(p[2], p[3]);
    bool finite = true;
    for (const AcGePoint2d& q : p) finite = finite && std::isfinite(q.x) && std::isfinite(q.y);
    if (!finite) {
      if (info) info->errorsFound(1);
      if (fixing) damaged.push_back(d);
      continue;
    }
    // A bar is known by its place in the list, as its pieces are joined to
    // it when read: one naming another place takes its own, with its pieces
    // (until then they differ from it: one fault).
    if (bar.descriptor() != d) {
      if (info) info->errorsFound(1);
      if (!fixing) continue;
      writable();
      bar.descriptor(d);
      fixed();
    }
    take(bar.audit(info));
  }
  if (!damaged.empty()) {
    writable();
    // From the highest descriptor down, so that the moves of the last bars
    // keep the lower marks valid.
    std::sort(damaged.rbegin(), damaged.rend());
    for (unsigned long d : damaged) {
      if (d >= m_bars.size()) continue;
      deleteBarDescriptor(d);
      fixed();
    }
  }
  if (getCarpet()) {
    const AcGeLine2d line = carpetDefinition().definitionLine();
    for (std::size_t k = 0; k < m_rawLayout.size(); ++k)
      for (std::uint32_t d : m_rawLayout[k]) {
        if (d >= m_bars.size()) continue;
        AcGePoint2d a, b;
        m_bars[d].pointsRealisation(a, b);
        if (std::fabs(k * m_grid - line.distanceTo(a)) <= 0.001) continue;
        if (info) info->errorsFound(1);
        if (fixing) {
          writable();
          m_bars[d].moveBarToSlot();
          fixed();
        }
      }
  }
  const double w = calculateWeight();
  if (w >= 0 && std::fabs(w - m_weight) > 0.01) {
    if (info) info->errorsFound(1);
    if (fixing) {
      writable();
      adjustWeight();
      fixed();
    }
  }
  take(m_positionManagement.audit(info));
  bool missing = false;
  for (unsigned long d = 0; d < m_bars.size(); ++d) {
    if (m_positionManagement.findPositionOfBar(d) == -1) {
      if (info) info->errorsFound(1);
      if (fixing) {
        writable();
        m_positionManagement.addPosition(m_bars[d].diameter(), m_bars[d].lengthRealisation(), d, 0);
        fixed();
        missing = true;
      }
    }
    if (missing) continue;
    const unsigned long segment = m_bars[d].isSegmented() ? 1 : 0;
    for (const LabelSet& set : m_labelSets) {
      if (!isFiled(set)) continue;
      bool found = false;
      for (const auto& label : set.second) found = found || label.second.contains(d, segment);
      if (found) continue;
      if (info) info->errorsFound(1);
      if (fixing) fixed();
      missing = true;
    }
  }
  if (missing) {
    if (fixing) {
      m_labelSets.clear();
      m_drawnScales.clear();
    }
    return result;
  }
  // The sets a draw made are not filed: the audit checks the filed ones, and
  // a repair lets the drawn ones go, to be made anew from what it repaired.
  if (fixing) dropDrawnLabelSets();
  for (LabelSet& set : m_labelSets)
    if (isFiled(set)) take(auditLabelSet(set.second, info));
  return result;
}
