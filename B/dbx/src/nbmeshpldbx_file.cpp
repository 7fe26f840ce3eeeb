// The placed mesh's record in DWG and DXF, read by the version of the
// enclosing mesh-field record, and the notice that list meshes are not
// kept while the reinforcement application is not loaded.
#include "KRV_CMeshPlaced.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CMesh.h"
#include "krvb_companion.h"
#include "krvb_filing.h"
#include "krvb_resources.h"

#include "krv_basecheck.h"
#include "krvostream.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "ge/gevec3d.h"
#include "filer/filerpeek.h"

namespace {

constexpr const char* kSrcMeshPlaced = "nbmeshpldbx";

// Records of these versions changed the layout.
constexpr long kAngleAfter = 22;            // the shown angle
// Constants named After are compared with >, those named From with >=. So 23 is the last version
// without a shown length, while 300 is the first with a text block.
constexpr long kShownLengthAfter = 23;       // the shown length
constexpr long kOwnMeshAfter = 99;          // own mesh, maps, chunk; in DXF the end marker
constexpr long kLabelDistsAfter = 108;      // offset and angle of the old label record
constexpr long kTextBlockFrom = 300;        // one text-block record
constexpr long kDroppedLabelFrom = 500;     // a second label text, not kept ...
constexpr long kDroppedLabelTo = 1099;      // ... up to this version
constexpr long kVectorAndIndexFrom = 700;   // a 2D offset and a single shown index
constexpr long kViewportMapsFrom = 800;     // per-viewport maps instead of the old label record

constexpr double kDegToRad = 0.017453292519943295;

// The notice is given once per drawing and form.
KRV_CDocData<bool>& dwgNoticeGiven()
{
  static KRV_CDocData<bool> given{false};
  return given;
}

KRV_CDocData<bool>& dxfNoticeGiven()
{
  static KRV_CDocData<bool> given{false};
  return given;
}

// The caller passes its own line, so a failed read is reported where the field is read and not in
// this helper.
CString readText(AcDbDwgFiler* filer, int line)
{
  CString text;
  krv::base::statusCheck(plat::readText(filer, text), kSrcMeshPlaced, line);
  return text;
}

// Writer and reader must use the same test: it decides whether the flag for a mesh being edited is
// part of the record, and a difference would shift the values after it.
bool isCopyOrUndo(AcDb::FilerType type) { return type == AcDb::kCopyFiler || type == AcDb::kUndoFiler; }

// The shown index of an old record: the first of a stored list, negative
// values taken as 0; the others are dropped.
Adesk::Int16 firstShownIndex(Adesk::Int16 first) { return first < 0 ? Adesk::Int16(0) : first; }

}  // namespace

// The macro reports each status with the line of the call. The methods do not branch on the
// outcome; what they return is the state of the filer at the end.
#define KRV_MP_CHECK(expr) ::krv::base::statusCheck((expr), kSrcMeshPlaced, __LINE__)

// Exactly one of the two filers is given, and it also selects which of the two flags is used. A
// DWG notice therefore does not suppress a later one for DXF.
void KRV_CMeshPlaced::noticeListMesh(AcDbDwgFiler* dwg, AcDbDxfFiler* dxf) const
{
  const AcDb::FilerType type = dwg ? dwg->filerType() : dxf->filerType();
  // Copying and undo run through the same out method; only real file output may raise the notice.
  if (type != AcDb::kFileFiler) return;
  const KRV_CMesh* const mesh = getMesh();
  if (!mesh || mesh->kindOfMesh() != KRV_MeshInfo::kListMesh) return;
  if (krv::reinf::CompanionExtensions::meshField) return;
  // The flag is held by reference, so setting it lasts beyond this call. A drawing with 20 list
  // meshes gives one message and not 20.
  bool& given = (dwg ? dwgNoticeGiven() : dxfNoticeGiven()).get();
  if (given) return;
  given = true;
  using namespace krv::reinf;
  CString text = krv_loadResString(kIdsListMeshesNotStored, L"Die Bewehrung wurde nicht geladen, somit werden die "
                                                            L"Listenmatten nicht in der DWG/DXF gespeichert.");
  text += L"\n";
  text += krv_loadResString(kIdsLoadReinforcement, L"Laden Sie die Bewehrung in dem Sie einen Bewehrungsbefehl aufrufen.");
  text += L" ";
  text += krv_loadResString(kIdsListMeshesStoredThen,
                            L"Beim Speichern in DWG/DXF werden dann die Listenmatten in der DWG/DXF gespeichert");
  krvBeep << text << kKrvWarningBox;
}

