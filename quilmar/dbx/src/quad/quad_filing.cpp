// The quad's DWG and DXF records. The face vertices are not filed: only the
// host's generic entity part comes before the quad's own fields, and a quad
// read from a file takes its vertices from its corner nodes.
#include "KRV_CWzqQuad.h"
#include "KRV_CWzqNode.h"

#include "fe/points_from_nodes.h"
#include "krv_basecheck.h"
#include "krvdxfitems.h"
#include "krv_versionwarn.h"

#include "db/dbentname.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "krv_versionrule.h"

#include <cmath>

namespace {

constexpr const char* kSrc = "quilmar/dbx/src/quad/quad_filing";
constexpr const wchar_t* kSubclass = L"KRV_CWzqQuad";
// Used only for DWG records below version 2, where the equal-thickness flag is worked out from the
// four corner values.
constexpr double kEqualThicknessTolerance = 2.220446049250313e-10;

// Reports a bad status but does not stop the caller. The field methods therefore carry on and hand
// back the filer's own status at the end.
void fileCheck(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

// Text for the report when a group has the wrong code. The default stands for kDxfNormalZ, so a
// further code passed to expect needs its own case or it is reported under that name.
const char* expectedCodeText(int code)
{
  switch (code) {
  case AcDb::kDxfHardPointerId: return "rb.restype == AcDb::kDxfHardPointerId";
  case AcDb::kDxfReal: return "rb.restype == AcDb::kDxfReal";
  case AcDb::kDxfBool: return "rb.restype == AcDb::kDxfBool";
  case AcDb::kDxfInt32: return "rb.restype == AcDb::kDxfInt32";
  case AcDb::kDxfInt16: return "rb.restype == AcDb::kDxfInt16";
  case AcDb::kDxfNormalX: return "rb.restype == AcDb::kDxfNormalX";
  case AcDb::kDxfNormalY: return "rb.restype == AcDb::kDxfNormalY";
  default: return "rb.restype == AcDb::kDxfNormalZ";
  }
}

// One group of the quad's DXF record. A group of another code is reported
// and refuses the record: no field takes a value filed for another.
class GroupReader {
public:
  // The reader inside keeps the filer's address, so the filer must outlive this object.
  explicit GroupReader(AcDbDxfFiler& filer) : m_read(&filer, kSrc) {}

  void id(AcDbHardPointerId& value)
  {
    // The read works on a local copy, and value is assigned only after success, so a refused group
    // leaves the old id in place.
    AcDbObjectId id = value;
    if (expect(AcDb::kDxfHardPointerId) && m_read.id(id, AcDb::kDxfHardPointerId, __LINE__)) value = id;
  }
  void real(double& value)
  {
    if (expect(AcDb::kDxfReal)) m_read.real(value, AcDb::kDxfReal, __LINE__);
  }
  // Brings the field to 0 or 1 on success. On failure the field keeps its former value, even one
  // other than 0 or 1.
  void flag(Adesk::Int32& value)
  {
    bool on = value != 0;
    if (expect(AcDb::kDxfBool) && m_read.boolean(on, AcDb::kDxfBool, __LINE__)) value = on ? 1 : 0;
  }
  void int32(Adesk::Int32& value)
  {
    if (expect(AcDb::kDxfInt32)) m_read.int32(value, AcDb::kDxfInt32, __LINE__);
  }
  void int16(Adesk::Int16& value)
  {
    if (expect(AcDb::kDxfInt16)) m_read.int16(value, AcDb::kDxfInt16, __LINE__);
  }
  // The three groups 210, 220, 230; a reader of text joins them into one
  // point group 210.
  void vector(AcGeVector3d& value)
  {
    if (!expect(AcDb::kDxfNormalX)) return;
    // When the three components arrive as one point there is a single group to read, and looking
    // for 220 and 230 afterwards would run into the next field.
    if (m_read.nextKind(AcDb::kDxfNormalX, __LINE__) == plat::ResbufValueKind::Point) {
      m_read.vector(value, AcDb::kDxfNormalX, __LINE__);
      return;
    }
    // The components are gathered here and stored together after the third read. If 230 is
    // refused, x and y are not taken either and the vector stays as it was.
    double v[3] = {value.x, value.y, value.z};
    const AcDb::DxfCode codes[3] = {AcDb::kDxfNormalX, AcDb::kDxfNormalY, AcDb::kDxfNormalZ};
    for (int k = 0; k < 3; ++k)
      if (!expect(codes[k]) || !m_read.real(v[k], codes[k], __LINE__)) return;
    value.set(v[0], v[1], v[2]);
  }
  krv::base::DxfItemReader& items() { return m_read; }

private:
  // Whether the next group is filed under `code`; another is reported, and
  // the read that follows refuses it.
  bool expect(int code)
  {
    // After a failure the remaining fields are skipped without a further report, so one wrong
    // group does not set off a report for each field behind it.
    if (m_read.failed()) return false;
    if (!m_read.groupFollows(static_cast<AcDb::DxfCode>(code), __LINE__))
      krv::base::raiseAssert(expectedCodeText(code), kSrc, __LINE__);
    return true;
  }

  krv::base::DxfItemReader m_read;
};

// Only the value 1 is filed as true; a field holding 2 goes out as false. readBoolean gives back
// nothing but 0 or 1.
void writeBoolean(AcDbDwgFiler* filer, Adesk::Int32 value)
{
  fileCheck(filer->writeBoolean(value == 1 ? Adesk::kTrue : Adesk::kFalse), __LINE__);
}

void readBoolean(AcDbDwgFiler* filer, Adesk::Int32& value)
{
  // Preset to false, so a read that delivers nothing sets the field to 0 instead of leaving its
  // old value.
  Adesk::Boolean b = Adesk::kFalse;
  fileCheck(filer->readBoolean(&b), __LINE__);
  value = b ? 1 : 0;
}

}  // namespace

// Both record formats read the number as a signed 32-bit value, and the cast restores the unsigned
// one: 4294967295 is read as -1 and passed on as 4294967295.
void KRV_CWzqQuad::readNumber(Adesk::Int32 number, bool fromDxf)
{
  takeFiledNumber(static_cast<Adesk::UInt32>(number), fromDxf);
}

// Must run after the four corner ids have been read, since it works on them. The node positions
// are not fetched here; m_cornersFromNodes notes what is to be done, and takeCornersFromNodes acts
// on it at a later open.
void KRV_CWzqQuad::takeCornersFromNodesLater(AcDb::FilerType filerType)
{
  m_cornersFromNodes = krv::fe::pointsFromNodesAfterRead(filerType, 4);
  // Its corners name nodes: any other object, an erased one or one the
  // drawing lacks leaves the corner without a node once the drawing is read.
  for (Corner& corner : m_nodes) plat::takeLink(this, corner.nodeId, KRV_CWzqNode::desc());
}

// The vertices are set before the open counts, so taking them neither
// records an undo step nor marks the quad modified.
void KRV_CWzqQuad::takeCornersFromNodes()
{
  // The helper wants the ids side by side, while each Corner holds an id next to a thickness, so
  // they are copied out. Index k is the same for node and vertex.
  const AcDbObjectId nodes[4] = {m_nodes[0].nodeId, m_nodes[1].nodeId, m_nodes[2].nodeId, m_nodes[3].nodeId};
  krv::fe::takePointsFromNodes(*this, m_cornersFromNodes, nodes, 4, [this](int k, const AcGePoint3d& point) {
    setVertexAt(static_cast<Adesk::UInt16>(k), point);
  });
}

Acad::ErrorStatus KRV_CWzqQuad::subOpen(AcDb::OpenMode mode)
{
  const Acad::ErrorStatus es = KRV_CQuilmarEntity<AcDbFace>::subOpen(mode);
  // A failed open or an open for notification leaves the vertices alone; the next ordinary open
  // takes them up.
  if (es == Acad::eOk && mode != AcDb::kForNotify) takeCornersFromNodes();
  return es;
}

// DWG fields carry no names, so the order written here is the format, and dwgInFields must read in
// exactly this order. A new field goes at the end with a higher version number and a version test
// in the reader, the way m_showCoordinateSystem is tested for version 3.
Acad::ErrorStatus KRV_CWzqQuad::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // The version stands first among the quad's own fields because the reader needs it to know which
  // of the others follow.
  fileCheck(filer->writeUInt32(kCurrentVersionNumber), __LINE__);
  for (const Corner& corner : m_nodes) fileCheck(filer->writeHardPointerId(corner.nodeId), __LINE__);
  for (const Corner& corner : m_nodes) fileCheck(filer->writeDouble(corner.thickness), __LINE__);
  writeBoolean(filer, m_equalThickness);
  fileCheck(filer->writeDouble(m_middleThickness), __LINE__);
  for (Adesk::Int32 value : m_crossOrtho) fileCheck(filer->writeInt32(value), __LINE__);
  fileCheck(filer->writeInt32(m_excentricity), __LINE__);
  // Filed as signed with the same bits; readNumber turns it back.
  fileCheck(filer->writeInt32(static_cast<Adesk::Int32>(m_number)), __LINE__);
  fileCheck(filer->writeInt16(m_groupNumber), __LINE__);
  fileCheck(filer->writeInt32(m_material), __LINE__);
  fileCheck(filer->writeInt32(m_reinforcementMaterial), __LINE__);
  // The reader lists the four flags in this same order; swapping two on one side would exchange
  // their meaning without any error.
  for (Adesk::Int32 flag : {m_plate, m_frame, m_rotational, m_orthotropic}) writeBoolean(filer, flag);
  fileCheck(filer->writeDouble(m_bedding), __LINE__);
  fileCheck(filer->writeDouble(m_tangentialBedding), __LINE__);
  fileCheck(filer->writeDouble(m_reserved), __LINE__);
  fileCheck(filer->writeVector3d(m_normal), __LINE__);
  fileCheck(filer->writeVector3d(m_localXAxis), __LINE__);
  fileCheck(_writeElementLoads(filer), __LINE__);
  fileCheck(filer->writeBool(m_showCoordinateSystem), __LINE__);
  // The checks above only report, so this is where a failed write reaches the caller.
  return filer->filerStatus();
}

