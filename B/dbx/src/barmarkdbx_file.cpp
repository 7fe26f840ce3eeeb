// The barmark's DWG record: the base record, then the barmark's own fields
// in a fixed order; older records are read into the current members.
#include "KRV_CBarMark.h"

#include "KRV_CBarMark2ARX.h"
#include "KRV_CDblStr.h"
#include "KRV_CRcBMStVar.h"
#include "KRV_CSpiralData.h"
#include "KRV_CStyleSub.h"
#include "KRV_CouplerData.h"
#include "barmarkdbx_file.h"
#include "krvb_filing.h"
#include "krvb_lookups.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krvrxuti_dbx.h"

#include "acstring.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/filerpeek.h"

#include <cfloat>

using namespace krv::reinf::barmarkfile;
using krv::reinf::EQUAL;
using krv::reinf::GL_EPS;

namespace {

bool g_dwgInReported = false;
bool g_dwgOutReported = false;

// The notice on old E2 tables is still to come in that drawing.
KRV_CDocData<bool>& e2NoticePending()
{
  static KRV_CDocData<bool> pending{true};
  return pending;
}

// The reads of one record; a failed read leaves the value given.
struct DwgIn : krv::reinf::DwgItems {
  using DwgItems::real;
  using DwgItems::text;

  void text(CString& value, int line) { krv::base::statusCheck(plat::readText(filer, value), source, line); }
  void boolean(Adesk::Int32& value, int line)
  {
    Adesk::Boolean v = value;
    krv::base::statusCheck(filer->readBoolean(&v), source, line);
    value = v;
  }
  void real(double& value, int line) { krv::base::statusCheck(filer->readDouble(&value), source, line); }
};

}  // namespace

// The radial dimensions are entities drawn with the barmark's view: an entry
// naming any other object, an erased one or one the drawing lacks is left
// null once the drawing is read, in its place, or left out.
void KRV_CBarMark::takeDimensionLinks(bool leaveOutMended)
{
  plat::takeLinks(this, m_DimData.m_DimIds, AcDbEntity::desc(),
                  leaveOutMended ? plat::NullLinks::LeftOut : plat::NullLinks::Kept);
}

Acad::ErrorStatus KRV_CBarMark::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    assertWriteEnabled();
    KRV_VUVTransactionManager trans(database(), false);
    Adesk::Int32 version = 0;
    const Acad::ErrorStatus base = dwgInFieldsRc(filer, version);
    if (base == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
    KRV_BM_CHECK(base);
    const long v = version;
    const bool fromFile = filer->filerType() == AcDb::kFileFiler;
    DwgIn in{{filer, krv::reinf::kSrcBarMark}};

    const CString labelBefore = m_Label;
    in.text(m_Label, __LINE__);
    if (hasAddLabelText(v)) in.text(m_AddLabelText, __LINE__);
    if (filer->filerType() == AcDb::kUndoFiler && m_Label != labelBefore && getProtExt())
      getProtExt()->labelChangedByUndo(this, 0, 1);

    KRV_BM_CHECK(m_GeoData.dwgInFields(filer, v));
    if (v < kSinceBarEnds) setHookValues(m_GeoData.getHookValues());
    KRV_BM_CHECK(m_DimData.dwgInFields(filer, v));
    takeDimensionLinks(true);

    // A table link that cannot be read leaves the barmark a proxy.
    AcDbSoftPointerId table;
    if (filer->readSoftPointerId(&table) != Acad::eOk) return Acad::eMakeMeProxy;
    m_StVarId = table;
    plat::takeLink(this, m_StVarId, KRV_CRcBMStVar::desc());
    if (!m_StVarId.isNull() && fromFile && v < kSinceStVarE2Fix && getShape() == KRV_CNBEnums::kE2)
      showE2TableNotice(e2NoticePending());

    in.text(m_Material, __LINE__);
    if (fromFile) {
      KRV_CDblStr pair(m_GeoData.getStDiam(), m_Material);
      addMissingDBR(pair);
    }
    if (v < kSinceStirrupMesh) {
      // D3 was not told apart by the old shape text: the geometry's code stays.
      const KRV_CNBEnums::ShapeForm shape = krvGetStrAsShape(in.text(__LINE__));
      if (shape != KRV_CNBEnums::kD3) m_GeoData.setShape(shape);
    }
    in.text(m_Comment, __LINE__);
    if (v >= kSinceDisplayComment) in.boolean(m_DisplayComment, __LINE__);
    if (v >= kSinceStirrupMesh) in.boolean(m_ShowInBendinglist, __LINE__);
    KRV_BM_CHECK(filer->readInt16(&m_AddNumber));

    if (v >= kSinceBendAngle) {
      in.real(m_BendAngle, __LINE__);
    } else {
      // The old bending angles: the third value of a B2, the fifth of a B4.
      in.text(__LINE__);
      in.text(__LINE__);
      for (int i = 0; i < 6; ++i) {
        const double angle = in.real(__LINE__);
        if ((i == 2 && getShape() == KRV_CNBEnums::kB2) || (i == 4 && getShape() == KRV_CNBEnums::kB4))
          m_BendAngle = angle;
      }
    }
    in.real(m_VECurrentMeter, __LINE__);
    in.real(m_VELapLength, __LINE__);
    if (v >= kSinceCPRMAddition) in.real(m_VECPRMAddition, __LINE__);
    if (v >= kSinceBendingRadius) in.real(m_BendingRadius, __LINE__);
    if (v >= kSinceHookRadius)
      in.real(m_BendingRadiusHook, __LINE__);
    else
      m_BendingRadiusHook = m_BendingRadius;

    if (v >= kSinceSpiral) {
      Adesk::Int32 spiral = 0;
      in.boolean(spiral, __LINE__);
      if (spiral) {
        if (!m_pSpiralData) m_pSpiralData = new KRV_CSpiralData(this);
        KRV_BM_CHECK(m_pSpiralData->dwgInFields(filer, v));
      }
    }
    if (v >= kSinceStage) {
      // A length not yet computed: an unknown stage is not added.
      const CString stage = in.text(__LINE__);
      m_SoCId = stageIdForName(stage, m_VECurrentMeter >= -GL_EPS, m_SoCId);
    }
    if (v >= kSinceStirrupMesh) {
      in.text(m_SMType, __LINE__);
      in.text(m_SMText, __LINE__);
      in.boolean(m_SMLong, __LINE__);
      m_SMLength = stirrupMeshLengthRead(in.real(__LINE__));
      if (getShape() == KRV_CNBEnums::kX3D) {
        in.real(m_RotateXAxis, __LINE__);
        in.real(m_RotateYAxis, __LINE__);
      }
    }
    if (hasOldSwitch(v)) {
      Adesk::Int32 dropped = 0;
      in.boolean(dropped, __LINE__);
    }
    if (v >= kSinceBarEnds) {
      KRV_BM_CHECK(m_BarEndDef.dwgInFields(filer, static_cast<int>(v)));
      if (v >= kSinceCouplerCatalogue) {
        for (const bool atStart : {true, false}) {
          const CouplerData coupler = KRV_CBarEndDefAcad::getCouplerData(m_BarEndDef, atStart);
          if (coupler.type != KRV_CBarEnd::kNoCoupler) KRV_CouplerData::instance(nullptr)->addDescription(coupler);
        }
      }
    }
    KRV_BM_CHECK(KRV_CBinaryChunk<Adesk::Int32>(&m_IsLocked).dwgInFields(filer));
    Adesk::Int32 marker = 0;
    KRV_BM_CHECK(filer->readInt32(&marker));

    if (fromFile) {
      if (m_ViewIdList.isEmpty() || m_ViewIdList[0].isNull()) {
        // A barmark without a view has nothing to show: it goes.
        KRV_VUVTransactionManager eraser(database(), false);
        KRV_CBarMark* self = krvGetObject<KRV_CBarMark>(eraser, objectId(), AcDb::kForWrite, false);
        // The reader itself may hold the barmark open for write.
        if (!self && !objectId().isNull() && isWriteEnabled() && !isErased()) self = this;
        // Without the companion the erasure is refused and the barmark stays.
        if (self) self->erase(true);
      }
      KRV_CDblStr pair(getDiameter(), m_Material);
      addMissingDBR(pair);
    }
    if (v < kStirrupCorrectionBelow) getstaticSetOfStirrup105().insert(this);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dwgInReported);
    return Acad::eDwgObjectImproperlyRead;
  }
}

