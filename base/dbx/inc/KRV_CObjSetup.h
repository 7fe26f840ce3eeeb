#pragma once
// The per-drawing setup object: drawing scale, drawing units per metre,
// setup angle and Z direction, seven size classes (colour, line weight,
// text height, dimension style), the layer-definition file, the last
// position label and display switches. Entry "SETUP" of the dictionary
// "TEKORAL" in the named-object dictionary.
#include "krvibase_export.h"
#include "krvrxuti_dbx.h"

#include "db/dbdefs.h"
#include "db/dbobject.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

struct resbuf;

class KRVIBASE_EXPORT KRV_CObjSetup : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CObjSetup);

  static constexpr Adesk::Int16 kCurrentVersion = 100;
  static constexpr int kClassCount = 7;
  // Written after the binary chunk of every DWG record.
  static const Adesk::Int32 ms_dUzurOvede;

  KRV_CObjSetup();
  ~KRV_CObjSetup() override;

  Acad::ErrorStatus getColor(int index, Adesk::Int16& color) const;
  Acad::ErrorStatus setColor(int index, Adesk::Int16 color);
  Acad::ErrorStatus getLineWeight(int index, AcDb::LineWeight& weight) const;
  Acad::ErrorStatus setLineWeight(int index, AcDb::LineWeight weight);
  Acad::ErrorStatus getTxtHeight(int index, double& height) const;
  Acad::ErrorStatus setTxtHeight(int index, double height);
  Acad::ErrorStatus getDimStyle(int index, CString& style) const;
  Acad::ErrorStatus setDimStyle(int index, const CString& style);
  Acad::ErrorStatus getThp(double& value) const;
  Acad::ErrorStatus setThp(double value);
  Acad::ErrorStatus getMasstab(double& value) const;
  Acad::ErrorStatus setMasstab(double value);
  Acad::ErrorStatus getLayDefFile(CString& value) const;
  Acad::ErrorStatus setLayDefFile(const CString& value);
  Acad::ErrorStatus getTekoralVersion(CString& value) const;
  Acad::ErrorStatus setTekoralVersion(const CString& value);
  Acad::ErrorStatus getVportSecScale(Adesk::Int16& value) const;
  Acad::ErrorStatus setVportSecScale(Adesk::Int16 value);
  Acad::ErrorStatus getDimRoundMode(Adesk::Int16& value) const;
  Acad::ErrorStatus setDimRoundMode(Adesk::Int16 value);
  Acad::ErrorStatus getSmallMm(Adesk::Int16& value) const;
  Acad::ErrorStatus setSmallMm(Adesk::Int16 value);
  Acad::ErrorStatus getScaleFacToMeter(double& value) const;
  Acad::ErrorStatus getSetupZDir(AcGeVector3d& value) const;
  Acad::ErrorStatus setSetupZDir(const AcGeVector3d& value);
  Acad::ErrorStatus getSetupAng(double& value) const;
  Acad::ErrorStatus setSetupAng(double value);
  Acad::ErrorStatus getByLayerOnly(long& value) const;
  Acad::ErrorStatus setByLayerOnly(long value);
  Acad::ErrorStatus getDispCoorZval(long& value) const;
  Acad::ErrorStatus setDispCoorZval(long value);
  Acad::ErrorStatus getLastPosition(CString& value) const;
  Acad::ErrorStatus setLastPosition(const CString& value);
  Acad::ErrorStatus getUseAnnotativeMode(Adesk::Int16& value) const;
  Acad::ErrorStatus setUseAnnotativeMode(Adesk::Int16 value);
  // Neither changes anything; both answer status 0.
  Acad::ErrorStatus getSaveProxy(long& value) const;
  Acad::ErrorStatus setSaveProxy(long value);
  // The record version last read.
  Adesk::Int16 getSetupObjDwgVersion() const;

  // Reconciles the drawing units per metre with the drawing's insertion
  // units after a record of the given version was read.
  void checkInsUnits(int version);
  // A new list for the Lisp side; the caller releases it.
  resbuf* makeLispList() const;
  void processLispList(const resbuf* chain);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  Acad::ErrorStatus readDwg(AcDbDwgFiler* filer);
  void writeDwg(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus readDxf(AcDbDxfFiler* filer);
  // False when the record's last size-class index is negative.
  bool readDxfPositional(AcDbDxfFiler* filer, int version);
  void readDxfKeyed(AcDbDxfFiler* filer);
  void writeDxf(AcDbDxfFiler* filer) const;

  Adesk::Int16 m_DwgVersion;
  Adesk::Int16 m_Color[kClassCount];
  AcDb::LineWeight m_LineWeight[kClassCount];
  Adesk::Int16 m_UseAnnotativeMode;
  double m_Thp;
  CString m_LayDefFile;
  double m_Masstab;
  CString m_TekoralVersion;
  Adesk::Int16 m_VportSecScale;
  Adesk::Int16 m_DimRoundMode;
  Adesk::Int16 m_SmallMm;
  double m_ScaleFacToMeter;
  AcGeVector3d m_SetupZDir;
  double m_SetupAng;
  Adesk::Int32 m_ByLayerOnly;
  Adesk::Int32 m_DispCoorZval;
  Adesk::Int32 m_SaveProxy;
  CString m_LastPosition;
  double m_TxtHeight[kClassCount];
  CString m_DimStyle[kClassCount];
  unsigned char m_BinaryValue;
  KRV_CBinaryChunk<unsigned char> m_BinaryChunk;
};
