// Mesh fields: construction with the defaults, destruction, the class
// registration and the consistency check; the stirrup-mesh name, the mesh
// being edited, the kind of enclosing block and the label dimensions.
#include "KRV_CAcMeshField.h"

#include "KRV_CDrawingMesh.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CPM.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "krvb_globals.h"
#include "krvb_layoutblock.h"
#include "krvb_rcutils.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_dbhelpers.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "win/guid.h"

#include <cfloat>
#include <cwchar>
#include <set>

// The DXF name given here is how drawing files identify the class, so changing it would leave mesh
// fields in existing drawings unrecognised.
ACRX_DXF_DEFINE_MEMBERS(KRV_CAcMeshField, AcDbPolyline, 31, 81, 0, KRV_B_REINFORCEMENT_MESH, DIZAZAVU_ZAR)

namespace {

// The literal line numbers reported with this name do not follow the position of the code, so they
// stay the same when code moves, unlike __LINE__.
constexpr const char* kSrcMeshField = "nbmeshfldbx";
// The class id under which the companion application's editing knows
// mesh fields.
const wchar_t* const kMeshFieldClassId = L"{0053E7F8-2010-464B-8B6E-E7CF50709974}";
constexpr double kTwoPi = 6.283185307179586;

bool endsWith(const CString& text, const wchar_t* suffix)
{
  const int n = static_cast<int>(std::wcslen(suffix));
  return text.GetLength() >= n && text.Right(n) == suffix;
}

// The integer tests of the check are unsigned: negative values fail.
bool upTo(int value, int last) { return static_cast<unsigned>(value) <= static_cast<unsigned>(last); }

}  // namespace

// The polyline starts with two vertices at the origin, which the drawing code recognises as an
// outline not drawn yet. The minimum lap lengths are taken from m_Mesh, which is complete by then,
// including what the companion put into it.
KRV_CAcMeshField::KRV_CAcMeshField(const CString* meshType, const CString* material, const double* maxLength,
                                   const double* maxWidth, const int* onlyAsFullMesh)
    : m_Mesh(meshType, material, maxLength, maxWidth, onlyAsFullMesh, nullptr)
{
  krv::base::statusCheck(addVertexAt(0, AcGePoint2d(0.0, 0.0), 0.0, -1.0, -1.0, 0), kSrcMeshField, 140);
  krv::base::statusCheck(addVertexAt(1, AcGePoint2d(0.0, 0.0), 0.0, -1.0, -1.0, 0), kSrcMeshField, 141);
  AcGeVector3d normal(0.0, 0.0, 1.0);
  // Without a database the normal stays the world Z axis. With one it is the normal of the UCS:
  // axes (1,0,0) and (0,1,0) give (0,0,1).
  if (AcDbDatabase* db = database()) normal = db->ucsxdir().crossProduct(db->ucsydir());
  normal.normalize();
  krv::base::statusCheck(setNormal(normal), kSrcMeshField, 152);
  setElevation(0.0);
  m_MinLapLength[0] = m_Mesh.getLapLength(0);
  m_MinLapLength[1] = m_Mesh.getLapLength(1);
  // A new field holds one row with one default placed mesh.
  m_MeshRowArray.emplace_back(this);
  if (acdbHostApplicationServices()->workingDatabase()) {
    // Without a working database, parameters or list, m_SoCId keeps its initial value.
    const KRV_CRcParam* param = krvGetRcParam();
    if (param && param->getSoCList()) m_SoCId = param->getSoCList()->getCurrentSoCId();
  }
}

KRV_CAcMeshField::~KRV_CAcMeshField()
{
  // The placed meshes the working drawing's position manager holds under
  // their labels leave it before the drawing mesh and the rows go.
  if (acdbHostApplicationServices()->workingDatabase()) {
    // The rows are members and are destroyed after this body, so the mesh pointers collected here
    // are still valid. Meshes left in the manager would dangle afterwards.
    std::set<const KRV_CMeshPlaced*> meshes;
    findGSMarker(meshes, -1);
    if (KRV_CPM<KRV_CMeshBarBase>* const manager = KRV_CPM<KRV_CMeshBarBase>::existing()) {
      for (const KRV_CMeshPlaced* mesh : meshes) {
        KRV_CMeshPlaced* const held = const_cast<KRV_CMeshPlaced*>(mesh);
        if (manager->contains(held)) manager->remove(held);
      }
    }
  }
  // The field owns its drawing mesh; deleting a null pointer does nothing.
  delete m_pDrawingMesh;
}

