#pragma once
// A property page of a property sheet in its least form: a dialog that the
// modules only create, hand over and pass on.
#include "win/dialog.h"

class CPropertyPage : public CDialog {
public:
  explicit CPropertyPage(UINT templateId = 0) : CDialog(templateId) {}
  ~CPropertyPage() override = default;
};
