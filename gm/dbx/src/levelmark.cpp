// The level mark: construction, copying, the runtime class, the per-drawing
// slots, the link to its chain and dimension style, and the plain accessors.
#include "KRV_CHoehenKote.h"

#include "KRV_CHoehenKotenKette.h"
#include "gm_common.h"

#include "db/dbhostapp.h"
#include "ge/gegbl.h"

#include <string>
#include <set>

// Saved drawings carry the DXF name and the application name to find this class again, so both
// must stay as they are for existing marks to be read.
ACRX_DXF_DEFINE_MEMBERS(KRV_CHoehenKote, AcDbEntity, 31, 81, 73, KRV_HOEHENKOTE, TEKORAL_DBX)

const Adesk::Int32 KRV_CHoehenKote::ms_dUzurOvede = static_cast<Adesk::Int32>(0xE5A914EC);
// The queue holds bare pointers, so the destructor takes a mark out, and handleAnnoScalesForDXF()
// works the queue off and empties it.
KRV_CDocData<std::set<KRV_CHoehenKote*>> KRV_CHoehenKote::m_loadedLevelmarks{std::set<KRV_CHoehenKote*>()};
// Goes together with g_userDefinedBlockNames: addUserDefinedBlock() writes both, and their sizes
// are compared to see whether the index still fits the list.
KRV_CDocData<std::list<CString>> KRV_CHoehenKote::ms_userDefinedBlocks{std::list<CString>()};
KRV_CDocData<std::map<AcDbObjectId, unsigned>> KRV_CHoehenKote::ms_readRepairs{std::map<AcDbObjectId, unsigned>()};

namespace {
// The names of each drawing's list of user-defined blocks, so that a name
// offered is found without going through the list: the readers offer the
// name of every mark they read.
KRV_CDocData<std::set<std::wstring>> g_userDefinedBlockNames{std::set<std::wstring>()};
}  // namespace

using krv::gm::checkStatus;
using krv::gm::kSrcMark;

// The chunk holds the address of this mark's own flag, so each constructor has to bind it anew.
KRV_CHoehenKote::KRV_CHoehenKote(KRV_CHoehenKotenKette* kette) : m_turnTextChunk(&m_turnText)
{
  if (kette) {
    try {
      m_chainId = kette->objectId();
    } catch (int) {
      // A chain whose id cannot be had leaves the mark without a link; the constructor itself does
      // not fail.
      m_chainId.setNull();
    }
  }
}

// The base is built fresh, so the copy has no identity or entity properties from the other mark.
// Copying the chunk would leave it pointing at the other mark's flag.
KRV_CHoehenKote::KRV_CHoehenKote(const KRV_CHoehenKote& other) : AcDbEntity(), m_turnTextChunk(&m_turnText)
{
  *this = other;
}

// The fields are listed by hand and the copy constructor relies on this list, so a new field must
// be added here or copies lose it. The base class part is left alone. The chain id is copied too:
// the copy refers to the same chain until setKotenKette() changes it.
KRV_CHoehenKote& KRV_CHoehenKote::operator=(const KRV_CHoehenKote& other)
{
  if (this == &other) return *this;
  m_chainId = other.m_chainId;
  m_normal = other.m_normal;
  m_symbolBasePoint = other.m_symbolBasePoint;
  m_bezugsPunkt = other.m_bezugsPunkt;
  m_textBasePoint = other.m_textBasePoint;
  m_userTextPos = other.m_userTextPos;
  m_prefixText = other.m_prefixText;
  m_suffixText = other.m_suffixText;
  m_showHeight = other.m_showHeight;
  m_direction = other.m_direction;
  m_kind = other.m_kind;
  m_userDefinedBlock = other.m_userDefinedBlock;
  m_drawingScale = other.m_drawingScale;
  m_secondaryScale = other.m_secondaryScale;
  m_dimStyleId = other.m_dimStyleId;
  m_zeichneStrich = other.m_zeichneStrich;
  m_showFirstExtSeg = other.m_showFirstExtSeg;
  m_refExtPoint = other.m_refExtPoint;
  m_refExtMoved = other.m_refExtMoved;
  m_symExtPoint = other.m_symExtPoint;
  m_symExtMoved = other.m_symExtMoved;
  m_hoeheAbsolut = other.m_hoeheAbsolut;
  m_absoluteHeight = other.m_absoluteHeight;
  m_cachedHeight = other.m_cachedHeight;
  m_viewportScale = other.m_viewportScale;
  m_annotative = other.m_annotative;
  m_symbolSize = other.m_symbolSize;
  m_textAttachment = other.m_textAttachment;
  m_symbolMatrix = other.m_symbolMatrix;
  m_blockTransform = other.m_blockTransform;
  m_symbolBlockId = other.m_symbolBlockId;
  m_renormalize = other.m_renormalize;
  m_inXref = other.m_inXref;
  m_lastSeenAnnoScale = other.m_lastSeenAnnoScale;
  m_annoScales = other.m_annoScales;
  m_recordedScaleNames = other.m_recordedScaleNames;
  // The turn-text flag copies its value only, and only from a bound chunk.
  if (other.m_turnTextChunk.clen > 1) m_turnText = other.m_turnText;
  return *this;
}