// Writes the newest layout only; all handling of versions is in dwgInFields. Values carry no
// names, so their order here is the format, and a change needs a matching branch there.
Acad::ErrorStatus KRV_CMeshPlaced::dwgOutFields(AcDbDwgFiler* filer) const
{
  noticeListMesh(filer, nullptr);
  KRV_MP_CHECK(filer->writeVector2d(m_Displacement));
  KRV_MP_CHECK(filer->writeDouble(m_RealLength));
  KRV_MP_CHECK(filer->writeDouble(m_RealWidth));
  KRV_MP_CHECK(filer->writeString(m_Label.GetString()));
  KRV_MP_CHECK(filer->writeInt32(m_Multiplicator));
  KRV_MP_CHECK(filer->writeString(m_Text.GetString()));
  KRV_MP_CHECK(filer->writeBoolean(static_cast<Adesk::Boolean>(m_DrawBars)));
  KRV_MP_CHECK(filer->writeDouble(m_ShownAngle));
  KRV_MP_CHECK(filer->writeInt16(m_ShownIndex));
  KRV_MP_CHECK(filer->writeDouble(m_ShownLength));
  // The flag tells the reader whether the fields of an own mesh follow. Without it the reader
  // could not tell them from the placement map.
  KRV_MP_CHECK(filer->writeBoolean(m_pMesh ? Adesk::kTrue : Adesk::kFalse));
  if (m_pMesh) KRV_MP_CHECK(m_pMesh->dwgOutFields(filer));
  KRV_MP_CHECK(m_PlData.dwgOutFields(filer, getMeshField()));
  KRV_MP_CHECK(m_TextBlockVecs.dwgOutFields(filer, getMeshField()));
  KRV_MP_CHECK(m_Reserved.dwgOutFields(filer));
  // Whether the mesh is being edited matters only within a session, so copies and undo records
  // carry it and files do not.
  if (isCopyOrUndo(filer->filerType())) {
    KRV_MP_CHECK(filer->writeBoolean(isBeingEdited() ? Adesk::kTrue : Adesk::kFalse));
  }
  KRV_MP_CHECK(filer->writeInt32(kEndMarker));
  return filer->filerStatus();
}