// Reads records of the current and older versions. Version 1 has no equal-thickness flag and no
// group number and files its loads differently; the coordinate system switch exists from version 3
// on.
Acad::ErrorStatus KRV_CWzqQuad::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::UInt32 version = 0;
  es = filer->readUInt32(&version);
  fileCheck(es, __LINE__);
  // Without a version the layout of the rest is unknown, so this failure ends the read at once.
  if (es != Acad::eOk) return es;
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kCurrentVersionNumber), L"KRVQUILMAR.ARX");
  // Refused before any of the quad's own fields is changed; the host then keeps the record as a
  // proxy.
  if (krv::isNewerVersion(version, kCurrentVersionNumber)) return Acad::eMakeMeProxy;

  for (Corner& corner : m_nodes) fileCheck(filer->readHardPointerId(&corner.nodeId), __LINE__);
  takeCornersFromNodesLater(filer->filerType());
  for (Corner& corner : m_nodes) fileCheck(filer->readDouble(&corner.thickness), __LINE__);
  if (version >= 2) {
    readBoolean(filer, m_equalThickness);
  } else {
    // Corners 1 to 3 are compared with corner 0: 0.2, 0.2, 0.2, 0.25 gives 0, four times 0.2 gives
    // 1. The negated comparison makes a value that is not a number count as different.
    bool equal = true;
    for (int k = 1; k < 4; ++k)
      if (!(std::abs(m_nodes[k].thickness - m_nodes[0].thickness) < kEqualThicknessTolerance)) equal = false;
    m_equalThickness = equal ? 1 : 0;
  }
  fileCheck(filer->readDouble(&m_middleThickness), __LINE__);
  for (Adesk::Int32& value : m_crossOrtho) fileCheck(filer->readInt32(&value), __LINE__);
  // Read through a local preset to 0, so a read that delivers nothing gives 0 and not the former
  // value.
  Adesk::Int32 excentricity = 0;
  fileCheck(filer->readInt32(&excentricity), __LINE__);
  m_excentricity = excentricity;
  Adesk::Int32 number = 0;
  fileCheck(filer->readInt32(&number), __LINE__);
  // In version 1 the material follows the number directly. Reading a group number there would
  // shift each field behind it; m_groupNumber keeps its value instead.
  if (version >= 2) fileCheck(filer->readInt16(&m_groupNumber), __LINE__);
  readNumber(number, false);
  fileCheck(filer->readInt32(&m_material), __LINE__);
  fileCheck(filer->readInt32(&m_reinforcementMaterial), __LINE__);
  for (Adesk::Int32* flag : {&m_plate, &m_frame, &m_rotational, &m_orthotropic}) readBoolean(filer, *flag);
  fileCheck(filer->readDouble(&m_bedding), __LINE__);
  fileCheck(filer->readDouble(&m_tangentialBedding), __LINE__);
  fileCheck(filer->readDouble(&m_reserved), __LINE__);
  fileCheck(filer->readVector3d(&m_normal), __LINE__);
  fileCheck(filer->readVector3d(&m_localXAxis), __LINE__);
  if (version >= 2) {
    fileCheck(_readElementLoads(filer), __LINE__);
  } else {
    // The count filed as a Boolean; the ids are read one by one, so a count
    // beyond the record ends with the record.
    Adesk::Boolean count = Adesk::kFalse;
    fileCheck(filer->readBoolean(&count), __LINE__);
    // Emptied first, so reading into a quad that already has loads replaces them instead of adding
    // to them.
    getElementLoadsRef().clear();
    for (Adesk::Boolean i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
      AcDbHardPointerId id;
      fileCheck(filer->readHardPointerId(&id), __LINE__);
      // The status is tested again after the read, so an id whose read failed is not added as a
      // load.
      if (filer->filerStatus() == Acad::eOk) addElementLoad(id);
    }
    takeElementLoads();
  }
  // Older records end before this field, and the switch keeps the value it has.
  if (version >= 3) fileCheck(filer->readBool(&m_showCoordinateSystem), __LINE__);
  return filer->filerStatus();
}

