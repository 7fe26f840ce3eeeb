// The beam element's values: bedding, structural edge, axis mode, cross
// sections, hinge codes and work laws, and its station list.
#include "KRV_CBeam.h"

#include "KRV_VUVTransactionManager.h"

#include <algorithm>
#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(KRV_CBeam, KRV_CQuilmarLinear, 31, 81, 0, KRV_CBEAM, KRV_OE_LOADER_201)

namespace {

bool undoRunning()
{
  return KRV_VUVTransactionManager::getUndoRedoActive();
}

constexpr Adesk::Int32 kReleaseBits = 0x7f;
constexpr Adesk::Int32 kUserDefined = 2;

Adesk::Int32 releaseCode(std::initializer_list<bool> releases)
{
  Adesk::Int32 code = 0;
  int bit = 0;
  for (bool release : releases) {
    if (release) code |= 1 << bit;
    ++bit;
  }
  return code;
}

Adesk::Int32 workLawOf(Adesk::Int32 code)
{
  return static_cast<Adesk::Int32>(std::trunc(code / 65536.0));
}

// A positive law of the code gives way to the new one; the sums wrap at 32
// bits.
Adesk::Int32 withWorkLaw(Adesk::Int32 code, Adesk::Int32 law)
{
  Adesk::UInt32 word = static_cast<Adesk::UInt32>(code);
  const Adesk::Int32 old = workLawOf(code);
  if (old > 0) word -= static_cast<Adesk::UInt32>(old) * 65536u;
  word += static_cast<Adesk::UInt32>(law) * 65536u;
  return static_cast<Adesk::Int32>(word);
}

}  // namespace

KRV_CBeam::KRV_CBeam() = default;

KRV_CBeam::~KRV_CBeam() = default;

Adesk::Int16 KRV_CBeam::getBeddingProfileIndex() const
{
  assertReadEnabled();
  return m_beddingProfileIndex;
}

void KRV_CBeam::setBeddingProfileIndex(Adesk::Int16 index)
{
  if (undoRunning()) return;
  assertWriteEnabled();
  m_beddingProfileIndex = index;
}

Adesk::Int16 KRV_CBeam::numberStructEdge() const
{
  assertReadEnabled();
  return m_numberStructEdge;
}

void KRV_CBeam::setNumberStructEdge(Adesk::Int16 number)
{
  if (undoRunning()) return;
  assertWriteEnabled();
  m_numberStructEdge = number;
}

KRV_CBeam::AxisMode KRV_CBeam::getAxisMode() const
{
  assertReadEnabled();
  return m_axisMode;
}

void KRV_CBeam::setAxisMode(AxisMode mode)
{
  if (undoRunning()) return;
  assertWriteEnabled();
  m_axisMode = mode;
}

bool KRV_CBeam::getAutoGenerateSections() const
{
  assertReadEnabled();
  return m_autoGenerateSections;
}

void KRV_CBeam::setAutoGenerateSections(bool generate)
{
  if (undoRunning()) return;
  assertWriteEnabled();
  m_autoGenerateSections = generate;
}

bool KRV_CBeam::showSections() const
{
  assertReadEnabled();
  return m_showSections != 0;
}

void KRV_CBeam::showSections(bool show)
{
  if (undoRunning()) return;
  assertWriteEnabled();
  m_showSections = show ? 1 : 0;
}

Adesk::UInt32 KRV_CBeam::getStartCrossSection() const
{
  assertReadEnabled();
  return m_startCrossSection;
}

Adesk::UInt32 KRV_CBeam::getEndCrossSection() const
{
  assertReadEnabled();
  return m_endCrossSection;
}

void KRV_CBeam::storeCrossSection(Adesk::UInt32& stored, Adesk::UInt32 number)
{
  if (number != stored) m_generatedSections.clear();
  if (undoRunning()) return;
  assertWriteEnabled();
  stored = number;
}

void KRV_CBeam::setStartCrossSection(Adesk::UInt32 number)
{
  storeCrossSection(m_startCrossSection, number);
}

void KRV_CBeam::setEndCrossSection(Adesk::UInt32 number)
{
  storeCrossSection(m_endCrossSection, number);
}

