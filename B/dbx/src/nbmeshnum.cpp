// Position numbers of meshes: the label order and numbering of the manager
// of meshes and barmarks, and how a placed mesh keeps its label consistent
// with that manager, finds its extract barmark and is counted.
#include "KRV_CMeshPlaced.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CBMGrid.h"
#include "KRV_CBarMark.h"
#include "KRV_CCPRMFrame.h"
#include "KRV_CMesh.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshRow.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CPM.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CSoCList.h"
#include "krvb_companion.h"
#include "krvb_lookups.h"
#include "krvb_resources.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CSScale.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"

#include "db/dbhostapp.h"
#include "db/dbucs.h"

namespace {

constexpr const char* kSrcMeshPlaced = "nbmeshpldbx";

// The null argument selects the parameters of the working drawing, so a caller has to make sure
// that there is one, as labelOrder does.
const KRV_CMeshParam* meshParam() { return KRV_CMeshParam::instance(nullptr); }

// Every barmark grid of the barmark's kind is to be redrawn; other objects
// mark nothing.
void markGridsOf(const KRV_CMeshBarBase* object)
{
  const KRV_CBarMark* const barMark = dynamic_cast<const KRV_CBarMark*>(object);
  if (!barMark) return;
  // The grids of stirrup meshes and those of the other barmarks are held in separate maps. Binding
  // by reference avoids copying the map, and an entry whose grid is null is passed over.
  KRV_CBMGrid::GridMap& grids =
      barMark->isAStirrup() ? KRV_CBMGrid::getAllBMGridsSMNc() : KRV_CBMGrid::getAllBMGridsRCNc();
  for (const auto& entry : grids)
    if (entry.second) KRV_CBarMark::setGridToBeRedrawn(entry.second);
}

}  // namespace

// ---- the hooks of the manager of meshes and barmarks

krv::reinf::LabelOrder KRV_CMeshPlaced::labelOrder()
{
  // Without a drawing there are no mesh parameters: labels then carry
  // neither prefix nor suffix and count by number.
  krv::reinf::LabelOrder order;
  // This test has to come before the first access to the mesh parameters. The default order it
  // returns keeps sorting possible while no drawing is open.
  if (!acdbHostApplicationServices()->workingDatabase()) return order;
  const KRV_CMeshParam* const param = meshParam();
  const CString& prefix = param->getPrefix();
  const CString& suffix = param->getSuffix();
  // The length is handed over with the pointer, so the text is taken as long as the CString
  // reports it, and an empty prefix or suffix gives an empty view.
  order.prefix = std::wstring_view(prefix.GetString(), static_cast<std::size_t>(prefix.GetLength()));
  order.suffix = std::wstring_view(suffix.GetString(), static_cast<std::size_t>(suffix.GetLength()));
  order.countMode = param->getCountMode();
  return order;
}

// The order is built anew for each comparison, so a changed prefix, suffix or count mode takes
// effect at once. Labels already sorted under the old settings are not rearranged by this.
bool KRV_CMeshPlaced::posSort(const CString& a, const CString& b) { return labelOrder()(a, b); }

// The first label is composed, not searched for: with prefix "M", count variable "1" and suffix
// "a" it is "M1a". Whether that label is already in use is not tested here.
CString KRV_CMeshPlaced::firstPos()
{
  const KRV_CMeshParam* const param = meshParam();
  return param->getPrefix() + param->getCountVar() + param->getSuffix();
}

// Prefix, suffix and count mode are the same parameters that labelOrder sorts by. Both have to
// read the same settings, otherwise a newly counted label could sort before its predecessor.
CString KRV_CMeshPlaced::nextPos(const CString& label)
{
  const KRV_CMeshParam* const param = meshParam();
  return krvGetNextPos(label, param->getPrefix(), param->getSuffix(), param->getCountMode(), param->getCountVar());
}

