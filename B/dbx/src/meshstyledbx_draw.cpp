// Applying a mesh style's line and text entries to a draw context, the
// drawing's linetypes and text styles a style names, and copying styles;
// the bar line of a view by its kind from either kind of style.
#include "KRV_CMeshStyle.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CRcStyle.h"
#include "KRV_CViewObject.h"
#include "krvb_ownrecord.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_setupaccess.h"
#include "krvlinetypeid.h"
#include "krvvpdraw.h"
#include "viewobjtdbx_label_texts.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"
#include "rx/acutmem.h"

#include <memory>
#include <set>

namespace {

// Turns the names and values stored in a style into settings of a draw context. set_MeshLine and
// set_Textstyle pick an entry by its kind, set the traits and return the line length or the filled
// text style; krvSetViewLineStyle chooses the line kind for a view and passes it to the style it
// was given. The linetype and text style collectors and setData work on the same entry arrays
// without drawing anything.
constexpr const char* kSrcMeshStyleDraw = "B/dbx/src/meshstyledbx_draw";

#define KRV_MSD_CHECK(expr) ::krv::base::statusCheck((expr), kSrcMeshStyleDraw, __LINE__)

// Appends the ids of the names the table holds, in name order.
template <class Table>
void appendIds(Table* table, const std::set<CString>& names, AcDbObjectIdArray& ids)
{
  // The table is null when the style belongs to no drawing; ids is then left as it was.
  if (!table) return;
  for (const CString& name : names) {
    AcDbObjectId id;
    // A name the table lacks is passed over without a report, so fewer ids than names may be
    // added.
    if (table->getAt(name.GetString(), id) == Acad::eOk && !id.isNull()) ids.append(id);
  }
  // The callers open the table and leave closing it to this function.
  KRV_MSD_CHECK(table->close());
}

// Whether the entity is a mesh field of a drawing that has no layer yet.
bool isFieldWithoutLayer(const AcDbEntity* entity)
{
  const KRV_CAcMeshField* field = entity ? KRV_CAcMeshField::cast(entity) : nullptr;
  // A field not yet in a drawing has a null id and is left alone.
  if (!field || field->objectId().isNull()) return false;
  ACHAR* layer = field->layer();
  const bool none = !layer || layer[0] == L'\0';
  // layer() returns a buffer the caller must free, and only after its first character was tested.
  acutDelBuffer(layer);
  return none;
}

}  // namespace

void KRV_CMeshStyle::getAllLinetypes(AcDbObjectIdArray& ids) const
{
  // The set drops repeats: two lines with the same linetype add one id.
  std::set<CString> names;
  for (const KRV_CStyleLine& line : m_MSLine) names.insert(line.m_Linetype);
  AcDbLinetypeTable* table = nullptr;
  if (database()) KRV_MSD_CHECK(database()->getLinetypeTable(table, AcDb::kForRead));
  appendIds(table, names, ids);
}

void KRV_CMeshStyle::getAllTextstyles(AcDbObjectIdArray& ids) const
{
  std::set<CString> names;
  for (const KRV_CStyleText& text : m_MSText) names.insert(text.m_TextStyle);
  AcDbTextStyleTable* table = nullptr;
  if (database()) KRV_MSD_CHECK(database()->getTextStyleTable(table, AcDb::kForRead));
  appendIds(table, names, ids);
}

void KRV_CMeshStyle::setData(const KRV_CMeshStyle* source)
{
  assertWriteEnabled();
  // A null source means the defaults of type 0. The pointer is declared out here so that the
  // object lives as long as the reference from.
  std::unique_ptr<KRV_CMeshStyle> defaults;
  if (!source) defaults = std::make_unique<KRV_CMeshStyle>(0);
  const KRV_CMeshStyle& from = source ? *source : *defaults;
  // Taken through getLayer, so the companion's layer is copied when there is one.
  m_Layer = from.getLayer();
  from.assertReadEnabled();
  for (int i = 0; i < kLineCount; ++i) m_MSLine[i] = from.m_MSLine[i];
  for (int i = 0; i < kTextCount; ++i) m_MSText[i] = from.m_MSText[i];
  m_FrameForm = from.m_FrameForm;
  m_Axis = from.m_Axis;
  m_TiltAngle = from.m_TiltAngle;
  m_AdjSize = from.m_AdjSize;
  m_Intersec = from.m_Intersec;
  m_CustomArrangements = from.m_CustomArrangements;
  m_CALocationDist = from.m_CALocationDist;
  m_CappedSupernatant = from.m_CappedSupernatant;
  m_CappedGap = from.m_CappedGap;
  m_Unit = from.m_Unit;
  m_BendingDiamText = from.m_BendingDiamText;
  m_Overlap = from.m_Overlap;
  m_Distance = from.m_Distance;
  m_Along = from.m_Along;
  m_Across = from.m_Across;
  m_Text4Dim = from.m_Text4Dim;
  m_StirrupB = from.m_StirrupB;
  m_StirrupBT = from.m_StirrupBT;
  m_StirrupBend = from.m_StirrupBend;
  // Only the precision is taken from the struct. m_IsActual is not copied at all, so a style
  // filled from the actual one does not become actual itself.
  m_BinValue.m_LapPrecision = from.m_BinValue.m_LapPrecision;
}

