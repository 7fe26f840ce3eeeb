/*
 * Gives carpets their names through one abstract base and two concrete kinds, so callers can work
 * with a base pointer without knowing the scheme behind it. The base holds the carpet number; the
 * kinds add the element name and, for the numbered one, a start value, a digit width and a flag
 * for the element name. A name made through a public constructor has carpet number 0 until
 * setCarpetNumber or reading from a filer supplies another. Copies made through the base go
 * through clone, and both kinds share elementShown as their filter for plans.
 */
#pragma once
// The naming schemes of a carpet: the layer letter, element, number and
// direction kind, and the zero-padded numbered kind. The filing header lets
// a reader recreate the right kind.
#include "KRV_CSubEntity.h"

#include "win/cstring.h"
#include "win/point.h"
#include "win/wintypes.h"

class OMBRIX_EXPORT KRV_COMBRIX_CarpetName : public KRV_CSubEntity {
public:
  ~KRV_COMBRIX_CarpetName() override = default;

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  // A DWG filer is a plain sequence without field names, so fields have to be read in the order
  // and with the types in which they were written. A change here needs its counterpart in
  // dwgInFields, with version telling old records apart.
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;

  virtual KRV_COMBRIX_CarpetName* clone() const = 0;
  // Not const, unlike the other queries, so a caller holding a const name has to clone it before
  // asking for the text.
  virtual CString name() = 0;
  virtual CString elementName() const = 0;
  virtual void changeElementName(const CString& elementName) = 0;
  // Fallback for kinds without a start number; the numbered kind overrides it.
  virtual CString startNumber() const { return L"0"; }
  virtual void doEditDlg(HWND** parentWindow, const CPoint& position) = 0;
  virtual bool showThisCarpet(const KRV_COMBRIX_PaperSpaceDefinition::Def& record) const = 0;
  virtual bool isForSameElement(const KRV_COMBRIX_CarpetName* other) const = 0;

  unsigned long carpetNumber() const { return m_carpetNumber; }
  void setCarpetNumber(unsigned long number) { m_carpetNumber = number; }

  // A new name of the kind the record's header names, owned by the caller;
  // null for an unknown kind.
  static KRV_COMBRIX_CarpetName* createFromFiler(AcDbDwgFiler* filer);
  static KRV_COMBRIX_CarpetName* createFromFiler(AcDbDxfFiler* filer);
  static KRV_COMBRIX_CarpetName* createNameFromIni(const CString& elementName, const CString& startNumberText);
  static bool nameFromIniNeedsStartNumber();

protected:
  explicit KRV_COMBRIX_CarpetName(unsigned long carpetNumber = 0) : m_carpetNumber(carpetNumber) {}
  // Copying is protected so that code holding a base reference cannot copy just the base part;
  // clone gives the complete object.
  KRV_COMBRIX_CarpetName(const KRV_COMBRIX_CarpetName&) = default;
  KRV_COMBRIX_CarpetName& operator=(const KRV_COMBRIX_CarpetName&) = default;
  virtual CString typenameOfClass() const = 0;
  // The element filter of production plans.
  static bool elementShown(const CString& elementName, const KRV_COMBRIX_PaperSpaceDefinition::Def& record);

private:
  unsigned long m_carpetNumber = 0;
};

class OMBRIX_EXPORT KRV_COMBRIX_CarpetNameOmbrix : public KRV_COMBRIX_CarpetName {
public:
  KRV_COMBRIX_CarpetNameOmbrix() = default;
  explicit KRV_COMBRIX_CarpetNameOmbrix(const CString& elementName) : m_elementName(elementName) {}

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;

  KRV_COMBRIX_CarpetName* clone() const override;
  CString name() override;
  CString elementName() const override { return m_elementName; }
  void changeElementName(const CString& elementName) override { m_elementName = elementName; }
  // This kind has nothing to edit in a dialog: the call returns at once and leaves the window
  // pointer untouched.
  void doEditDlg(HWND**, const CPoint&) override {}
  // Only the element name and the plan's record decide; the carpet number plays no part.
  bool showThisCarpet(const KRV_COMBRIX_PaperSpaceDefinition::Def& record) const override
  {
    return elementShown(m_elementName, record);
  }
  bool isForSameElement(const KRV_COMBRIX_CarpetName* other) const override;

protected:
  // Sets number and element together for derived code; outside callers use the public constructors
  // and then setCarpetNumber.
  KRV_COMBRIX_CarpetNameOmbrix(unsigned long carpetNumber, const CString& elementName)
      : KRV_COMBRIX_CarpetName(carpetNumber), m_elementName(elementName)
  {
  }
  // Has to differ from the string of every other kind, since it is what tells the kinds apart.
  CString typenameOfClass() const override { return L"OMBRIX"; }

private:
  CString m_elementName;
};

class OMBRIX_EXPORT KRV_COMBRIX_CarpetNameNumbered : public KRV_COMBRIX_CarpetName {
public:
  KRV_COMBRIX_CarpetNameNumbered() = default;
  KRV_COMBRIX_CarpetNameNumbered(const CString& elementName, const CString& startNumberText, bool useElementName);

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;

  KRV_COMBRIX_CarpetName* clone() const override;
  CString name() override;
  CString elementName() const override { return m_elementName; }
  void changeElementName(const CString& elementName) override { m_elementName = elementName; }
  CString startNumber() const override;
  void doEditDlg(HWND**, const CPoint&) override {}
  bool showThisCarpet(const KRV_COMBRIX_PaperSpaceDefinition::Def& record) const override
  {
    return elementShown(m_elementName, record);
  }
  bool isForSameElement(const KRV_COMBRIX_CarpetName* other) const override;
  int startValue() const { return m_startValue; }
  int numberWidth() const { return m_numberWidth; }
  bool usesElementName() const { return m_useElementName; }

protected:
  KRV_COMBRIX_CarpetNameNumbered(unsigned long carpetNumber, const CString& elementName, int startValue,
                                 int numberWidth, bool useElementName)
      : KRV_COMBRIX_CarpetName(carpetNumber), m_elementName(elementName), m_startValue(startValue),
        m_numberWidth(numberWidth), m_useElementName(useElementName)
  {
  }
  CString typenameOfClass() const override { return L"NUMBERED"; }

private:
  CString formatted(int value) const;

  CString m_elementName;
  int m_startValue = 0;
  // Least number of digits, filled with leading zeros: value 7 at width 3 reads 007, while the
  // default width 1 adds none.
  int m_numberWidth = 1;
  bool m_useElementName = true;
};
