// The realisation's bar list, slots and weight: access by descriptor, the
// slots of the grid and the basic slots among them, the weight of the bars,
// the listing and the audit.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "om_audit.h"

#include "ap/commandline.h"
#include "db/dbaudit.h"
#include "ge/geline2d.h"
#include "win/resources.h"

#include <algorithm>
#include <cmath>
#include <functional>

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

namespace {
CString barText(unsigned long descriptor)
{
  CString text;
  text.Format(L"bar %lu", descriptor + 100);
  return text;
}
}  // namespace

Acad::ErrorStatus KRV_COMBRIX_CarpetRealisation::audit(AcDbAuditInfo* info)
{
  using krv::ombrix::auditDefect;
  Acad::ErrorStatus result = Acad::eOk;
  auto take = [&](Acad::ErrorStatus s) {
    if (s != Acad::eOk) result = s;
  };
  const bool fixing = info && info->fixErrors();
  for (unsigned long d = 0; d < m_bars.size();) {
    KRV_COMBRIX_SteelbarRealisation& bar = m_bars[d];
    // A bar is known by its place in the list, as its pieces are joined to
    // it when read: one naming another place takes its own, with its pieces
    // (until then they differ from it: one fault).
    if (bar.descriptor() != d) {
      CString value;
      value.Format(L"%s names the place of %s", barText(d).GetString(), barText(bar.descriptor()).GetString());
      auditDefect(info, getCarpet(), value, L"its place in the bar list", [&] {
        bar.descriptor(d);
        return CString(L"named for its place");
      });
      if (bar.descriptor() != d) {
        ++d;
        continue;
      }
    }
    // A bar its audit deletes leaves its place to the last bar, audited
    // there in turn.
    const std::size_t count = m_bars.size();
    take(bar.audit(info));
    if (m_bars.size() == count) ++d;
  }
  if (getCarpet()) {
    const AcGeLine2d line = carpetDefinition().definitionLine();
    bool listsBars = false;
    for (const std::vector<std::uint32_t>& slot : m_rawLayout)
      for (std::uint32_t d : slot) listsBars = listsBars || d < m_bars.size();
    if (listsBars && !(m_grid > 0.0 && std::isfinite(m_grid))) {
      // No slot lies anywhere: the bars stay as they are.
      CString value;
      value.Format(L"bar spacing %g", m_grid);
      auditDefect(info, getCarpet(), value, L"a positive bar spacing", nullptr);
    } else {
      // On slot k: the first realised end at k times the spacing from the
      // definition line. A bar off it moves onto its slot where the move
      // brings it there.
      auto offSlot = [&](const KRV_COMBRIX_SteelbarRealisation& bar, std::size_t k) {
        AcGePoint2d a, b;
        bar.pointsRealisation(a, b);
        return !(std::fabs(k * m_grid - line.distanceTo(a)) <= 0.001);
      };
      for (std::size_t k = 0; k < m_rawLayout.size(); ++k)
        for (std::uint32_t d : m_rawLayout[k]) {
          if (d >= m_bars.size() || !offSlot(m_bars[d], k)) continue;
          KRV_COMBRIX_SteelbarRealisation moved(m_bars[d]);
          moved.moveBarToSlot();
          if (moved.sameEnds(m_bars[d])) continue;
          CString value;
          value.Format(L"%s off slot %zu", barText(d).GetString(), k);
          auditDefect(info, getCarpet(), value, L"on its slot",
                      offSlot(moved, k) ? nullptr : std::function<CString()>([&] {
                        m_bars[d].moveBarToSlot();
                        return CString(L"moved onto its slot");
                      }));
        }
    }
  }
  const double w = calculateWeight();
  if (w >= 0 && !krv::ombrix::sameValue(w, m_weight) && !(std::fabs(w - m_weight) <= 0.01)) {
    CString value, done;
    value.Format(L"weight %g kg", m_weight);
    done.Format(L"set to %g kg", w);
    auditDefect(info, getCarpet(), value, L"the weight of the bars", [&] {
      m_weight = w;
      return done;
    });
  }
  take(m_positionManagement.audit(info));
  bool missing = false;
  for (unsigned long d = 0; d < m_bars.size(); ++d) {
    if (m_positionManagement.findPositionOfBar(d) == -1)
      auditDefect(info, getCarpet(), barText(d) + L" without a position", L"a bar of a position", [&] {
        m_positionManagement.addPosition(m_bars[d].diameter(), m_bars[d].lengthRealisation(), d, 0);
        if (m_positionManagement.findPositionOfBar(d) == -1) return CString();
        missing = true;
        return CString(L"given a position");
      });
    if (missing) continue;
    const unsigned long segment = m_bars[d].isSegmented() ? 1 : 0;
    for (const LabelSet& set : m_labelSets) {
      if (!isFiled(set)) continue;
      bool found = false;
      for (const auto& label : set.second) found = found || label.second.contains(d, segment);
      if (found) continue;
      CString value;
      value.Format(L"%s without a label at scale %g", barText(d).GetString(), set.first);
      auditDefect(info, getCarpet(), value, L"a labelled bar", [] { return CString(L"labels arranged anew"); });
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
