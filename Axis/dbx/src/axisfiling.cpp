// The axis records in DWG and DXF: version 102 with its end marker; older
// versions read with their defaults, newer ones refused so that the host
// keeps the object as a proxy. A member axis is written inline by its grid:
// in DXF without the host entity part and subclass marker.
#include "KRV_CAxis.h"
#include "KRV_CAxisRaster.h"
#include "axis_internal.h"

#include "krv_versionwarn.h"
#include "krvdxfitems.h"
#include "krvrxuti_dbx.h"

#include "db/dbentname.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "krv_versionrule.h"

using krv::axis::checkStatus;
using krv::axis::kSrcAxis;

namespace {

// Tells whether a DWG record carries an extra colour field. Writer and reader must both ask this
// function: if just one of them counted a filer type in, every later field would be read from the
// wrong place.
bool carriesColour(AcDb::FilerType type) { return type == AcDb::kIdXlateFiler || type == AcDb::kWblockCloneFiler; }

}  // namespace

// DWG fields have no tags, so the order of these calls is the format, and dwgInFields must read
// the same types in the same order. A new field needs a higher version and a branch for older
// records in the reader.
Acad::ErrorStatus KRV_CAxis::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // The version goes before the axis's other fields, so that a reader can refuse the record or
    // choose its defaults before it interprets anything else.
    checkStatus(filer->writeUInt16(kCurrentVersion), kSrcAxis, __LINE__);
    checkStatus(filer->writePoint3d(m_startPoint), kSrcAxis, __LINE__);
    checkStatus(filer->writePoint3d(m_endPoint), kSrcAxis, __LINE__);
    checkStatus(filer->writeVector3d(m_normal), kSrcAxis, __LINE__);
    checkStatus(filer->writeDouble(m_dTHmm), kSrcAxis, __LINE__);
    checkStatus(filer->writeString(static_cast<const ACHAR*>(m_posNumber)), kSrcAxis, __LINE__);
    checkStatus(filer->writeHardPointerId(m_textStyleId), kSrcAxis, __LINE__);
    checkStatus(filer->writeUInt16(m_textColorIndex), kSrcAxis, __LINE__);
    checkStatus(filer->writeUInt16(m_symbolType), kSrcAxis, __LINE__);
    checkStatus(filer->writeInt16(static_cast<Adesk::Int16>(m_axisType)), kSrcAxis, __LINE__);
    checkStatus(filer->writeDouble(m_radius), kSrcAxis, __LINE__);
    checkStatus(filer->writeDouble(m_startAng), kSrcAxis, __LINE__);
    checkStatus(filer->writeDouble(m_endAng), kSrcAxis, __LINE__);
    checkStatus(filer->writePoint3d(m_centerPoint), kSrcAxis, __LINE__);
    checkStatus(filer->writeBoolean(m_captionStart), kSrcAxis, __LINE__);
    checkStatus(filer->writeBoolean(m_captionEnd), kSrcAxis, __LINE__);
    checkStatus(filer->writeBoolean(m_angleZero), kSrcAxis, __LINE__);
    checkStatus(filer->writeBoolean(m_bCircleSize), kSrcAxis, __LINE__);
    if (carriesColour(filer->filerType())) checkStatus(filer->writeUInt16(colorIndex()), kSrcAxis, __LINE__);
    // The chunk class serves reading as well and takes a writable pointer, hence the const_cast in
    // this const method; here the byte is the source.
    KRV_CBinaryChunk<unsigned char> chunk(const_cast<unsigned char*>(&m_reserved));
    chunk.dwgOutFields(filer);
    checkStatus(filer->writeUInt32(kEndMarker), kSrcAxis, __LINE__);
    // The single writes hand their status to checkStatus and carry on; the filer's own status is
    // what reports a failure to the caller.
    return filer->filerStatus();
  });
}

// The text style read names a text style; any other object, an erased one or
// one the drawing lacks gives the "Standard" style once the drawing is read.
// A grid's member axis keeps its own as read: it draws and reports its
// grid's.
void KRV_CAxis::takeTextStyle()
{
  // The owning grid has to be set before the record is read, because this test and the DXF methods
  // below tell a member axis by that pointer.
  if (!m_pAxisRaster) plat::takeLink(this, m_textStyleId, plat::LinkKind::TextStyle);
}

