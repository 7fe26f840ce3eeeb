// The bar-addition base: construction, access, the per-drawing set of old
// additions, the consistency check and the listing.
#include "KRV_CAdditions.h"

#include "additiondbx.h"
#include "krvb_checkrunning.h"
#include "krvb_globals.h"
#include "krvb_resources.h"

#include "KRV_VUVTransactionManager.h"
#include "krvostream.h"

#include "db/dbhostapp.h"

#include <cmath>
#include <cwchar>

using krv::base::raiseAssert;
using krv::reinf::kSrcAddition;

// Null until setProtExt is called; code that fetches it through getProtExt has to test for that.
KRV_CAddition2ARX* KRV_CAdditions::ms_pProtExt = nullptr;
KRV_CDocData<KRV_CAdditions::AdditionSet> KRV_CAdditions::ms_oldAdditions{KRV_CAdditions::AdditionSet()};

namespace {

// Set while an addition's check runs; checks started meanwhile return.
bool g_checkRunning = false;

// A full turn in radians, the upper bound that check() excludes for the angle.
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

KRV_CAdditions::KRV_CAdditions(const AcDbObjectId& viewId, Adesk::Int16 vertex, const AcGePoint3d& insertionPoint,
                               double angle, const CString& text, const CString& material, int showLine)
    : m_ViewObjId(viewId),
      m_Vertex(vertex),
      m_PtInsert(insertionPoint),
      m_Angle(angle),
      m_Text(text),
      m_Material(material),
      m_ShowLine(showLine)
{
}

KRV_CAdditions::~KRV_CAdditions() = default;

void KRV_CAdditions::setViewObjId(const AcDbObjectId& id)
{
  // The host requires an object to be open for write here and records its state for undo, so this
  // call has to come before the member changes.
  assertWriteEnabled();
  m_ViewObjId = id;
}

// Shifts the corner index by delta, which may be negative: from 3, a delta of -1 gives 2. The
// range is not tested here; check() raises an assertion for an index below 0.
void KRV_CAdditions::moveVertexPos(int delta)
{
  assertWriteEnabled();
  m_Vertex = static_cast<Adesk::Int16>(m_Vertex + delta);
}

// The stored value runs opposite to the method names: setting the flag stores 0 and deleting it
// stores 1.
void KRV_CAdditions::setTransYourselfFlag() { m_TransformYourself = 0; }
void KRV_CAdditions::deleteTransYourselfFlag() { m_TransformYourself = 1; }

// Compares the name of the exact runtime class, so a class derived from one of the three does not
// match. The file readers use the answer to decide which additions enter the set of old ones.
bool KRV_CAdditions::isACouplingElement() const
{
  const AcRxClass* cls = isA();
  if (!cls) return false;
  const wchar_t* name = cls->name();
  if (!name) return false;
  return std::wcscmp(name, L"KRV_CRcCoupling") == 0 || std::wcscmp(name, L"KRV_CRcThread") == 0 ||
         std::wcscmp(name, L"KRV_CRcNut") == 0;
}

// ---- module-wide values

KRV_CAddition2ARX* KRV_CAdditions::getProtExt() { return ms_pProtExt; }
void KRV_CAdditions::setProtExt(KRV_CAddition2ARX* ext) { ms_pProtExt = ext; }

void KRV_CAdditions::addOldAddition(KRV_CAdditions* addition)
{
  // The set belongs to the drawing the addition is in, so the addition needs its database before
  // it is added. A null pointer is ignored.
  if (addition) getOldAdditions(addition->database()).insert(addition);
}

int KRV_CAdditions::getNrOfOldAdditions(AcDbDatabase* db) { return static_cast<int>(getOldAdditions(db).size()); }

// Hands out the stored set by reference, so a change made through it is seen by addOldAddition and
// getNrOfOldAdditions.
KRV_CAdditions::AdditionSet& KRV_CAdditions::getOldAdditions(AcDbDatabase* db) { return ms_oldAdditions.get(db); }

// ---- check and listing

void KRV_CAdditions::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  if (g_checkRunning) return;
  const krv::reinf::CheckRunning running(g_checkRunning);
  if (!(m_Vertex >= 0.)) raiseAssert("m_Vertex >= 0.", kSrcAddition, __LINE__);
  // The range is half open: 0 passes, a full turn does not. Testing the negated condition also
  // catches an angle that is not a number, since each comparison with it is false.
  if (!(m_Angle >= 0 && m_Angle < kTwoPi)) raiseAssert("m_Angle >= 0 && m_Angle < M_2PI", kSrcAddition, __LINE__);
  if (!(m_ShowLine == Adesk::kTrue || m_ShowLine == Adesk::kFalse))
    raiseAssert("m_ShowLine == Adesk::kTrue || m_ShowLine == Adesk::kFalse", kSrcAddition, __LINE__);
  if (!(m_TransformYourself == 1 || m_TransformYourself == 0))
    raiseAssert("m_TransformYourself==TRUE || m_TransformYourself==FALSE", kSrcAddition, __LINE__);
}

// The padding puts the values in one column with the built-in German labels: "Winkel" has 6
// characters, plus the colon and 21 blanks makes 28, and "Material" gives 8 + 1 + 19 = 28. A label
// of another length from the resources shifts its value.
KRV_COStream& operator<<(KRV_COStream& out, const KRV_CAdditions& addition)
{
  using namespace krv::reinf;
  out << L"\n" << krv_loadResString(kIdsCornerIndex, L"Index der Ecke") << L":" << CString(L' ', 13)
      << addition.m_Vertex;
  out << L"\n" << krv_loadResString(kIdsInsertionPoint, L"Einf\u00fcgepunkt") << L":" << CString(L' ', 15)
      << addition.m_PtInsert;
  out << L"\n" << krv_loadResString(kIdsAngle, L"Winkel") << L":" << CString(L' ', 21) << addition.m_Angle;
  out << L"\n" << L"Text" << L":" << CString(L' ', 23) << addition.m_Text;
  out << L"\n" << krv_loadResString(kIdsMaterial, L"Material") << L":" << CString(L' ', 19) << addition.m_Material;
  return out;
}