// The same group codes serve many fields, kDxfReal for thicknesses and beddings alike, so only the
// order tells them apart. dxfInFields must follow it step by step.
Acad::ErrorStatus KRV_CWzqQuad::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  // The marker dxfInFields looks for before it reads any field; both use kSubclass and must go on
  // doing so.
  fileCheck(filer->writeItem(AcDb::kDxfSubclass, kSubclass), __LINE__);
  es = filer->writeUInt32(AcDb::kDxfInt32, kCurrentVersionNumber);
  fileCheck(es, __LINE__);
  if (es != Acad::eOk) return es;
  for (const Corner& corner : m_nodes) fileCheck(filer->writeObjectId(AcDb::kDxfHardPointerId, corner.nodeId), __LINE__);
  for (const Corner& corner : m_nodes) fileCheck(filer->writeDouble(AcDb::kDxfReal, corner.thickness), __LINE__);
  // As in the DWG record, only the value 1 counts as true.
  fileCheck(filer->writeBool(AcDb::kDxfBool, m_equalThickness == 1), __LINE__);
  fileCheck(filer->writeDouble(AcDb::kDxfReal, m_middleThickness), __LINE__);
  for (Adesk::Int32 value : m_crossOrtho) fileCheck(filer->writeInt32(AcDb::kDxfInt32, value), __LINE__);
  fileCheck(filer->writeInt32(AcDb::kDxfInt32, m_excentricity), __LINE__);
  fileCheck(filer->writeUInt32(AcDb::kDxfInt32, m_number), __LINE__);
  fileCheck(filer->writeInt16(AcDb::kDxfInt16, m_groupNumber), __LINE__);
  fileCheck(filer->writeInt32(AcDb::kDxfInt32, m_material), __LINE__);
  fileCheck(filer->writeInt32(AcDb::kDxfInt32, m_reinforcementMaterial), __LINE__);
  for (Adesk::Int32 flag : {m_plate, m_frame, m_rotational, m_orthotropic})
    fileCheck(filer->writeBool(AcDb::kDxfBool, flag == 1), __LINE__);
  fileCheck(filer->writeDouble(AcDb::kDxfReal, m_bedding), __LINE__);
  fileCheck(filer->writeDouble(AcDb::kDxfReal, m_tangentialBedding), __LINE__);
  fileCheck(filer->writeDouble(AcDb::kDxfReal, m_reserved), __LINE__);
  // Each vector goes out as its groups 210, 220 and 230.
  fileCheck(filer->writeVector3d(AcDb::kDxfNormalX, m_normal), __LINE__);
  fileCheck(filer->writeVector3d(AcDb::kDxfNormalX, m_localXAxis), __LINE__);
  // The two codes are given to _readElementLoads in dxfInFields as well; the pair must stay the
  // same on both sides.
  fileCheck(_writeElementLoads(filer, AcDb::kDxfInt16, AcDb::kDxfSoftPointerId), __LINE__);
  fileCheck(filer->writeBool(AcDb::kDxfBool, m_showCoordinateSystem), __LINE__);
  return filer->filerStatus();
}

