// The quad's DWG and DXF records. The face vertices are not filed: only the
// host's generic entity part comes before the quad's own fields, and a quad
// read from a file takes its vertices from its corner nodes.
#include "KRV_CWzqQuad.h"

#include "fe/points_from_nodes.h"
#include "krv_basecheck.h"
#include "krv_versionwarn.h"

#include "db/dbentname.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"

#include <cmath>

namespace {

constexpr const char* kSrc = "quilmar/dbx/src/quad/quad_filing";
constexpr const wchar_t* kSubclass = L"KRV_CWzqQuad";
constexpr double kEqualThicknessTolerance = 2.220446049250313e-10;

void fileCheck(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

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

// One group of the quad's DXF record. A group of another code is reported;
// its value is taken only when it holds the field's kind of value, so a
// damaged record never reads a value of another kind.
class GroupReader {
public:
  explicit GroupReader(AcDbDxfFiler& filer) : m_filer(filer) {}

  bool next(int code, plat::ResbufValueKind kind)
  {
    m_rb = resbuf{};
    fileCheck(m_filer.readResBuf(&m_rb), __LINE__);
    if (m_filer.filerStatus() != Acad::eOk) return false;
    if (m_rb.restype != code) krv::base::raiseAssert(expectedCodeText(code), kSrc, __LINE__);
    return plat::resbufValueKind(m_rb.restype) == kind;
  }

  void id(AcDbHardPointerId& value)
  {
    if (!next(AcDb::kDxfHardPointerId, plat::ResbufValueKind::Name)) return;
    AcDbObjectId id;
    acdbGetObjectId(id, m_rb.resval.rlname);
    value = id;
  }
  void real(double& value)
  {
    if (next(AcDb::kDxfReal, plat::ResbufValueKind::Real)) value = m_rb.resval.rreal;
  }
  void flag(Adesk::Int32& value)
  {
    if (next(AcDb::kDxfBool, plat::ResbufValueKind::Short)) value = m_rb.resval.rint != 0 ? 1 : 0;
  }
  void int32(Adesk::Int32& value)
  {
    if (next(AcDb::kDxfInt32, plat::ResbufValueKind::Long)) value = m_rb.resval.rlong;
  }
  void int16(Adesk::Int16& value)
  {
    if (next(AcDb::kDxfInt16, plat::ResbufValueKind::Short)) value = m_rb.resval.rint;
  }
  // The three groups 210, 220, 230; a reader of text joins them into one
  // point group 210.
  void vector(AcGeVector3d& value)
  {
    if (next(AcDb::kDxfNormalX, plat::ResbufValueKind::Point)) {
      value.set(m_rb.resval.rpoint[0], m_rb.resval.rpoint[1], m_rb.resval.rpoint[2]);
      return;
    }
    if (m_filer.filerStatus() != Acad::eOk) return;
    const bool x = plat::resbufValueKind(m_rb.restype) == plat::ResbufValueKind::Real;
    const double vx = m_rb.resval.rreal;
    const bool y = next(AcDb::kDxfNormalY, plat::ResbufValueKind::Real);
    const double vy = m_rb.resval.rreal;
    const bool z = next(AcDb::kDxfNormalZ, plat::ResbufValueKind::Real);
    if (x && y && z) value.set(vx, vy, m_rb.resval.rreal);
  }

private:
  AcDbDxfFiler& m_filer;
  resbuf m_rb{};
};

void writeBoolean(AcDbDwgFiler* filer, Adesk::Int32 value)
{
  fileCheck(filer->writeBoolean(value == 1 ? Adesk::kTrue : Adesk::kFalse), __LINE__);
}

void readBoolean(AcDbDwgFiler* filer, Adesk::Int32& value)
{
  Adesk::Boolean b = Adesk::kFalse;
  fileCheck(filer->readBoolean(&b), __LINE__);
  value = b ? 1 : 0;
}

}  // namespace

void KRV_CWzqQuad::readNumber(Adesk::Int32 number, bool fromDxf)
{
  takeFiledNumber(static_cast<Adesk::UInt32>(number), fromDxf);
}

void KRV_CWzqQuad::takeCornersFromNodesLater(AcDb::FilerType filerType)
{
  m_cornersFromNodes = krv::fe::pointsFromNodesAfterRead(filerType, 4);
}

// The vertices are set before the open counts, so taking them neither
// records an undo step nor marks the quad modified.
void KRV_CWzqQuad::takeCornersFromNodes()
{
  const AcDbObjectId nodes[4] = {m_nodes[0].nodeId, m_nodes[1].nodeId, m_nodes[2].nodeId, m_nodes[3].nodeId};
  krv::fe::takePointsFromNodes(*this, m_cornersFromNodes, nodes, 4, [this](int k, const AcGePoint3d& point) {
    setVertexAt(static_cast<Adesk::UInt16>(k), point);
  });
}

Acad::ErrorStatus KRV_CWzqQuad::subOpen(AcDb::OpenMode mode)
{
  const Acad::ErrorStatus es = KRV_CQuilmarEntity<AcDbFace>::subOpen(mode);
  if (es == Acad::eOk && mode != AcDb::kForNotify) takeCornersFromNodes();
  return es;
}

Acad::ErrorStatus KRV_CWzqQuad::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  fileCheck(filer->writeUInt32(kCurrentVersionNumber), __LINE__);
  for (const Corner& corner : m_nodes) fileCheck(filer->writeHardPointerId(corner.nodeId), __LINE__);
  for (const Corner& corner : m_nodes) fileCheck(filer->writeDouble(corner.thickness), __LINE__);
  writeBoolean(filer, m_equalThickness);
  fileCheck(filer->writeDouble(m_middleThickness), __LINE__);
  for (Adesk::Int32 value : m_crossOrtho) fileCheck(filer->writeInt32(value), __LINE__);
  fileCheck(filer->writeInt32(m_excentricity), __LINE__);
  fileCheck(filer->writeInt32(static_cast<Adesk::Int32>(m_number)), __LINE__);
  fileCheck(filer->writeInt16(m_groupNumber), __LINE__);
  fileCheck(filer->writeInt32(m_material), __LINE__);
  fileCheck(filer->writeInt32(m_reinforcementMaterial), __LINE__);
  for (Adesk::Int32 flag : {m_plate, m_frame, m_rotational, m_orthotropic}) writeBoolean(filer, flag);
  fileCheck(filer->writeDouble(m_bedding), __LINE__);
  fileCheck(filer->writeDouble(m_tangentialBedding), __LINE__);
  fileCheck(filer->writeDouble(m_reserved), __LINE__);
  fileCheck(filer->writeVector3d(m_normal), __LINE__);
  fileCheck(filer->writeVector3d(m_localXAxis), __LINE__);
  fileCheck(_writeElementLoads(filer), __LINE__);
  fileCheck(filer->writeBool(m_showCoordinateSystem), __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CWzqQuad::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::UInt32 version = 0;
  es = filer->readUInt32(&version);
  fileCheck(es, __LINE__);
  if (es != Acad::eOk) return es;
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kCurrentVersionNumber), L"KRVQUILMAR.ARX");
  if (version > kCurrentVersionNumber) return Acad::eMakeMeProxy;

  for (Corner& corner : m_nodes) fileCheck(filer->readHardPointerId(&corner.nodeId), __LINE__);
  takeCornersFromNodesLater(filer->filerType());
  for (Corner& corner : m_nodes) fileCheck(filer->readDouble(&corner.thickness), __LINE__);
  if (version >= 2) {
    readBoolean(filer, m_equalThickness);
  } else {
    bool equal = true;
    for (int k = 1; k < 4; ++k)
      if (!(std::abs(m_nodes[k].thickness - m_nodes[0].thickness) < kEqualThicknessTolerance)) equal = false;
    m_equalThickness = equal ? 1 : 0;
  }
  fileCheck(filer->readDouble(&m_middleThickness), __LINE__);
  for (Adesk::Int32& value : m_crossOrtho) fileCheck(filer->readInt32(&value), __LINE__);
  Adesk::Int32 excentricity = 0;
  fileCheck(filer->readInt32(&excentricity), __LINE__);
  m_excentricity = excentricity;
  Adesk::Int32 number = 0;
  fileCheck(filer->readInt32(&number), __LINE__);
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
    getElementLoadsRef().clear();
    for (Adesk::Boolean i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
      AcDbHardPointerId id;
      fileCheck(filer->readHardPointerId(&id), __LINE__);
      if (filer->filerStatus() == Acad::eOk) addElementLoad(id);
    }
  }
  if (version >= 3) fileCheck(filer->readBool(&m_showCoordinateSystem), __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CWzqQuad::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  fileCheck(filer->writeItem(AcDb::kDxfSubclass, kSubclass), __LINE__);
  es = filer->writeUInt32(AcDb::kDxfInt32, kCurrentVersionNumber);
  fileCheck(es, __LINE__);
  if (es != Acad::eOk) return es;
  for (const Corner& corner : m_nodes) fileCheck(filer->writeObjectId(AcDb::kDxfHardPointerId, corner.nodeId), __LINE__);
  for (const Corner& corner : m_nodes) fileCheck(filer->writeDouble(AcDb::kDxfReal, corner.thickness), __LINE__);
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
  fileCheck(_writeElementLoads(filer, AcDb::kDxfInt16, AcDb::kDxfSoftPointerId), __LINE__);
  fileCheck(filer->writeBool(AcDb::kDxfBool, m_showCoordinateSystem), __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CWzqQuad::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  if (AcDbEntity::dxfInFields(filer) != Acad::eOk || !filer->atSubclassData(kSubclass))
    return filer->filerStatus();
  resbuf rb{};
  fileCheck(filer->readResBuf(&rb), __LINE__);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (rb.restype != AcDb::kDxfInt32) {
    filer->pushBackItem();
    return filer->filerStatus();
  }
  if (rb.resval.rlong != static_cast<Adesk::Int32>(kCurrentVersionNumber)) return Acad::eMakeMeProxy;

  GroupReader read(*filer);
  for (Corner& corner : m_nodes) read.id(corner.nodeId);
  takeCornersFromNodesLater(filer->filerType());
  for (Corner& corner : m_nodes) read.real(corner.thickness);
  read.flag(m_equalThickness);
  read.real(m_middleThickness);
  for (Adesk::Int32& value : m_crossOrtho) read.int32(value);
  read.int32(m_excentricity);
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
  readNumber(number, true);
  getElementLoadsRef().clear();
  fileCheck(_readElementLoads(filer), __LINE__);
  Adesk::Int32 show = m_showCoordinateSystem ? 1 : 0;
  read.flag(show);
  m_showCoordinateSystem = show != 0;
  return filer->filerStatus();
}