// Mirrors dwgOutFields field by field and fills the gaps of older records. Below version 102 there
// are no arc fields, below version 2 no caption flags and no end marker. A version 50 record, for
// example, gets the straight defaults but still supplies its flags and marker.
Acad::ErrorStatus KRV_CAxis::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::UInt16 version = 0;
    checkStatus(filer->readUInt16(&version), kSrcAxis, __LINE__);
    // Stands before the first member is assigned, so a refused record leaves the axis's own fields
    // untouched.
    if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kCurrentVersion, krv::axis::kVersionModuleName);

    checkStatus(filer->readPoint3d(&m_startPoint), kSrcAxis, __LINE__);
    checkStatus(filer->readPoint3d(&m_endPoint), kSrcAxis, __LINE__);
    checkStatus(filer->readVector3d(&m_normal), kSrcAxis, __LINE__);
    checkStatus(filer->readDouble(&m_dTHmm), kSrcAxis, __LINE__);
    // readString allocates the buffer and passes it to the caller, so it is freed with
    // acutDelBuffer once copied. A null pointer counts as an empty label.
    ACHAR* label = nullptr;
    checkStatus(filer->readString(&label), kSrcAxis, __LINE__);
    m_posNumber = label ? label : L"";
    acutDelBuffer(label);
    AcDbHardPointerId style;
    checkStatus(filer->readHardPointerId(&style), kSrcAxis, __LINE__);
    m_textStyleId = style;
    // Has to come after the assignment, as it works on the member and not on the local id.
    takeTextStyle();
    checkStatus(filer->readUInt16(&m_textColorIndex), kSrcAxis, __LINE__);
    checkStatus(filer->readUInt16(&m_symbolType), kSrcAxis, __LINE__);

    // The arc values are set explicitly, because the object being read into may already hold an
    // arc, for example when a change to it is undone.
    if (version < 102) {
      m_axisType = kStraight;
      m_radius = m_startAng = m_endAng = 0.0;
      m_centerPoint = AcGePoint3d::kOrigin;
    } else {
      Adesk::Int16 type = 0;
      checkStatus(filer->readInt16(&type), kSrcAxis, __LINE__);
      m_axisType = static_cast<AxisType>(type);
      checkStatus(filer->readDouble(&m_radius), kSrcAxis, __LINE__);
      checkStatus(filer->readDouble(&m_startAng), kSrcAxis, __LINE__);
      checkStatus(filer->readDouble(&m_endAng), kSrcAxis, __LINE__);
      checkStatus(filer->readPoint3d(&m_centerPoint), kSrcAxis, __LINE__);
    }
    if (version < 2) {
      // A version 1 axis shows its symbol at the start alone, without direction zero or minimum
      // size.
      m_captionStart = 1;
      m_captionEnd = m_angleZero = m_bCircleSize = 0;
    } else {
      // The flags are int members, so each is read through a variable of the type the filer
      // expects.
      Adesk::Boolean flag = 0;
      checkStatus(filer->readBoolean(&flag), kSrcAxis, __LINE__);
      m_captionStart = flag;
      checkStatus(filer->readBoolean(&flag), kSrcAxis, __LINE__);
      m_captionEnd = flag;
      checkStatus(filer->readBoolean(&flag), kSrcAxis, __LINE__);
      m_angleZero = flag;
      checkStatus(filer->readBoolean(&flag), kSrcAxis, __LINE__);
      m_bCircleSize = flag;
    }
    // The same question the writer asked, at the same place in the record.
    if (carriesColour(filer->filerType())) {
      Adesk::UInt16 colour = 0;
      checkStatus(filer->readUInt16(&colour), kSrcAxis, __LINE__);
      setColorIndex(colour, true);
    }
    KRV_CBinaryChunk<unsigned char> chunk(&m_reserved);
    chunk.dwgInFields(filer);
    // The marker has to be read even though no member receives it. In a grid, where the axes are
    // written inline, whatever comes next would otherwise begin with these four bytes.
    if (version > 1) {
      Adesk::UInt32 marker = 0;
      checkStatus(filer->readUInt32(&marker), kSrcAxis, __LINE__);
    }
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CAxis::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // A free-standing axis or a grid writes the host's entity data and its subclass marker first.
    // A member axis goes straight to its fields, since it lies inside the record of its grid.
    if (!m_pAxisRaster) {
      assertReadEnabled();
      checkStatus(AcDbEntity::dxfOutFields(filer), kSrcAxis, __LINE__);
      checkStatus(filer->writeItem(AcDb::kDxfSubclass, isRaster() ? L"KRV_AXISRASTER" : L"KRV_AXIS"), kSrcAxis,
            __LINE__);
    }
    return dxfOutAxisFields(filer);
  });
}