// Reads every layout up to the newest. Each value an old record holds has to be read even if it is
// not kept, since the next read starts where the last one ended. The version is copied at the
// start and not changed for the caller.
Acad::ErrorStatus KRV_CMeshPlaced::dwgInFields(AcDbDwgFiler* filer, KRV_CMeshRow* row, long& version)
{
  const long v = version;
  // Records before version 700 know an offset in one direction only; it becomes x, and y is 0.
  if (v < kVectorAndIndexFrom) {
    double x = 0.0;
    KRV_MP_CHECK(filer->readDouble(&x));
    m_Displacement.set(x, 0.0);
  } else {
    KRV_MP_CHECK(filer->readVector2d(&m_Displacement));
  }
  KRV_MP_CHECK(filer->readDouble(&m_RealLength));
  KRV_MP_CHECK(filer->readDouble(&m_RealWidth));
  m_Label = readText(filer, __LINE__);
  // The text is read and thrown away, just to get past it to the multiplier.
  if (v >= kDroppedLabelFrom && v <= kDroppedLabelTo) readText(filer, __LINE__);
  KRV_MP_CHECK(filer->readInt32(&m_Multiplicator));
  m_Text = readText(filer, __LINE__);
  // Old records hold one placement for the whole mesh. Its values go into the record that
  // getPlDataIdNc returns instead of into a map.
  if (v < kViewportMapsFrom) {
    Adesk::Int32 view = 0;
    KRV_MP_CHECK(filer->readInt32(&view));
    getPlDataIdNc().setMBView(static_cast<KRV_CNBEnums::MBView>(view));
  }
  Adesk::Boolean drawBars = Adesk::kFalse;
  KRV_MP_CHECK(filer->readBoolean(&drawBars));
  m_DrawBars = drawBars;
  // The same version test as above appears again because the old layout has the bar flag between
  // the view and the distances.
  if (v < kViewportMapsFrom) {
    KRV_CMeshRwPlData& data = getPlDataIdNc();
    double value = 0.0;
    KRV_MP_CHECK(filer->readDouble(&value));
    data.setLocationMB(value);
    // Version 109 and later file four values here: location, distance, angle and label distance.
    // Up to 108 only the first and the last are there.
    if (v > kLabelDistsAfter) {
      KRV_MP_CHECK(filer->readDouble(&value));
      data.setLocationDist(value);
      KRV_MP_CHECK(filer->readDouble(&value));
      data.setLocationAngle(value);
    }
    KRV_MP_CHECK(filer->readDouble(&value));
    data.setDistLabel(value);
  }
  m_pMeshRow = row;
  if (v > kAngleAfter) KRV_MP_CHECK(filer->readDouble(&m_ShownAngle));
  if (v >= kVectorAndIndexFrom) {
    KRV_MP_CHECK(filer->readInt16(&m_ShownIndex));
  } else if (v > kAngleAfter) {
    // Before version 700 the angle was filed in degrees, so 90 becomes about 1.5708. The value -1
    // is left alone, as scaling would turn it into about -0.01745 and it would no longer compare
    // equal to -1.
    if (m_ShownAngle != -1.0) m_ShownAngle *= kDegToRad;
    Adesk::Int16 count = 0;
    KRV_MP_CHECK(filer->readInt16(&count));
    // All entries are read to reach the value behind the list, though only the first is kept. The
    // status test ends the loop once the filer fails, whatever count was read; with a count of 0
    // or less m_ShownIndex keeps its value.
    for (Adesk::Int16 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
      Adesk::Int16 index = 0;
      KRV_MP_CHECK(filer->readInt16(&index));
      if (i == 0) m_ShownIndex = firstShownIndex(index);
    }
  }
  if (v > kShownLengthAfter) KRV_MP_CHECK(filer->readDouble(&m_ShownLength));
  if (v > kOwnMeshAfter) {
    Adesk::Boolean present = Adesk::kFalse;
    KRV_MP_CHECK(filer->readBoolean(&present));
    if (present) {
      // An undo can read into an object that already has a mesh of its own, so that one is reused.
      // If the record has none, an existing one must go, or the mesh would keep data from before
      // the read.
      if (!m_pMesh) m_pMesh = new KRV_CMesh();
      KRV_MP_CHECK(m_pMesh->dwgInFields(filer, static_cast<int>(v)));
    } else {
      delete m_pMesh;
      m_pMesh = nullptr;
    }
    // There are three cases: from 800 on both maps, from 300 to 799 a single text block stored
    // under the null id, and from 100 to 299 neither, so that the reserved chunk follows directly.
    if (v >= kViewportMapsFrom) {
      KRV_MP_CHECK(m_PlData.dwgInFields(filer, v));
      KRV_MP_CHECK(m_TextBlockVecs.dwgInFields(filer, v));
    } else if (v >= kTextBlockFrom) {
      KRV_MP_CHECK(m_TextBlockVecs.get(AcDbObjectId::kNull).dwgInFields(filer, v));
    }
    KRV_MP_CHECK(m_Reserved.dwgInFields(filer));
  }
  // This is the counterpart of the block in dwgOutFields and has to stand between the reserved
  // chunk and the end marker.
  if (isCopyOrUndo(filer->filerType())) {
    Adesk::Boolean beingEdited = Adesk::kFalse;
    KRV_MP_CHECK(filer->readBoolean(&beingEdited));
    m_pMeshRow = row;
    // The field refers to the mesh being edited by pointer. After a copy or undo it has to be
    // pointed at the object just read.
    if (beingEdited && getMeshFieldNc()) getMeshFieldNc()->setMesh4Edit(this);
  }
  // The marker is read to complete the record, but its value is not compared. In DWG every version
  // has it; the DXF reader expects it only above version 99.
  Adesk::Int32 marker = 0;
  KRV_MP_CHECK(filer->readInt32(&marker));
  m_pMeshRow = row;
  return filer->filerStatus();
}