void KRV_CMeshPlaced::newGreatest()
{
  KRV_CMeshField2ARX* const ext = KRV_CAcMeshField::getProtExt();
  if (!ext) return;
  // A notice that is not allowed at the moment is put off rather than dropped, and this is decided
  // before undo and redo are looked at. Without the extension there is nobody to tell, and the
  // call does nothing.
  if (!ext->isNoticeAllowed()) {
    ext->deferNotice();
    return;
  }
  // During undo or redo no command is sent, because the labels are then being restored and not
  // newly given.
  if (!KRV_VUVTransactionManager::getUndoRedoActive()) ext->sendCommand(L"(S:KRV_B_BNNEWTOP) ");
}

// Adding and deleting have the same effect on the grids, since both change what a grid has to
// list. A placed mesh marks nothing, because markGridsOf reacts to barmarks only.
void KRV_CMeshPlaced::objectAddedToPM(const KRV_CMeshBarBase* object) { markGridsOf(object); }

void KRV_CMeshPlaced::objectDeletedFromPM(const KRV_CMeshBarBase* object) { markGridsOf(object); }

void KRV_CMeshPlaced::destroyPM()
{
  KRV_CPM<KRV_CMeshBarBase>::instance(nullptr);
  // The slot is taken by reference so that it can be cleared itself. It is set to null before the
  // delete, so that code reached from the manager's destructor finds no half destroyed object in
  // it.
  KRV_CPM<KRV_CMeshBarBase>*& slot = KRV_CPM<KRV_CMeshBarBase>::ms_PMMDI.get(nullptr);
  KRV_CPM<KRV_CMeshBarBase>* const manager = slot;
  slot = nullptr;
  delete manager;
}

CString KRV_CMeshPlaced::msg4Empty()
{
  return krv_loadResString(krv::reinf::kIdsNoMeshesInDrawing, L"In der Zeichnung gibt es momentan keine Matten");
}

// The manager works on the common base class, so its hooks are found here and passed on to
// KRV_CMeshPlaced. Meshes and barmarks thereby share one label order and one numbering, and a
// change to a hook there affects both.
bool KRV_CMeshBarBase::posSort(const CString& a, const CString& b) { return KRV_CMeshPlaced::posSort(a, b); }
krv::reinf::LabelOrder KRV_CMeshBarBase::labelOrder() { return KRV_CMeshPlaced::labelOrder(); }
CString KRV_CMeshBarBase::firstPos() { return KRV_CMeshPlaced::firstPos(); }
CString KRV_CMeshBarBase::nextPos(const CString& label) { return KRV_CMeshPlaced::nextPos(label); }
void KRV_CMeshBarBase::newGreatest() { KRV_CMeshPlaced::newGreatest(); }
void KRV_CMeshBarBase::objectAddedToPM(KRV_CMeshBarBase* object) { KRV_CMeshPlaced::objectAddedToPM(object); }
void KRV_CMeshBarBase::objectDeletedFromPM(KRV_CMeshBarBase* object) { KRV_CMeshPlaced::objectDeletedFromPM(object); }
void KRV_CMeshBarBase::destroyPM() { KRV_CMeshPlaced::destroyPM(); }
CString KRV_CMeshBarBase::msg4Empty() { return KRV_CMeshPlaced::msg4Empty(); }

// Only placed meshes are counted, a barmark gives 0.0. For a stirrup mesh the number of placements
// is multiplied by the bars it stands for: 2 placements with a total of 3.0 give 6.0.
double KRV_CMeshBarBase::getRealMulti(int stage, int unused) const
{
  const KRV_CMeshPlaced* const mesh = dynamic_cast<const KRV_CMeshPlaced*>(this);
  if (!mesh) return 0.0;
  const double count = mesh->getRealMulti(stage, unused);
  return mesh->isAStirrup() ? count * mesh->getTotalNr(mesh->getLabel()) : count;
}

// ---- the placed mesh's label

