#pragma once
// Shared by the sources of detail frames and their layings: the source names
// their checks report, the in-a-block rule, the default text style their
// records fall back on and the viewport their texts are kept for.
#include "krvb_layoutblock.h"

#include "krv_basecheck.h"
#include "krv_dbhelpers.h"
#include "krvdrawhelpers.h"
#include "krvvpdraw.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "gi/gidraw.h"
#include "gi/gitextstyle.h"
#include "gi/giviewport.h"
#include "win/cstring.h"

class AcDbEntity;

namespace krv {
namespace reinf {

constexpr const char* kSrcCPRMFrame = "B/dbx/src/CPRMFRAMEDBX";
constexpr const char* kSrcCPRMLaying = "B/dbx/src/CPRMLAYINGDBX";

// 0 when the entity's owning block is "*Model_Space" or "*Paper_Space" in
// any letter case, 1 for any other block, `current` without an owner.
inline int cprmInABlock(const AcDbEntity* entity, int current)
{
  const wchar_t* name = krv_BlockTable(entity);
  if (!name) return current;
  return isLayoutBlockName(name) ? 0 : 1;
}

// The viewport frames and layings keep their text positions for: the one
// being drawn, else the current one.
inline AcDbObjectId cprmViewportKey(AcGiCommonDraw* draw)
{
  if (krv_IsAcGiViewportDrawImp(draw))
    if (const AcGiViewportDraw* viewportDraw = AcGiViewportDraw::cast(draw)) return viewportDraw->viewportObjectId();
  return krvGetCurViewportObjectIdDBX();
}

// The name of the drawing's current text style, empty when it has none.
inline CString cprmCurrentTextStyle(AcDbDatabase* db)
{
  AcGiTextStyle style;
  if (fromAcDbTextStyle(style, db->textstyle()) != Acad::eOk) return CString();
  return CString(style.styleName());
}

// Reads the text entry of a frame's or laying's binary record with
// `read(table, replacement, last missing name, repeats)`: in a drawing the
// name is resolved in its text style table (closed by the entry), a missing
// one replaced by the current text style; without one it is kept.
template <class Read>
Acad::ErrorStatus cprmReadStyleText(AcDbDatabase* db, const char* source, Read read)
{
  AcDbTextStyleTable* table = nullptr;
  CString replacement;
  if (db) {
    ::krv::base::statusCheck(db->getTextStyleTable(table, AcDb::kForRead), source, __LINE__);
    replacement = cprmCurrentTextStyle(db);
  }
  CString missingName;
  int repeats = 0;
  return read(table, replacement, missingName, repeats);
}

}  // namespace reinf
}  // namespace krv

#define KRV_FRAME_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcCPRMFrame, __LINE__)
#define KRV_LAYING_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcCPRMLaying, __LINE__)
