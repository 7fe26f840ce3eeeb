// The barmark's DXF record: the same fields as in DWG, in the same order,
// each read as one item whatever its group code.
#include "KRV_CBarMark.h"

#include "KRV_CDblStr.h"
#include "KRV_CRcBMStVar.h"
#include "KRV_CSpiralData.h"
#include "KRV_CStyleSub.h"
#include "barmarkdbx_file.h"
#include "krvb_filing.h"
#include "krvb_lookups.h"
#include "krvb_rcutils.h"

#include "krvrxuti_dbx.h"

#include "db/dbentname.h"
#include "db/dblinks.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"

using namespace krv::reinf::barmarkfile;
using krv::reinf::snapUnset;

namespace {

// Handed to dxfInFieldsRc and dxfOutFieldsRc alike, so that reading looks for the subclass name
// that writing put there.
const wchar_t* const kSubclass = L"KRV_CBarMark";

// One flag for each catch block below, so that a report from one of them does not touch the state
// of another.
bool g_dxfInReported = false;
bool g_dxfOutReported = false;
bool g_dxfMissingDBRReported = false;

// Built on first use rather than at load time, and starting as true, meaning the notice is still
// to be given.
KRV_CDocData<bool>& e2NoticePending()
{
  static KRV_CDocData<bool> pending{true};
  return pending;
}

// The items of one record, each taken as the type its place calls for.
class DxfIn : public krv::reinf::DxfGroups {
public:
  explicit DxfIn(AcDbDxfFiler* filer) : DxfGroups(filer, krv::reinf::kSrcBarMark) {}

  using DxfGroups::id;
  using DxfGroups::next;
  // These three store into a reference and hide the base readers of the same name. A caller that
  // wants the plain return value has to write in.DxfGroups::text, int16 or real.
  void text(CString& value, krv::base::DxfGroup group, int line) { value = DxfGroups::text(group, line); }
  void int16(Adesk::Int32& value, krv::base::DxfGroup group, int line) { value = DxfGroups::int16(group, line); }
  // Reals pass through snapUnset on the way in. The stirrup-mesh length bypasses this wrapper
  // because it has a conversion of its own.
  void real(double& value, krv::base::DxfGroup group, int line) { value = snapUnset(DxfGroups::real(group, line)); }
};

}  // namespace