// Extract data makes the field a stirrup mesh, which turns on the suffix removal in
// getNakedType(). Passing null clears the pointer but leaves the flag.
void KRV_CAcMeshField::setExtractAdds(KRV_CExtractAdds* extract)
{
  m_pExtractAdds = extract;
  if (extract) m_IsAStirrup = 1;
}

void KRV_CAcMeshField::setMesh4Edit(KRV_CMeshPlaced* mesh)
{
  // The check demands that a rectangular field has no mesh being edited, so the call is ignored
  // for such a field.
  if (!m_Rectangular) m_pMesh4Edit = mesh;
}

// Unlike KRV_CMesh::getTypeNaked, this looks at no direction and removes whichever suffix is
// there: "M1-B" and "M1-BT" both give "M1". At most one is removed, so "M1-B-BT" becomes "M1-B".
CString KRV_CAcMeshField::getNakedType() const
{
  CString name = m_Mesh.getType();
  if (m_IsAStirrup != 1) return name;
  if (endsWith(name, L"-B"))
    name = name.Left(name.GetLength() - 2);
  else if (endsWith(name, L"-BT"))
    name = name.Left(name.GetLength() - 3);
  return name;
}

// Returns the stored kind unless a recompute is asked for. Even then a field without an object id,
// or one for which no block name is found, keeps the stored kind. A layout block gives kNoBlock,
// another block kStdBlock.
KRV_CNBEnums::KindOfBlock KRV_CAcMeshField::kindOfBlock(int recompute)
{
  if (recompute && !objectId().isNull()) {
    if (const wchar_t* block = krv_BlockTable(this)) {
      m_KindOfBlock = krv::reinf::isLayoutBlockName(block) ? KRV_CNBEnums::kNoBlock : KRV_CNBEnums::kStdBlock;
    }
  }
  return static_cast<KRV_CNBEnums::KindOfBlock>(m_KindOfBlock);
}

size_t KRV_CAcMeshField::nrInBlcRefTbl() const
{
  // Nothing inside the module asks for the number of references of the
  // enclosing block; it is not counted.
  return 0;
}

// Hands out the vector for changing. A field of the working database is opened for write first,
// and assertWriteEnabled records its state for undo, since changes through the reference pass no
// setter. In other cases the reference is given without opening anything.
std::vector<KRV_CPosZMDim>& KRV_CAcMeshField::getVecPosZMDimNc()
{
  AcDbDatabase* const db = database();
  if (db && db == acdbHostApplicationServices()->workingDatabase()) {
    KRV_VUVTransactionManager transaction(db, false);
    AcDbObject* self = nullptr;
    krv::base::statusCheck(transaction.getObject(self, objectId(), AcDb::kForWrite, false, true), kSrcMeshField, 335);
    assertWriteEnabled();
  }
  return m_VecPosZMDim;
}

void KRV_CAcMeshField::setMeshStyle(const AcDbObjectId& id)
{
  // Called before the assignment so that the undo record holds the old id.
  assertWriteEnabled();
  m_MeshStyleId = id;
}

