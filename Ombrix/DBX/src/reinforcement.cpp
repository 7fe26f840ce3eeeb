// The laying rules: the common base with its bar pieces, the basic laying,
// the additional layings and the manual laying, with their records.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Reinforcement.h"
#include "om_audit.h"
#include "om_filing.h"

#include "db/dbaudit.h"

#include <algorithm>
#include <cmath>

using krv::ombrix::check;

namespace {
// One name for each class that files values, so a check in a derived part of the record can be
// told from one in the base part.
constexpr const char* kSrcBase = "Ombrix/DBX/src/Reinforcement";
constexpr const char* kSrcBasic = "Ombrix/DBX/src/BasicReinforcement";
constexpr const char* kSrcAdd = "Ombrix/DBX/src/AdditionalReinforcement";
constexpr const char* kSrcInbetween = "Ombrix/DBX/src/AdditionalReinforcementInbetween";
// More pieces than this no record holds.
constexpr std::uint32_t kMaxPieces = 1u << 24;
}  // namespace

// ---- base

// A copy gets plain pieces of its own for the living entries.
KRV_COMBRIX_Reinforcement::KRV_COMBRIX_Reinforcement(const KRV_COMBRIX_Reinforcement& other)
    : KRV_CSubEntity(other), m_barDistance(other.m_barDistance), m_barDiameter(other.m_barDiameter),
      m_erfAs(other.m_erfAs)
{
  // The copy is compacted: from a living, an erased, an empty and another living entry it gets
  // two, at indices 0 and 1, and an empty erased set. An index into the other laying is therefore
  // not valid here. Owner and carpet of the new pieces are set by setCarpet.
  for (size_t i = 0; i < other.m_bars.size(); ++i)
    if (!other.m_erasedBars.count(i) && other.m_bars[i].get())
      m_bars.emplace_back(new KRV_COMBRIX_Steelbar(*other.m_bars[i].get()));
}

KRV_COMBRIX_Reinforcement& KRV_COMBRIX_Reinforcement::operator=(const KRV_COMBRIX_Reinforcement& other)
{
  if (this == &other) return *this;
  KRV_CSubEntity::operator=(other);
  m_barDistance = other.m_barDistance;
  m_barDiameter = other.m_barDiameter;
  m_erfAs = other.m_erfAs;
  // Entries are taken one for one, empty and erased ones included. The indices in m_erasedBars
  // mean positions in m_bars, so the two must be assigned together.
  m_bars = other.m_bars;
  m_erasedBars = other.m_erasedBars;
  return *this;
}

// Erased entries are visited too, as their pieces may still point here. A piece that meanwhile has
// another owner keeps it.
KRV_COMBRIX_Reinforcement::~KRV_COMBRIX_Reinforcement()
{
  // Pieces that outlive this laying in realised bars no longer report to it.
  for (BarHolder& holder : m_bars)
    if (KRV_COMBRIX_Steelbar* piece = holder.get())
      if (piece->owner() == this) piece->owner(nullptr);
  m_bars.clear();
}

void KRV_COMBRIX_Reinforcement::releaseBars()
{
  // The holders are destroyed from a local list, so m_bars is already empty if the end of a piece
  // leads back into this laying. Clearing m_erasedBars last also drops old indices that would
  // otherwise mark the next pieces as erased.
  std::vector<BarHolder> bars;
  bars.swap(m_bars);
  bars.clear();
  m_erasedBars.clear();
}

void KRV_COMBRIX_Reinforcement::setCarpet(KRV_COMBRIX_Carpet* carpet)
{
  KRV_CSubEntity::setCarpet(carpet);
  for (size_t i = 0; i < m_bars.size(); ++i)
    if (KRV_COMBRIX_Steelbar* piece = m_bars[i].get())
      if (!m_erasedBars.count(i)) {
        // Besides passing on the carpet, this makes the laying the owner of its living pieces,
        // which the copied ones need. Erased pieces keep the carpet and owner they had.
        piece->setCarpet(carpet);
        piece->owner(this);
      }
}

