// Placed meshes: values, copying, comparison, the check, the position
// manager and the listing.
#include "KRV_CMeshPlaced.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CBarMark.h"
#include "KRV_CMesh.h"
#include "KRV_CMeshParam.h"
#include "KRV_CPM.h"
#include "krvb_checkrunning.h"
#include "krvb_companion.h"
#include "krvb_globals.h"
#include "krvb_resources.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr const char* kSrcMeshPlaced = "nbmeshpldbx";
constexpr double kTwoPi = 6.283185307179586;

// Set while a placed mesh is checked; a check started meanwhile returns.
bool g_checkRunning = false;

bool endsWith(const CString& text, const wchar_t* suffix)
{
  const int n = static_cast<int>(std::wcslen(suffix));
  return text.GetLength() >= n && text.Right(n) == suffix;
}

}  // namespace

// The value starts at 0 and returns to 0 when the destructor takes a mesh out of the manager.
KRV_CDocData<int> KRV_CMeshPlaced::m_AskForLike{0};

KRV_CMeshPlaced::KRV_CMeshPlaced() = default;

// The mesh type held by the mesh itself is duplicated, because each destructor deletes its own; a
// shared pointer would be deleted twice.
KRV_CMeshPlaced::KRV_CMeshPlaced(const KRV_CMeshPlaced& other) : KRV_CMeshBarBase(other)
{
  copyFrom(other);
  m_PlData = other.m_PlData;
  m_TextBlockVecs = other.m_TextBlockVecs;
  m_pMesh = other.m_pMesh ? new KRV_CMesh(*other.m_pMesh) : nullptr;
}

KRV_CMeshPlaced& KRV_CMeshPlaced::operator=(const KRV_CMeshPlaced& other)
{
  if (this == &other) return *this;
  copyFrom(other);
  m_PlData = other.m_PlData;
  m_TextBlockVecs = other.m_TextBlockVecs;
  // The new mesh type is created before the old one is deleted. If the allocation throws, the mesh
  // still has its old, valid one.
  KRV_CMesh* const copy = other.m_pMesh ? new KRV_CMesh(*other.m_pMesh) : nullptr;
  delete m_pMesh;
  m_pMesh = copy;
  // The reserved byte travels only in chunks longer than one byte.
  if (other.m_Reserved.clen > 1) m_ReservedByte = other.m_ReservedByte;
  return *this;
}

// Copies the plain values for both the constructor and the assignment, so a new plain member
// belongs here. Placement data, text blocks and the mesh type of its own are left to the callers.
void KRV_CMeshPlaced::copyFrom(const KRV_CMeshPlaced& other)
{
  m_Displacement = other.m_Displacement;
  m_RealLength = other.m_RealLength;
  m_RealWidth = other.m_RealWidth;
  m_Label = other.m_Label;
  m_Multiplicator = other.m_Multiplicator;
  m_Text = other.m_Text;
  m_DrawBars = other.m_DrawBars;
  m_ShownAngle = other.m_ShownAngle;
  m_ShownLength = other.m_ShownLength;
  m_ShownIndex = other.m_ShownIndex;
  // The copy refers to the same row, but the row is not told of it and does not list it.
  m_pMeshRow = other.m_pMeshRow;
  m_GSMarker = other.m_GSMarker;
  // This is not taken from the source: a copy has not been drawn yet, even if its model has.
  m_NotDrawnTillNow = 1;
}

KRV_CMeshPlaced::~KRV_CMeshPlaced()
{
  // A mesh the manager still holds would be left there dangling, whatever
  // its row: it leaves every entry of the working drawing's manager.
  KRV_CPM<KRV_CMeshBarBase>* const manager = KRV_CPM<KRV_CMeshBarBase>::existing();
  // No manager may exist any more, for instance after destroyPM, and then there is nothing to
  // leave.
  if (manager && manager->forget(this)) m_AskForLike.get() = 0;
  // The field would otherwise keep the address of a destroyed mesh. isBeingEdited implies a field,
  // so the pointer is used without a test.
  if (isBeingEdited()) getMeshFieldNc()->setMesh4Edit(nullptr);
  delete m_pMesh;
}

int KRV_CMeshPlaced::getAskForLike() { return m_AskForLike.get(); }

void KRV_CMeshPlaced::setAskForLike(int value) { m_AskForLike.get() = value; }

// ---- row and field

const KRV_CAcMeshField* KRV_CMeshPlaced::getMeshField() const { return getMeshFieldNc(); }

