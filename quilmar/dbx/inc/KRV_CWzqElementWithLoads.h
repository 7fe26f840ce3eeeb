#pragma once
// KRV_CWzqElementWithLoads: the mix-in of every model element that carries
// loads. It keeps the ids of the load objects attached to the element, files
// them as one block inside the element's DWG and DXF records, and forwards
// the element's erase and restore to the attached-loads extension that the
// companion application sets. The class deriving from it is the host entity
// and answers the access operations from its entity part.
#include "quilmar_export.h"

#include "KRV_CWzqBase.h"

#include "adesk.h"
#include "acadstrc.h"
#include "db/dbid.h"

#include <set>

class AcDbDwgFiler;
class AcDbDxfFiler;
class KRV_CWzqElementWithLoads;

// Set from outside; the module only calls it.
class QUILMAR_EXPORT KRV_CWzqElementWithLoadsPE {
public:
  virtual ~KRV_CWzqElementWithLoadsPE();
  virtual bool onErase(KRV_CWzqElementWithLoads* element) = 0;
  virtual bool onUnerase(KRV_CWzqElementWithLoads* element) = 0;
};

class QUILMAR_EXPORT KRV_CWzqElementWithLoads : public KRV_CWzqBase {
public:
  using LoadIds = std::set<AcDbObjectId>;

  ~KRV_CWzqElementWithLoads() override;

  virtual Adesk::Boolean acdb_isReadEnabled() const = 0;
  virtual Adesk::Boolean acdb_isWriteEnabled() const = 0;
  virtual Acad::ErrorStatus acdb_close() = 0;
  virtual AcDbObjectId acdb_id() const = 0;
  virtual Acad::ErrorStatus onMoved();
  // The extension's answer, true without one.
  virtual bool onErase();
  virtual bool onUnerase();
  virtual void updateLoadGeometry();

  // Outside undo and redo the element is write-enabled first.
  Acad::ErrorStatus addElementLoad(const AcDbObjectId& loadId);
  // eInvalidInput, nothing changed, for an id that is not attached.
  Acad::ErrorStatus removeElementLoad(const AcDbObjectId& loadId);
  // Does nothing while undo or redo runs.
  void removeElementLoads();
  LoadIds getElementLoads() const;
  LoadIds& getElementLoadsRef();
  const LoadIds& getElementLoadsRef() const;

  // Makes the host redraw every attached load.
  void recordGraphicsModifiedForLoads();

  static KRV_CWzqElementWithLoadsPE* getElementWithLoadsProtExt();
  static void setElementWithLoadsProtExt(KRV_CWzqElementWithLoadsPE* protExt);

  static KRV_CWzqElementWithLoadsPE* ms_elementWithLoadsProtExt;

protected:
  KRV_CWzqElementWithLoads();

  // The attached-loads block: a count, then the ids in ascending order. A
  // null filer answers eNullObjectPointer; field failures are reported and
  // filing goes on, so the element's own filer status decides.
  // Replaces the attached ids with those read.
  Acad::ErrorStatus _readElementLoads(AcDbDwgFiler* filer);
  // Adds the ids read to those already attached. The count and the ids
  // are taken only under the groups their writer files them under; a count
  // above the ids there, or a negative one, refuses the record.
  Acad::ErrorStatus _readElementLoads(AcDbDxfFiler* filer, Adesk::Int16 countGroup, Adesk::Int16 idGroup);
  Acad::ErrorStatus _writeElementLoads(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus _writeElementLoads(AcDbDxfFiler* filer, Adesk::Int16 countGroup, Adesk::Int16 idGroup) const;

  // Write-enables every attached load, recording it for undo.
  void assertWriteEnabledForLoads();
  // The attached loads read from a file are links to load entities: one
  // naming anything else, an erased object or one the drawing lacks leaves
  // the set once the drawing is read, told in the reading's lines. The
  // readers of the block call it; a record reading attached loads under
  // groups of its own calls it once they are read.
  void takeElementLoads();

private:
  LoadIds m_elementLoads;
};