void KRV_COMBRIX_Reinforcement::setErfAs(double erfAs)
{
  // Stored before selectBar runs. The readers assign m_erfAs directly, so loading a record does
  // not select a bar again but keeps the filed diameter and distance.
  m_erfAs = erfAs;
  selectBar(erfAs);
}

// Worked out anew on each call, so it follows any change of diameter or distance; the base record
// does not hold it.
double KRV_COMBRIX_Reinforcement::vorhAs() const { return KRV_COMBRIX_Carpet::getAs(m_barDiameter, m_barDistance); }

void KRV_COMBRIX_Reinforcement::removeErasedBars()
{
  // From the highest index down, since each removal shifts the entries behind it. With A B C D E
  // and the indices 1 and 3, D goes first and then B, leaving A C E; going upwards, index 3 would
  // hit E after B was gone. Indices beyond the list are passed over.
  for (auto it = m_erasedBars.rbegin(); it != m_erasedBars.rend(); ++it)
    if (*it < m_bars.size()) {
      // Holds the piece until the list has closed the gap, so it is not destroyed while m_bars is
      // being rearranged.
      BarHolder gone = m_bars[*it];
      m_bars.erase(m_bars.begin() + static_cast<std::ptrdiff_t>(*it));
    }
  m_erasedBars.clear();
}

void KRV_COMBRIX_Reinforcement::reconnectAllBars()
{
  // Without a carpet there are no realised bars to connect to; audit makes the same test before
  // asking for a bar.
  if (!getCarpet()) return;
  for (size_t i = 0; i < m_bars.size(); ++i)
    if (m_bars[i].get() && !m_erasedBars.count(i))
      carpetRealisation().reconnectBar(m_bars[i]->descriptor(), m_bars[i]);
}

Acad::ErrorStatus KRV_COMBRIX_Reinforcement::audit(AcDbAuditInfo* info)
{
  using krv::ombrix::auditDefect;
  for (size_t i = 0; i < m_bars.size(); ++i) {
    if (m_erasedBars.count(i)) continue;
    const KRV_COMBRIX_Steelbar* piece = m_bars[i].get();
    CString entry;
    entry.Format(L"laying entry %zu", i);
    if (!piece) {
      // The repair only marks the entry and leaves m_bars as it is, so the loop and the entry
      // numbers in later messages stay right.
      auditDefect(info, getCarpet(), entry + L" without a piece", L"a piece", [&] {
        m_erasedBars.insert(i);
        return CString(L"removed");
      });
      // The checks below use the piece, which is missing here.
      continue;
    }
    // Neither is the laying's to repair.
    if (piece->owner() != this)
      auditDefect(info, getCarpet(), entry + L" owned elsewhere", L"a piece of this laying", nullptr,
                  plat::db::Unrepairable::CarpetReportedOnly);
    // Compares by piece, not by shape: the bar found under the descriptor must hold this very
    // object.
    if (getCarpet() && !carpetRealisation().getBar(piece->descriptor()).contains(piece))
      auditDefect(info, getCarpet(), entry + L" not in its bar", L"a piece its bar holds", nullptr,
                  plat::db::Unrepairable::CarpetReportedOnly);
  }
  // Defects go through auditDefect alone; the status is eOk even when some were found.
  return Acad::eOk;
}

// Leaves out erased entries but not empty ones, so callers still have to test get.
std::vector<KRV_COMBRIX_Reinforcement::BarHolder> KRV_COMBRIX_Reinforcement::containedBars() const
{
  std::vector<BarHolder> bars;
  for (size_t i = 0; i < m_bars.size(); ++i)
    if (!m_erasedBars.count(i)) bars.push_back(m_bars[i]);
  return bars;
}

void KRV_COMBRIX_Reinforcement::checkDescriptors(size_t) const
{
  for (size_t i = 0; i < m_bars.size(); ++i)
    if (!m_erasedBars.count(i)) (void)m_bars[i].get();
}

