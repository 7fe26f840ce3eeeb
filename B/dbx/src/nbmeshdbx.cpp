// The mesh-type record: construction, copying, the check and the listing.
#include "KRV_CMesh.h"

#include "KRV_CBarMark.h"
#include "krvb_companion.h"
#include "krvb_globals.h"
#include "krvb_resources.h"
#include "nbmeshdbx_filing.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"
#include "krvtolerance.h"

namespace {

// The DWG and DXF readers cast the stored integer straight to KindOfMesh, so a number outside the
// three kinds can reach m_KindOfMesh; check() finds it with this test. A new kind has to be added
// here and in the text of that check.
bool isKnownKind(KRV_MeshInfo::KindOfMesh kind)
{
  return kind == KRV_MeshInfo::kStandardMesh || kind == KRV_MeshInfo::kListMesh || kind == KRV_MeshInfo::kDrawingMesh;
}

CString lapLengthText() { return krv_loadResString(krv::reinf::kIdsVELapLText, L"\u00dcbergreifungsl\u00e4nge"); }

// Guards the two-element arrays behind the getters: index 0 or 1 reads the array, while another
// one, such as 2 or -1, gives kUnset instead of reading outside it.
double pairValue(const double (&pair)[2], int i) { return i == 0 || i == 1 ? pair[i] : KRV_CMesh::kUnset; }

}  // namespace

// A null pointer stands for a value that was not given: the sizes then become kUnset, the flag
// false and the kind kStandardMesh. The type and material are not stored here but handed on to the
// companion's extension, if one is registered.
KRV_CMesh::KRV_CMesh(const CString* type, const CString* material, const double* maxLength, const double* maxWidth,
                     const int* onlyAsFullMesh, const KRV_MeshInfo::KindOfMesh* kind)
    : m_MaxLength(maxLength ? *maxLength : kUnset),
      m_MaxWidth(maxWidth ? *maxWidth : kUnset),
      m_OnlyAsFullMesh(onlyAsFullMesh ? *onlyAsFullMesh : Adesk::kFalse),
      m_KindOfMesh(kind ? *kind : KRV_MeshInfo::kStandardMesh)
{
  // The members are initialised by now, so the extension gets a complete object. It receives the
  // original pointers and can tell a size that was not given from one that equals kUnset.
  if (KRV_CMeshField2ARX* extension = krv::reinf::CompanionExtensions::meshField)
    extension->initMesh(this, type, material, maxLength, maxWidth);
}

KRV_CMesh::KRV_CMesh(const KRV_CMesh& other) { copyValues(other); }

KRV_CMesh& KRV_CMesh::operator=(const KRV_CMesh& other)
{
  if (this != &other) copyValues(other);
  return *this;
}

KRV_CMesh::~KRV_CMesh() = default;

// Shared by the copy constructor and the assignment. A memberwise copy would take over the chunk's
// buffer pointer, which would then point into the other record and dangle once that is gone. A
// field added to the class has to be added here too, or copies lose it.
void KRV_CMesh::copyValues(const KRV_CMesh& other)
{
  m_Type = other.m_Type;
  m_MaxLength = other.m_MaxLength;
  m_MaxWidth = other.m_MaxWidth;
  m_Weight = other.m_Weight;
  m_OnlyAsFullMesh = other.m_OnlyAsFullMesh;
  m_KindOfMesh = other.m_KindOfMesh;
  m_Reserved = other.m_Reserved;
  m_DoubleBars = other.m_DoubleBars;
  m_EdgeBarDia = other.m_EdgeBarDia;
  m_Material = other.m_Material;
  for (int i = 0; i < 2; ++i) {
    m_As[i] = other.m_As[i];
    m_LapLength[i] = other.m_LapLength[i];
    m_Diameter[i] = other.m_Diameter[i];
    m_Distance[i] = other.m_Distance[i];
    m_EdgeBar[i] = other.m_EdgeBar[i];
    m_Overhang[i] = other.m_Overhang[i];
  }
  // The chunk keeps describing this record's own byte.
  m_ReservedChunk.clen = 1;
  m_ReservedChunk.buf = reinterpret_cast<char*>(&m_ReservedByte);
}

double KRV_CMesh::getAs(int i) const { return pairValue(m_As, i); }
double KRV_CMesh::getLapLength(int i) const { return pairValue(m_LapLength, i); }
double KRV_CMesh::getDiameter(int i) const { return pairValue(m_Diameter, i); }

