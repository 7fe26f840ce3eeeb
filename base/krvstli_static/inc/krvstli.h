#pragma once
// The steel-list catalogue: mesh types, bar diameters and spacers of the
// design code's steel list, filled by the companion application, and the
// record of one mesh type with its DWG and DXF forms.
#include "acadstrc.h"
#include "win/cstring.h"

#include <set>
#include <string>
#include <vector>

class AcDbDwgFiler;
class AcDbDxfFiler;

struct KRV_MeshInfo {
  enum KindOfMesh : int { kStandardMesh = 0, kListMesh = 1, kDrawingMesh = 2 };

  static constexpr Adesk::Int32 kEndMarker = 6434566;

  // An empty record: empty name, every value 0.
  KRV_MeshInfo();
  // Null pair pointers set both values of that pair to 0.
  KRV_MeshInfo(const CString& type, double maxLength, double maxWidth, double weight, double as0, double as1,
               double lapLength0, double lapLength1, bool onlyAsFullMesh, double diameter0, double diameter1,
               bool doubleBars, const double* distance, const int* edgeBar, double edgeBarDia,
               const double* shortBarDist, const double* overhang, int kindOfMesh);
  KRV_MeshInfo(const KRV_MeshInfo&) = default;
  KRV_MeshInfo& operator=(const KRV_MeshInfo&) = default;
  virtual ~KRV_MeshInfo();

  // The record has no version of its own; the enclosing record's version is not used.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);

  CString m_Type;
  double m_MaxLength = 0.0;
  double m_MaxWidth = 0.0;
  double m_Weight = 0.0;
  double m_As[2] = {0.0, 0.0};
  double m_LapLength[2] = {0.0, 0.0};
  bool m_OnlyAsFullMesh = false;
  double m_Diameter[2] = {0.0, 0.0};
  bool m_DoubleBars = false;
  double m_Distance[2] = {0.0, 0.0};
  Adesk::Int32 m_EdgeBar[2] = {0, 0};
  double m_EdgeBarDia = 0.0;
  double m_ShortBarDist[2] = {0.0, 0.0};
  double m_Overhang[2] = {0.0, 0.0};
  KindOfMesh m_KindOfMesh = kStandardMesh;
};

// One bar diameter of the steel list. The filler may derive entries with
// values of its own.
struct KRV_BarDiameterInfo {
  KRV_BarDiameterInfo() = default;
  KRV_BarDiameterInfo(double nominal, double real, double weightPerLength, const CString& displayName)
      : nominalDiameter(nominal), realDiameter(real), weight(weightPerLength), name(displayName)
  {
  }
  virtual ~KRV_BarDiameterInfo() = default;

  double nominalDiameter = 0.0;
  double realDiameter = 0.0;
  double weight = 0.0;
  CString name;
};

// One spacer of the steel list; its content is the filler's.
struct KRV_SpacerInfo {
  virtual ~KRV_SpacerInfo() = default;
};

class KRV_CBarDiameterList : public std::vector<KRV_BarDiameterInfo> {
public:
  // The first entry whose nominal diameter equals x within the geometric
  // tolerance (absolute, or relative to the entry); -1 for none.
  int indexOf(double x) const;
  double nominalDiameter(int i) const { return at(i).nominalDiameter; }
  double realDiameter(int i) const { return at(i).realDiameter; }
  double weight(int i) const { return at(i).weight; }
  const CString& name(int i) const { return at(i).name; }
};

class KRV_CStliTabBase {
public:
  enum ErrorMessage : int {
    kMeshFormat = 0,
    kDiameterFormat = 1,
    kSpacerFormat = 2,
    kSectionMissing = 3,
    kPlainText = 4,
  };

  // Not above 0 while the table still has to be filled.
  virtual double fillState() const;
  virtual ~KRV_CStliTabBase();
  // The name without its stirrup-mesh suffix "-B" or "-BT".
  virtual CString modifyTypIfStirrupMesh(const CString& name) const;
  virtual void errorOut(ErrorMessage kind, CString file, CString section, int level) const = 0;

  int meshCount() const { return static_cast<int>(m_Meshes.size()); }
  // Write access to the entries drops the index of their names (below).
  KRV_MeshInfo& meshAt(int i)
  {
    m_TypesIndexed = false;
    return m_Meshes.at(i);
  }
  const KRV_MeshInfo& meshAt(int i) const { return m_Meshes.at(i); }
  // Index of the mesh type of that name (a stirrup variant counts for its
  // plain type and the other way round), or -1.
  int findMesh(const CString& name) const;

  // Values of mesh type i (valid indices only; maxLength answers 0.0 for any other).
  double maxLength(int i) const;
  double maxWidth(int i) const { return meshAt(i).m_MaxWidth; }
  double diameter(int d, int i) const { return meshAt(i).m_Diameter[d]; }
  double distance(int d, int i) const { return meshAt(i).m_Distance[d]; }
  int edgeBar(int d, int i) const { return meshAt(i).m_EdgeBar[d]; }
  double edgeBarDia(int i) const { return meshAt(i).m_EdgeBarDia; }
  double shortBarDist(int d, int i) const { return meshAt(i).m_ShortBarDist[d]; }
  double overhang(int d, int i) const { return meshAt(i).m_Overhang[d]; }

  // Used by the filler.
  void setFillState(double state) { m_FillState = state; }
  std::vector<KRV_MeshInfo>& meshes()
  {
    m_TypesIndexed = false;
    return m_Meshes;
  }
  // Appends a copy of the record unless a mesh type of its name is there
  // (krvAddUniqueName); true where it was appended.
  bool addUniqueMesh(const KRV_MeshInfo& record);
  KRV_CBarDiameterList& barDiameters() { return m_BarDiameters; }
  const KRV_CBarDiameterList& barDiameters() const { return m_BarDiameters; }
  std::vector<KRV_SpacerInfo>& spacers() { return m_Spacers; }
  Adesk::Int32& fillerValue() { return m_FillerValue; }

protected:
  KRV_CStliTabBase() = default;

private:
  double m_FillState = -1.0;
  std::vector<KRV_MeshInfo> m_Meshes;
  // The names of the mesh types, so that a name is found without going
  // through them: the readers add the mesh type of every mesh they read.
  // Made again from the entries after write access was handed out.
  std::set<std::wstring> m_Types;
  bool m_TypesIndexed = false;
  Adesk::Int32 m_FillerValue = 0;
  KRV_CBarDiameterList m_BarDiameters;
  std::vector<KRV_SpacerInfo> m_Spacers;
};

// Appends a copy of the record unless a mesh type of the same name (letter
// case counts) is there already; the existing entry keeps its values.
void krvAddUniqueName(KRV_CStliTabBase* table, const KRV_MeshInfo& record);
