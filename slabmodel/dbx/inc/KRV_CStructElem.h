#pragma once
// KRV_CStructElem: what the structural area, hole, edge and point of the
// slab model share: record version, reference count, number, support code,
// the constraint to another element, the name, the element bedding and the
// flags used while copying and transforming. It is no entity: each element
// class derives from an entity and from this base and answers the access
// checks from its entity. Each class files these fields in its own record.
#include "tasvine_export.h"
#include "T_BEDDING.h"

#include "KRV_CMDIDataManager.h"

#include "adesk.h"
#include "acadstrc.h"
#include "db/dbid.h"

#include <string>

class AcGeVector3d;

class TASVINE_EXPORT KRV_CStructElem {
public:
  static constexpr int kRecordVersion = 128;
  // The name holds at most this many characters.
  static constexpr std::size_t kNameLength = 32;

  KRV_CStructElem() = default;

  virtual void acdb_assertWriteEnabled() const = 0;
  virtual void acdb_assertReadEnabled() const = 0;
  // The loads base of the area, edge and point has the same slot: one answer serves both.
  virtual Adesk::Boolean acdb_isWriteEnabled() const = 0;
  virtual void Info() const = 0;
  virtual void InfoList(int wideLabels) const = 0;
  virtual long GetNr() const;
  virtual long GetCount() const;
  virtual void CountPlus();
  // Only while the count is above 0.
  virtual void CountMinus();
  virtual void CountSet(long count);
  virtual void CountReset();
  // -1 marks the element as deleted.
  virtual void CountDel();
  virtual void SetFix(long code);
  // Without an access check.
  virtual void SetNr(long number);
  virtual std::wstring GetName() const;
  // Nothing during undo or redo; longer texts are cut to 32 characters.
  virtual void SetName(const std::wstring& name);

  // The setters change nothing while an undo or redo runs.
  long getIBC() const;
  void setIBC(long code);
  AcDbObjectId getConstrId() const;
  int getCoupled() const;
  void setCoupled(int number);
  // Clears the constraint id and value, the coupled number and the support code.
  void clearConstr();
  bool getHasToBeTransformed() const;
  void setHasToBeTransformed(bool flag);
  bool getIsCopiedObject() const;
  void setIsCopiedObject(bool flag);
  bool getIsEndDeepClonedObject() const;
  void setIsEndDeepClonedObject(bool flag);

  // Disabled: raises a debug assertion and leaves the vectors alone.
  void getGlobalSystem(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, const std::wstring& name) const;

  // Per-drawing switches of the working drawing, for companion modules.
  static bool getAudit();
  static void setAudit(bool run);
  static bool getErrorFixed();
  static void setErrorFixed(bool fixed);
  static void promptWrongZCoo();

  static KRV_CDocData<bool> ms_runAudit;
  static KRV_CDocData<bool> ms_errorFixed;
  static bool m_sPromptWrongZCoo;

protected:
  // Not virtual: an element is destroyed through its entity.
  ~KRV_CStructElem() = default;
  KRV_CStructElem(const KRV_CStructElem&) = default;
  KRV_CStructElem& operator=(const KRV_CStructElem&) = default;

  // The packed fixity word of the edge and the point: support code in bits
  // 0 to 13, element flag in bit 14, coupled element number from bit 15 up.
  Adesk::Int32 packedFixity() const;
  void unpackFixity(Adesk::Int32 word);

  // The name as 33 zero-padded bytes of narrow text, and back: bytes
  // without their terminating zero give a name cut to kNameLength
  // characters.
  void nameBytes(char (&bytes)[33]) const;
  void setNameFromBytes(const char (&bytes)[33]);
  // Cuts the name to kNameLength characters.
  void storeName(const std::wstring& name);
  // The name of a DXF record, cut to kNameLength characters: a character the
  // text could not be decoded to (bytes that were no UTF-8) becomes '?', as
  // the narrow binary field keeps it, so that both formats file the same
  // name.
  void storeDxfName(std::wstring name);

  friend TASVINE_EXPORT void initializeCloneOptions(KRV_CStructElem* element);

  Adesk::Int32 m_version = kRecordVersion;
  Adesk::Int32 m_count = 0;
  Adesk::Int32 m_number = 0;
  Adesk::Int32 m_ibc = 0;
  AcDbObjectId m_constrId;
  Adesk::Int32 m_constrValue = 0;
  Adesk::Int32 m_coupled = 0;
  Adesk::Int32 m_elementFlag = 0;
  wchar_t m_name[kNameLength + 1] = {};
  T_BEDDING m_bedding;
  Adesk::Int32 m_trailing = 0;
  bool m_isCopied = false;
  bool m_isEndDeepCloned = false;
  bool m_hasToBeTransformed = false;
};

// Clears the three clone flags, each outside undo and redo only.
TASVINE_EXPORT void initializeCloneOptions(KRV_CStructElem* element);
// The normal of the working drawing's user coordinate system.
TASVINE_EXPORT AcGeVector3d GetNormal();
// The number under which a structural edge is listed, negated when it is
// erased; 0 for a null id and for anything that is no openable edge.
TASVINE_EXPORT long getEdgeNr(const AcDbObjectId& id);
// The support code as text, lowest bit first; "unsupported" without any bit.
TASVINE_EXPORT std::wstring getFixString(long code);
