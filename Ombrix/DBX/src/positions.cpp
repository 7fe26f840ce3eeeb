// The carpet's positions and their labels: bookkeeping of bar entries and
// the records.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_PositionManagement.h"
#include "om_filing.h"

#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "krvostream.h"

#include <cmath>

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/PositionManagement";
constexpr const char* kSrcLabel = "Ombrix/DBX/src/PositionLabel";
constexpr double kTol = 2.220446049250313e-10;
constexpr std::uint32_t kMaxEntries = 1u << 24;

bool equalPosition(const KRV_COMBRIX_PositionManagement::Position& p, double diameter, double length)
{
  return std::fabs(p.m_diameter - diameter) <= kTol && std::fabs(p.m_length - length) <= 0.01;
}
}  // namespace

// ---- positions listed in the reinforcement module

bool KRV_COMBRIX_PositionManagement::PositionsForB::operator==(const KRV_CAssvBars& other) const
{
  const auto* b = dynamic_cast<const PositionsForB*>(&other);
  return b && std::fabs(m_diameter - b->m_diameter) <= kTol && std::fabs(m_length - b->m_length) <= kTol &&
         m_stliMaterial == b->m_stliMaterial;
}

bool KRV_COMBRIX_PositionManagement::PositionsForB::isCompatible(double diameter, double length,
                                                                const CString& material) const
{
  return std::fabs(m_diameter - diameter) <= kTol && std::fabs(m_length - length) <= kTol && m_stliMaterial == material;
}

int KRV_COMBRIX_PositionManagement::PositionsForB::printInfo(int, std::set<CString*>&) const
{
  CString line;
  line.Format(L"\tL\u00e4nge : %.2f m\tDurchmesser : %.0f mm\n", m_length, m_diameter);
  krvBeep << static_cast<const wchar_t*>(line);
  return 1;
}

std::list<CString> KRV_COMBRIX_PositionManagement::PositionsForB::formatForSTLI(double count, const CString&,
                                                                               bool withBendingLine, bool codeA1)
{
  std::list<CString> lines;
  CString first;
  first.Format(L"P %s %d  %.1f %.3f  %s '%s' %.1f \n", static_cast<const wchar_t*>(m_bLabel), static_cast<int>(count),
               m_diameter, m_length, L" - ", static_cast<const wchar_t*>(m_stliMaterial), 0.0);
  lines.push_back(first);
  if (withBendingLine) {
    CString second;
    second.Format(L"BGFM  %s  %s %s %.4f %.4f %.4f %.4f %.4f\n", codeA1 ? L"A1" : L"00", L"---", L"0.0", m_length,
                  0.0, 0.0, 0.0, 0.0);
    lines.push_back(second);
  }
  return lines;
}

KRV_COMBRIX_PositionManagement::PositionsForB* KRV_COMBRIX_PositionManagement::makeBPosition(const Position& position)
{
  auto* b = new PositionsForB(position.m_number, static_cast<int>(position.m_bars.size()), position.m_diameter,
                              position.m_length);
  if (getCarpet()) b->setSTLIMaterial(getCarpet()->BSteelMaterial());
  m_positionsForB[position.m_number] = b;
  return b;
}

void KRV_COMBRIX_PositionManagement::transferExistingPositionsToB()
{
  for (const auto& entry : m_positions)
    if (!entry.second.m_bLabel.IsEmpty()) makeBPosition(entry.second)->addSelf(entry.second.m_bLabel);
}

void KRV_COMBRIX_PositionManagement::transferPositionsToB()
{
  for (auto& entry : m_positions) {
    PositionsForB* b = makeBPosition(entry.second);
    b->addSelf(CString());
    entry.second.m_bLabel = b->getLabel();
  }
}

void KRV_COMBRIX_PositionManagement::retractBPositions()
{
  for (auto& entry : m_positionsForB) {
    entry.second->removeSelf();
    delete entry.second;
  }
  m_positionsForB.clear();
}

void KRV_COMBRIX_PositionManagement::syncPosToBPos() const
{
  for (const auto& entry : m_positionsForB) {
    auto it = m_positions.find(entry.first);
    if (it != m_positions.end()) it->second.m_bLabel = entry.second->getLabel();
  }
}

double KRV_COMBRIX_PositionManagement::roundLength(double length) { return std::floor(length * 100.0 + 0.5) / 100.0; }

int KRV_COMBRIX_PositionManagement::getPosition(double diameter, double length) const
{
  const double rounded = roundLength(length);
  for (const auto& entry : m_positions)
    if (equalPosition(entry.second, diameter, rounded)) return entry.first;
  return -1;
}

int KRV_COMBRIX_PositionManagement::addPosition(double diameter, double length, unsigned long descriptor,
                                                unsigned long subDescriptor)
{
  const int found = getPosition(diameter, length);
  if (found >= 0) {
    m_positions[found].m_bars.insert({descriptor, subDescriptor});
    return found;
  }
  Position position;
  position.m_number = static_cast<int>(m_positions.size()) + 1;
  position.m_diameter = diameter;
  position.m_length = roundLength(length);
  position.m_bars.insert({descriptor, subDescriptor});
  m_positions[position.m_number] = position;
  return position.m_number;
}

