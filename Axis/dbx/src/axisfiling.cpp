// The axis records in DWG and DXF: version 102 with its end marker; older
// versions read with their defaults, newer ones refused so that the host
// keeps the object as a proxy. A member axis is written inline by its grid:
// in DXF without the host entity part and subclass marker.
#include "KRV_CAxis.h"
#include "KRV_CAxisRaster.h"
#include "axis_internal.h"

#include "krv_versionwarn.h"
#include "krvrxuti_dbx.h"

#include "db/dbentname.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"

using krv::axis::checkStatus;
using krv::axis::kSrcAxis;

namespace {

bool carriesColour(AcDb::FilerType type) { return type == AcDb::kIdXlateFiler || type == AcDb::kWblockCloneFiler; }

// The next DXF item, checked; its value is read by position.
resbuf nextItem(AcDbDxfFiler* filer, int line)
{
  resbuf rb{};
  checkStatus(filer->readResBuf(&rb), kSrcAxis, line);
  return rb;
}

AcGePoint3d pointOf(const resbuf& rb) { return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]); }

}  // namespace

Acad::ErrorStatus KRV_CAxis::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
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
    KRV_CBinaryChunk<unsigned char> chunk(const_cast<unsigned char*>(&m_reserved));
    chunk.dwgOutFields(filer);
    checkStatus(filer->writeUInt32(kEndMarker), kSrcAxis, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CAxis::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::UInt16 version = 0;
    checkStatus(filer->readUInt16(&version), kSrcAxis, __LINE__);
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kCurrentVersion, krv::axis::kVersionModuleName);

    checkStatus(filer->readPoint3d(&m_startPoint), kSrcAxis, __LINE__);
    checkStatus(filer->readPoint3d(&m_endPoint), kSrcAxis, __LINE__);
    checkStatus(filer->readVector3d(&m_normal), kSrcAxis, __LINE__);
    checkStatus(filer->readDouble(&m_dTHmm), kSrcAxis, __LINE__);
    ACHAR* label = nullptr;
    checkStatus(filer->readString(&label), kSrcAxis, __LINE__);
    m_posNumber = label ? label : L"";
    acutDelBuffer(label);
    AcDbHardPointerId style;
    checkStatus(filer->readHardPointerId(&style), kSrcAxis, __LINE__);
    m_textStyleId = style;
    checkStatus(filer->readUInt16(&m_textColorIndex), kSrcAxis, __LINE__);
    checkStatus(filer->readUInt16(&m_symbolType), kSrcAxis, __LINE__);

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
      m_captionStart = 1;
      m_captionEnd = m_angleZero = m_bCircleSize = 0;
    } else {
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
    if (carriesColour(filer->filerType())) {
      Adesk::UInt16 colour = 0;
      checkStatus(filer->readUInt16(&colour), kSrcAxis, __LINE__);
      setColorIndex(colour, true);
    }
    KRV_CBinaryChunk<unsigned char> chunk(&m_reserved);
    chunk.dwgInFields(filer);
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
    if (!m_pAxisRaster) {
      assertReadEnabled();
      checkStatus(AcDbEntity::dxfOutFields(filer), kSrcAxis, __LINE__);
      checkStatus(filer->writeItem(AcDb::kDxfSubclass, isRaster() ? L"KRV_AXISRASTER" : L"KRV_AXIS"), kSrcAxis,
            __LINE__);
    }
    return dxfOutAxisFields(filer);
  });
}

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
  KRV_CBinaryChunk<unsigned char> chunk(const_cast<unsigned char*>(&m_reserved));
  chunk.dxfOutFields(filer);
  // The filer's own status, so that a failed write is not reported as done.
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CAxis::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    if (m_pAxisRaster) {
      setPropertiesFrom(m_pAxisRaster, true);
    } else {
      assertWriteEnabled();
      const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
      if (es != Acad::eOk) return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : es;
      if (!filer->atSubclassData(isRaster() ? L"KRV_AXISRASTER" : L"KRV_AXIS")) return filer->filerStatus();
    }
    return dxfInAxisFields(filer);
  });
}

Acad::ErrorStatus KRV_CAxis::dxfInAxisFields(AcDbDxfFiler* filer)
{
  const Adesk::UInt16 version = static_cast<Adesk::UInt16>(nextItem(filer, __LINE__).resval.rint);
  if (version > kCurrentVersion) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kCurrentVersion, krv::axis::kVersionModuleName);

  m_startPoint = pointOf(nextItem(filer, __LINE__));
  m_endPoint = pointOf(nextItem(filer, __LINE__));
  m_normal = pointOf(nextItem(filer, __LINE__)).asVector();
  m_dTHmm = nextItem(filer, __LINE__).resval.rreal;
  const resbuf label = nextItem(filer, __LINE__);
  m_posNumber = label.resval.rstring ? label.resval.rstring : L"";
  const resbuf style = nextItem(filer, __LINE__);
  AcDbObjectId styleId;
  if (style.resval.rlname[0] != 0) checkStatus(acdbGetObjectId(styleId, style.resval.rlname), kSrcAxis, __LINE__);
  m_textStyleId = styleId;
  m_textColorIndex = static_cast<Adesk::UInt16>(nextItem(filer, __LINE__).resval.rint);
  m_symbolType = static_cast<Adesk::UInt16>(nextItem(filer, __LINE__).resval.rint);
  if (version >= 102) {
    m_axisType = static_cast<AxisType>(nextItem(filer, __LINE__).resval.rint);
    m_radius = nextItem(filer, __LINE__).resval.rreal;
    m_startAng = nextItem(filer, __LINE__).resval.rreal;
    m_endAng = nextItem(filer, __LINE__).resval.rreal;
    m_centerPoint = pointOf(nextItem(filer, __LINE__));
  }
  m_captionStart = nextItem(filer, __LINE__).resval.rint;
  m_captionEnd = nextItem(filer, __LINE__).resval.rint;
  m_angleZero = nextItem(filer, __LINE__).resval.rint;
  m_bCircleSize = nextItem(filer, __LINE__).resval.rint;
  KRV_CBinaryChunk<unsigned char> chunk(&m_reserved);
  chunk.dxfInFields(filer);
  return filer->filerStatus();
}