// The way to the field leads through the row, and a mesh without a row has no field. The accessors
// below build on this and then return a neutral value: no lock, radius 0, side view 1, the normal
// along Z and a correction factor of 1.
KRV_CAcMeshField* KRV_CMeshPlaced::getMeshFieldNc() const
{
  return m_pMeshRow ? m_pMeshRow->getMeshFieldNc() : nullptr;
}

bool KRV_CMeshPlaced::isAStirrup() const
{
  const KRV_CAcMeshField* const field = getMeshField();
  return field && field->isAStirrup();
}

AcDbObjectId KRV_CMeshPlaced::getObjectId() const
{
  const KRV_CAcMeshField* const field = getMeshField();
  return field ? field->objectId() : AcDbObjectId::kNull;
}

int KRV_CMeshPlaced::isLocked() const
{
  const KRV_CAcMeshField* const field = getMeshField();
  return field ? field->isLocked() : 0;
}

double KRV_CMeshPlaced::getRadius() const
{
  const KRV_CAcMeshField* const field = getMeshField();
  return field ? field->getRadius() : 0.0;
}

const KRV_CMesh* KRV_CMeshPlaced::getMesh() const
{
  // A mesh type of its own takes precedence over the one of the field. The pointer returned
  // belongs to this mesh or to the field and is valid only as long as its owner.
  if (m_pMesh) return m_pMesh;
  const KRV_CAcMeshField* const field = getMeshField();
  return field ? &field->getMesh() : nullptr;
}

const KRV_CMeshStyle* KRV_CMeshPlaced::getMS() const
{
  const KRV_CAcMeshField* const field = getMeshField();
  return field ? field->getMS() : nullptr;
}

KRV_CMeshStyle* KRV_CMeshPlaced::getMSNc()
{
  KRV_CAcMeshField* const field = getMeshFieldNc();
  return field ? field->getMSNc() : nullptr;
}

KRV_CNBEnums::KindOfBlock KRV_CMeshPlaced::kindOfBlock() const
{
  KRV_CAcMeshField* const field = getMeshFieldNc();
  return field ? field->kindOfBlock(0) : KRV_CNBEnums::kNoBlock;
}

int KRV_CMeshPlaced::getMeshView() const
{
  const KRV_CAcMeshField* const field = getMeshField();
  return field ? field->getMeshView() : 0;
}

int KRV_CMeshPlaced::getSideView() const
{
  const KRV_CAcMeshField* const field = getMeshField();
  return field ? field->getSideView() : 1;
}

AcGeVector3d KRV_CMeshPlaced::getNormal() const
{
  const KRV_CAcMeshField* const field = getMeshField();
  return field ? field->normal() : AcGeVector3d(0.0, 0.0, 1.0);
}

double KRV_CMeshPlaced::getNmCorrect() const
{
  const KRV_CAcMeshField* const field = getMeshField();
  return field ? field->getNmCorrect() : 1.0;
}

const KRV_CExtractAdds* KRV_CMeshPlaced::getExtractAdds() const
{
  const KRV_CAcMeshField* const field = getMeshField();
  return field ? field->getExtractAdds() : nullptr;
}

// Single bars are limited to the views below 2. A mesh without a field reports view 0 and so
// depends on its switch alone.
bool KRV_CMeshPlaced::singleBarsDrawn() const { return m_DrawBars && getMeshView() < 2; }

bool KRV_CMeshPlaced::isBeingEdited() const
{
  const KRV_CAcMeshField* const field = getMeshField();
  // The address is compared here, not the value, since several meshes of a row can be equal but
  // only one is edited.
  return field && field->getMesh4Edit() == this;
}

CString KRV_CMeshPlaced::getMeshType() const
{
  const KRV_CMesh* const mesh = getMesh();
  return mesh ? mesh->getType() : CString();
}

CString KRV_CMeshPlaced::getNakedType() const
{
  CString name = getMeshType();
  // Only stirrup meshes lose the ending, and only one is taken off: "X-B" and "X-BT" both become
  // "X". The order of the two tests does not matter, as no name ends with both.
  if (!isAStirrup()) return name;
  if (endsWith(name, L"-B"))
    name = name.Left(name.GetLength() - 2);
  else if (endsWith(name, L"-BT"))
    name = name.Left(name.GetLength() - 3);
  return name;
}

bool KRV_CMeshPlaced::is1stInRow() const { return isNrInRow(0); }