// Group codes recur: text height, radius and both angles share the code for reals, and start point
// and centre share one as well. Just the order tells them apart, so dxfInAxisFields has to follow
// this sequence exactly.
Acad::ErrorStatus KRV_CAxis::dxfOutAxisFields(AcDbDxfFiler* filer) const
{
  checkStatus(filer->writeUInt16(AcDb::kDxfInt16, kCurrentVersion), kSrcAxis, __LINE__);
  checkStatus(filer->writePoint3d(AcDb::kDxfXCoord, m_startPoint), kSrcAxis, __LINE__);
  checkStatus(filer->writePoint3d(static_cast<AcDb::DxfCode>(11), m_endPoint), kSrcAxis, __LINE__);
  checkStatus(filer->writeVector3d(AcDb::kDxfNormalX, m_normal), kSrcAxis, __LINE__);
  checkStatus(filer->writeDouble(AcDb::kDxfReal, m_dTHmm), kSrcAxis, __LINE__);
  checkStatus(filer->writeString(AcDb::kDxfText, static_cast<const ACHAR*>(m_posNumber)), kSrcAxis, __LINE__);
  checkStatus(filer->writeObjectId(AcDb::kDxfHardPointerId, m_textStyleId), kSrcAxis, __LINE__);
  checkStatus(filer->writeUInt16(static_cast<AcDb::DxfCode>(71), m_textColorIndex), kSrcAxis, __LINE__);
  checkStatus(filer->writeUInt16(static_cast<AcDb::DxfCode>(72), m_symbolType), kSrcAxis, __LINE__);
  checkStatus(filer->writeBoolean(AcDb::kDxfInt16, m_axisType), kSrcAxis, __LINE__);
  checkStatus(filer->writeDouble(AcDb::kDxfReal, m_radius), kSrcAxis, __LINE__);
  checkStatus(filer->writeDouble(AcDb::kDxfReal, m_startAng), kSrcAxis, __LINE__);
  checkStatus(filer->writeDouble(AcDb::kDxfReal, m_endAng), kSrcAxis, __LINE__);
  checkStatus(filer->writePoint3d(AcDb::kDxfXCoord, m_centerPoint), kSrcAxis, __LINE__);
  checkStatus(filer->writeBoolean(static_cast<AcDb::DxfCode>(290), m_captionStart), kSrcAxis, __LINE__);
  checkStatus(filer->writeBoolean(static_cast<AcDb::DxfCode>(291), m_captionEnd), kSrcAxis, __LINE__);
  checkStatus(filer->writeBoolean(static_cast<AcDb::DxfCode>(292), m_angleZero), kSrcAxis, __LINE__);
  checkStatus(filer->writeBoolean(static_cast<AcDb::DxfCode>(293), m_bCircleSize), kSrcAxis, __LINE__);
  // As in the DWG writer, the cast merely satisfies the chunk's constructor.
  KRV_CBinaryChunk<unsigned char> chunk(const_cast<unsigned char*>(&m_reserved));
  chunk.dxfOutFields(filer);
  // A failed write stays in the filer's status, which the host and an
  // owning grid's writer answer.
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAxis::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    if (m_pAxisRaster) {
      // Member records contain no entity data, so layer, colour and the other general properties
      // are taken from the grid.
      setPropertiesFrom(m_pAxisRaster, true);
    } else {
      assertWriteEnabled();
      const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
      // When the base class fails, an error recorded in the filer takes precedence over the
      // returned one, as it names the cause in the file.
      if (es != Acad::eOk) return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : es;
      // The marker must be the one dxfOutFields chose for the same kind of object. If it isn't
      // next, the axis fields are not read and passOverRecord decides the result.
      if (!filer->atSubclassData(isRaster() ? L"KRV_AXISRASTER" : L"KRV_AXIS")) return krv::base::passOverRecord(filer);
    }
    return dxfInAxisFields(filer);
  });
}

