// The position on an axis shared by the reference-to-axis link actions.
#include "AssocAction_AxisData.h"

#include "assoc_actions/reftoaxis_filing.h"
#include "krv_assoc_matrix_text.h"
#include "ztb/ztb.h"

#include "db/dbentity.h"
#include "db/dbhandle.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"

#include <boost/lexical_cast.hpp>

#include <sstream>

namespace krv {

namespace {

// Holds a position on an axis as a station, a placement link and a transform, and files it as a
// record framed by a version number and an end marker. Other link actions either derive from this
// class or keep such positions as members, so its record also stands nested inside theirs, with
// its own version and marker. Writing uses the newest layout, while reading follows the version
// found; both must go through the fields in the same order.
const char* const kLinkFile = "base/src/vurn/dbx/src/assoc_actions/reftoaxis_base.cpp";

vurn::LinkRecordKind recordKind()
{
  return {AssocAction_AxisData::kVersion, AssocAction_AxisData::kMagic, kLinkFile};
}

}  // namespace

unsigned long AssocAction_AxisData::kVersion = 2;
unsigned long AssocAction_AxisData::kMagic = 0x12340002;
int AssocAction_AxisData::kDefaultPriority = 5;

AssocAction_AxisData::AssocAction_AxisData()
{
  setPriority(kDefaultPriority);
}

AssocAction_AxisData::~AssocAction_AxisData() = default;

AssocAction* AssocAction_AxisData::create()
{
  return new AssocAction_AxisData();
}

std::string AssocAction_AxisData::s_id()
{
  return "AxisData_1";
}

std::string AssocAction_AxisData::isA() const
{
  return s_id();
}

void AssocAction_AxisData::setData(double s, const AcDbObjectId& placement, const AcGeMatrix3d& xform)
{
  m_s = s;
  m_placement = placement;
  m_xform = xform;
}

// Changes the station alone: placement and transform stay as they were, so a caller who needs all
// three to agree uses setData.
void AssocAction_AxisData::setS(double s)
{
  m_s = s;
}

void AssocAction_AxisData::evaluate(const AcDbObjectId&, const AcDbObjectId&) {}

void AssocAction_AxisData::getDisplayPropertyValues(std::deque<std::pair<std::string, std::string>>& values) const
{
  AssocAction::getDisplayPropertyValues(values);
  // lexical_cast writes enough digits to restore the double, so 0.1 is shown as
  // 0.10000000000000001.
  values.emplace_back("s", boost::lexical_cast<std::string>(m_s));
  // A 64-bit handle takes up to 16 hexadecimal digits, and the 17th character ends the string.
  ACHAR handle[17] = {};
  m_placement.handle().getIntoAsciiBuffer(handle);
  values.emplace_back("placement", toNarrow(handle));
  std::ostringstream xform;
  xform << m_xform;
  values.emplace_back("xform_at_s", xform.str());
}

Acad::ErrorStatus AssocAction_AxisData::dwgOutFields(AcDbDwgFiler* filer) const
{
  VURN_LINK_FILE(filer->writeUInt32(kVersion));
  VURN_LINK_FILE(AssocAction::dwgOutFields(filer));
  VURN_LINK_FILE(filer->writeDouble(m_s));
  VURN_LINK_FILE(filer->writeSoftPointerId(m_placement));
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned col = 0; col < 4; ++col) VURN_LINK_FILE(filer->writeDouble(m_xform.entry[row][col]));
  VURN_LINK_FILE(filer->writeUInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus AssocAction_AxisData::dwgInFields(AcDbDwgFiler* filer)
{
  unsigned long version = 0;
  const Acad::ErrorStatus versionStatus = vurn::readLinkVersion(*filer, recordKind(), version);
  // Returned without the filing macro because readLinkVersion has already checked the read and
  // reported a newer version.
  if (versionStatus != Acad::eOk) return versionStatus;
  VURN_LINK_FILE(AssocAction::dwgInFields(filer));
  VURN_LINK_FILE(filer->readDouble(&m_s));
  if (version >= 2) {
    AcDbSoftPointerId placement;
    VURN_LINK_FILE(filer->readSoftPointerId(&placement));
    m_placement = placement;
    // A placement is an entity placed on the axis: a link naming anything
    // else, an erased object or one the drawing lacks is null once the
    // drawing is read.
    plat::takeLink(readHolder(), m_placement, AcDbEntity::desc());
  } else {
    // Older records held a text here that nothing reads any more.
    AcString dropped;
    // The text must still be read to bring the filer to the matrix; otherwise the 16 doubles would
    // be taken from the wrong place.
    VURN_LINK_FILE(filer->readString(dropped));
  }
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned col = 0; col < 4; ++col) VURN_LINK_FILE(filer->readDouble(&m_xform.entry[row][col]));
  // Checked last, so a layout that got out of step shows up here; by then the members already hold
  // the values read.
  return vurn::readLinkMagic(*filer, recordKind());
}

// Consumes the version from the filer, so dwgInFields, which reads it again, cannot follow from
// the same position.
bool AssocAction_AxisData::readAndCheckVersion(AcDbDwgFiler& filer, unsigned long* version)
{
  return vurn::checkLinkVersion(filer, recordKind(), version);
}

bool AssocAction_AxisData::readAndCheckMagicNo(AcDbDwgFiler& filer)
{
  return vurn::readLinkMagic(filer, recordKind()) == Acad::eOk;
}

}  // namespace krv
