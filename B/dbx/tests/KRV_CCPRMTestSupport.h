#pragma once
// Detail frames for tests: rectangular outlines, and frame and laying
// records as files hold them.
#include "KRV_CCPRMFrame.h"
#include "KRV_CCPRMLaying.h"

#include "KRV_CGiWorldDraw.h"
#include "KRV_CRcBaseTestSupport.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <memory>
#include <vector>

namespace {

// The classes of frames and layings, and the recording draws the host's
// queries go through (registered by the base module in the host).
inline void registerCPRMClasses()
{
  KRV_CCPRMFrame::rxInit();
  KRV_CCPRMLaying::rxInit();
  KRV_CGiWorldDraw::rxInit();
  KRV_CGiViewportDraw::rxInit();
  acrxBuildClassHierarchy();
}

struct Rect {
  double x0, y0, x1, y1;
};

inline std::unique_ptr<AcDbPolyline> outlineOf(const Rect& r)
{
  auto p = std::make_unique<AcDbPolyline>();
  p->addVertexAt(0, AcGePoint2d(r.x0, r.y0));
  p->addVertexAt(1, AcGePoint2d(r.x1, r.y0));
  p->addVertexAt(2, AcGePoint2d(r.x1, r.y1));
  p->addVertexAt(3, AcGePoint2d(r.x0, r.y1));
  return p;
}

inline const AcDbPolyline& rectangle(double x0, double y0, double x1, double y1)
{
  // Kept until the end of the test program: frames copy what they are given.
  static std::vector<std::unique_ptr<AcDbPolyline>> kept;
  kept.push_back(outlineOf(Rect{x0, y0, x1, y1}));
  return *kept.back();
}

// A frame record as a file may hold it.
struct FrameRecord {
  Adesk::Int32 version = 1200;
  const wchar_t* detail = L"D7";
  std::vector<AcDbObjectId> layings;
  AcGeVector3d vecToBlock{1.5, -2.25, 0.125};
  double angle = 0.75;
  double textHeight = 2.5;
};

inline void writeDwg(plat::MemoryDwgFiler& f, const KRV_CCPRMFrame& frame, const FrameRecord& r)
{
  frame.AcDbPolyline::dwgOutFields(&f);
  f.writeInt32(r.version);
  f.writeString(r.detail);
  f.writeInt16(static_cast<Adesk::Int16>(r.layings.size()));
  for (const AcDbObjectId& id : r.layings) f.writeSoftPointerId(id);
  KRV_CStyleText style;
  style.m_Height = r.textHeight;
  if (r.version > 400) {
    style.dwgOutFields(&f);
  } else {
    // Text entries of such records have no line weight.
    f.writeString(style.m_TextStyle.GetString());
    f.writeDouble(style.m_Height);
    f.writeInt16(style.m_Color);
    f.writeDouble(style.m_Scale);
  }
  f.writeVector3d(r.vecToBlock);
  f.writeDouble(r.angle);
  char zero = 0;
  f.writeBChunk(ads_binary{1, &zero});
  f.writeInt32(48664173);
  f.rewind();
}

inline void writeDxf(plat::MemoryDxfFiler& f, const KRV_CCPRMFrame& frame, const FrameRecord& r, const wchar_t* marker)
{
  frame.AcDbPolyline::dxfOutFields(&f);
  if (marker) f.writeString(AcDb::kDxfSubclass, marker);
  f.writeInt32(AcDb::kDxfInt32, r.version);
  f.writeString(AcDb::kDxfText, r.detail);
  f.writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(r.layings.size()));
  for (const AcDbObjectId& id : r.layings) f.writeObjectId(AcDb::kDxfSoftPointerId, id);
  KRV_CStyleText style;
  style.m_Height = r.textHeight;
  style.dxfOutFields(&f);
  f.writeVector3d(AcDb::kDxfNormalX, r.vecToBlock);
  f.writeDouble(AcDb::kDxfReal, r.angle);
  char zero = 0;
  f.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{1, &zero});
  f.writeInt32(AcDb::kDxfInt32, 48664173);
  f.rewindFiler();
}

// A laying record as a file may hold it.
struct LayingRecord {
  Adesk::Int32 version = 1200;
  AcDbObjectId frame;
  double textHeight = 2.5;
  Adesk::Boolean display = 0;
  double dist = 1.375;
  double width = 0.3;
  Adesk::Int16 lineColor = 5;
  AcGeVector3d vecToBlock{0.5, 1.25, 0.0};
  double angle = 1.5;
  double lengthOnly = 4.25;
};

inline KRV_CStyleText textStyle(const LayingRecord& r)
{
  KRV_CStyleText s;
  s.m_Height = r.textHeight;
  return s;
}

inline KRV_CStyleLine lineStyle(const LayingRecord& r)
{
  KRV_CStyleLine s;
  s.m_Color = r.lineColor;
  return s;
}

inline void writeDwg(plat::MemoryDwgFiler& f, const KRV_CCPRMLaying& laying, const LayingRecord& r)
{
  laying.AcDbPolyline::dwgOutFields(&f);
  f.writeInt32(r.version);
  f.writeSoftPointerId(r.frame);
  textStyle(r).dwgOutFields(&f);
  f.writeBoolean(r.display);
  f.writeDouble(r.dist);
  f.writeDouble(r.width);
  lineStyle(r).dwgOutFields(&f);
  f.writeVector3d(r.vecToBlock);
  f.writeDouble(r.angle);
  if (r.version > 701) f.writeDouble(r.lengthOnly);
  char zero = 0;
  f.writeBChunk(ads_binary{1, &zero});
  f.writeInt32(48664173);
  f.rewind();
}

inline void writeDxf(plat::MemoryDxfFiler& f, const KRV_CCPRMLaying& laying, const LayingRecord& r, const wchar_t* marker)
{
  laying.AcDbPolyline::dxfOutFields(&f);
  if (marker) f.writeString(AcDb::kDxfSubclass, marker);
  f.writeInt32(AcDb::kDxfInt32, r.version);
  f.writeObjectId(AcDb::kDxfSoftPointerId, r.frame);
  textStyle(r).dxfOutFields(&f);
  f.writeBoolean(AcDb::kDxfBool, r.display);
  f.writeDouble(AcDb::kDxfReal, r.dist);
  f.writeDouble(AcDb::kDxfReal, r.width);
  lineStyle(r).dxfOutFields(&f);
  f.writeVector3d(AcDb::kDxfNormalX, r.vecToBlock);
  f.writeDouble(AcDb::kDxfReal, r.angle);
  if (r.version > 701) f.writeDouble(AcDb::kDxfReal, r.lengthOnly);
  char zero = 0;
  f.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{1, &zero});
  f.writeInt32(AcDb::kDxfInt32, 48664173);
  f.rewindFiler();
}

}  // namespace
