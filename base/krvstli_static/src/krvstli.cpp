#include "krvstli.h"

#include "krv_basecheck.h"
#include "krvdxfitems.h"
#include "krvtolerance.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"

#include <cmath>

namespace {

constexpr const char* kSrcStli = "krvstli";

#define KRV_STLI_CHECK(expr) krv::base::statusCheck((expr), kSrcStli, __LINE__)

void setPair(double (&target)[2], const double* pair)
{
  target[0] = pair ? pair[0] : 0.0;
  target[1] = pair ? pair[1] : 0.0;
}

bool endsWith(const CString& text, const wchar_t* suffix)
{
  const int n = static_cast<int>(std::wcslen(suffix));
  return text.GetLength() >= n && text.Right(n) == suffix;
}

}  // namespace

// KRV_MeshInfo

KRV_MeshInfo::KRV_MeshInfo() = default;

KRV_MeshInfo::KRV_MeshInfo(const CString& type, double maxLength, double maxWidth, double weight, double as0,
                           double as1, double lapLength0, double lapLength1, bool onlyAsFullMesh, double diameter0,
                           double diameter1, bool doubleBars, const double* distance, const int* edgeBar,
                           double edgeBarDia, const double* shortBarDist, const double* overhang, int kindOfMesh)
    : m_Type(type), m_MaxLength(maxLength), m_MaxWidth(maxWidth), m_Weight(weight), m_As{as0, as1},
      m_LapLength{lapLength0, lapLength1}, m_OnlyAsFullMesh(onlyAsFullMesh), m_Diameter{diameter0, diameter1},
      m_DoubleBars(doubleBars), m_EdgeBarDia(edgeBarDia), m_KindOfMesh(static_cast<KindOfMesh>(kindOfMesh))
{
  setPair(m_Distance, distance);
  m_EdgeBar[0] = edgeBar ? edgeBar[0] : 0;
  m_EdgeBar[1] = edgeBar ? edgeBar[1] : 0;
  setPair(m_ShortBarDist, shortBarDist);
  setPair(m_Overhang, overhang);
}

KRV_MeshInfo::~KRV_MeshInfo() = default;

Acad::ErrorStatus KRV_MeshInfo::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_STLI_CHECK(filer->writeString(m_Type.GetString()));
  for (double v : {m_MaxLength, m_MaxWidth, m_Weight, m_As[0], m_As[1], m_LapLength[0], m_LapLength[1]})
    KRV_STLI_CHECK(filer->writeDouble(v));
  KRV_STLI_CHECK(filer->writeBoolean(m_OnlyAsFullMesh));
  KRV_STLI_CHECK(filer->writeDouble(m_Diameter[0]));
  KRV_STLI_CHECK(filer->writeDouble(m_Diameter[1]));
  KRV_STLI_CHECK(filer->writeBoolean(m_DoubleBars));
  KRV_STLI_CHECK(filer->writeDouble(m_Distance[0]));
  KRV_STLI_CHECK(filer->writeDouble(m_Distance[1]));
  KRV_STLI_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_EdgeBar[0])));
  KRV_STLI_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_EdgeBar[1])));
  KRV_STLI_CHECK(filer->writeDouble(m_EdgeBarDia));
  for (double v : {m_ShortBarDist[0], m_ShortBarDist[1], m_Overhang[0], m_Overhang[1]})
    KRV_STLI_CHECK(filer->writeDouble(v));
  KRV_STLI_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_KindOfMesh)));
  KRV_STLI_CHECK(filer->writeInt32(kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_MeshInfo::dwgInFields(AcDbDwgFiler* filer, long)
{
  AcString type;
  KRV_STLI_CHECK(filer->readString(type));
  m_Type = type.kwszPtr();
  for (double* v : {&m_MaxLength, &m_MaxWidth, &m_Weight, &m_As[0], &m_As[1], &m_LapLength[0], &m_LapLength[1]})
    KRV_STLI_CHECK(filer->readDouble(v));
  Adesk::Boolean flag = false;
  KRV_STLI_CHECK(filer->readBoolean(&flag));
  m_OnlyAsFullMesh = flag != 0;
  KRV_STLI_CHECK(filer->readDouble(&m_Diameter[0]));
  KRV_STLI_CHECK(filer->readDouble(&m_Diameter[1]));
  flag = false;
  KRV_STLI_CHECK(filer->readBoolean(&flag));
  m_DoubleBars = flag != 0;
  KRV_STLI_CHECK(filer->readDouble(&m_Distance[0]));
  KRV_STLI_CHECK(filer->readDouble(&m_Distance[1]));
  for (Adesk::Int32& count : m_EdgeBar) {
    Adesk::Int16 value = static_cast<Adesk::Int16>(count);
    KRV_STLI_CHECK(filer->readInt16(&value));
    count = value;
  }
  KRV_STLI_CHECK(filer->readDouble(&m_EdgeBarDia));
  for (double* v : {&m_ShortBarDist[0], &m_ShortBarDist[1], &m_Overhang[0], &m_Overhang[1]})
    KRV_STLI_CHECK(filer->readDouble(v));
  Adesk::Int16 kind = static_cast<Adesk::Int16>(m_KindOfMesh);
  KRV_STLI_CHECK(filer->readInt16(&kind));
  m_KindOfMesh = static_cast<KindOfMesh>(kind);
  Adesk::Int32 marker = 0;
  KRV_STLI_CHECK(filer->readInt32(&marker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_MeshInfo::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_STLI_CHECK(filer->writeString(AcDb::kDxfText, m_Type.GetString()));
  for (double v : {m_MaxLength, m_MaxWidth, m_Weight, m_As[0], m_As[1], m_LapLength[0], m_LapLength[1]})
    KRV_STLI_CHECK(filer->writeDouble(AcDb::kDxfReal, v));
  KRV_STLI_CHECK(filer->writeBool(AcDb::kDxfBool, m_OnlyAsFullMesh));
  KRV_STLI_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Diameter[0]));
  KRV_STLI_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Diameter[1]));
  KRV_STLI_CHECK(filer->writeBool(AcDb::kDxfBool, m_DoubleBars));
  KRV_STLI_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Distance[0]));
  KRV_STLI_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Distance[1]));
  KRV_STLI_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_EdgeBar[0])));
  KRV_STLI_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_EdgeBar[1])));
  KRV_STLI_CHECK(filer->writeDouble(AcDb::kDxfReal, m_EdgeBarDia));
  for (double v : {m_ShortBarDist[0], m_ShortBarDist[1], m_Overhang[0], m_Overhang[1]})
    KRV_STLI_CHECK(filer->writeDouble(AcDb::kDxfReal, v));
  KRV_STLI_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_KindOfMesh)));
  KRV_STLI_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_MeshInfo::dxfInFields(AcDbDxfFiler* filer, long)
{
  // The fields in the order written, each from the group its writer files.
  krv::base::DxfItemReader items(filer, kSrcStli, krv::base::kZeroForWrongKind);
  items.text(m_Type, AcDb::kDxfText, __LINE__);
  for (double* v : {&m_MaxLength, &m_MaxWidth, &m_Weight, &m_As[0], &m_As[1], &m_LapLength[0], &m_LapLength[1]})
    items.real(*v, AcDb::kDxfReal, __LINE__);
  items.boolean(m_OnlyAsFullMesh, AcDb::kDxfBool, __LINE__);
  items.real(m_Diameter[0], AcDb::kDxfReal, __LINE__);
  items.real(m_Diameter[1], AcDb::kDxfReal, __LINE__);
  items.boolean(m_DoubleBars, AcDb::kDxfBool, __LINE__);
  items.real(m_Distance[0], AcDb::kDxfReal, __LINE__);
  items.real(m_Distance[1], AcDb::kDxfReal, __LINE__);
  for (Adesk::Int32* edge : {&m_EdgeBar[0], &m_EdgeBar[1]}) {
    Adesk::Int16 v = 0;
    if (items.int16(v, AcDb::kDxfInt16, __LINE__)) *edge = v;
  }
  items.real(m_EdgeBarDia, AcDb::kDxfReal, __LINE__);
  for (double* v : {&m_ShortBarDist[0], &m_ShortBarDist[1], &m_Overhang[0], &m_Overhang[1]})
    items.real(*v, AcDb::kDxfReal, __LINE__);
  Adesk::Int16 kind = 0;
  if (items.int16(kind, AcDb::kDxfInt16, __LINE__)) m_KindOfMesh = static_cast<KindOfMesh>(kind);
  items.skip(AcDb::kDxfInt32, __LINE__);  // end marker, not compared
  return filer->filerStatus();
}