// Items are known by position alone, so each version test must match exactly what records of that
// version hold: one read too many or too few shifts everything after it. A new field needs its own
// version constant here and an unconditional write at the same place in dxfOutFields.
Acad::ErrorStatus KRV_CBarMark::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    assertWriteEnabled();
    KRV_VUVTransactionManager trans(database(), false);
    Adesk::Int32 version = 0;
    // Reads the shared start of the record and yields the version on which the tests below depend.
    // On failure no field of the barmark has been read yet.
    const Acad::ErrorStatus base = dxfInFieldsRc(filer, kSubclass, version);
    if (base != Acad::eOk) return base;
    const long v = version;
    // The notice and the bending-roll entries are for records coming from a file; a filer of
    // another type skips them.
    const bool fromFile = filer->filerType() == AcDb::kFileFiler;
    DxfIn in(filer);

    in.text(m_Label, AcDb::kDxfText, __LINE__);
    if (hasAddLabelText(v)) in.text(m_AddLabelText, AcDb::kDxfText, __LINE__);
    KRV_BM_CHECK(m_GeoData.dxfInFields(filer, v));
    // Records older than the bar ends carry no m_BarEndDef, so the hook values are taken from the
    // geometry, which must have been read just before.
    if (v < kSinceBarEnds) setHookValues(m_GeoData.getHookValues());
    KRV_BM_CHECK(m_DimData.dxfInFields(filer, v));
    takeDimensionLinks(false);
    m_StVarId = in.id(AcDb::kDxfSoftPointerId, __LINE__);
    plat::takeLink(this, m_StVarId, KRV_CRcBMStVar::desc());
    if (!m_StVarId.isNull() && fromFile && v < kSinceStVarE2Fix && getShape() == KRV_CNBEnums::kE2)
      showE2TableNotice(e2NoticePending());

    in.text(m_Material, AcDb::kDxfText, __LINE__);
    if (fromFile) {
      // Needs both the stored diameter and the material, hence its place right after the material.
      // A second entry at the end of the record uses getDiameter() instead.
      KRV_CDblStr pair(m_GeoData.getStDiam(), m_Material);
      addMissingDBR(pair);
    }
    // Older records keep the shape as text at this place; it replaces the shape held in m_GeoData.
    if (v < kSinceStirrupMesh) m_GeoData.setShape(krvGetStrAsShape(krv::reinf::groupText(in.older(__LINE__))));
    in.text(m_Comment, AcDb::kDxfText, __LINE__);
    if (v >= kSinceDisplayComment) m_DisplayComment = in.DxfGroups::int32(krv::base::kInt16OrTwin, __LINE__);
    if (v >= kSinceStirrupMesh) m_ShowInBendinglist = in.DxfGroups::int32(krv::base::kInt16OrTwin, __LINE__);
    m_AddNumber = static_cast<Adesk::Int16>(in.DxfGroups::int16(AcDb::kDxfInt16, __LINE__));
    if (v >= kSinceBendAngle) in.real(m_BendAngle, AcDb::kDxfReal, __LINE__);
    in.real(m_VECurrentMeter, AcDb::kDxfReal, __LINE__);
    in.real(m_VELapLength, AcDb::kDxfReal, __LINE__);
    if (v >= kSinceCPRMAddition) in.real(m_VECPRMAddition, AcDb::kDxfReal, __LINE__);
    if (v >= kSinceBendingRadius) in.real(m_BendingRadius, AcDb::kDxfReal, __LINE__);
    // Without a hook radius of its own a record takes the one for bends, so this must follow the
    // read of m_BendingRadius: a bend value of 0.02 gives 0.02 for the hook too.
    if (v >= kSinceHookRadius)
      in.real(m_BendingRadiusHook, AcDb::kDxfReal, __LINE__);
    else
      m_BendingRadiusHook = m_BendingRadius;

    // The flag item is consumed only if the version has it, since && stops at the first false
    // operand. Spiral data follow just when the flag is not 0.
    if (v >= kSinceSpiral && in.DxfGroups::int16(AcDb::kDxfInt16, __LINE__) != 0) {
      // An existing spiral object is reused and filled again; a new one is made only where there
      // is none.
      if (!m_pSpiralData) m_pSpiralData = new KRV_CSpiralData(this);
      KRV_BM_CHECK(m_pSpiralData->dxfInFields(filer, v));
    }
    // The stage travels by name, not by id, and is looked up here; the writer does the reverse
    // with stageNameOf.
    if (v >= kSinceStage) m_SoCId = stageIdForName(in.DxfGroups::text(AcDb::kDxfText, __LINE__), true, m_SoCId);
    if (v >= kSinceStirrupMesh) {
      in.text(m_SMType, AcDb::kDxfText, __LINE__);
      in.text(m_SMText, AcDb::kDxfText, __LINE__);
      in.int16(m_SMLong, AcDb::kDxfBool, __LINE__);
      m_SMLength = stirrupMeshLengthRead(in.DxfGroups::real(AcDb::kDxfReal, __LINE__));
      // No flag in the record announces these two angles. Reader and writer both decide by the
      // shape, which therefore has to be known by now.
      if (getShape() == KRV_CNBEnums::kX3D) {
        in.real(m_RotateXAxis, AcDb::kDxfReal, __LINE__);
        in.real(m_RotateYAxis, AcDb::kDxfReal, __LINE__);
      }
    }
    // The value is dropped, but the item must be consumed to keep the following reads in place.
    if (hasOldSwitch(v)) in.older(__LINE__);
    if (v >= kSinceBarEnds) KRV_BM_CHECK(m_BarEndDef.dxfInFields(filer, static_cast<int>(v)));
    in.chunkOf(m_IsLocked, __LINE__);
    in.next(AcDb::kDxfInt32, __LINE__);  // end marker

    // The record is complete at this point, so a failure in this step is reported and the filer's
    // own status is still returned, instead of the error of the outer catch.
    if (fromFile) {
      try {
        KRV_CDblStr pair(getDiameter(), m_Material);
        addMissingDBR(pair);
      } catch (...) {
        krv::base::reportCriticalError(g_dxfMissingDBRReported);
        return filer->filerStatus();
      }
    }
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfInReported);
    return Acad::eNotApplicable;
  }
}