// A mark its read gave up (one the host keeps as a proxy instead) leaves
// the queue of marks read, which is gone through once the drawing is open.
KRV_CHoehenKote::~KRV_CHoehenKote()
{
  // Erasing a mark that was never queued, or has been worked off already, does nothing.
  m_loadedLevelmarks.get(nullptr).erase(this);
}

// ---- links

void KRV_CHoehenKote::move(const AcGeVector3d& offset)
{
  // This must come before the first change, because the host records the old state for undo here.
  // The same holds for the setters below.
  assertWriteEnabled();
  m_bezugsPunkt += offset;
  m_symbolBasePoint += offset;
  // The field is written directly, because textBasePoint(p) would also set m_userTextPos, and a
  // mere move must not do that.
  m_textBasePoint += offset;
  recordGraphicsModified(true);
}

// Returns the chain open for reading, or null. Although const, it can change the drawing: a chain
// that was erased while its mark lives on is brought back.
KRV_CHoehenKotenKette* KRV_CHoehenKote::getKotenKette() const
{
  assertReadEnabled();
  KRV_VUVTransactionManager tm(database());
  Acad::ErrorStatus es = Acad::eOk;
  KRV_CHoehenKotenKette* chain = krv::gm::openAs<KRV_CHoehenKotenKette>(tm, m_chainId, AcDb::kForRead, false, &es);
  if (chain) return chain;
  // A mark that is itself erased does not revive its chain; it gets null.
  if (es == Acad::eWasErased && !isErased()) {
    Acad::ErrorStatus es2 = Acad::eOk;
    // The second open asks for erased objects too, and for writing, which taking back the erasure
    // needs.
    chain = krv::gm::openAs<KRV_CHoehenKotenKette>(tm, m_chainId, AcDb::kForWrite, true, &es2);
    checkStatus(es2, kSrcMark, __LINE__);
    if (chain) chain->erase(false);
    return chain;
  }
  return nullptr;
}

// Unlike getKotenKette(), this does not try to bring back an erased chain.
KRV_CHoehenKotenKette* KRV_CHoehenKote::getKotenKetteForWrite() const
{
  assertReadEnabled();
  KRV_VUVTransactionManager tm(database());
  return krv::gm::openAs<KRV_CHoehenKotenKette>(tm, m_chainId, AcDb::kForWrite);
}

AcDbObjectId KRV_CHoehenKote::getKotenKettenId() const
{
  assertReadEnabled();
  return m_chainId;
}

void KRV_CHoehenKote::setKotenKette(const AcDbObjectId& chainId)
{
  assertWriteEnabled();
  m_chainId = chainId;
}

// Null means either that no style is set, which is not reported, or that the style could not be
// opened, which is. Callers must expect both.
AcDbDimStyleTableRecord* KRV_CHoehenKote::openDimStyle() const
{
  if (!m_dimStyleId.isValid()) return nullptr;
  KRV_VUVTransactionManager tm(database());
  Acad::ErrorStatus es = Acad::eOk;
  AcDbDimStyleTableRecord* dim = krv::gm::openAs<AcDbDimStyleTableRecord>(tm, m_dimStyleId, AcDb::kForRead, false, &es);
  checkStatus(es, kSrcMark, __LINE__);
  return dim;
}

KRV_CHoehenKote::Richtung KRV_CHoehenKote::direction() const
{
  assertReadEnabled();
  return static_cast<Richtung>(m_direction);
}

void KRV_CHoehenKote::direction(Richtung richtung)
{
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  m_direction = richtung;
}

void KRV_CHoehenKote::setIamInXref()
{
  assertWriteEnabled();
  m_inXref = true;
}

bool KRV_CHoehenKote::addUserDefinedBlock(const CString& name)
{
  // The result tells whether the name is new: false for an empty or known one, true once it has
  // been added.
  if (name.IsEmpty()) return false;
  std::list<CString>& names = ms_userDefinedBlocks.get(nullptr);
  std::set<std::wstring>& known = g_userDefinedBlockNames.get(nullptr);
  // The list is open to change through userDefinedBlocks(): one that no
  // longer holds as many names as were indexed is indexed again.
  const auto key = [](const CString& text) {
    // Built from pointer and length, the key compares the exact characters, so names differing
    // only in case count as two.
    return std::wstring(text.GetString(), static_cast<std::size_t>(text.GetLength()));
  };
  // If a caller has emptied a list of three names, 3 and 0 differ, the index is cleared, and a
  // former name is accepted again.
  if (known.size() != names.size()) {
    known.clear();
    for (const CString& listed : names) known.insert(key(listed));
  }
  // The one insertion both tests and records the name. The list gets it right after, so the two
  // sizes stay equal.
  if (!known.insert(key(name)).second) return false;
  names.push_back(name);
  return true;
}