// Tests the field itself and then its mesh type, rows and polygon data. Nothing is tested while
// the debug checks are off or an undo or redo runs.
void KRV_CAcMeshField::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  const auto raise = [](bool ok, const char* text, int line) {
    if (!ok) krv::base::raiseAssert(text, kSrcMeshField, line);
  };
  using krv::reinf::EQUAL;
  using krv::reinf::GL_EPS;
  raise(!normal().isEqualTo(AcGeVector3d()), "normal() != AcGeVector3d()", 205);
  raise(m_Angle >= -GL_EPS && m_Angle < kTwoPi + GL_EPS, "m_Angle >= -GL_EPS && m_Angle < M_2PI + GL_EPS", 206);
  // A new object is exempt from the rules on size and rows; they apply once it is no longer new.
  raise(isNewObject() || m_Width >= 0., "isNewObject() || m_Width >= 0.", 207);
  raise(isNewObject() || m_Length >= 0., "isNewObject() || m_Length >= 0.", 208);
  raise(isNewObject() || m_MeshRowArray.size(), "isNewObject() || m_MeshRowArray.size()", 209);
  raise(m_MultArea >= 0, "m_MultArea >= 0", 210);
  raise(m_nmCorrection > 0., "m_nmCorrection > 0.", 211);
  raise(m_MFDT == 1 || m_MFDT == 2 || m_MFDT == -1, "m_MFDT == 1 || m_MFDT == 2 || m_MFDT == -1", 213);
  raise(m_NrMPOS >= 0, "m_NrMPOS >= 0", 214);
  raise(m_BSdbr >= 0. || EQUAL(m_BSdbr, -FLT_MAX, GL_EPS), "m_BSdbr >= 0. || EQUAL(m_BSdbr,-FLT_MAX, GL_EPS)", 215);
  // Reads as: if there are arrows, the view is kMPOS. The next test is the reverse for the lap
  // vectors, so the two lists must not both be filled, and a change of view has to empty the one
  // that no longer fits.
  raise(!m_Arrows4MPOS.size() || m_MeshView == KRV_CNBEnums::kMPOS,
        "!m_Arrows4MPOS.size() || m_MeshView == KRV_CNBEnums::kMPOS", 216);
  raise(!m_LapLengthVecs.size() || m_MeshView != KRV_CNBEnums::kMPOS,
        "!m_LapLengthVecs.size()|| m_MeshView != KRV_CNBEnums::kMPOS", 217);
  // For -1 the helper compares 4294967295 with 1 and fails, and 2 fails as well, which leaves 0
  // and 1.
  raise(upTo(m_SizeChanged, 1), "m_SizeChanged == TRUE || m_SizeChanged == FALSE", 220);
  raise(upTo(m_DrawFrame, 1), "m_DrawFrame == Adesk::kTrue || m_DrawFrame == Adesk::kFalse", 221);
  raise(upTo(m_DrawZMDim, 1), "m_DrawZMDim == Adesk::kTrue || m_DrawZMDim == Adesk::kFalse", 222);
  raise(m_OldWidth >= 0., "m_OldWidth >= 0.", 223);
  raise(m_OldLength >= 0., "m_OldLength >= 0.", 224);
  raise(upTo(m_KindOfBlock, 1), "m_KindOfBlock == KRV_CNBEnums::kNoBlock || m_KindOfBlock == KRV_CNBEnums::kStdBlock",
        226);
  raise(upTo(m_DrawExcessSeparatly, 1), "m_DrawExcessSeparatly == TRUE || m_DrawExcessSeparatly == FALSE", 227);
  raise(!m_pMesh4Edit || !m_Rectangular, "!m_Rectangular", 229);
  m_Mesh.check();
  for (const KRV_CMeshRow& row : m_MeshRowArray) row.check();
  raise(upTo(m_Displace2nd, 2),
        "m_Displace2nd == KRV_CNBEnums::kInX || m_Displace2nd == KRV_CNBEnums::kInY || m_Displace2nd == "
        "KRV_CNBEnums::kNoDisplace",
        240);
  // The range test relies on kLayoutNotDefined being the highest enumerator; a layout numbered
  // above it would be reported.
  for (int i = 0; i < 2; ++i)
    raise(upTo(m_Layout[i], kLayoutNotDefined),
          "m_Layout[i] == kNotCovered_X_Meshes_LapFix || m_Layout[i] == kX_Meshes_LapFix_NotCovered || m_Layout[i] == "
          "kX_Meshes_LapAdjust || m_Layout[i] == kX_Meshes_AHalf_LapAdjust || m_Layout[i] == kAHalf_X_Meshes_LapAdjust "
          "|| m_Layout[i] == kAHalf_X_Meshes_AHalf_LapAdjust || m_Layout[i] == kX_Meshes_PassMesh_LapFix || "
          "m_Layout[i] == kPassMesh_X_Meshes_LapFix || m_Layout[i] == kPassMesh_X_Meshes_PassMesh_LapFix || "
          "m_Layout[i] == kAHalf_X_Meshes_PassMesh_LapFix || m_Layout[i] == kPassMesh_X_Meshes_AHalf_LapFix || "
          "m_Layout[i] == kXMeshes_WidthAdjust_LapFix || m_Layout[i] == kPolygonal || m_Layout[i] == "
          "kLayoutNotDefined",
          255);
  m_PolyMeshData.check();
}

// With the companion's extension present the field answers with its own class id, otherwise with
// the one the base entity gives.
Acad::ErrorStatus KRV_CAcMeshField::subGetClassID(CLSID* pClsid) const
{
  if (getProtExt())
    plat::guidFromString(kMeshFieldClassId, *pClsid);
  else
    AcDbEntity::subGetClassID(pClsid);
  return Acad::eOk;
}