Acad::ErrorStatus KRV_CBarMark::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    KRV_VUVTransactionManager trans(database(), false);
    assertReadEnabled();
    KRV_BM_CHECK(dwgOutFieldsRc(filer));
    KRV_BM_CHECK(filer->writeString(m_Label.GetString()));
    KRV_BM_CHECK(filer->writeString(m_AddLabelText.GetString()));
    KRV_BM_CHECK(m_GeoData.dwgOutFields(filer));
    KRV_BM_CHECK(m_DimData.dwgOutFields(filer));
    KRV_BM_CHECK(filer->writeSoftPointerId(m_StVarId));
    KRV_BM_CHECK(filer->writeString(m_Material.GetString()));
    KRV_BM_CHECK(filer->writeString(m_Comment.GetString()));
    KRV_BM_CHECK(filer->writeBoolean(m_DisplayComment));
    KRV_BM_CHECK(filer->writeBoolean(m_ShowInBendinglist));
    KRV_BM_CHECK(filer->writeInt16(m_AddNumber));
    KRV_BM_CHECK(filer->writeDouble(m_BendAngle));
    KRV_BM_CHECK(filer->writeDouble(m_VECurrentMeter));
    KRV_BM_CHECK(filer->writeDouble(m_VELapLength));
    KRV_BM_CHECK(filer->writeDouble(m_VECPRMAddition));
    KRV_BM_CHECK(filer->writeDouble(m_BendingRadius));
    KRV_BM_CHECK(filer->writeDouble(m_BendingRadiusHook));
    KRV_BM_CHECK(filer->writeBoolean(m_pSpiralData ? 1 : 0));
    if (m_pSpiralData) KRV_BM_CHECK(m_pSpiralData->dwgOutFields(filer));
    KRV_BM_CHECK(filer->writeString(stageNameOf(m_SoCId).GetString()));
    KRV_BM_CHECK(filer->writeString(m_SMType.GetString()));
    KRV_BM_CHECK(filer->writeString(m_SMText.GetString()));
    KRV_BM_CHECK(filer->writeBoolean(m_SMLong));
    KRV_BM_CHECK(filer->writeDouble(m_SMLength));
    if (getShape() == KRV_CNBEnums::kX3D) {
      KRV_BM_CHECK(filer->writeDouble(m_RotateXAxis));
      KRV_BM_CHECK(filer->writeDouble(m_RotateYAxis));
    }
    KRV_BM_CHECK(m_BarEndDef.dwgOutFields(filer));
    Adesk::Int32 locked = m_IsLocked;
    KRV_BM_CHECK(KRV_CBinaryChunk<Adesk::Int32>(&locked).dwgOutFields(filer));
    KRV_BM_CHECK(filer->writeInt32(kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_dwgOutReported);
    return Acad::eNotApplicable;
  }
}