int KRV_CMeshPlaced::try2FindChangedLabel()
{
  KRV_CPM<KRV_CMeshBarBase>* const manager = krv_getPM();
  // In each pair the second label is the old one and the first its replacement. The loop goes on
  // with the replaced label, so chains are followed: with the pairs (5, 3) and (8, 5) label 3
  // becomes 5 and, if no barmark is found there, 8. The last label tried stays in the mesh even
  // when FALSE is returned.
  for (const auto& change : KRV_CAcMeshField::getLabels2Change()) {
    if (m_Label != change.second) continue;
    m_Label = change.first;
    if (manager->findExtract(this)) return TRUE;
  }
  return FALSE;
}

// Registers the mesh under its label, correcting label or size first where the manager demands it.
// It returns 1 on every regular path, also when nothing was registered. The one other way out is
// the int thrown for a locked field.
int KRV_CMeshPlaced::correctPM(const AcGiCommonDraw* draw)
{
  KRV_CAcMeshField* const field = getMeshFieldNc();
  // While the field has a drawing mesh set, the manager is left alone.
  if (field && field->getDrawingMeshNc()) return 1;
  KRV_CPM<KRV_CMeshBarBase>* const manager = krv_getPM();

  KRV_CBarMark* extract = nullptr;
  // A stirrup mesh is registered only once its extract barmark is known. If a changed label does
  // not lead to one either, the field is marked as modified and the mesh stays unregistered for
  // now. The field pointer needs no test, because isAStirrup is true only with a field.
  if (isAStirrup()) {
    extract = manager->findExtract(this);
    if (!extract) {
      if (!try2FindChangedLabel()) {
        field->recordGraphicsModified(true);
        return 1;
      }
      extract = manager->findExtract(this);
    }
  }

  // An empty label is never registered, a mesh already held must not be entered twice, and meshes
  // inside blocks do not take part in the numbering.
  if (m_Label.IsEmpty() || manager->contains(this) || kindOfBlock() != KRV_CNBEnums::kNoBlock) {
    if (m_Label.IsEmpty()) m_PlData.get(draw).setMBView(KRV_CNBEnums::MBView(0));
    return 1;
  }

  const CString proposed = manager->correctLabel(this, nullptr);
  if (proposed != m_Label) {
    // A locked field cannot take another label, so the insertion is undone by erasing the whole
    // field, and the exception ends the work on it. isLocked is nonzero only with a field, which
    // is why the pointer is used untested.
    if (isLocked()) {
      krvBeep << krv_loadResString(krv::reinf::kIdsLockedPositions,
                                   L"Matten bestehen bereits, das Einf\u00fcgen wird abgebrochen")
              << kKrvHintBox;
      KRV_VUVTransactionManager transaction(field->database(), false);
      AcDbObject* opened = nullptr;
      const Acad::ErrorStatus status =
          transaction.getObject(opened, field->objectId(), AcDb::kForWrite, false, false);
      if (status == Acad::eOk && opened)
        krv::base::statusCheck(opened->erase(), kSrcMeshPlaced, __LINE__);
      else
        krv::base::statusCheck(status, kSrcMeshPlaced, __LINE__);
      throw 1;
    }
    const KRV_CMeshBarBase* const first = manager->findNextByLabel(proposed, 0);
    const KRV_CMeshBarBase* const current = manager->findNextByLabel(m_Label, 0);
    const KRV_CBarMark* const e1 = first && first->isExtract() ? dynamic_cast<const KRV_CBarMark*>(first) : nullptr;
    const KRV_CBarMark* const e2 =
        current && current->isExtract() ? dynamic_cast<const KRV_CBarMark*>(current) : nullptr;
    // An ordinary mesh takes the proposal at once. A stirrup mesh takes it only if an extract
    // barmark is registered first under that label, since its shape comes from there; otherwise it
    // keeps its label and may be fitted to the barmark it has.
    if (e1 || !isAStirrup()) {
      m_Label = proposed;
    } else if (e2 && getMeshView() == KRV_CNBEnums::kMPOS) {
      // A stirrup mesh of the mesh-position view is as long as the bars of
      // its barmark.
      const double length = e2->getLengthInM(true, false, false);
      if (e2->getSMLong())
        m_RealLength = length;
      else
        m_RealWidth = length;
    }
  }

  // The count before and the registration from one search.
  const auto at = manager->place(m_Label);
  // The count has to be read before add changes the entry. A label without an entry gives -1,
  // which differs from any count, so a new label always reaches the redraw below; with two objects
  // already there, 2 becomes 3.
  const int before = manager->isEntryOf(at, m_Label) ? static_cast<int>(at->second.size()) : -1;
  manager->add(this, at);
  const int after = manager->countOfLabel(m_Label);
  if (before != after)
    if (KRV_CBarMark* const registered = manager->findExtract(this)) KRV_CBarMark::addCollected4Redraw(registered);

  KRV_CMeshRwPlData& placement = m_PlData.get(draw);
  // View 3 is resolved only here, after registration: the sole object under a label gets view 0, a
  // further one view 1.
  if (placement.getMBView() == KRV_CNBEnums::MBView(3))
    placement.setMBView(KRV_CNBEnums::MBView(after != 1 ? 1 : 0));
  if (m_pMeshRow) {
    KRV_CMeshRwPlData& rowPlacement = m_pMeshRow->getRwDataNc(draw);
    // The row is its field's first.
    const bool firstRow = field && &(*field)[0] == m_pMeshRow;
    // The row follows another threshold than the mesh: it gets view 1 only from three objects
    // under the label on, and never as the first row of its field.
    if (rowPlacement.getMBView() == KRV_CNBEnums::MBView(3))
      rowPlacement.setMBView(KRV_CNBEnums::MBView(after >= 3 && !firstRow ? 1 : 0));
  }

  if (isAStirrup() && !KRV_VUVTransactionManager::getUndoRedoActive() && KRV_CBarMark::getProtExt()) {
    const int stage = field->getSoCId();
    // The grid of the stage is redrawn when the barmark has no entry for that stage yet. A
    // negative stage has no grid to mark.
    if (stage >= 0 && extract && !extract->getBMSoC(stage))
      if (KRV_CBMGrid* const grid = KRV_CBMGrid::getBMGridSMNc(stage)) KRV_CBarMark::setGridToBeRedrawn(grid);
  }
  return 1;
}

