#pragma once
// The editing interface of level marks that the companion application
// registers: the editor's selection, the attribute dialog, the superscript
// choice, the secondary-scale switch and the current annotation scale.
// Callers ask for the registered instance at each use; without one they
// take their fallbacks.
#include "tekoral_export.h"

#include "acarray.h"
#include "db/dbid.h"
#include "win/cstring.h"

class KRV_CHoehenKote;

// The companion application's attribute dialog of one level mark.
class TEKORAL_EXPORT KRV_CLevelMarkAttributeDialog {
public:
  virtual ~KRV_CLevelMarkAttributeDialog() = default;
  virtual void setFirstMode(bool on) = 0;
  virtual void setSecondMode(bool on) = 0;
  virtual void setFlag(bool flag) = 0;
  virtual void apply(bool& result, bool flag) = 0;
  virtual void reservedSlot1() = 0;
  virtual void reservedSlot2() = 0;
  // True when the user confirmed.
  virtual bool run() = 0;
};

class TEKORAL_EXPORT KRV_CInfoDialogBase {
public:
  KRV_CInfoDialogBase() = default;
  KRV_CInfoDialogBase(const KRV_CInfoDialogBase&) = default;
  KRV_CInfoDialogBase& operator=(const KRV_CInfoDialogBase&) = default;
  virtual ~KRV_CInfoDialogBase() = default;

  // Operations of the companion application that nothing here calls.
  virtual void reservedSlot1() = 0;
  virtual void reservedSlot2() = 0;
  virtual void reservedSlot3() = 0;
  virtual void reservedSlot4() = 0;
  virtual void reservedSlot5() = 0;
  virtual void reservedSlot6() = 0;
  virtual void reservedSlot7() = 0;
  virtual void reservedSlot8() = 0;

  virtual KRV_CLevelMarkAttributeDialog* createAttributeDialog(KRV_CHoehenKote* mark) = 0;
  virtual void notifySuperscript(bool superscript) = 0;
  virtual void adjustSuperscript(bool& superscript) = 0;
  virtual AcArray<AcDbObjectId> selectedObjectIds() = 0;
  virtual void beforeSymbolBlockCheck() = 0;
  virtual bool useSecondaryScales() = 0;
  virtual CString currentAnnoScaleName() = 0;

  // The registered instance, or null.
  static KRV_CInfoDialogBase* instance();

protected:
  // Replaces the registered instance; null unregisters. Not owned.
  static void setInstance(KRV_CInfoDialogBase* instance);

private:
  static KRV_CInfoDialogBase* ms_instance;
};
