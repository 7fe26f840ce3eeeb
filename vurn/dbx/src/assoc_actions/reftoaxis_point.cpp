// A named endpoint and transform of an element at a position on an axis.
#include "AssocAction_RefToAxis.h"

#include "assoc_actions/reftoaxis_filing.h"

#include "acstring.h"
#include "filer/dwgfiler.h"

namespace krv {

namespace {

// Ties a named endpoint, and optionally a named transform, of an element to an axis position
// inherited from the axis-data class. Its record wraps the inherited record and adds an optional
// cross-section point name, the two target names and a stored object link. The layout grew over
// four versions, so dwgInFields resets what an older record lacks and reads the rest in the order
// dwgOutFields writes it.
const char* const kLinkFile = "base/src/vurn/dbx/src/assoc_actions/reftoaxis_point.cpp";

vurn::LinkRecordKind recordKind()
{
  return {AssocAction_RefToAxis_Point::kVersion, AssocAction_RefToAxis_Point::kMagic, kLinkFile};
}

}  // namespace

unsigned long AssocAction_RefToAxis_Point::kVersion = 4;
unsigned long AssocAction_RefToAxis_Point::kMagic = 0x12340004;
int AssocAction_RefToAxis_Point::kDefaultPriority = 6;

AssocAction_RefToAxis_Point::AssocAction_RefToAxis_Point()
{
  // The base constructor has already set its own default of 5; this later call makes it 6 for
  // point links.
  setPriority(kDefaultPriority);
}

AssocAction_RefToAxis_Point::~AssocAction_RefToAxis_Point() = default;

AssocAction* AssocAction_RefToAxis_Point::create()
{
  return new AssocAction_RefToAxis_Point();
}

std::string AssocAction_RefToAxis_Point::s_id()
{
  return "RefToAxis_Point_1";
}

std::string AssocAction_RefToAxis_Point::isA() const
{
  return s_id();
}

boost::shared_ptr<AssocAction_RefToAxis_Point> AssocAction_RefToAxis_Point::makeLink(
    const AcDbObjectId&, const AcDbObjectId&, const std::string&, const std::string&, const AcDbObjectId&,
    const AcGeMatrix3d&, const boost::optional<std::string>&)
{
  return {};
}

boost::shared_ptr<AssocAction_RefToAxis_Point> AssocAction_RefToAxis_Point::makeLink(
    const AcDbObjectId&, const AcDbObjectId&, const std::string&, const std::string&, double,
    const boost::optional<std::string>&)
{
  return {};
}

boost::shared_ptr<AssocAction_RefToAxis_Point> AssocAction_RefToAxis_Point::makeOrUpdateLink(
    const std::string&, const AcDbObjectId&, const AcDbObjectId&, const std::string&, const std::string&, double,
    const AcDbObjectId&, const boost::optional<AcGeMatrix3d>&, const boost::optional<std::string>&)
{
  return {};
}

void AssocAction_RefToAxis_Point::evaluate(const AcDbObjectId&, const AcDbObjectId&)
{
  smartassert::createSmartAssert("false").setFileContext(kLinkFile, __LINE__);
}

void AssocAction_RefToAxis_Point::getDisplayPropertyValues(
    std::deque<std::pair<std::string, std::string>>& values) const
{
  AssocAction_AxisData::getDisplayPropertyValues(values);
  // The optional is tested before it is dereferenced; without a name the text "(none)" stands in
  // for it.
  values.emplace_back("cs_elem", m_sourceCrossSectionPoint ? *m_sourceCrossSectionPoint : std::string("(none)"));
  values.emplace_back("target", m_targetEndpoint);
  values.emplace_back("targetXform", m_targetXform);
}

Acad::ErrorStatus AssocAction_RefToAxis_Point::dwgOutFields(AcDbDwgFiler* filer) const
{
  VURN_LINK_FILE(filer->writeUInt32(kVersion));
  VURN_LINK_FILE(AssocAction_AxisData::dwgOutFields(filer));
  // The flag tells the reader whether a name follows. Without one the record goes from false
  // straight to the target endpoint; with one, true and the name come first.
  VURN_LINK_FILE(filer->writeBool(static_cast<bool>(m_sourceCrossSectionPoint)));
  if (m_sourceCrossSectionPoint)
    VURN_LINK_FILE(filer->writeString(AcString(m_sourceCrossSectionPoint->c_str(), false)));
  VURN_LINK_FILE(filer->writeString(AcString(m_targetEndpoint.c_str(), false)));
  VURN_LINK_FILE(filer->writeString(AcString(m_targetXform.c_str(), false)));
  VURN_LINK_FILE(filer->writeSoftPointerId(m_storedObjectId));
  VURN_LINK_FILE(filer->writeUInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus AssocAction_RefToAxis_Point::dwgInFields(AcDbDwgFiler* filer)
{
  unsigned long version = 0;
  const Acad::ErrorStatus versionStatus = vurn::readLinkVersion(*filer, recordKind(), version);
  if (versionStatus != Acad::eOk) return versionStatus;
  VURN_LINK_FILE(AssocAction_AxisData::dwgInFields(filer));
  // Reset before reading, so a name from an earlier read cannot survive a record that has none. A
  // record whose flag is true but whose name is empty also ends up without a point.
  m_sourceCrossSectionPoint = kNoCrossSectionPoint;
  bool hasCrossSectionPoint = false;
  VURN_LINK_FILE(filer->readBool(&hasCrossSectionPoint));
  if (hasCrossSectionPoint) {
    AcString name;
    VURN_LINK_FILE(filer->readString(name));
    if (!name.isEmpty()) m_sourceCrossSectionPoint = std::string(name.ansiPtr());
  }
  AcString endpoint;
  VURN_LINK_FILE(filer->readString(endpoint));
  m_targetEndpoint = endpoint.ansiPtr();
  m_targetXform.clear();
  // The fields do not stand in the order they were introduced: the transform name of version 3
  // lies before the link of version 2. After the endpoint, version 1 goes on with the marker,
  // version 2 with the link and the marker, version 3 with name, link and marker.
  if (version >= 3) {
    AcString xform;
    VURN_LINK_FILE(filer->readString(xform));
    m_targetXform = xform.ansiPtr();
  }
  // Cleared first because a version 1 record carries no link and would otherwise leave the old one
  // in place.
  m_storedObjectId = AcDbObjectId::kNull;
  if (version >= 2) {
    AcDbSoftPointerId stored;
    VURN_LINK_FILE(filer->readSoftPointerId(&stored));
    m_storedObjectId = stored;
  }
  // Records up to version 3 get the default priority of 6, and version 4 keeps what it has. This
  // stands after the inherited read so that nothing read there can override it.
  if (version <= 3) setPriority(kDefaultPriority);
  return vurn::readLinkMagic(*filer, recordKind());
}

// Takes the version of the point record itself; the inherited record nested behind it has a
// separate one, checked when that record is read.
bool AssocAction_RefToAxis_Point::readAndCheckVersion(AcDbDwgFiler& filer, unsigned long* version)
{
  return vurn::checkLinkVersion(filer, recordKind(), version);
}

// A failed read and a wrong marker both give false; a caller who must tell them apart needs the
// status from dwgInFields.
bool AssocAction_RefToAxis_Point::readAndCheckMagicNo(AcDbDwgFiler& filer)
{
  return vurn::readLinkMagic(filer, recordKind()) == Acad::eOk;
}

}  // namespace krv