// Reads the fields in the writer's order through an item reader that checks each against its
// expected group code. A member whose item can't be read is meant to keep its value, and failed()
// collects the outcome for one test near the end.
Acad::ErrorStatus KRV_CAxis::dxfInAxisFields(AcDbDxfFiler* filer)
{
  krv::base::DxfItemReader items(filer, kSrcAxis);
  // Each field under the code its writer files it under.
  Adesk::UInt16 version = 0;
  const Acad::ErrorStatus versionRead =
      items.version(version, static_cast<Adesk::UInt16>(kCurrentVersion), AcDb::kDxfInt16, __LINE__);
  // Leaves before any member is changed, so a version that isn't accepted does not give a
  // half-read axis.
  if (versionRead != Acad::eOk) return versionRead;
  krv_warnOnNewVersion(version, kCurrentVersion, krv::axis::kVersionModuleName);

  items.point(m_startPoint, AcDb::kDxfXCoord, __LINE__);
  items.point(m_endPoint, static_cast<AcDb::DxfCode>(11), __LINE__);
  items.vector(m_normal, AcDb::kDxfNormalX, __LINE__);
  items.real(m_dTHmm, AcDb::kDxfReal, __LINE__);
  items.text(m_posNumber, AcDb::kDxfText, __LINE__);
  items.id(m_textStyleId, AcDb::kDxfHardPointerId, __LINE__);
  // Checks the id just read, as in the DWG reader; a member axis skips the check.
  takeTextStyle();
  items.uint16(m_textColorIndex, static_cast<AcDb::DxfCode>(71), __LINE__);
  items.uint16(m_symbolType, static_cast<AcDb::DxfCode>(72), __LINE__);
  // Older records have no arc items, and asking for them would hit the caption flags. The arc
  // members then keep the values they had.
  if (version >= 102) {
    Adesk::Int16 type = 0;
    // The type passes through a local variable because the enumeration can't be filled directly,
    // and it is assigned only if the item was there.
    if (items.int16(type, AcDb::kDxfInt16, __LINE__)) m_axisType = static_cast<AxisType>(type);
    items.real(m_radius, AcDb::kDxfReal, __LINE__);
    items.real(m_startAng, AcDb::kDxfReal, __LINE__);
    items.real(m_endAng, AcDb::kDxfReal, __LINE__);
    items.point(m_centerPoint, AcDb::kDxfXCoord, __LINE__);
  }
  // Each flag has a group code of its own, matching the writer's 290 to 293. The bool starts from
  // the current value, and the member is written only when the item was read.
  const std::pair<int*, int> flags[] = {{&m_captionStart, 290}, {&m_captionEnd, 291}, {&m_angleZero, 292},
                                        {&m_bCircleSize, 293}};
  for (const auto& [flag, code] : flags) {
    bool on = *flag != 0;
    if (items.boolean(on, static_cast<AcDb::DxfCode>(code), __LINE__)) *flag = on ? 1 : 0;
  }
  // After a failed item the position in the record is unreliable, so the binary chunk is not
  // attempted.
  if (items.failed()) return filer->filerStatus();
  KRV_CBinaryChunk<unsigned char> chunk(&m_reserved);
  items.skip(AcDb::kDxfBinaryChunk, __LINE__);
  // The chunk is given the reader's current item and not the filer, so the skip just above has to
  // stay directly before it.
  chunk.dxfInFields(&items.item());
  return filer->filerStatus();
}