bool KRV_CMeshPlaced::isNrInRow(std::size_t i) const
{
  if (!m_pMeshRow) return false;
  const std::vector<KRV_CMeshPlaced*>& meshes = m_pMeshRow->getMeshPlacedArray();
  // The meshes are compared by value. In a row of three equal meshes each of them is therefore the
  // first, and in a field with the similarity rule the comparison may adjust sizes.
  return i < meshes.size() && meshes[i] && *meshes[i] == *this;
}

void KRV_CMeshPlaced::setLabel(const CString& label)
{
  KRV_CAcMeshField* const field = getMeshFieldNc();
  // A field not yet in the database has a null id and needs no undo record, so it is not opened.
  if (field && !field->objectId().isNull()) {
    // The field records the change for undo.
    KRV_VUVTransactionManager transaction(field->database(), false);
    AcDbObject* opened = nullptr;
    krv::base::statusCheck(transaction.getObject(opened, field->objectId(), AcDb::kForWrite, false, false),
                           kSrcMeshPlaced, __LINE__);
    // This has to come before the label is changed, so that undo records the old state.
    field->assertWriteEnabled();
  }
  CString trimmed = label;
  // Blanks at both ends are dropped, and a label of blanks alone becomes empty, which correctPM
  // does not register. The position manager is not informed here.
  trimmed.Trim();
  m_Label = trimmed;
}

// ---- sizes and likeness

void KRV_CMeshPlaced::makeEqual(const KRV_CMeshPlaced& other)
{
  m_RealLength = other.m_RealLength;
  m_RealWidth = other.m_RealWidth;
}

void KRV_CMeshPlaced::makeLike(const KRV_CMeshPlaced& other)
{
  // The meshes equal to this one in every row of the field follow.
  if (KRV_CAcMeshField* const field = getMeshFieldNc()) field->makeEqual(*this, other);
  // The own size is changed last. The field looks for the meshes equal to this one, and they could
  // not be found any more if it already had the new size.
  makeEqual(other);
}

void KRV_CMeshBarBase::makeLike(const KRV_CMeshBarBase& other)
{
  KRV_CMeshPlaced* const mesh = dynamic_cast<KRV_CMeshPlaced*>(this);
  const KRV_CMeshPlaced* const source = dynamic_cast<const KRV_CMeshPlaced*>(&other);
  // Only two placed meshes are made alike; with a barmark on either side nothing happens.
  if (mesh && source) mesh->makeLike(*source);
}

bool KRV_CMeshPlaced::like(const KRV_CMeshPlaced& other, bool ask) const
{
  KRV_CMeshField2ARX* const ext = krv::reinf::CompanionExtensions::meshField;
  // The decision lies with the companion extension, which may ask the user. Without it, or with
  // any result other than 1, the meshes count as not alike.
  return ext && ext->likeMeshPlaced(this, &other, ask) == 1;
}

bool KRV_CMeshPlaced::like(const KRV_CBarMark& barMark, bool ask) const { return barMark.like(*this, ask); }

// The sides are exchanged so that the overload for a placed mesh is called on the other object,
// whose kind is not known here. The comparison operators below do the same.
bool KRV_CMeshPlaced::like(const KRV_CMeshBarBase& other, bool ask) const { return other.like(*this, ask); }

bool KRV_CMeshPlaced::operator==(const KRV_CBarMark& barMark) const { return barMark == *this; }

bool KRV_CMeshPlaced::operator==(const KRV_CMeshBarBase& other) const { return other == *this; }

namespace {

// The size tolerances of the drawing's mesh parameters, in the length unit.
struct SizeTolerances {
  double length;
  double width;
};

SizeTolerances tolerances(const KRV_CMeshParam* param, bool similar)
{
  using krv::reinf::GL_EPS;
  if (similar) return {param->getTolSimLong() / 100. + GL_EPS, param->getTolSimCross() / 100. + GL_EPS};
  // The parameters are hundredths of the length unit: a tolerance of 5 gives 0.05. The added
  // epsilon keeps a difference exactly at the limit inside despite rounding.
  return {param->getTolEqLong() / 100. + GL_EPS, param->getTolEqCross() / 100. + GL_EPS};
}

// The extract barmark registered first under the label, or null.
const KRV_CBarMark* extractOf(const CString& label)
{
  if (label.IsEmpty()) return nullptr;
  KRV_CPM<KRV_CMeshBarBase>* const manager = krv_getPM();
  // Only the first entry under the label is looked at, so a barmark that stands behind a mesh is
  // not found.
  const KRV_CMeshBarBase* const first = manager->findNextByLabel(label, 0);
  return first && first->isExtract() ? dynamic_cast<const KRV_CBarMark*>(first) : nullptr;
}

}  // namespace

