#pragma once
// KRV_CStructHole: an opening in a structural area: a boundary of
// structural edges, the data of a structural element and the number of the
// area it belongs to. A multi-line text entity that draws nothing; editing
// that needs a user interface is forwarded to the extensions companion
// modules register.
#include "tasvine_export.h"

#include "KRV_CStructBound.h"
#include "KRV_CStructElem.h"

#include "KRV_CEntity.h"
#include "krvrxuti_dbx.h"

#include "db/dbmtext.h"
#include "rx/rxboiler.h"

#include <string>

class AcDbAuditInfo;
class AcDbExtents;
class KRV_CStructHole;

// Set from outside; the hole asks it for the name of a new hole.
class TASVINE_EXPORT KRV_CStructHoleRx {
public:
  virtual ~KRV_CStructHoleRx();
  virtual std::wstring defaultName(const KRV_CStructHole* hole) = 0;
};

class TASVINE_EXPORT KRV_CStructHole : public KRV_CEntity<AcDbMText>, public KRV_CStructBound, public KRV_CStructElem {
public:
  ACRX_DECLARE_MEMBERS(KRV_CStructHole);

  KRV_CStructHole();
  // The edge list becomes a copy of the ids (no reference counting).
  explicit KRV_CStructHole(AcArray<AcDbObjectId>& edgeIds);
  ~KRV_CStructHole() override;
  KRV_CStructHole(const KRV_CStructHole&) = delete;
  KRV_CStructHole& operator=(const KRV_CStructHole&) = delete;

  int GetParentEntityNr() const { return m_parentEntityNr; }
  void SetParentEntityNr(int number) { m_parentEntityNr = number; }

  static KRV_CStructHoleRx* getProtExt();
  static void setProtExt(KRV_CStructHoleRx* protExt);
  static KRV_CStructHoleRx* ms_protExt;

  // Without an entity extension status 2, the extents untouched.
  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents);

  // ---- host entity
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  void subList() const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

  // ---- structural element base
  void acdb_assertWriteEnabled() const override;
  void acdb_assertReadEnabled() const override;
  Adesk::Boolean acdb_isWriteEnabled() const override;
  void Info() const override;
  // The title and the edge numbers, however many edges there are.
  void InfoList(int wideLabels) const override;

private:
  void setDefaults();
  std::wstring getDefaultName() const;
  Acad::ErrorStatus readDwgRecord(AcDbDwgFiler* filer);
  Acad::ErrorStatus readDxfRecord(AcDbDxfFiler* filer);

  Adesk::Int32 m_parentEntityNr = 0;
  KRV_CBinaryChunk<Adesk::Int32> m_parentChunk{&m_parentEntityNr};
};