int KRV_COMBRIX_PositionManagement::findPositionOfBar(unsigned long descriptor) const
{
  for (const auto& entry : m_positions)
    for (const BarEntry& bar : entry.second.m_bars)
      if (bar.first == descriptor) return entry.first;
  return -1;
}

void KRV_COMBRIX_PositionManagement::list(const AcGeMatrix3d&) const
{
  for (const auto& entry : m_positions) {
    CString line;
    line.Format(L"%d: %d x %.1f mm, %.2f m\n", entry.first, static_cast<int>(entry.second.m_bars.size()),
                entry.second.m_diameter, entry.second.m_length);
    krvBeep << static_cast<const wchar_t*>(line);
  }
}

void KRV_COMBRIX_PositionManagement::dwgOutFields(AcDbDwgFiler* filer) const
{
  syncPosToBPos();
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_positions.size())), kSrc, __LINE__);
  for (const auto& entry : m_positions) {
    const Position& p = entry.second;
    check(filer->writeInt32(p.m_number), kSrc, __LINE__);
    check(filer->writeDouble(p.m_diameter), kSrc, __LINE__);
    check(filer->writeDouble(p.m_length), kSrc, __LINE__);
    check(filer->writeUInt32(static_cast<Adesk::UInt32>(p.m_bars.size())), kSrc, __LINE__);
    for (const BarEntry& bar : p.m_bars) {
      check(filer->writeUInt32(static_cast<Adesk::UInt32>(bar.first)), kSrc, __LINE__);
      check(filer->writeUInt32(static_cast<Adesk::UInt32>(bar.second)), kSrc, __LINE__);
    }
    check(filer->writeString(static_cast<const wchar_t*>(p.m_bLabel)), kSrc, __LINE__);
  }
}

void KRV_COMBRIX_PositionManagement::dwgInFields(AcDbDwgFiler* filer, int version)
{
  krv::ombrix::DwgReader in(filer, kSrc);
  m_positions.clear();
  const std::uint32_t n = in.uint32(__LINE__);
  if (n > kMaxEntries) {
    krv::ombrix::failRead(filer, L"more positions than a record holds");
    return;
  }
  for (std::uint32_t i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    Position p;
    p.m_number = in.int32(__LINE__);
    p.m_diameter = in.real(__LINE__);
    p.m_length = in.real(__LINE__);
    const std::uint32_t bars = in.uint32(__LINE__);
    if (bars > kMaxEntries) {
      krv::ombrix::failRead(filer, L"more bar entries than a record holds");
      return;
    }
    for (std::uint32_t b = 0; b < bars && filer->filerStatus() == Acad::eOk; ++b) {
      const unsigned long descriptor = in.uint32(__LINE__);
      const unsigned long sub = version > 31 ? in.uint32(__LINE__) : 0;
      p.m_bars.insert({descriptor, sub});
    }
    if (version > 27) p.m_bLabel = in.text(__LINE__);
    if (version > 27 && version < 50) (void)in.text(__LINE__);
    m_positions[p.m_number] = p;
  }
}

void KRV_COMBRIX_PositionManagement::dxfOutFields(AcDbDxfFiler* filer) const
{
  syncPosToBPos();
  check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_positions.size())), kSrc, __LINE__);
  for (const auto& entry : m_positions) {
    const Position& p = entry.second;
    check(filer->writeInt32(AcDb::kDxfInt32, p.m_number), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfXReal, p.m_diameter), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfXReal, p.m_length), kSrc, __LINE__);
    check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(p.m_bars.size())), kSrc, __LINE__);
    for (const BarEntry& bar : p.m_bars) {
      check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(bar.first)), kSrc, __LINE__);
      check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(bar.second)), kSrc, __LINE__);
    }
    check(filer->writeString(AcDb::kDxfXTextString, static_cast<const wchar_t*>(p.m_bLabel)), kSrc, __LINE__);
  }
}

void KRV_COMBRIX_PositionManagement::dxfInFields(AcDbDxfFiler* filer, int version)
{
  krv::ombrix::DxfItems in(filer, kSrc);
  m_positions.clear();
  const std::uint32_t n = in.uint32(__LINE__);
  if (n > kMaxEntries) {
    krv::ombrix::failRead(filer, L"more positions than a record holds");
    return;
  }
  for (std::uint32_t i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    Position p;
    p.m_number = in.int32(__LINE__);
    p.m_diameter = in.real(__LINE__);
    p.m_length = in.real(__LINE__);
    const std::uint32_t bars = in.uint32(__LINE__);
    if (bars > kMaxEntries) {
      krv::ombrix::failRead(filer, L"more bar entries than a record holds");
      return;
    }
    for (std::uint32_t b = 0; b < bars && filer->filerStatus() == Acad::eOk; ++b) {
      const unsigned long descriptor = in.uint32(__LINE__);
      const unsigned long sub = version > 31 ? in.uint32(__LINE__) : 0;
      p.m_bars.insert({descriptor, sub});
    }
    if (version > 27) p.m_bLabel = in.text(__LINE__);
    if (version > 27 && version < 50) (void)in.text(__LINE__);
    m_positions[p.m_number] = p;
  }
}

