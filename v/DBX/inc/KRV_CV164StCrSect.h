#pragma once
// The standard cross section: the named template of the cross-section shape
// along an alignment, rows of elements (one row per polyline), named stress
// points, the cross-definition values, an insertion point, the animation
// extents and the station display options. A drawing keeps them by name in
// "STCS" inside "TEKORALV" of the named-object dictionary.
#include "KRV_CV164StCrSectElem.h"

#include "krvrxuti_dbx.h"

#include "db/dbobject.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"

#include <map>
#include <vector>

// The companion application's interface of the class; the class only keeps it.
class KRV_CV164StCrSect_PE_Impl {
public:
  virtual ~KRV_CV164StCrSect_PE_Impl() = default;
};

class TEKORALV_EXPORT KRV_CV164StCrSect : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CV164StCrSect);

  using ElemRow = std::vector<KRV_CV164StCrSectElem*>;
  using ElemRows = std::vector<ElemRow>;
  using StressPoints = std::map<CString, AcGePoint2d>;

  static constexpr const wchar_t* kDictionary = L"TEKORALV";
  static constexpr const wchar_t* kSectionsDictionary = L"STCS";

  KRV_CV164StCrSect();
  ~KRV_CV164StCrSect() override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Unchecked: both positions must be in range.
  KRV_CV164StCrSectElem* getStCrSectElemPointerByIndex(size_t row, size_t index) { return m_rows[row][index]; }
  // Null for an element position outside the row (the row must exist).
  KRV_CV164StCrSectElem* getStCrSectElemPointerByIndexC(int row, int index) const;
  // 1 and the first element whose complete or external name is `name`; 0
  // and `out` untouched when none has it.
  int getStCrSectElemPointerByName(const CString& name, KRV_CV164StCrSectElem*& out);
  size_t getStCrSectVectorLength(size_t row) { return m_rows[row].size(); }

  static KRV_CV164StCrSect_PE_Impl* getProtExt() { return ms_pProtExt; }
  static void setProtExt(KRV_CV164StCrSect_PE_Impl* ext) { ms_pProtExt = ext; }
  void check() const {}

  CString getStcsName() const { return m_name; }
  void setStcsName(CString name) { m_name = name; }
  ElemRows& getStcsElemVector() { return m_rows; }
  Adesk::UInt64 getNumberOfPolylines() { return m_rows.size(); }
  Adesk::UInt64 getNumberOfPolylineVertices(int row) const { return m_rows[static_cast<size_t>(row)].size(); }
  StressPoints& getStressPointMap() { return m_stressPoints; }
  double getQuerDefLinks() { return m_querDefLinks; }
  void setQuerDefLinks(double value) { m_querDefLinks = value; }
  double getQuerDefRechts() { return m_querDefRechts; }
  void setQuerDefRechts(double value) { m_querDefRechts = value; }
  AcGePoint3d getPointInsert() const { return m_insert; }
  void setPointInsert(AcGePoint3d point) { m_insert = point; }
  AcGePoint3d getPointMaxForAnim() { return m_maxAnim; }
  void setPointMaxForAnim(AcGePoint3d point) { m_maxAnim = point; }
  AcGePoint3d getPointMinForAnim() { return m_minAnim; }
  void setPointMinForAnim(AcGePoint3d point) { m_minAnim = point; }
  AcGePoint3d getPointMaxWithStrPointForAnim() { return m_maxStrAnim; }
  void setPointMaxWithStrPointForAnim(AcGePoint3d point) { m_maxStrAnim = point; }
  AcGePoint3d getPointMinWithStrPointForAnim() { return m_minStrAnim; }
  void setPointMinWithStrPointForAnim(AcGePoint3d point) { m_minStrAnim = point; }
  int getBoolHektoOption() { return m_hekto; }
  void setBoolHektoOption(int option);
  int getiLeeding0() { return m_leading0; }
  void setilLeeding0(int option);

private:
  void deleteElements();

  CString m_name;
  ElemRows m_rows;
  StressPoints m_stressPoints;
  double m_querDefLinks = 0.0;
  double m_querDefRechts = 0.0;
  AcGePoint3d m_insert;
  AcGePoint3d m_maxAnim;
  AcGePoint3d m_minAnim;
  AcGePoint3d m_maxStrAnim;
  AcGePoint3d m_minStrAnim;
  unsigned char m_reserved = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reserved};
  Adesk::Int32 m_hekto = 0;
  Adesk::Int32 m_leading0 = 0;

  static KRV_CV164StCrSect_PE_Impl* ms_pProtExt;
};