// The order matches dwgOutFields, with one difference: the flag for a mesh being edited is not
// written, as DXF takes no part in copying or undo.
Acad::ErrorStatus KRV_CMeshPlaced::dxfOutFields(AcDbDxfFiler* filer) const
{
  noticeListMesh(nullptr, filer);
  // The group holds a 3D vector, so the 2D offset is filed with z as 0, which the reader ignores.
  KRV_MP_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(m_Displacement.x, m_Displacement.y, 0.0)));
  KRV_MP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_RealLength));
  KRV_MP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_RealWidth));
  KRV_MP_CHECK(filer->writeString(AcDb::kDxfText, m_Label.GetString()));
  KRV_MP_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_Multiplicator));
  KRV_MP_CHECK(filer->writeString(AcDb::kDxfText, m_Text.GetString()));
  KRV_MP_CHECK(filer->writeBoolean(AcDb::kDxfInt32, m_DrawBars ? Adesk::kTrue : Adesk::kFalse));
  KRV_MP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_ShownAngle));
  KRV_MP_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_ShownIndex));
  KRV_MP_CHECK(filer->writeDouble(AcDb::kDxfReal, m_ShownLength));
  // The presence flag is an integer group holding 1 or 0, and the reader branches on it before
  // looking for the fields of an own mesh.
  KRV_MP_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_pMesh ? 1 : 0));
  if (m_pMesh) KRV_MP_CHECK(m_pMesh->dxfOutFields(filer));
  KRV_MP_CHECK(m_PlData.dxfOutFields(filer));
  KRV_MP_CHECK(m_TextBlockVecs.dxfOutFields(filer));
  KRV_MP_CHECK(m_Reserved.dxfOutFields(filer));
  KRV_MP_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
  return filer->filerStatus();
}