// KRV_CBarDiameterList

int KRV_CBarDiameterList::indexOf(double x) const
{
  for (std::size_t i = 0; i < size(); ++i) {
    if (krv::base::tolEqual((*this)[i].nominalDiameter, x, krv::base::kGlEps)) return static_cast<int>(i);
  }
  return -1;
}

// KRV_CStliTabBase

double KRV_CStliTabBase::fillState() const { return m_FillState; }

KRV_CStliTabBase::~KRV_CStliTabBase() = default;

CString KRV_CStliTabBase::modifyTypIfStirrupMesh(const CString& name) const
{
  if (endsWith(name, L"-B")) return name.Left(name.GetLength() - 2);
  if (endsWith(name, L"-BT")) return name.Left(name.GetLength() - 3);
  return name;
}

int KRV_CStliTabBase::findMesh(const CString& name) const
{
  if (m_Meshes.empty() || name.IsEmpty()) return -1;
  const CString key = modifyTypIfStirrupMesh(name);
  for (std::size_t i = 0; i < m_Meshes.size(); ++i)
    if (m_Meshes[i].m_Type == key) return static_cast<int>(i);
  const CString stirrup = key + L"-B";
  const CString stirrupT = key + L"-BT";
  for (std::size_t i = 0; i < m_Meshes.size(); ++i) {
    const CString& type = m_Meshes[i].m_Type;
    if (type == key || type == stirrup || type == stirrupT) return static_cast<int>(i);
  }
  return -1;
}

double KRV_CStliTabBase::maxLength(int i) const
{
  if (i < 0 || i >= meshCount()) return 0.0;
  return m_Meshes[i].m_MaxLength;
}

bool KRV_CStliTabBase::addUniqueMesh(const KRV_MeshInfo& record)
{
  if (!m_TypesIndexed) {
    m_Types.clear();
    for (const KRV_MeshInfo& mesh : m_Meshes) m_Types.insert(std::wstring(mesh.m_Type.GetString()));
    m_TypesIndexed = true;
  }
  if (!m_Types.insert(std::wstring(record.m_Type.GetString())).second) return false;
  m_Meshes.push_back(record);
  return true;
}

void krvAddUniqueName(KRV_CStliTabBase* table, const KRV_MeshInfo& record) { table->addUniqueMesh(record); }
