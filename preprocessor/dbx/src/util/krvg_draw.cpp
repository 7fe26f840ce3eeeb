// Lines and texts drawn during an entity's draw.
#include "krvgutildbx.h"

#include "krv_basecheck.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbmtext.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"
#include "gi/giviewport.h"

#include <cmath>

namespace {

constexpr const char* kSrc = "krvgutildbx";

// The text style "Standard" of the working database; null when missing.
AcDbObjectId standardTextStyle()
{
  AcDbObjectId id;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return id;
  AcDbTextStyleTable* table = nullptr;
  Acad::ErrorStatus status = db->getTextStyleTable(table, AcDb::kForRead);
  krv::base::statusCheck(status, kSrc, __LINE__);
  if (status != Acad::eOk || !table) return id;
  status = table->getAt(L"Standard", id);
  krv::base::statusCheck(status, kSrc, __LINE__);
  table->close();
  return id;
}

bool finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

void krvg_line(const AcGiWorldDraw* worldDraw, const AcGePoint3d& from, const AcGePoint3d& to)
{
  if (!worldDraw) return;
  const AcGePoint3d points[2] = {from, to};
  worldDraw->geometry().polyline(2, points, nullptr, -1);
}

void krvg_text(AcGiWorldDraw* worldDraw, const CString& text, const AcGePoint3d& location,
               const AcGeVector3d& direction, const AcGeVector3d& normal, double height)
{
  if (!worldDraw) return;
  AcDbMText mtext;
  mtext.setContents(text.GetString());
  const AcDbObjectId style = standardTextStyle();
  if (!style.isNull()) krv::base::statusCheck(mtext.setTextStyle(style), kSrc, __LINE__);
  AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  mtext.setColorIndex(traits.color(), true);
  mtext.setTextHeight(height);
  mtext.setDirection(direction);
  mtext.setNormal(normal);
  const AcDbObjectId layer = traits.layerId();
  if (layer.isValid()) mtext.setLayer(layer);
  // A text that cannot be placed is not drawn, neither at the origin.
  if (mtext.setLocation(location) != Acad::eOk) return;
  mtext.setAttachment(AcDbMText::kBottomLeft);
  worldDraw->geometry().draw(&mtext);
}

void krvg_text(AcGiViewportDraw* viewportDraw, const std::wstring& text, const AcGePoint3d& position, double height,
               const std::wstring& styleName, unsigned short colour)
{
  if (!viewportDraw || !finite(position)) return;
  const AcGeVector3d normal = viewportDraw->viewport().viewDir();
  AcGeVector3d up;
  viewportDraw->viewport().getCameraUpVector(up);
  const AcGeVector3d direction = up.crossProduct(normal);

  AcGiTextStyle style;
  krv::base::statusCheck(fromAcDbTextStyle(style, styleName.c_str()), kSrc, 121);
  style.setTextSize(height);
  style.setFont(L"simplexd.shx", false, false, 1, 0);
  style.loadStyleRec();

  AcGiSubEntityTraits& traits = viewportDraw->subEntityTraits();
  const Adesk::UInt16 previous = traits.color();
  const bool recolour = previous != colour;
  if (recolour) traits.setColor(colour);
  viewportDraw->geometry().text(position, normal, direction, text.c_str(), static_cast<Adesk::Int32>(text.size()),
                                Adesk::kFalse, style);
  if (recolour) traits.setColor(previous);
}
