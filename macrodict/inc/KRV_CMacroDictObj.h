/*
 * Declares a database object that holds the inputs of all four macro types side by side, with an
 * integer selecting the one that counts. The database reaches it through the overridden audit, DWG
 * and DXF functions. Below these, the DWG side is split into a read and write pair for each macro
 * type and, under that, static filers for the single input records. Readers are handed the record
 * version, writers are not. DWG data carries no field names, so each pair has to keep the same
 * field order on both sides.
 */
#pragma once
// The macro dictionary object: the complete input of one parametric
// construction macro (wall, stair, shaft or column) kept in a drawing. An
// application fills the public members; the object keeps, copies and files
// them and draws nothing.
#include "KRV_Cadinp.h"

#include "db/dbobject.h"
#include "krvexport.h"
#include "rx/rxheap.h"

#include <cstddef>

class KRV_EXPORT KRV_CMacroDictObj : public AcDbObject {
public:
  // Declares the runtime class functions such as desc(), cast() and isA(). They need the matching
  // define macro in one source file, and the class must be registered before a drawing can bring
  // its objects back as this type.
  ACRX_DECLARE_MEMBERS(KRV_CMacroDictObj);

  // The record version this class writes; newer records are kept as proxies.
  static constexpr Adesk::UInt16 kVersion = 1;
  // m_macroType holds these as a plain int, so the compiler does not stop a value outside 0 to 3.
  enum MacroType { kWall = 0, kStair = 1, kShaft = 2, kColumn = 3 };

  KRV_CMacroDictObj();
  KRV_CMacroDictObj(const KRV_CMacroDictObj& other);
  KRV_CMacroDictObj& operator=(const KRV_CMacroDictObj& other);
  ~KRV_CMacroDictObj() override;

  // Must stay paired with the delete below: memory from allocRawMem goes back through freeRawMem.
  // As the destructor is virtual, deleting through a base pointer also ends in this class's
  // delete.
  static void* operator new(std::size_t size) { return AcHeapOperators::allocRawMem(size); }
  static void operator delete(void* p) noexcept { AcHeapOperators::freeRawMem(p); }

  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Plain data: assigning a member runs no assertWriteEnabled(), so the object has to be open for
  // write beforehand.
  KRV_Cadinp::ciWall m_wall;
  KRV_Cadinp::ciStair m_stair;
  KRV_Cadinp::ciShaft m_shaft;
  KRV_Cadinp::ciColumn m_column;
  // Changing the type clears nothing; the other three inputs keep their contents in memory.
  int m_macroType = kWall;  // which input is filed

private:
  // No arrays of the object.
  static void* operator new[](std::size_t) noexcept { return nullptr; }
  // Has nothing to release: the new[] above is noexcept and returns null, so an array expression
  // yields null without running a constructor.
  static void operator delete[](void*) noexcept {}

  // Reach to the record filers for the module's tests.
  friend struct KRV_CMacroDictObjRecords;