const KRV_CBarMark* KRV_CMeshPlaced::getExtract() const { return const_cast<KRV_CMeshPlaced*>(this)->getExtractNc(); }

KRV_CBarMark* KRV_CMeshPlaced::getExtractNc()
{
  // The manager is asked first because the search below opens every object of the block.
  if (KRV_CBarMark* const registered = krv_getPM()->findExtract(this)) return registered;
  KRV_CAcMeshField* const field = getMeshFieldNc();
  if (!field || field->kindOfBlock(0) == KRV_CNBEnums::kNoBlock) return nullptr;
  // A field inside a block: the barmark of that block carrying the label.
  AcDbObjectIdArray ids;
  krv::base::statusCheck(addAllFromBlock(ids, field->ownerId()), kSrcMeshPlaced, __LINE__);
  KRV_VUVTransactionManager transaction(nullptr, false);
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObject* opened = nullptr;
    const Acad::ErrorStatus status = transaction.getObject(opened, ids[i], AcDb::kForRead, false, false);
    if (status != Acad::eOk) {
      krv::base::statusCheck(status, kSrcMeshPlaced, __LINE__);
      // An object that cannot be opened is reported and skipped, so it does not end the search for
      // the others.
      continue;
    }
    KRV_CBarMark* const barMark = dynamic_cast<KRV_CBarMark*>(opened);
    if (barMark && barMark->getLabel() == m_Label) return barMark;
  }
  return nullptr;
}

// ---- counts