// This is the live list of the drawing and not a copy, so changes made through it count at once.
std::list<CString>& KRV_CHoehenKote::userDefinedBlocks() { return ms_userDefinedBlocks.get(nullptr); }

// ---- accessors

AcGeVector3d KRV_CHoehenKote::normal() const
{
  assertReadEnabled();
  return m_normal;
}

void KRV_CHoehenKote::normal(const AcGeVector3d& n)
{
  assertWriteEnabled();
  m_normal = n;
  // A vector too short to have a direction is stored as given; any other is brought to length 1,
  // so (0,0,2) becomes (0,0,1).
  if (!m_normal.isZeroLength(AcGeContext::gTol)) m_normal.normalize(AcGeContext::gTol);
}

AcGePoint3d KRV_CHoehenKote::refPoint() const
{
  assertReadEnabled();
  return m_bezugsPunkt;
}

void KRV_CHoehenKote::refPoint(const AcGePoint3d& p)
{
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  m_bezugsPunkt = p;
}

AcGePoint3d KRV_CHoehenKote::symbolBasePoint() const
{
  assertReadEnabled();
  return m_symbolBasePoint;
}

void KRV_CHoehenKote::symbolBasePoint(const AcGePoint3d& p)
{
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  m_symbolBasePoint = p;
}

AcGePoint3d KRV_CHoehenKote::textBasePoint() const
{
  assertReadEnabled();
  return m_textBasePoint;
}

void KRV_CHoehenKote::textBasePoint(const AcGePoint3d& p)
{
  try {
    assertWriteEnabled();
  } catch (int) {
    return;
  }
  m_textBasePoint = p;
  // Giving the text a point of its own is remembered, so that it can be told from a position
  // nobody set.
  m_userTextPos = 1;
}

CString KRV_CHoehenKote::prefixText() const
{
  assertReadEnabled();
  return m_prefixText;
}

void KRV_CHoehenKote::prefixText(const CString& text)
{
  assertWriteEnabled();
  m_prefixText = text;
}

CString KRV_CHoehenKote::suffixText() const
{
  assertReadEnabled();
  return m_suffixText;
}

void KRV_CHoehenKote::suffixText(const CString& text)
{
  assertWriteEnabled();
  m_suffixText = text;
}

bool KRV_CHoehenKote::showHeight() const
{
  assertReadEnabled();
  return m_showHeight != 0;
}

void KRV_CHoehenKote::showHeight(bool on)
{
  assertWriteEnabled();
  m_showHeight = on ? 1 : 0;
}

bool KRV_CHoehenKote::showFirstExtensionSegment() const
{
  assertReadEnabled();
  return m_showFirstExtSeg != 0;
}

void KRV_CHoehenKote::showFirstExtensionSegment(bool on)
{
  assertWriteEnabled();
  m_showFirstExtSeg = on ? 1 : 0;
}

bool KRV_CHoehenKote::zeichneStrich() const
{
  assertReadEnabled();
  return m_zeichneStrich != 0;
}

void KRV_CHoehenKote::zeichneStrich(bool on)
{
  assertWriteEnabled();
  m_zeichneStrich = on ? 1 : 0;
}

bool KRV_CHoehenKote::turnText() const
{
  assertReadEnabled();
  // Only 1 counts as on here, while the flags for height, line and first segment take any value
  // but 0 as on.
  return m_turnText == 1;
}

void KRV_CHoehenKote::turnText(bool on)
{
  assertWriteEnabled();
  m_turnText = on ? 1 : 0;
}

bool KRV_CHoehenKote::hoeheAbsolut() const
{
  assertReadEnabled();
  return m_hoeheAbsolut != 0;
}

void KRV_CHoehenKote::hoeheAbsolut(bool on, double height)
{
  assertWriteEnabled();
  m_hoeheAbsolut = on ? 1 : 0;
  // Switching off keeps the last height: after (true, 3.5) and (false, 0.0) the field still holds
  // 3.5.
  if (on) m_absoluteHeight = height;
}

void KRV_CHoehenKote::dimStyle(AcDbObjectId id)
{
  assertWriteEnabled();
  // The id is stored unchecked; whether it leads to a style shows only in openDimStyle().
  m_dimStyleId = id;
}

AcDbObjectId KRV_CHoehenKote::dimStyle() const
{
  assertReadEnabled();
  return m_dimStyleId;
}

// ---- overrides that answer at once

Adesk::Boolean KRV_CHoehenKote::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

Acad::ErrorStatus KRV_CHoehenKote::subIntersectWith(const AcDbEntity*, AcDb::Intersect, AcGePoint3dArray&,
                                                    Adesk::GsMarker, Adesk::GsMarker) const
{
  // Success without points tells the host that nothing intersects a mark.
  return Acad::eOk;
}