// Compares kind, type, grade and size within tolerances, the cheap tests first. The relation is
// not transitive: with a tolerance of 0.05 a length of 5.00 equals 5.04 and 5.04 equals 5.08, but
// 5.00 does not equal 5.08. Under the similarity rule a successful comparison can also change both
// meshes.
bool KRV_CMeshPlaced::operator==(const KRV_CMeshPlaced& other) const
{
  using krv::reinf::EQUAL;
  using krv::reinf::GL_EPS;
  if (isAStirrup() != other.isAStirrup()) return false;

  const KRV_CMeshParam* const param = KRV_CMeshParam::instance(nullptr);
  const KRV_CAcMeshField* const field = getMeshField();
  // The wider tolerances apply only if the field of this mesh is not rectangular and the
  // parameters ask for it; the field of the other mesh is not consulted.
  const bool similar = field && !field->isRectangular() && param->getUseLike4Poly();
  const SizeTolerances tol = tolerances(param, similar);

  // Types and grades compared where they are held; a mesh without its
  // mesh type has none.
  static const CString kNone;
  const KRV_CMesh* const mine = getMesh();
  const KRV_CMesh* const theirs = other.getMesh();
  const CString& myType = mine ? mine->getType() : kNone;
  const CString& theirType = theirs ? theirs->getType() : kNone;
  if (myType != theirType) return false;
  const CString& myMaterial = mine ? mine->getMaterial() : kNone;
  const CString& theirMaterial = theirs ? theirs->getMaterial() : kNone;
  // An empty grade on either side counts as unknown and matches every grade; only two known,
  // different grades separate the meshes.
  if (myMaterial != theirMaterial && !myMaterial.IsEmpty() && !theirMaterial.IsEmpty()) return false;

  const KRV_CBarMark* extract = nullptr;
  if (isAStirrup() || other.isAStirrup()) {
    // The label of this mesh is tried first, then that of the other. If neither leads to a
    // barmark, both sizes are compared as for an ordinary mesh.
    extract = extractOf(m_Label);
    if (!extract) extract = extractOf(other.m_Label);
  }
  if (extract) {
    // A stirrup mesh is compared in the direction its bars run.
    if (extract->getSMLong()) {
      if (!EQUAL(m_RealLength, other.m_RealLength, tol.length)) return false;
    } else if (!EQUAL(m_RealWidth, other.m_RealWidth, tol.length)) {
      return false;
    }
  } else {
    if (!EQUAL(m_RealLength, other.m_RealLength, tol.length)) return false;
    if (!EQUAL(m_RealWidth, other.m_RealWidth, tol.width)) return false;
  }

  // Sizes that already agree within the epsilon are left alone, and without the extension nothing
  // is changed.
  if (similar && KRV_CAcMeshField::getProtExt() &&
      (std::fabs(m_RealWidth - other.m_RealWidth) > GL_EPS || std::fabs(m_RealLength - other.m_RealLength) > GL_EPS)) {
    // Similar meshes grow to the greater of both sizes.
    const double length = std::max(m_RealLength, other.m_RealLength);
    const double width = std::max(m_RealWidth, other.m_RealWidth);
    // The constness is cast away because both meshes take the common size: 5.00 by 2.15 and 4.98
    // by 2.20 both become 5.00 by 2.20 if the tolerances allow the step. Code that compares meshes
    // must expect their sizes to change.
    const_cast<KRV_CMeshPlaced*>(this)->minimalChangeSize(length, width);
    const_cast<KRV_CMeshPlaced&>(other).minimalChangeSize(length, width);
  }
  return true;
}

// Returns 1 if the mesh has the wanted size afterwards, also when it already had it. If one
// direction would change by more than its similarity tolerance, it returns 0 and neither size is
// touched.
int KRV_CMeshPlaced::minimalChangeSize(double length, double width)
{
  using krv::reinf::EQUAL;
  if (EQUAL(m_RealLength, length) && EQUAL(m_RealWidth, width)) return 1;
  const KRV_CMeshParam* const param = KRV_CMeshParam::instance(nullptr);
  if (std::fabs(width - m_RealWidth) > param->getTolSimCross() / 100. ||
      std::fabs(length - m_RealLength) > param->getTolSimLong() / 100.)
    return 0;
  m_RealLength = length;
  m_RealWidth = width;
  return 1;
}