  // The filers of the input records, in the records' field orders.
  static Acad::ErrorStatus dwgInFieldsGeneral(KRV_Cadinp::ciGeneral& record, AcDbDwgFiler* filer, int version);
  // Takes the record by value, so whatever happens to it here leaves the object's own input
  // untouched. The last four writers take a const reference instead.
  static Acad::ErrorStatus dwgOutFieldsGeneral(KRV_Cadinp::ciGeneral record, AcDbDwgFiler* filer);
  static Acad::ErrorStatus dwgInFieldsGeo(KRV_Cadinp::ciGEO& record, AcDbDwgFiler* filer, int version);
  static Acad::ErrorStatus dwgOutFieldsGeo(KRV_Cadinp::ciGEO record, AcDbDwgFiler* filer);
  static Acad::ErrorStatus dwgInFieldsGeoStair(KRV_Cadinp::ciStairGeo& record, AcDbDwgFiler* filer, int version);
  static Acad::ErrorStatus dwgOutFieldsGeoStair(KRV_Cadinp::ciStairGeo record, AcDbDwgFiler* filer);
  static Acad::ErrorStatus dwgInFieldsConnecStair(KRV_Cadinp::ciStairConnec& record, AcDbDwgFiler* filer, int version);
  static Acad::ErrorStatus dwgOutFieldsConnecStair(KRV_Cadinp::ciStairConnec record, AcDbDwgFiler* filer);
  static Acad::ErrorStatus dwgInFieldsGeoColumn(KRV_Cadinp::ciColumnGeo& record, AcDbDwgFiler* filer, int version);
  static Acad::ErrorStatus dwgOutFieldsGeoColumn(KRV_Cadinp::ciColumnGeo record, AcDbDwgFiler* filer);
  static Acad::ErrorStatus dwgInFieldsGeoShaft(KRV_Cadinp::ciShaftGeo& record, AcDbDwgFiler* filer, int version);
  static Acad::ErrorStatus dwgOutFieldsGeoShaft(KRV_Cadinp::ciShaftGeo record, AcDbDwgFiler* filer);
  static Acad::ErrorStatus dwgInFieldsGeoPumpShaft(KRV_Cadinp::ciShaftGeoPump& record, AcDbDwgFiler* filer, int version);
  static Acad::ErrorStatus dwgOutFieldsGeoPumpShaft(KRV_Cadinp::ciShaftGeoPump record, AcDbDwgFiler* filer);
  static Acad::ErrorStatus dwgInFieldsReinf(KRV_Cadinp::ciReinf& record, AcDbDwgFiler* filer, int version);
  static Acad::ErrorStatus dwgOutFieldsReinf(KRV_Cadinp::ciReinf record, AcDbDwgFiler* filer);
  static Acad::ErrorStatus dwgInFieldsHook(KRV_Cadinp::ciHook& record, AcDbDwgFiler* filer, int version);
  static Acad::ErrorStatus dwgOutFieldsHook(KRV_Cadinp::ciHook record, AcDbDwgFiler* filer);
  static Acad::ErrorStatus dwgInFieldsWab(KRV_Cadinp::ciWAB& record, AcDbDwgFiler* filer, int version);
  static Acad::ErrorStatus dwgOutFieldsWab(const KRV_Cadinp::ciWAB& record, AcDbDwgFiler* filer);
  static Acad::ErrorStatus dwgInFieldsWaus(KRV_Cadinp::ciWAUS& record, AcDbDwgFiler* filer, int version);
  static Acad::ErrorStatus dwgOutFieldsWaus(const KRV_Cadinp::ciWAUS& record, AcDbDwgFiler* filer);
  static Acad::ErrorStatus dwgInFieldsWdi(KRV_Cadinp::ciWDI& record, AcDbDwgFiler* filer, int version);
  static Acad::ErrorStatus dwgOutFieldsWdi(const KRV_Cadinp::ciWDI& record, AcDbDwgFiler* filer);
  static Acad::ErrorStatus dwgInFieldsWhoe(KRV_Cadinp::ciWHOE& record, AcDbDwgFiler* filer, int version);
  static Acad::ErrorStatus dwgOutFieldsWhoe(const KRV_Cadinp::ciWHOE& record, AcDbDwgFiler* filer);

  // The part of each macro type in the DWG record.
  void readWall(AcDbDwgFiler* filer, int version);
  // These readers and writers return nothing, unlike the static filers above; after a call, a
  // failure can be learned only from the filer's own status.
  void writeWall(AcDbDwgFiler* filer) const;
  void readStair(AcDbDwgFiler* filer, int version);
  void writeStair(AcDbDwgFiler* filer) const;
  void readShaft(AcDbDwgFiler* filer, int version);
  void writeShaft(AcDbDwgFiler* filer) const;
  void readColumn(AcDbDwgFiler* filer, int version);
  void writeColumn(AcDbDwgFiler* filer) const;
};
