// A curve element along an axis between two positions.
#include "AssocAction_RefToAxis.h"

#include "assoc_actions/reftoaxis_filing.h"

#include "filer/dwgfiler.h"

#include <boost/lexical_cast.hpp>

namespace krv {

namespace {

// Describes a stretch of an axis by two positions, each a complete axis-data object, with a flag
// for an unlimited end and an optional sub-entity number of the target. The setters give an end
// either a station or a placement, and getInterval turns the two stations into a parameter range.
// Filing nests the records of both ends between this record's own version and end marker, so three
// versions are checked independently in one read.
const char* const kLinkFile = "base/src/vurn/dbx/src/assoc_actions/reftoaxis_curve.cpp";

vurn::LinkRecordKind recordKind()
{
  return {AssocAction_Curve_RefToAxis::kVersion, AssocAction_Curve_RefToAxis::kMagic, kLinkFile};
}

}  // namespace

unsigned long AssocAction_Curve_RefToAxis::kVersion = 2;
unsigned long AssocAction_Curve_RefToAxis::kMagic = 0x12340005;
int AssocAction_Curve_RefToAxis::kDefaultPriority = 5;

AssocAction_Curve_RefToAxis::AssocAction_Curve_RefToAxis()
{
  setPriority(kDefaultPriority);
}

AssocAction_Curve_RefToAxis::~AssocAction_Curve_RefToAxis() = default;

AssocAction* AssocAction_Curve_RefToAxis::create()
{
  return new AssocAction_Curve_RefToAxis();
}

std::string AssocAction_Curve_RefToAxis::s_id()
{
  return "Curve_RefToAxis_1";
}

std::string AssocAction_Curve_RefToAxis::isA() const
{
  return s_id();
}

// Replaces the whole start position, so a placement set before is dropped. The last setter called
// for an end decides it: setStartS(12.5) followed by setStartPlacement leaves the station at 0.
void AssocAction_Curve_RefToAxis::setStartS(double s)
{
  m_start.setData(s, AcDbObjectId::kNull, AcGeMatrix3d::kIdentity);
}

void AssocAction_Curve_RefToAxis::setEndS(double s)
{
  m_end.setData(s, AcDbObjectId::kNull, AcGeMatrix3d::kIdentity);
}

void AssocAction_Curve_RefToAxis::setStartPlacement(const AcDbObjectId& placement)
{
  m_start.setData(0.0, placement, AcGeMatrix3d::kIdentity);
}

void AssocAction_Curve_RefToAxis::setEndPlacement(const AcDbObjectId& placement)
{
  m_end.setData(0.0, placement, AcGeMatrix3d::kIdentity);
}

boost::optional<int> AssocAction_Curve_RefToAxis::targetSubEntityId() const
{
  // A negative number means that no sub-entity is meant; -1 gives none, while 0 is a valid number
  // and is returned.
  if (m_targetSubEntityId < 0) return boost::none;
  return m_targetSubEntityId;
}

AcGeInterval AssocAction_Curve_RefToAxis::getInterval() const
{
  // The stations are taken as stored, start first, without sorting. Ends set by placement count
  // with station 0, so two of them give the interval from 0 to 0; the unlimited flag plays no part
  // here.
  return AcGeInterval(m_start.getS(), m_end.getS(), 1e-12);
}

void AssocAction_Curve_RefToAxis::evaluate(const AcDbObjectId&, const AcDbObjectId&)
{
  smartassert::createSmartAssert("false").setFileContext(kLinkFile, __LINE__);
}

void AssocAction_Curve_RefToAxis::getDisplayPropertyValues(
    std::deque<std::pair<std::string, std::string>>& values) const
{
  AssocAction::getDisplayPropertyValues(values);
  values.emplace_back("@header", "General");
  values.emplace_back("targetSubEntityId", boost::lexical_cast<std::string>(m_targetSubEntityId));
  // Both ends append the same keys, such as "s" and "placement". Only the order of the list and
  // the header before each group tell them apart, so the entries must not be sorted or merged by
  // key.
  values.emplace_back("@header", "Start Point");
  m_start.getDisplayPropertyValues(values);
  values.emplace_back("@header", "End Point");
  m_end.getDisplayPropertyValues(values);
  values.emplace_back("unlimited", m_endUnlimited ? "yes" : "no");
}

Acad::ErrorStatus AssocAction_Curve_RefToAxis::dwgOutFields(AcDbDwgFiler* filer) const
{
  VURN_LINK_FILE(filer->writeUInt32(kVersion));
  VURN_LINK_FILE(AssocAction::dwgOutFields(filer));
  VURN_LINK_FILE(filer->writeBool(m_endUnlimited));
  // Each end writes its own version, base fields and marker 0x12340002 inside this record, which
  // closes with 0x12340005.
  VURN_LINK_FILE(m_start.dwgOutFields(filer));
  VURN_LINK_FILE(m_end.dwgOutFields(filer));
  VURN_LINK_FILE(filer->writeInt32(m_targetSubEntityId));
  VURN_LINK_FILE(filer->writeUInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus AssocAction_Curve_RefToAxis::dwgInFields(AcDbDwgFiler* filer)
{
  unsigned long version = 0;
  const Acad::ErrorStatus versionStatus = vurn::readLinkVersion(*filer, recordKind(), version);
  if (versionStatus != Acad::eOk) return versionStatus;
  VURN_LINK_FILE(AssocAction::dwgInFields(filer));
  VURN_LINK_FILE(filer->readBool(&m_endUnlimited));
  // The end's record brings its own version: the version read above governs this record's fields
  // only and says nothing about the layout of the ends.
  VURN_LINK_FILE(m_start.dwgInFields(filer));
  VURN_LINK_FILE(m_end.dwgInFields(filer));
  if (version < 2) {
    // Version 1 has no number in the record. It is set to none explicitly, so that reading into a
    // used object does not keep the old one.
    m_targetSubEntityId = -1;
  } else {
    Adesk::Int32 id = -1;
    VURN_LINK_FILE(filer->readInt32(&id));
    m_targetSubEntityId = id;
  }
  return vurn::readLinkMagic(*filer, recordKind());
}

bool AssocAction_Curve_RefToAxis::readAndCheckVersion(AcDbDwgFiler& filer, unsigned long* version)
{
  return vurn::checkLinkVersion(filer, recordKind(), version);
}

bool AssocAction_Curve_RefToAxis::readAndCheckMagicNo(AcDbDwgFiler& filer)
{
  return vurn::readLinkMagic(filer, recordKind()) == Acad::eOk;
}

}  // namespace krv