// ---- check

bool KRV_CMeshPlaced::isPlaceholder() const
{
  using krv::reinf::isUnset;
  // All five values must still be in their initial state. As soon as one is set, the mesh is
  // checked in full, and a multiplier left at -1 is then reported.
  return isUnset(m_RealLength) && isUnset(m_RealWidth) && m_Multiplicator == -1 && m_Label.IsEmpty() &&
         m_Text.IsEmpty();
}

void KRV_CMeshPlaced::check() const
{
  // The check is skipped during undo and redo, when members may be restored only in part.
  if (!DebugCheckActive || g_checkRunning || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  if (isPlaceholder()) return;
  // The guard marks the check as running until the function is left, which keeps checks started
  // from within from recursing.
  const krv::reinf::CheckRunning running(g_checkRunning);
  KRV_BASE_CHECK(m_Multiplicator >= 0, "m_Multiplicator >= 0", kSrcMeshPlaced, __LINE__);
  KRV_BASE_CHECK(m_pMeshRow, "m_pMeshRow", kSrcMeshPlaced, __LINE__);
  KRV_BASE_CHECK(m_DrawBars == Adesk::kTrue || m_DrawBars == Adesk::kFalse,
                 "m_DrawBars == Adesk::kTrue || m_DrawBars == Adesk::kFalse", kSrcMeshPlaced, __LINE__);
  // The value -1 is allowed besides the full circle from 0 to 2 pi; any other negative angle is
  // reported.
  KRV_BASE_CHECK(m_ShownAngle == -1. || (m_ShownAngle >= 0. && m_ShownAngle <= kTwoPi),
                 "m_ShownAngle == -1. ||(m_ShownAngle >= 0. && m_ShownAngle <= M_2PI )", kSrcMeshPlaced, __LINE__);
  KRV_BASE_CHECK(m_NotDrawnTillNow == TRUE || m_NotDrawnTillNow == FALSE,
                 "m_NotDrawnTillNow == TRUE || m_NotDrawnTillNow == FALSE", kSrcMeshPlaced, __LINE__);
}

// ---- position manager

Acad::ErrorStatus KRV_CMeshPlaced::subErase(int erasing)
{
  // Meshes without a label are never in the manager, so there is nothing to enter or remove.
  if (m_Label.IsEmpty()) return Acad::eOk;
  KRV_CPM<KRV_CMeshBarBase>* const manager = krv_getPM();
  // Any value other than 1 means that the erasing is taken back, and the mesh is registered again
  // under the label it still has.
  if (erasing != 1) return manager->add(this) ? Acad::eOk : Acad::eNotApplicable;
  // A mesh that is not registered, such as one inside a block, counts as removed already and does
  // not make the erasing fail.
  if (!manager->findNextByLabel(m_Label, 0) || !manager->contains(this)) return Acad::eOk;
  return manager->remove(this) ? Acad::eOk : Acad::eNotApplicable;
}

// ---- listing

KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CMeshPlaced& mesh)
{
  using namespace krv::reinf;
  stream << L"\n" << krv_loadResString(kIdsOffset, L"Versetzung") << L":         " << mesh.getDisplacement();
  stream << L"\n"
         << krv_loadResString(kIdsRealLength, L"Tats\u00e4chliche L\u00e4nge") << L": " << mesh.getRealLength();
  stream << L"\n" << krv_loadResString(kIdsRealWidth, L"Tats\u00e4chliche Breite") << L":" << mesh.getRealWidth();
  stream << L"\n"
         << krv_loadResString(kIdsPosition, L"Position") << L":           " << L"\"" << mesh.getLabel() << L"\"";
  stream << L"\n" << krv_loadResString(kIdsMultiplier, L"Multiplikator") << L":      " << mesh.getMulti();
  stream << L"\n" << L"Text" << L":               " << mesh.getText();
  return stream;
}

KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CMeshBarBase& object)
{
  if (const KRV_CMeshPlaced* const mesh = dynamic_cast<const KRV_CMeshPlaced*>(&object)) return stream << *mesh;
  if (const KRV_CBarMark* const barMark = dynamic_cast<const KRV_CBarMark*>(&object)) return stream << *barMark;
  // An object that is neither a mesh nor a barmark writes nothing, and the stream can still be
  // chained.
  return stream;
}