double KRV_CMeshStyle::set_MeshLine(AcGiCommonDraw* draw, const AcDbEntity* entity, KRV_CMSEnums::LineName kind,
                                    int scaleToDrawing) const
{
  // A mesh field without a layer is put on the style's.
  if (isFieldWithoutLayer(entity)) {
    const auto putOnLayer = [this](AcDbObject& field) {
      KRV_MSD_CHECK(static_cast<AcDbEntity&>(field).setLayer(m_Layer.GetString(), Adesk::kTrue, false));
    };
    // Drawing passes the field as const although its layer has to be changed. Once that is done
    // isFieldWithoutLayer answers false, and later draws skip this block.
    auto& field = const_cast<AcDbEntity&>(*entity);
    if (field.isWriteEnabled()) {
      putOnLayer(field);
    } else {
      // Used when the field is not open for writing; a style that belongs to no drawing falls back
      // on the field's database.
      KRV_VUVTransactionManager trans(database() ? database() : field.database());
      const Acad::ErrorStatus es = krv::reinf::changeOwnRecord(trans, field, false, putOnLayer);
      if (es != Acad::eOk) KRV_MSD_CHECK(es);
    }
  }
  const KRV_CStyleLine& line = m_MSLine[kind];
  const AcDbObjectId linetype = krvGetLinetypeId(entity, line.m_Linetype);
  // draw may be null when the caller wants just the length.
  if (draw) {
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setColor(static_cast<Adesk::UInt16>(line.m_Color));
    traits.setLineType(linetype);
    traits.setLineTypeScale(1.0);
    traits.setLineWeight(line.m_LineWeight);
  }
  double s = line.m_Length;
  // An unset length is returned untouched, since scaling would turn the marker into an ordinary
  // number.
  if (krv::reinf::isUnset(s) || !scaleToDrawing) return s;

  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  const double drawingScale = krv_getDwgScaleFromSetup(working);
  // This test also guards the downcast to AcGiViewportDraw further down.
  const bool viewportDraw = draw && draw->isKindOf(AcGiViewportDraw::desc());
  // Applies only in a layout, where tilemode is off. Length 5 at drawing scale 100 and viewport
  // scale 20 is divided by 100 * 20 / 1000 = 2 and gives 2.5.
  if (viewportDraw && working && !working->tilemode())
    s /= drawingScale * krvGetViewportScale(draw) / 1000.0;
  const AcDbObjectId viewport = viewportDraw ? static_cast<AcGiViewportDraw*>(draw)->viewportObjectId()
                                             : krvGetCurViewportObjectIdDBX();
  // Scale 50 leaves the length as it is and 100 doubles it. After the layout step above the
  // drawing scale cancels out: the 2.5 becomes 5 again.
  if (!viewport.isNull()) s = s * drawingScale / 50.0;
  return s;
}

void KRV_CMeshStyle::setTextTraits(AcGiCommonDraw* draw, KRV_CMSEnums::TextName kind) const
{
  if (!draw) return;
  const KRV_CStyleText& text = m_MSText[kind];
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setColor(static_cast<Adesk::UInt16>(text.m_Color));
  traits.setLineWeight(text.m_LineWeight);
}

const AcGiTextStyle& KRV_CMeshStyle::set_Textstyle(AcGiCommonDraw* draw, KRV_CMSEnums::TextName kind,
                                                   double sizeFactor) const
{
  const KRV_CStyleText& text = m_MSText[kind];
  setTextTraits(draw, kind);
  // sizeFactor counts only when m_AdjSize is nonzero; with 0, a factor of 2 still gives the plain
  // height.
  const double factor = m_AdjSize != 0 ? sizeFactor : 1.0;
  // Filling again from the same record changes nothing but the size, which
  // follows.
  krv::reinf::LabelTexts::fillTextStyle(*m_pTextStyle, text.m_TextStyle);
  m_pTextStyle->setTextSize(krvGetTextSize(draw, factor, text.m_Height));
  // The reference is to the one text style this object owns, so the next call on the same mesh
  // style overwrites it, whatever the kind.
  return *m_pTextStyle;
}

void krvSetViewLineStyle(const KRV_CRcStyle* rcStyle, const KRV_CMeshStyle* meshStyle, AcGiCommonDraw* draw,
                         const KRV_CViewObject* view, KRV_CViewObject::ViewType type)
{
  if (!draw || (!rcStyle && !meshStyle)) return;
  // -1 stands for no line of that kind of style.
  int rcLine = -1;
  int meshLine = -1;
  switch (type) {
    case KRV_CViewObject::kOrig_BM:
    case KRV_CViewObject::kVE_BM:
    case KRV_CViewObject::kSoC_BM:
    case KRV_CViewObject::kVE_BMSoC:
      rcLine = KRV_CRcEnums::kLnBar0;
      meshLine = KRV_CMSEnums::kLnViewBar;
      break;
    case KRV_CViewObject::kFormwork_BM:
      rcLine = KRV_CRcEnums::kLnBar1;
      meshLine = KRV_CMSEnums::kLnViewBar1;
      break;
    // A copy has its own line in the reinforcement style but shares kLnViewBar with the originals
    // in the mesh style.
    case KRV_CViewObject::kCopy_BM:
      rcLine = KRV_CRcEnums::kLnBar2;
      meshLine = KRV_CMSEnums::kLnViewBar;
      break;
    case KRV_CViewObject::kOrig_SB:
      // meshLine stays -1 here, so with only a mesh style the traits are left unchanged.
      rcLine = KRV_CRcEnums::kLnSingleBar;
      break;
    default:
      return;
  }
  // rcStyle wins when both are given. The length set_MeshLine returns is not used; the call is
  // made for the traits it sets.
  if (rcStyle)
    rcStyle->set_RcLine(draw, view, static_cast<KRV_CRcEnums::LineName>(rcLine));
  else if (meshLine >= 0)
    meshStyle->set_MeshLine(draw, view, static_cast<KRV_CMSEnums::LineName>(meshLine), 1);
}