Adesk::Int32 KRV_CBeam::getStartHinge() const
{
  assertReadEnabled();
  return m_startHinge;
}

Adesk::Int32 KRV_CBeam::getEndHinge() const
{
  assertReadEnabled();
  return m_endHinge;
}

void KRV_CBeam::storeHinge(Adesk::Int32& code, Adesk::Int32 value, bool atStart)
{
  if (!undoRunning()) {
    assertWriteEnabled();
    code = value;
  }
  if (m_sections.empty()) return;
  KRV_CBeamSection& station = atStart ? m_sections.front() : m_sections.back();
  if (atStart ? !liesAtStart(station) : !liesAtEnd(station)) return;
  station.setItp2((station.itp2() & ~kReleaseBits) | code);
}

void KRV_CBeam::setStartHinge(Adesk::Int32 code)
{
  storeHinge(m_startHinge, code, true);
}

void KRV_CBeam::setEndHinge(Adesk::Int32 code)
{
  storeHinge(m_endHinge, code, false);
}

void KRV_CBeam::setStartHinge(bool r1, bool r2, bool r3, bool r4, bool r5, bool r6, bool r7)
{
  setStartHinge(releaseCode({r1, r2, r3, r4, r5, r6, r7}));
}

void KRV_CBeam::setEndHinge(bool r1, bool r2, bool r3, bool r4, bool r5, bool r6, bool r7)
{
  setEndHinge(releaseCode({r1, r2, r3, r4, r5, r6, r7}));
}

Adesk::Int32 KRV_CBeam::getStartWorklaw() const
{
  assertReadEnabled();
  return workLawOf(m_startHinge);
}

Adesk::Int32 KRV_CBeam::getEndWorklaw() const
{
  assertReadEnabled();
  return workLawOf(m_endHinge);
}

void KRV_CBeam::setStartWorklaw(Adesk::Int32 law)
{
  assertWriteEnabled();
  assertReadEnabled();
  m_startHinge = withWorkLaw(m_startHinge, law);
}

void KRV_CBeam::setEndWorklaw(Adesk::Int32 law)
{
  assertWriteEnabled();
  assertReadEnabled();
  m_endHinge = withWorkLaw(m_endHinge, law);
}

bool KRV_CBeam::liesAtStart(const KRV_CBeamSection& section)
{
  return section.ratio() < kEndTolerance;
}

bool KRV_CBeam::liesAtEnd(const KRV_CBeamSection& section)
{
  const double r = section.ratio();
  const double off = std::fabs(r - 1.0);
  return off <= kEndTolerance || (r != 0.0 && off <= std::fabs(r) * kEndTolerance * 0.01);
}

const KRV_CBeam::Sections& KRV_CBeam::getUserDefinedSections() const
{
  assertReadEnabled();
  if (!m_sections.empty()) {
    if (liesAtStart(m_sections.front()))
      m_sections.front().setProfileIndex(static_cast<Adesk::Int32>(m_startCrossSection));
    else if (liesAtEnd(m_sections.back()))
      m_sections.back().setProfileIndex(static_cast<Adesk::Int32>(m_endCrossSection));
  }
  return m_sections;
}

void KRV_CBeam::setUserDefinedSections(const Sections& sections)
{
  if (undoRunning()) return;
  assertWriteEnabled();
  m_sections = sections;
  // By ratio; a ratio that is no number goes last, so that the order stays
  // a strict one.
  std::stable_sort(m_sections.begin(), m_sections.end(), [](const KRV_CBeamSection& a, const KRV_CBeamSection& b) {
    if (std::isnan(b.ratio())) return !std::isnan(a.ratio());
    return a < b;
  });
  for (KRV_CBeamSection& section : m_sections) section.setItyp(section.ityp() | kUserDefined);
}

void KRV_CBeam::clearSections()
{
  m_sections.clear();
  m_generatedSections.clear();
}

void KRV_CBeam::invertSections(Sections& sections)
{
  for (KRV_CBeamSection& section : sections) section.setRatio(1.0 - section.ratio());
  std::reverse(sections.begin(), sections.end());
}