// ---- labels

void KRV_COMBRIX_PositionLabel::mirrorXDirections()
{
  m_insertPoint.x = -m_insertPoint.x;
  m_anchorPoint.x = -m_anchorPoint.x;
  m_textDirection.x = -m_textDirection.x;
}

void KRV_COMBRIX_PositionLabel::dwgOutFields(AcDbDwgFiler* filer) const
{
  check(AcGeDwgIO::outFields(filer, m_insertPoint), kSrcLabel, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_anchorPoint), kSrcLabel, __LINE__);
  check(filer->writeBool(m_anchored), kSrcLabel, __LINE__);
  check(filer->writeInt32(m_position), kSrcLabel, __LINE__);
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_bars.size())), kSrcLabel, __LINE__);
  for (const auto& bar : m_bars) {
    check(filer->writeUInt32(static_cast<Adesk::UInt32>(bar.first)), kSrcLabel, __LINE__);
    check(filer->writeUInt32(static_cast<Adesk::UInt32>(bar.second)), kSrcLabel, __LINE__);
  }
  check(filer->writeDouble(m_distance), kSrcLabel, __LINE__);
  if (filer->filerType() != AcDb::kFileFiler) {
    check(AcGeDwgIO::outFields(filer, m_textDirection), kSrcLabel, __LINE__);
    check(AcGeDwgIO::outFields(filer, m_textSize), kSrcLabel, __LINE__);
  }
}

void KRV_COMBRIX_PositionLabel::dwgInFields(AcDbDwgFiler* filer, int version)
{
  krv::ombrix::DwgReader in(filer, kSrcLabel);
  check(AcGeDwgIO::inFields(filer, m_insertPoint), kSrcLabel, __LINE__);
  check(AcGeDwgIO::inFields(filer, m_anchorPoint), kSrcLabel, __LINE__);
  m_anchored = in.byteBool(__LINE__);
  m_position = in.int32(__LINE__);
  m_bars.clear();
  const std::uint32_t n = in.uint32(__LINE__);
  if (n > kMaxEntries) {
    krv::ombrix::failRead(filer, L"more bar entries than a record holds");
    return;
  }
  for (std::uint32_t i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    const unsigned long descriptor = in.uint32(__LINE__);
    const unsigned long sub = version > 31 ? in.uint32(__LINE__) : 0;
    m_bars.insert({descriptor, sub});
  }
  m_distance = in.real(__LINE__);
  if (filer->filerType() != AcDb::kFileFiler) {
    check(AcGeDwgIO::inFields(filer, m_textDirection), kSrcLabel, __LINE__);
    check(AcGeDwgIO::inFields(filer, m_textSize), kSrcLabel, __LINE__);
  }
}

void KRV_COMBRIX_PositionLabel::dxfOutFields(AcDbDxfFiler* filer) const
{
  check(AcGeDxfIO::outFields(filer, m_insertPoint), kSrcLabel, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_anchorPoint), kSrcLabel, __LINE__);
  check(filer->writeBool(AcDb::kDxfBool, m_anchored), kSrcLabel, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_textDirection), kSrcLabel, __LINE__);
  check(filer->writeInt32(AcDb::kDxfInt32, m_position), kSrcLabel, __LINE__);
  check(filer->writeDouble(AcDb::kDxfReal, m_distance), kSrcLabel, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_bars.size())), kSrcLabel, __LINE__);
  for (const auto& bar : m_bars) {
    check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(bar.first)), kSrcLabel, __LINE__);
    check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(bar.second)), kSrcLabel, __LINE__);
  }
}

void KRV_COMBRIX_PositionLabel::dxfInFields(AcDbDxfFiler* filer, int version)
{
  krv::ombrix::DxfItems in(filer, kSrcLabel);
  check(AcGeDxfIO::inFields(filer, m_insertPoint), kSrcLabel, __LINE__);
  check(AcGeDxfIO::inFields(filer, m_anchorPoint), kSrcLabel, __LINE__);
  m_anchored = in.boolean(__LINE__);
  check(AcGeDxfIO::inFields(filer, m_textDirection), kSrcLabel, __LINE__);
  m_position = in.int32(__LINE__);
  m_distance = in.real(__LINE__);
  m_bars.clear();
  const std::uint32_t n = in.uint32(__LINE__);
  if (n > kMaxEntries) {
    krv::ombrix::failRead(filer, L"more bar entries than a record holds");
    return;
  }
  for (std::uint32_t i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    const unsigned long descriptor = in.uint32(__LINE__);
    const unsigned long sub = version > 31 ? in.uint32(__LINE__) : 0;
    m_bars.insert({descriptor, sub});
  }
}