// bar must not be null, as it is used at once. Owner and carpet are set before the piece joins the
// list, so it is never listed half connected.
void KRV_COMBRIX_Reinforcement::appendBar(KRV_COMBRIX_Steelbar* bar)
{
  bar->owner(this);
  bar->setCarpet(getCarpet());
  m_bars.emplace_back(bar);
}

// Only marks the first entry that holds the piece; the positions of the others stay valid until
// removeErasedBars closes the gaps. An unknown piece changes nothing, and marking one twice has no
// further effect.
void KRV_COMBRIX_Reinforcement::eraseBar(const KRV_COMBRIX_Steelbar* bar)
{
  for (size_t i = 0; i < m_bars.size(); ++i)
    if (m_bars[i].get() == bar) {
      m_erasedBars.insert(i);
      return;
    }
}

void KRV_COMBRIX_Reinforcement::dwgOutFields(AcDbDwgFiler* filer) const
{
  check(filer->writeDouble(m_barDistance), kSrcBase, __LINE__);
  check(filer->writeDouble(m_barDiameter), kSrcBase, __LINE__);
  check(filer->writeDouble(m_erfAs), kSrcBase, __LINE__);
  const std::vector<BarHolder> bars = containedBars();
  std::vector<const KRV_COMBRIX_Steelbar*> held;
  for (const BarHolder& holder : bars)
    if (holder.get()) held.push_back(holder.get());
  // The count covers only pieces that are really written: five entries with one erased and one
  // empty give 3. Counting m_bars instead would make the reader run past the last piece.
  check(filer->writeInt32(static_cast<Adesk::Int32>(held.size())), kSrcBase, __LINE__);
  for (const KRV_COMBRIX_Steelbar* piece : held) {
    // The kind goes before the piece, because the reader must create the right object before that
    // can read its own data.
    check(filer->writeUInt32(static_cast<Adesk::UInt32>(piece->barType())), kSrcBase, __LINE__);
    piece->dwgOutFields(filer);
  }
}

void KRV_COMBRIX_Reinforcement::dwgInFields(AcDbDwgFiler* filer, int version)
{
  krv::ombrix::DwgReader in(filer, kSrcBase);
  m_barDistance = in.real(__LINE__);
  m_barDiameter = in.real(__LINE__);
  m_erfAs = in.real(__LINE__);
  // An object may be read over an existing state, as when undoing, so the old pieces go first. If
  // the count is refused below, the laying is left with none.
  releaseBars();
  std::uint32_t n = in.uint32(__LINE__);
  // The limit is 16777216 pieces; it stops a damaged count before any memory is reserved for it.
  if (n > kMaxPieces) {
    krv::ombrix::failRead(filer, L"a laying holds more pieces than a record can");
    return;
  }
  // Piece by piece: a count the record cannot hold ends with its items. A
  // piece files at least its two points, its diameter and its descriptor:
  // a count the rest of the record can hold so sizes the list at once.
  krv::base::reserveHeld(filer, m_bars, n, 4);
  krv::base::readEntries(filer, m_bars, n, [&](BarHolder& holder) {
    // Records before version 30 hold no kind, and all their pieces are created as kind 0.
    const unsigned long kind = version >= 30 ? in.uint32(__LINE__) : 0;
    KRV_COMBRIX_Steelbar* piece = KRV_COMBRIX_Steelbar::createBarType(kind);
    // The holder takes the piece before anything is read into it, so an early exit cannot leave it
    // without an owner.
    holder = BarHolder(piece);
    piece->setCarpet(getCarpet());
    piece->owner(this);
    bool ok = false;
    piece->dwgInFields(filer, version, ok);
    // Drops a piece that could not be read. An empty entry is skipped when filing and marked as
    // erased by audit.
    if (!ok) holder = BarHolder();
  });
}

