/*
 * Keeps a flag and a vector for each label text, plus one common normal, and files them to DWG and
 * DXF. The writers put out the full current layout, whereas the readers go by the version passed
 * in to decide what follows in the record. Fields must be read in the order they were written:
 * flag and vector text by text, then the normal. A field the record lacks keeps the value it had
 * before reading.
 */
#include "KRV_CTextBlockVecs.h"

#include "krvb_globals.h"
#include "nbdrawmb_filing.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"
#include "krvtolerance.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

namespace {

// Records of these versions changed the layout.
constexpr long kSixTextsVersion = 400;
constexpr long kAllVectorsAfter = 601;
constexpr long kNormalAfter = 799;

constexpr double kUnitLengthTol = 0.0011920928955078125;
constexpr double kLongestVector = 100000000.;

// The lines the record's checks report.
struct Lines {
  int flag, vector, normal;
};
// Kept as constants instead of __LINE__, so the reported numbers stay the same when code here
// moves.
constexpr Lines kDwgIn{190, 192, 196};
constexpr Lines kDwgOut{218, 219, 222};
constexpr Lines kDxfIn{240, 245, 252};
constexpr Lines kDxfOut{278, 279, 282};
constexpr int kCheckFlagLine = 488;
constexpr int kCheckFiniteLine = 489;
constexpr int kCheckLengthLine = 490;
constexpr int kCheckNormalLine = 493;

// Version 399 gives 5 texts, version 400 already the full number.
int textsOf(long version) { return version < kSixTextsVersion ? 5 : KRV_CTextBlockVecs::kNrOfTexts; }

void checkThat(bool condition, const char* text, int line)
{
  if (!condition) krv::base::raiseAssert(text, krv::reinf::kSrcLabelRecords, line);
}

}  // namespace

// The +Z normal is also what a freshly made object keeps after reading a record of version 799 or
// below, which brings none.
KRV_CTextBlockVecs::KRV_CTextBlockVecs() : m_Needed{}, m_Normal(0.0, 0.0, 1.0) {}

// Vectors count even where their flag is off, so two objects that differ just in a vector not
// needed are unequal.
bool KRV_CTextBlockVecs::operator==(const KRV_CTextBlockVecs& other) const
{
  for (int i = 0; i < kNrOfTexts; ++i)
    if (m_Needed[i] != other.m_Needed[i] || m_Vector[i] != other.m_Vector[i]) return false;
  return m_Normal == other.m_Normal;
}

int KRV_CTextBlockVecs::numberOfNeededVecs() const
{
  int count = 0;
  for (const Adesk::Boolean needed : m_Needed)
    if (needed) ++count;
  return count;
}

// Does nothing unless debug checks are on, nor while an undo or redo is running.
void KRV_CTextBlockVecs::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  for (int i = 0; i < kNrOfTexts; ++i) {
    checkThat(m_Needed[i] == Adesk::kTrue || m_Needed[i] == Adesk::kFalse,
              "m_Needed[i]==Adesk::kTrue || m_Needed[i]==Adesk::kFalse", kCheckFlagLine);
    checkThat(krvDBGChk(m_Vector[i]), "krvDBGChk (m_Vector[i])", kCheckFiniteLine);
    checkThat(m_Vector[i].length() < kLongestVector, "m_Vector[i].length() < 100000000.", kCheckLengthLine);
  }
  checkThat(krv::base::tolEqual(m_Normal.length(), 1., kUnitLengthTol), "EQUAL( m_Normal.length(), 1., GL_EPS_F )",
            kCheckNormalLine);
}

Acad::ErrorStatus KRV_CTextBlockVecs::dwgInFields(AcDbDwgFiler* filer, long version)
{
  for (int i = 0; i < textsOf(version); ++i) {
    KRV_LABEL_CHECK(filer->readBoolean(&m_Needed[i]), kDwgIn.flag);
    // The flag has to be read first, as up to version 601 a vector follows only a set flag. From
    // 602 on there is one for each text; reading by the flag there would put every later field out
    // of step.
    if (version > kAllVectorsAfter || m_Needed[i]) KRV_LABEL_CHECK(filer->readVector3d(&m_Vector[i]), kDwgIn.vector);
  }
  if (version > kNormalAfter) KRV_LABEL_CHECK(filer->readVector3d(&m_Normal), kDwgIn.normal);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CTextBlockVecs::dwgOutFields(AcDbDwgFiler* filer) const
{
  // No version is asked for: vectors are written even for unset flags, and a normal follows. The
  // version stored for the record must therefore be above 799, or dwgInFields would leave the
  // normal unread.
  for (int i = 0; i < kNrOfTexts; ++i) {
    KRV_LABEL_CHECK(filer->writeBoolean(m_Needed[i]), kDwgOut.flag);
    KRV_LABEL_CHECK(filer->writeVector3d(m_Vector[i]), kDwgOut.vector);
  }
  KRV_LABEL_CHECK(filer->writeVector3d(m_Normal), kDwgOut.normal);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CTextBlockVecs::dxfInFields(AcDbDxfFiler* filer, long version)
{
  krv::reinf::DxfItems items(filer, krv::reinf::kSrcLabelRecords);
  for (int i = 0; i < textsOf(version); ++i) {
    items.int32(m_Needed[i], AcDb::kDxfInt32, kDxfIn.flag);
    // Unlike in DWG, the vector is read for each text whatever the version or the flag.
    items.vector(m_Vector[i], AcDb::kDxfNormalX, kDxfIn.vector);
  }
  if (version > kNormalAfter) items.vector(m_Normal, AcDb::kDxfNormalX, kDxfIn.normal);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CTextBlockVecs::dxfOutFields(AcDbDxfFiler* filer) const
{
  for (int i = 0; i < kNrOfTexts; ++i) {
    KRV_LABEL_CHECK(filer->writeBoolean(AcDb::kDxfInt32, m_Needed[i]), kDxfOut.flag);
    KRV_LABEL_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_Vector[i]), kDxfOut.vector);
  }
  KRV_LABEL_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_Normal), kDxfOut.normal);
  return filer->filerStatus();
}
