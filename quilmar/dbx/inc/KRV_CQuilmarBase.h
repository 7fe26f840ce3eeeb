#pragma once
// KRV_CQuilmarBase: the common base of the finite-element elements (node,
// quad, continuous beam, line elements, supports). On top of the attached
// loads it keeps the element number, the group number and the switch of the
// local coordinate system, registers the element at its nodes, and keeps the
// per-drawing list of moved elements and two display switches. Numbering,
// renumbering of clones, erase and restore are left to the element-base
// extension that the companion application sets.
#include "quilmar_export.h"

#include "KRV_CWzqElementWithLoads.h"

#include "KRV_CMDIDataManager.h"

#include "db/dbid.h"
#include "ge/gepnt3d.h"

#include <list>

class AcDbDatabase;
class AcRxClass;
class KRV_CQuilmarBase;

// Set from outside; the module only calls it.
class QUILMAR_EXPORT KRV_CQuilmarBasePE {
public:
  virtual ~KRV_CQuilmarBasePE();
  virtual Acad::ErrorStatus setNumber(KRV_CQuilmarBase* element, AcRxClass* elementClass, Adesk::UInt32 number) = 0;
  virtual bool onRenumberAfterClone(KRV_CQuilmarBase* element) = 0;
  virtual bool onErase(KRV_CQuilmarBase* element) = 0;
  virtual bool onUnerase(KRV_CQuilmarBase* element) = 0;
};

class QUILMAR_EXPORT KRV_CQuilmarBase : public KRV_CWzqElementWithLoads {
public:
  ~KRV_CQuilmarBase() override;

  // Answered by each element class from its entity part.
  virtual AcDbDatabase* acdb_database() const = 0;
  virtual AcRxClass* acrx_isA() const = 0;
  virtual Acad::ErrorStatus acdb_erase() = 0;
  virtual Adesk::Boolean acdb_isNewObject() const = 0;

  virtual void onReplaceReferencesToNode(const AcDbObjectId& oldNodeId, const AcDbObjectId& newNodeId);
  // Numbering belongs to the extension: without one the number stays.
  virtual Acad::ErrorStatus setNumber(Adesk::UInt32 number);
  virtual Adesk::Int16 getGroupNumber() const;
  // Stores also while undo or redo runs.
  virtual void setGroupNumber(Adesk::Int16 group);
  // Copies the project-database link only; nothing while undo or redo runs.
  virtual Acad::ErrorStatus copyPropertiesFrom(const KRV_CQuilmarBase& other, int flags);
  // How the element follows a moved node.
  virtual Acad::ErrorStatus fixOnMovedNode(const AcDbObjectId& nodeId, const AcGePoint3d& point) = 0;

  // First the attached-loads extension (its answer unused), then the
  // element-base extension's answer, true without one.
  bool onErase() override;
  bool onUnerase() override;

  Adesk::UInt32 getNumber() const;
  void replaceReferencesToNode(const AcDbObjectId& oldNodeId, const AcDbObjectId& newNodeId);
  // Changes nothing while undo or redo runs.
  void showCoordinateSystem(bool show);
  bool showCoordinateSystem() const;

  // The moved-element list of the working drawing; an id may appear twice,
  // a null id is not added.
  static void addMovedElement(const AcDbObjectId& id);
  static void clearMovedElements();
  static std::list<AcDbObjectId> getMovedElementsCopy();
  // Display switches of the working drawing, kept for the companion module.
  static void visualizeNumbers(bool visualize);
  static void visualizeGroupNumbers(bool visualize);

  static KRV_CQuilmarBasePE* getFEBaseProtExt();
  static void setFEBaseProtExt(KRV_CQuilmarBasePE* protExt);

  static KRV_CQuilmarBasePE* ms_pFEBaseProtExt;
  static KRV_CDocData<std::list<AcDbObjectId>> ms_movedElements;
  static KRV_CDocData<bool> ms_visualizeNumbers;
  static KRV_CDocData<bool> ms_visualizeGroupNumbers;

protected:
  KRV_CQuilmarBase();

  virtual bool onRenumberAfterClone();

  // Registration at a node; a null id does nothing.
  void addSelfToNode(const AcDbHardPointerId& nodeId);
  void removeSelfFromNode(const AcDbHardPointerId& nodeId);

  // The element number a reader found in the element's record: handed to
  // the extension's numbering when one is set (from DWG only for an element
  // that has an id and is not new, from DXF always), else stored as it is.
  void takeFiledNumber(Adesk::UInt32 number, bool fromDxf);

  Adesk::UInt32 m_number = 0;
  Adesk::Int16 m_groupNumber = 0;
  bool m_showCoordinateSystem = false;
};