void KRV_COMBRIX_Reinforcement::dxfOutFields(AcDbDxfFiler* filer) const
{
  check(filer->writeDouble(AcDb::kDxfXReal, m_barDistance), kSrcBase, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_barDiameter), kSrcBase, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_erfAs), kSrcBase, __LINE__);
  std::vector<const KRV_COMBRIX_Steelbar*> held;
  for (const BarHolder& holder : containedBars())
    if (holder.get()) held.push_back(holder.get());
  // As in the DWG record, only pieces that are present count, and each follows its kind.
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(held.size())), kSrcBase, __LINE__);
  for (const KRV_COMBRIX_Steelbar* piece : held) {
    check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(piece->barType())), kSrcBase, __LINE__);
    piece->dxfOutFields(filer);
  }
}

void KRV_COMBRIX_Reinforcement::dxfInFields(AcDbDxfFiler* filer, int version)
{
  krv::ombrix::DxfItems in(filer, kSrcBase);
  m_barDistance = in.real(AcDb::kDxfXReal, __LINE__);
  m_barDiameter = in.real(AcDb::kDxfXReal, __LINE__);
  m_erfAs = in.real(AcDb::kDxfXReal, __LINE__);
  // Old pieces go before the count is read, so entries of two states never mix.
  releaseBars();
  std::uint32_t n = in.uint32(AcDb::kDxfInt32, __LINE__);
  if (n > kMaxPieces) {
    krv::ombrix::failRead(filer, L"a laying holds more pieces than a record can");
    return;
  }
  // Piece by piece, each beginning with its kind (its first point in records
  // before version 30): a count the record cannot hold refuses it.
  in.entries(n, version >= 30 ? krv::base::DxfGroup(AcDb::kDxfInt32) : krv::base::DxfGroup(krv::ombrix::kPointGroup),
             __LINE__, [&](Adesk::Int64) {
    // The entry is added empty and then filled through a reference, which holds only until the
    // list grows again, that is, for this one piece.
    m_bars.emplace_back();
    BarHolder& holder = m_bars.back();
    const unsigned long kind = version >= 30 ? in.uint32(AcDb::kDxfInt32, __LINE__) : 0;
    KRV_COMBRIX_Steelbar* piece = KRV_COMBRIX_Steelbar::createBarType(kind);
    holder = BarHolder(piece);
    piece->setCarpet(getCarpet());
    piece->owner(this);
    bool ok = false;
    piece->dxfInFields(filer, version, ok);
    if (!ok) holder = BarHolder();
  });
}

// ---- basic laying

void KRV_COMBRIX_BasicReinforcement::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_COMBRIX_Reinforcement::dwgOutFields(filer);
  check(filer->writeInt32(m_slots), kSrcBasic, __LINE__);
  check(filer->writeDouble(m_vorhAs), kSrcBasic, __LINE__);
  // Filed the other way round: a laying that creates bars files false, and the reader turns it
  // back. writeBool pairs with byteBool in the reader, unlike the writeBoolean and boolean used
  // elsewhere.
  check(filer->writeBool(!m_createBars), kSrcBasic, __LINE__);
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_layoutRule)), kSrcBasic, __LINE__);
  check(filer->writeDouble(m_maxSegmentedBarLen), kSrcBasic, __LINE__);
  check(filer->writeDouble(m_minSegmentedBarLen), kSrcBasic, __LINE__);
  check(filer->writeDouble(m_addSegmentedBarOverlap), kSrcBasic, __LINE__);
  check(filer->writeDouble(m_segmentedOverlap), kSrcBasic, __LINE__);
}

