#pragma once
// The data of a row of symbols laid along a curve: the curve, the symbol
// block (or the hatch) and the symbol entities, and the laying parameters.
// The object is a persistent reactor of its curve and an entry of the
// dictionary "KRVI_HATCHCURVE"; the curve's changes go on to the companion
// application's extension.
#include "tekoral_export.h"

#include "db/dbid.h"
#include "db/dbobject.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

class TEKORAL_EXPORT KRVIhatchCurveReactor : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRVIhatchCurveReactor);

  static constexpr Adesk::UInt16 kCurrentVersion = 3;

  KRVIhatchCurveReactor();
  ~KRVIhatchCurveReactor() override;
  KRVIhatchCurveReactor(const KRVIhatchCurveReactor&) = delete;
  KRVIhatchCurveReactor& operator=(const KRVIhatchCurveReactor& other);

#define KRV_HC_ACCESSORS(GET, SET, NAME, ARG)   \
  GET NAME() const;                             \
  Acad::ErrorStatus SET(ARG value);
  KRV_HC_ACCESSORS(AcDbSoftPointerId, setBlkRecId, blkRecId, const AcDbSoftPointerId&)
  KRV_HC_ACCESSORS(short, setBoDirNormal, boDirNormal, short)
  KRV_HC_ACCESSORS(short, setBoFixAnz, boFixAnz, short)
  KRV_HC_ACCESSORS(short, setBoFixDist, boFixDist, short)
  KRV_HC_ACCESSORS(int, setBoFromStartCurve, boFromStartCurve, int)
  KRV_HC_ACCESSORS(short, setBoNumbering, boNumbering, short)
  KRV_HC_ACCESSORS(AcDbSoftPointerId, setCurveId, curveId, const AcDbSoftPointerId&)
  KRV_HC_ACCESSORS(double, setDAng, dAng, double)
  KRV_HC_ACCESSORS(double, setDEndWidth, dEndWidth, double)
  KRV_HC_ACCESSORS(double, setDInsDist, dInsDist, double)
  KRV_HC_ACCESSORS(double, setDScalefact, dScalefact, double)
  KRV_HC_ACCESSORS(double, setDStartWidth, dStartWidth, double)
  KRV_HC_ACCESSORS(double, setEndParam, endParam, double)
  KRV_HC_ACCESSORS(short, setFlag, flag, short)
  KRV_HC_ACCESSORS(short, setHatchType, hatchType, short)
  KRV_HC_ACCESSORS(long, setIAnzSymb, iAnzSymb, long)
  KRV_HC_ACCESSORS(short, setInsFlag, insFlag, short)
  KRV_HC_ACCESSORS(AcGeVector3d, setOffvec, offvec, const AcGeVector3d&)
  KRV_HC_ACCESSORS(double, setStartParam, startParam, double)
#undef KRV_HC_ACCESSORS
  CString& strNumberingPosition();
  Acad::ErrorStatus setStrNumberingPosition(const CString& value);
  CString& strNumberingPraefix();
  Acad::ErrorStatus setStrNumberingPraefix(const CString& value);

  Acad::ErrorStatus symbIds(AcDbObjectIdArray& ids) const;
  // Stores the ids; the symbol count becomes their number.
  Acad::ErrorStatus setSymbIds(const AcDbObjectIdArray& ids);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true) override;
  void modifiedGraphics(const AcDbEntity* dbEnt) override;

private:
  // The symbols read keep only the ids of objects the drawing holds: at
  // once, or, while a file is read into the drawing, once its links are
  // mended (takeLinks).
  void keepSymbolsHeld();
  // Has the links read checked once the drawing is read.
  void takeLinks();
  Acad::ErrorStatus dwgInBody(AcDbDwgFiler* filer);
  Acad::ErrorStatus dxfInBody(AcDbDxfFiler* filer);
  Acad::ErrorStatus erasedWhileReading();

  double m_startParam = 0.0;
  double m_endParam = 0.0;
  AcGeVector3d m_offvec;
  Adesk::Int16 m_insFlag = 0;
  double m_dEndWidth = 0.0;
  double m_dStartWidth = 0.0;
  double m_dScalefact = 1.0;
  double m_dInsDist = 0.0;
  Adesk::Boolean m_boFromStartCurve = Adesk::kTrue;
  AcDbSoftPointerId m_blkRecId;
  Adesk::Int16 m_flag = 0;
  Adesk::Int16 m_hatchType = 0;
  Adesk::Int16 m_boDirNormal = 1;
  Adesk::Int32 m_iAnzSymb = 0;
  AcDbSoftPointerId m_curveId;
  double m_dAng = 0.0;
  Adesk::Int16 m_boFixAnz = 0;
  Adesk::Int16 m_boFixDist = 1;
  Adesk::Int16 m_boNumbering = 0;
  CString m_strNumberingPraefix;
  CString m_strNumberingPosition = L"1";
  AcDbObjectIdArray m_symbIds{0, 8};
  unsigned char m_reserved = 0;
};

// 1 when a hatch-curve object belongs to the curve (or, with searchHatches,
// to the hatch) of that id; its id is then in reactorId.
TEKORAL_EXPORT int isHatchCurve(const AcDbObjectId& id, AcDbObjectId& reactorId, bool searchHatches);
// The dictionary "KRVI_HATCHCURVE" of the drawing, made on first use.
TEKORAL_EXPORT AcDbObjectId krv_getHatchCurveDict(AcDbDatabase* db);