// Writes the current layout without version tests; optional are the spiral data and the two X3D
// angles. Where avoidR12DXFOUT returns true, nothing is written and the result is still eOk.
Acad::ErrorStatus KRV_CBarMark::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    if (avoidR12DXFOUT(this, filer)) return Acad::eOk;
    assertReadEnabled();
    KRV_BM_CHECK(dxfOutFieldsRc(filer, kSubclass));
    KRV_BM_CHECK(filer->writeString(AcDb::kDxfText, m_Label.GetString()));
    KRV_BM_CHECK(filer->writeString(AcDb::kDxfText, m_AddLabelText.GetString()));
    KRV_BM_CHECK(m_GeoData.dxfOutFields(filer));
    KRV_BM_CHECK(m_DimData.dxfOutFields(filer));
    KRV_BM_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_StVarId));
    KRV_BM_CHECK(filer->writeString(AcDb::kDxfText, m_Material.GetString()));
    KRV_BM_CHECK(filer->writeString(AcDb::kDxfText, m_Comment.GetString()));
    KRV_BM_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_DisplayComment));
    KRV_BM_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_ShowInBendinglist));
    KRV_BM_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_AddNumber));
    KRV_BM_CHECK(filer->writeDouble(AcDb::kDxfReal, m_BendAngle));
    KRV_BM_CHECK(filer->writeDouble(AcDb::kDxfReal, m_VECurrentMeter));
    KRV_BM_CHECK(filer->writeDouble(AcDb::kDxfReal, m_VELapLength));
    KRV_BM_CHECK(filer->writeDouble(AcDb::kDxfReal, m_VECPRMAddition));
    KRV_BM_CHECK(filer->writeDouble(AcDb::kDxfReal, m_BendingRadius));
    KRV_BM_CHECK(filer->writeDouble(AcDb::kDxfReal, m_BendingRadiusHook));
    // Must stay directly before the spiral data: the reader uses this 1 or 0 to decide whether to
    // expect them.
    KRV_BM_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_pSpiralData ? 1 : 0));
    if (m_pSpiralData) KRV_BM_CHECK(m_pSpiralData->dxfOutFields(filer));
    KRV_BM_CHECK(filer->writeString(AcDb::kDxfText, stageNameOf(m_SoCId).GetString()));
    KRV_BM_CHECK(filer->writeString(AcDb::kDxfText, m_SMType.GetString()));
    KRV_BM_CHECK(filer->writeString(AcDb::kDxfText, m_SMText.GetString()));
    // Reduced to a truth value, so a member holding 2 comes back as 1.
    KRV_BM_CHECK(filer->writeBool(AcDb::kDxfBool, m_SMLong != 0));
    KRV_BM_CHECK(filer->writeDouble(AcDb::kDxfReal, m_SMLength));
    if (getShape() == KRV_CNBEnums::kX3D) {
      KRV_BM_CHECK(filer->writeDouble(AcDb::kDxfReal, m_RotateXAxis));
      KRV_BM_CHECK(filer->writeDouble(AcDb::kDxfReal, m_RotateYAxis));
    }
    KRV_BM_CHECK(m_BarEndDef.dxfOutFields(filer));
    // The copy gives the chunk the address of a plain Int32 without handing out a member of a
    // const object.
    Adesk::Int32 locked = m_IsLocked;
    KRV_BM_CHECK(KRV_CBinaryChunk<Adesk::Int32>(&locked).dxfOutFields(filer));
    KRV_BM_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dxfOutReported);
    return Acad::eNotApplicable;
  }
}