void KRV_COMBRIX_BasicReinforcement::dwgInFields(AcDbDwgFiler* filer, int version)
{
  // Must come first, not only for the order of the record: m_erfAs, read there, stands in for
  // m_vorhAs below.
  KRV_COMBRIX_Reinforcement::dwgInFields(filer, version);
  krv::ombrix::DwgReader in(filer, kSrcBasic);
  m_slots = in.int32(__LINE__);
  // Each test names the version from which the value is in the record. Version 0 with an m_erfAs
  // of 5.2 gives an m_vorhAs of 5.2 as well. New values belong at the end, with a test of their
  // own.
  m_vorhAs = version >= 1 ? in.real(__LINE__) : m_erfAs;
  m_createBars = version >= 24 ? !in.byteBool(__LINE__) : true;
  m_layoutRule = version >= 31 ? static_cast<LayoutRule>(in.uint32(__LINE__)) : 0;
  if (version >= 33) {
    m_maxSegmentedBarLen = in.real(__LINE__);
    m_minSegmentedBarLen = in.real(__LINE__);
    m_addSegmentedBarOverlap = in.real(__LINE__);
  } else {
    m_maxSegmentedBarLen = m_minSegmentedBarLen = m_addSegmentedBarOverlap = 0.0;
  }
  // A version 33 record thus has its three lengths read and gets 0.5 here; a version 30 record
  // gets layout rule 0, three lengths of 0 and 0.5.
  m_segmentedOverlap = version >= 34 ? in.real(__LINE__) : 0.5;
}

void KRV_COMBRIX_BasicReinforcement::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_COMBRIX_Reinforcement::dxfOutFields(filer);
  check(filer->writeInt32(AcDb::kDxfInt32, m_slots), kSrcBasic, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_vorhAs), kSrcBasic, __LINE__);
  // The same reversed meaning as in the DWG record.
  check(filer->writeBoolean(AcDb::kDxfBool, m_createBars ? 0 : 1), kSrcBasic, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_layoutRule)), kSrcBasic, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_maxSegmentedBarLen), kSrcBasic, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_minSegmentedBarLen), kSrcBasic, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_addSegmentedBarOverlap), kSrcBasic, __LINE__);
  check(filer->writeDouble(AcDb::kDxfXReal, m_segmentedOverlap), kSrcBasic, __LINE__);
}

void KRV_COMBRIX_BasicReinforcement::dxfInFields(AcDbDxfFiler* filer, int version)
{
  KRV_COMBRIX_Reinforcement::dxfInFields(filer, version);
  krv::ombrix::DxfItems in(filer, kSrcBasic);
  m_slots = in.int32(AcDb::kDxfInt32, __LINE__);
  // Version limits and defaults match those of dwgInFields; changing one alone would make the same
  // old laying load differently from DWG and DXF.
  m_vorhAs = version >= 1 ? in.real(AcDb::kDxfXReal, __LINE__) : m_erfAs;
  m_createBars = version >= 24 ? !in.boolean(AcDb::kDxfBool, __LINE__) : true;
  m_layoutRule = version >= 31 ? static_cast<LayoutRule>(in.uint32(AcDb::kDxfInt32, __LINE__)) : 0;
  if (version >= 33) {
    m_maxSegmentedBarLen = in.real(AcDb::kDxfXReal, __LINE__);
    m_minSegmentedBarLen = in.real(AcDb::kDxfXReal, __LINE__);
    m_addSegmentedBarOverlap = in.real(AcDb::kDxfXReal, __LINE__);
  } else {
    m_maxSegmentedBarLen = m_minSegmentedBarLen = m_addSegmentedBarOverlap = 0.0;
  }
  m_segmentedOverlap = version >= 34 ? in.real(AcDb::kDxfXReal, __LINE__) : 0.5;
}

// ---- additional layings

KRV_COMBRIX_AdditionalReinforcement* KRV_COMBRIX_AdditionalReinforcement::createAddLaying(unsigned long type)
{
  // An unknown type gives null, so the caller must test the result before reading into it. The new
  // laying belongs to the caller.
  switch (type) {
  case kAddReinf: return new KRV_COMBRIX_AdditionalReinforcement();
  case kTypeBAddReinf: return new KRV_COMBRIX_AdditionalReinforcementTypeB();
  case kInbetweenAddReinf: return new KRV_COMBRIX_AdditionalReinforcementInbetween();
  default: return nullptr;
  }
}

