#pragma once
// The steel-list catalogue of the working drawing: one table per drawing,
// filled by the companion application when it is there.
#include "tekoralb_export.h"

#include "KRV_CMDIDataManager.h"
#include "krvstli.h"

class TEKORALB_EXPORT KRV_CStliTab : public KRV_CStliTabBase {
public:
  ~KRV_CStliTab() override;

  // The working drawing's table, created on first use; while its fill state
  // is not above 0 the companion's mesh-field extension is asked to fill it.
  static KRV_CStliTab* instance();
  // Deletes the working drawing's table; the next instance() makes a new one.
  static void destroy();

  const CString& getIniName() const { return m_IniName; }
  void setIniName(const CString& name) { m_IniName = name; }

  // Stirrup-mesh names ("*-B", "*-BT") lose everything from their last '-'.
  CString modifyTypIfStirrupMesh(const CString& name) const override;
  // Reports an error of the steel-list data on krvBeep at that level.
  void errorOut(ErrorMessage kind, CString file, CString section, int level) const override;

  static KRV_CDocDataP<KRV_CStliTab*> ms_pInstance;

private:
  KRV_CStliTab() = default;

  CString m_IniName;
};

// True when the mesh-type name is that of a stirrup mesh ("*-B,*-BT").
TEKORALB_EXPORT bool krv_bmbuma(const CString& meshType);