// Follows the same version steps as dwgInFields. Groups of the present layout are asked for by
// their code; those found only in old records go through older, which is given no code.
Acad::ErrorStatus KRV_CMeshPlaced::dxfInFields(AcDbDxfFiler* filer, KRV_CMeshRow* row, long& version)
{
  const long v = version;
  krv::reinf::DxfGroups groups(filer, kSrcMeshPlaced);
  // Before 2D offsets an older writer filed a real there.
  const resbuf& offset =
      v >= kVectorAndIndexFrom ? groups.next(AcDb::kDxfNormalX, __LINE__) : groups.older(__LINE__);
  // The value is judged by the kind of group found and not by the version alone. A real gives x, a
  // point gives x and, from version 700 on, also y; in an older record the y of a point is
  // ignored.
  const bool isPoint = plat::resbufValueKind(offset.restype) == plat::ResbufValueKind::Point;
  const double x = isPoint ? offset.resval.rpoint[0] : krv::reinf::groupReal(offset);
  const double y = isPoint && v >= kVectorAndIndexFrom ? offset.resval.rpoint[1] : 0.0;
  m_Displacement.set(x, y);
  m_RealLength = groups.real(AcDb::kDxfReal, __LINE__);
  m_RealWidth = groups.real(AcDb::kDxfReal, __LINE__);
  m_Label = groups.text(AcDb::kDxfText, __LINE__);
  // The second label text is skipped here too, so that the next group is the multiplier.
  if (v >= kDroppedLabelFrom && v <= kDroppedLabelTo) groups.older(__LINE__);
  m_Multiplicator = static_cast<Adesk::Int32>(groups.int32(AcDb::kDxfInt32, __LINE__));
  m_Text = groups.text(AcDb::kDxfText, __LINE__);
  using krv::reinf::groupInt;
  using krv::reinf::groupReal;
  if (v < kViewportMapsFrom)
    getPlDataIdNc().setMBView(static_cast<KRV_CNBEnums::MBView>(static_cast<Adesk::Int32>(groupInt(groups.older(__LINE__)))));
  m_DrawBars = static_cast<Adesk::Int32>(groups.int32(AcDb::kDxfInt32, __LINE__));
  // As in DWG, the distances of the old placement come after the bar flag and the view before it,
  // which is why the version is tested twice.
  if (v < kViewportMapsFrom) {
    KRV_CMeshRwPlData& data = getPlDataIdNc();
    data.setLocationMB(groupReal(groups.older(__LINE__)));
    if (v > kLabelDistsAfter) {
      data.setLocationDist(groupReal(groups.older(__LINE__)));
      data.setLocationAngle(groupReal(groups.older(__LINE__)));
    }
    data.setDistLabel(groupReal(groups.older(__LINE__)));
  }
  m_pMeshRow = row;
  if (v > kAngleAfter) m_ShownAngle = groups.real(AcDb::kDxfReal, __LINE__);
  if (v >= kVectorAndIndexFrom) {
    m_ShownIndex = static_cast<Adesk::Int16>(groups.int16(AcDb::kDxfInt16, __LINE__));
  } else if (v > kAngleAfter) {
    // Old angles are in degrees here as well, and -1 again stays as it is.
    if (m_ShownAngle != -1.0) m_ShownAngle *= kDegToRad;
    // The shown indices of older records: a count of integers.
    const int count = static_cast<Adesk::Int16>(groupInt(groups.older(__LINE__)));
    // Every entry is taken from the record so that the shown length comes next, but only the one
    // at position 0 is stored.
    groups.olderEntries(count, krv::base::EntryKind::Integer, __LINE__, [&](Adesk::Int64 i) {
      const Adesk::Int16 index = static_cast<Adesk::Int16>(groupInt(groups.older(__LINE__)));
      if (i == 0) m_ShownIndex = firstShownIndex(index);
    });
  }
  if (v > kShownLengthAfter) m_ShownLength = groups.real(AcDb::kDxfReal, __LINE__);
  if (v > kOwnMeshAfter) {
    // A mesh of its own is reused or created if the flag is set and deleted if not, so that after
    // reading m_pMesh agrees with the record.
    if (groups.int32(AcDb::kDxfInt32, __LINE__)) {
      if (!m_pMesh) m_pMesh = new KRV_CMesh();
      KRV_MP_CHECK(m_pMesh->dxfInFields(filer, static_cast<int>(v)));
    } else {
      delete m_pMesh;
      m_pMesh = nullptr;
    }
    // A version 750 record has a text block but no maps, and its block goes to the entry of the
    // null id; below 300 nothing stands between the mesh and the reserved chunk.
    if (v >= kViewportMapsFrom) {
      KRV_MP_CHECK(m_PlData.dxfInFields(filer, v));
      KRV_MP_CHECK(m_TextBlockVecs.dxfInFields(filer, v));
    } else if (v >= kTextBlockFrom) {
      KRV_MP_CHECK(m_TextBlockVecs.get(AcDbObjectId::kNull).dxfInFields(filer, v));
    }
    groups.chunk(m_Reserved, __LINE__);
    groups.int32(AcDb::kDxfInt32, __LINE__);  // the end marker, not compared
  }
  m_pMeshRow = row;
  return filer->filerStatus();
}