// Reads the fields in the order dxfOutFields writes them, through a reader that checks each
// group's code. The loads are the exception: they are read from the filer directly.
Acad::ErrorStatus KRV_CWzqQuad::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  if (AcDbEntity::dxfInFields(filer) != Acad::eOk || !filer->atSubclassData(kSubclass))
    return filer->filerStatus();
  GroupReader read(*filer);
  // A record without its version is refused; every version but the current
  // one is kept as a proxy.
  Adesk::Int32 version = 0;
  const Acad::ErrorStatus head =
      read.items().version(version, static_cast<Adesk::Int32>(kCurrentVersionNumber), AcDb::kDxfInt32, __LINE__);
  if (head != Acad::eOk) return head;
  // Stricter than dwgInFields, which also reads older records; in return the fields below need no
  // version branches.
  if (version != static_cast<Adesk::Int32>(kCurrentVersionNumber)) return Acad::eMakeMeProxy;
  for (Corner& corner : m_nodes) read.id(corner.nodeId);
  takeCornersFromNodesLater(filer->filerType());
  for (Corner& corner : m_nodes) read.real(corner.thickness);
  read.flag(m_equalThickness);
  read.real(m_middleThickness);
  for (Adesk::Int32& value : m_crossOrtho) read.int32(value);
  read.int32(m_excentricity);
  // Preset with the present number, so a refused group does not turn it into 0.
  Adesk::Int32 number = static_cast<Adesk::Int32>(m_number);
  read.int32(number);
  read.int16(m_groupNumber);
  read.int32(m_material);
  read.int32(m_reinforcementMaterial);
  for (Adesk::Int32* flag : {&m_plate, &m_frame, &m_rotational, &m_orthotropic}) read.flag(*flag);
  read.real(m_bedding);
  read.real(m_tangentialBedding);
  read.real(m_reserved);
  read.vector(m_normal);
  read.vector(m_localXAxis);
  // A refused group shows up here, before the number and the loads are taken over. Fields read
  // ahead of the refused group have already been stored.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  readNumber(number, true);
  // Done only once the fields ahead are in, so a record refused earlier leaves the existing loads
  // alone.
  getElementLoadsRef().clear();
  fileCheck(_readElementLoads(filer, AcDb::kDxfInt16, AcDb::kDxfSoftPointerId), __LINE__);
  // The reader's flag works on a 32-bit field, so the bool goes through a local and back.
  Adesk::Int32 show = m_showCoordinateSystem ? 1 : 0;
  read.flag(show);
  m_showCoordinateSystem = show != 0;
  return filer->filerStatus();
}