// Removes the stirrup suffix that fits the direction of the mark. For a stirrup mark with
// getSMLong() true, "M1-B" gives "M1", while "M1-BT" stays whole because its last two characters
// are "BT". Without a mark, or with one that is no stirrup, the type comes back unchanged.
CString KRV_CMesh::getTypeNaked(const KRV_CBarMark* mark) const
{
  if (!mark || !mark->isAStirrup()) return m_Type;
  const CString suffix = mark->getSMLong() ? L"-B" : L"-BT";
  if (m_Type.Right(suffix.GetLength()) == suffix) return m_Type.Left(m_Type.GetLength() - suffix.GetLength());
  return m_Type;
}

void KRV_CMesh::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  using krv::base::kGlEps;
  using krv::base::tolEqual;
  // The condition is passed a second time as text for the report, so whoever changes one has to
  // change the other.
  KRV_BASE_CHECK(m_Type.GetLength() > 0, "m_Type.GetLength() > 0", krv::reinf::kSrcMesh, __LINE__);
  KRV_BASE_CHECK(m_MaxLength > 0., "m_MaxLength > 0.", krv::reinf::kSrcMesh, __LINE__);
  KRV_BASE_CHECK(m_MaxWidth > 0., "m_MaxWidth > 0.", krv::reinf::kSrcMesh, __LINE__);
  // The value -1, within kGlEps, is accepted beside zero and positive values; -0.5 fails.
  KRV_BASE_CHECK(m_As[0] >= 0. || tolEqual(m_As[0], -1, kGlEps), "m_As[0] >= 0. || EQUAL ( m_As[0], -1, GL_EPS )",
                 krv::reinf::kSrcMesh, __LINE__);
  KRV_BASE_CHECK(m_As[1] >= 0. || tolEqual(m_As[1], -1, kGlEps), "m_As[1] >= 0. || EQUAL ( m_As[1], -1, GL_EPS )",
                 krv::reinf::kSrcMesh, __LINE__);
  KRV_BASE_CHECK(m_LapLength[0] >= 0., "m_LapLength[0] >= 0.", krv::reinf::kSrcMesh, __LINE__);
  KRV_BASE_CHECK(m_LapLength[1] >= 0., "m_LapLength[1] >= 0.", krv::reinf::kSrcMesh, __LINE__);
  KRV_BASE_CHECK(m_Material.GetLength() >= 0, "m_Material.GetLength() >= 0", krv::reinf::kSrcMesh, __LINE__);
  KRV_BASE_CHECK(m_OnlyAsFullMesh == Adesk::kTrue || m_OnlyAsFullMesh == Adesk::kFalse,
                 "m_OnlyAsFullMesh == Adesk::kTrue || m_OnlyAsFullMesh == Adesk::kFalse", krv::reinf::kSrcMesh,
                 __LINE__);
  KRV_BASE_CHECK(isKnownKind(m_KindOfMesh),
                 "m_KindOfMesh == KRV_MeshInfo::kStandardMesh || m_KindOfMesh == KRV_MeshInfo::kListMesh || "
                 "m_KindOfMesh == KRV_MeshInfo::kDrawingMesh",
                 krv::reinf::kSrcMesh, __LINE__);
}

// Starts with a line break but ends without one after the yes or no, so whatever the caller writes
// next continues on that line.
KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CMesh& mesh)
{
  stream << L"\n";
  stream << krv_loadResString(krv::reinf::kIdsType, L"Typ") << L":               " << mesh.getType() << L"\n";
  stream << krv_loadResString(krv::reinf::kIdsMaxLength, L"Max. L\u00e4nge") << L":        " << mesh.getMaxLength()
         << L"\n";
  stream << krv_loadResString(krv::reinf::kIdsMaxWidth, L"Max. Breite") << L":       " << mesh.getMaxWidth() << L"\n";
  stream << krv_loadResString(krv::reinf::kIdsLongitudinal, L"l\u00e4ngs") << L":               " << mesh.getAs(0)
         << L"\n";
  stream << krv_loadResString(krv::reinf::kIdsTransversal, L"quer") << L":               " << mesh.getAs(1) << L"\n";
  stream << lapLengthText() << L" in X" << L": " << mesh.getLapLength(0) << L"\n";
  stream << lapLengthText() << L" in Y" << L": " << mesh.getLapLength(1) << L"\n";
  stream << krv_loadResString(krv::reinf::kIdsMaterial, L"Material") << L":          " << mesh.getMaterial() << L"\n";
  stream << krv_loadResString(krv::reinf::kIdsOnlyCompleteMeshes, L"Nur als ganze Matten") << L": ";
  if (mesh.onlyAsFullMesh())
    stream << krv_loadResString(krv::reinf::kIdsYes, L"JA");
  else
    stream << krv_loadResString(krv::reinf::kIdsNo, L"NEIN");
  return stream;
}