double KRV_CMeshPlaced::getTotalNr(const CString& label) const
{
  // Zero is the answer for a foreign label as well as for a missing barmark, so the result can be
  // summed over many meshes without testing each.
  if (label != m_Label) return 0.0;
  const KRV_CBarMark* const extract = getExtract();
  if (!extract) return 0.0;
  // The bars are counted across the direction they run in, so the other of the two sizes is used.
  // With a width of 6.0 and a mesh-bar length of 2.0 the result is 3.0; it is not rounded.
  double n = extract->getSMLong() ? m_RealWidth : m_RealLength;
  // In the mesh-position view the layings of the detail frame around the
  // mesh decide.
  if (getMeshView() == KRV_CNBEnums::kMPOS && !KRV_CCPRMFrame::getAllCPRMFrames().empty())
    if (const KRV_CCPRMFrame* const frame = getCPRMFrame4Pt(getInsertPt())) n = frame->getLengthOfAllLayings();
  // A barmark without a mesh-bar length stands for no bars.
  if (krv::reinf::EQUAL(extract->getSMLength(), 0.0)) return 0.0;
  return n / extract->getSMLength();
}

double KRV_CMeshPlaced::getRealMulti(int stage, int) const
{
  const KRV_CAcMeshField* const field = getMeshField();
  if (!field) return 0.0;
  // Stage -1 takes in all stages; any other number must match the stage of the field.
  if (stage != -1 && stage != field->getSoCId()) return 0.0;
  // The point is brought to drawing scale and then into the user coordinate system before it is
  // tested. The last argument false converts it as a point, so that the origin counts too.
  const AcGePoint3d scaled = KRV_CDrawScaler::getScaleMatrix() * field->getPtInsert();
  double wcs[3] = {scaled.x, scaled.y, scaled.z};
  double ucs[3] = {0.0, 0.0, 0.0};
  acdbWcs2Ucs(wcs, ucs, false);
  int count = m_Multiplicator * PvmuChkEnt(ucs, field);
  if (field->getMeshView() == KRV_CNBEnums::kMPOS) {
    KRV_CMeshPlaced* const self = const_cast<KRV_CMeshPlaced*>(this);
    const KRV_CMeshRwPlData& placement = self->getPlDataId();
    // In the mesh-position view, view 2 takes the mesh out of the count, otherwise it counts once
    // for every mesh of the field's number. Multiplier 2, a test result of 1, a field number of 3
    // and a stage multiplier of 2 give 12.0.
    if (placement.getMBView() == KRV_CNBEnums::MBView(2))
      count = 0;
    else
      count *= field->getNrMPOS();
  }
  const KRV_CRcParam* const param = KRV_CRcParam::instance(nullptr);
  const int stageMultiplier = param->getSoCList() ? param->getSoCList()->getMultiplier(field->getSoCId()) : 1;
  return static_cast<double>(count) * stageMultiplier;
}

int KRV_CMeshPlaced::printInfo(int, std::set<CString>*) const
{
  using namespace krv::reinf;
  const KRV_CMesh* const mesh = getMesh();
  const KRV_CMeshStyle* const style = getMS();
  const int unit = style ? static_cast<int>(style->getUnit()) : -1;
  // Units 1 and 4 are printed with three decimals, all others and a missing style with two: 2.5
  // appears as 2.500 or 2.50.
  const wchar_t* const sizeFormat = unit == 1 || unit == 4 ? L"%.3f" : L"%.2f";
  CString type, length, width;
  // The type is padded on the right to eight characters to keep the columns aligned; a longer one
  // is not cut.
  type.Format(L"%-8s", mesh ? mesh->getType().GetString() : L"");
  length.Format(sizeFormat, m_RealLength);
  width.Format(sizeFormat, m_RealWidth);
  krvBeep << L"\t" << krv_loadResString(kIdsType, L"Typ") << L" : " << type << L"\t"
          << krv_loadResString(kIdsMeshText4Dim, L"L/B") << L" : " << length << L"/" << width << L"\t"
          << (mesh ? mesh->getMaterial() : CString()) << endl;
  return TRUE;
}