void KRV_COMBRIX_AdditionalReinforcement::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_COMBRIX_Reinforcement::dwgOutFields(filer);
  check(filer->writeInt32(m_areaDescriptor), kSrcAdd, __LINE__);
  check(filer->writeBoolean(m_usesErfAs ? 1 : 0), kSrcAdd, __LINE__);
  check(filer->writeBoolean(m_exclusive ? 1 : 0), kSrcAdd, __LINE__);
}

void KRV_COMBRIX_AdditionalReinforcement::dwgInFields(AcDbDwgFiler* filer, int version)
{
  KRV_COMBRIX_Reinforcement::dwgInFields(filer, version);
  krv::ombrix::DwgReader in(filer, kSrcAdd);
  m_areaDescriptor = in.int32(__LINE__);
  // Older layings count as using m_erfAs and as not exclusive. A version 20 record holds the first
  // flag but not the second, so m_exclusive becomes false without reading.
  m_usesErfAs = version >= 15 ? in.boolean(__LINE__) : true;
  m_exclusive = version >= 26 ? in.boolean(__LINE__) : false;
}

void KRV_COMBRIX_AdditionalReinforcement::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_COMBRIX_Reinforcement::dxfOutFields(filer);
  check(filer->writeInt32(AcDb::kDxfInt32, m_areaDescriptor), kSrcAdd, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_usesErfAs ? 1 : 0), kSrcAdd, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_exclusive ? 1 : 0), kSrcAdd, __LINE__);
}

void KRV_COMBRIX_AdditionalReinforcement::dxfInFields(AcDbDxfFiler* filer, int version)
{
  KRV_COMBRIX_Reinforcement::dxfInFields(filer, version);
  krv::ombrix::DxfItems in(filer, kSrcAdd);
  m_areaDescriptor = in.int32(AcDb::kDxfInt32, __LINE__);
  // Same limits as in dwgInFields: 15 for the first flag, 26 for the second.
  m_usesErfAs = version >= 15 ? in.boolean(AcDb::kDxfBool, __LINE__) : true;
  m_exclusive = version >= 26 ? in.boolean(AcDb::kDxfBool, __LINE__) : false;
}

void KRV_COMBRIX_AdditionalReinforcementInbetween::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_COMBRIX_AdditionalReinforcement::dwgOutFields(filer);
  // Follows the complete record of the additional laying, which in turn follows that of the base.
  check(filer->writeInt32(m_inbetweenParameter), kSrcInbetween, __LINE__);
}

void KRV_COMBRIX_AdditionalReinforcementInbetween::dwgInFields(AcDbDwgFiler* filer, int version)
{
  KRV_COMBRIX_AdditionalReinforcement::dwgInFields(filer, version);
  // Read without a version test, so every record of this kind must hold it. A temporary reader
  // will do, since the position is kept by the filer.
  m_inbetweenParameter = krv::ombrix::DwgReader(filer, kSrcInbetween).int32(__LINE__);
}

void KRV_COMBRIX_AdditionalReinforcementInbetween::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_COMBRIX_AdditionalReinforcement::dxfOutFields(filer);
  check(filer->writeInt32(AcDb::kDxfInt32, m_inbetweenParameter), kSrcInbetween, __LINE__);
}

void KRV_COMBRIX_AdditionalReinforcementInbetween::dxfInFields(AcDbDxfFiler* filer, int version)
{
  KRV_COMBRIX_AdditionalReinforcement::dxfInFields(filer, version);
  m_inbetweenParameter = krv::ombrix::DxfItems(filer, kSrcInbetween).int32(AcDb::kDxfInt32, __LINE__);
}

// ---- manual laying

void KRV_COMBRIX_ManualReinforcement::clear() { releaseBars(); }

// Sets neither owner nor carpet, unlike appendBar; setCarpet gives both to the living entries.
void KRV_COMBRIX_ManualReinforcement::addBar(KRV_COMBRIX_Steelbar* bar) { m_bars.emplace_back(bar); }
