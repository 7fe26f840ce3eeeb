#pragma once
// The stages of construction of a drawing: per stage an id, a name and a
// multiplier for the quantities counted in it, and one current stage. The
// list lives inside the drawing's reinforcement parameters, which create it
// and file it inside their record.
#include "tekoralb_export.h"

#include "acadstrc.h"
#include "win/cstring.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class AcDbDwgFiler;
class AcDbDxfFiler;
class KRV_CRcParam;

class TEKORALB_EXPORT KRV_CSoCList {
public:
  struct SoCData {
    CString name;
    int multiplier = 1;
    SoCData() = default;
    SoCData(const CString& n, int m) : name(n), multiplier(m) {}
  };

  KRV_CSoCList(const KRV_CSoCList&) = default;
  KRV_CSoCList& operator=(const KRV_CSoCList&) = default;
  ~KRV_CSoCList() = default;

  // A new stage; -1 for an invalid name or one already present.
  int add(const CString& name, int multiplier);
  // The id of the last stage (by id) of exactly that name; -1 when none.
  int getId(const CString& name) const;
  bool doesNameExist(const CString& name) const;
  bool idExist(int id) const;
  CString getName(int id) const;
  int getMultiplier(int id) const;
  bool setNewName(int id, const CString& name);
  bool setNewMultiplier(int id, int multiplier);
  bool setCurrentSoC(int id);
  int getCurrentSoCId() const { return m_currentId; }
  CString getCurrentSoCName() const { return getName(m_currentId); }
  bool deleteSoC(int id);
  void clear();
  bool empty() const { return m_stages.empty(); }
  std::vector<std::pair<int, CString>> getList() const;
  std::map<int, SoCData> getCompleteList() const { return m_stages; }

  static bool isValidName(const CString& name);
  static CString defaultStageOfConstruction();
  static CString damagedStageOfConstruction();

  // The list inside the parameters' record; version is that record's.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, int version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

private:
  friend class KRV_CRcParam;
  KRV_CSoCList() = default;

  // Removes every stage, the current id kept (a reader's start).
  void removeStages();
  void indexName(int id, const CString& name);
  void unindexName(int id, const CString& name);

  std::map<int, SoCData> m_stages;
  // The ids of each name, so that a name is found without looking at
  // every stage: a reader resolves the stage of every object it reads.
  std::map<std::wstring, std::set<int>> m_idsByName;
  int m_currentId = -1;
};
