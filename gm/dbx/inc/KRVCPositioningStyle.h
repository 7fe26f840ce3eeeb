#pragma once
// The named position style: the heights, colours, text styles and outline
// of the position symbols that refer to it. Styles are the entries of the
// dictionary "KRV_POSITIONING" of the named-object dictionary, keyed by name.
#include "tekoral_export.h"

#include "db/dbdefs.h"
#include "db/dbid.h"
#include "db/dbobject.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

class TEKORAL_EXPORT KRVCPositioningStyle : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRVCPositioningStyle);

  static constexpr Adesk::UInt32 kCurrentVersionNumber = 4;
  // The end marker of the DWG record (bit pattern 0xE5A935EC).
  static constexpr Adesk::Int32 ms_dUzurOvede = -441895444;

  enum StyleType : Adesk::Int32 { kStandardType = 0 };
  // Outline codes of the symbols: 0 circle, 1 stadium, -1 none, others drawn by the symbol.
  enum Shape : Adesk::Int32 { kNoShape = -1, kCircle = 0, kStadium = 1 };

  explicit KRVCPositioningStyle(StyleType type = kStandardType);
  ~KRVCPositioningStyle() override;

  KRVCPositioningStyle& operator=(const KRVCPositioningStyle& other);

  double get_ThLabel() const;
  Acad::ErrorStatus put_ThLabel(double value);
  Adesk::UInt16 get_ColIndexLabel() const;
  Acad::ErrorStatus put_ColIndexLabel(Adesk::UInt16 value);
  double get_ThSubLabel() const;
  Acad::ErrorStatus put_ThSubLabel(double value);
  Adesk::UInt16 get_ColIndexSubLabel() const;
  Acad::ErrorStatus put_ColIndexSubLabel(Adesk::UInt16 value);
  Shape get_Shape() const;
  Acad::ErrorStatus put_Shape(Shape value);
  double get_ThTextLine() const;
  Acad::ErrorStatus put_ThTextLine(double value);
  Adesk::Int16 get_ColTextLine() const;
  Acad::ErrorStatus put_ColTextLine(Adesk::Int16 value);
  AcDbObjectId get_LabelTextStyleId() const;
  Acad::ErrorStatus put_LabelTextStyleId(AcDbObjectId value);
  AcDbObjectId get_SubLabelTextStyleId() const;
  Acad::ErrorStatus put_SubLabelTextStyleId(AcDbObjectId value);
  Adesk::Int16 get_TextLenToEllipse() const;
  Acad::ErrorStatus put_TextLenToEllipse(Adesk::Int16 value);
  Adesk::Int32 get_ShowText() const;
  Acad::ErrorStatus put_ShowText(Adesk::Int32 value);
  bool get_FillBackground() const;
  void put_FillBackground(bool value);
  AcDbObjectId get_TextLineTextStyleId() const;
  Acad::ErrorStatus put_TextLineTextStyleId(AcDbObjectId value);
  Adesk::Int16 get_ColSymbol() const;
  Acad::ErrorStatus put_ColSymbol(Adesk::Int16 value);
  AcDbObjectId get_SymbolLinetype() const;
  Acad::ErrorStatus put_SymbolLinetype(AcDbObjectId value);
  AcDb::LineWeight get_SymbolLineweight() const;
  Acad::ErrorStatus put_SymbolLineweight(AcDb::LineWeight value);
  Adesk::Int32 get_isActual() const;
  Acad::ErrorStatus put_isActual(Adesk::Int32 value);

  // The style's key in "KRV_POSITIONING" of its own database (empty without
  // that dictionary).
  CString getStyleName() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  // Has the links read checked once the drawing is read.
  void takeLinks();
  double m_ThLabel = 2.5;
  Adesk::UInt16 m_ColIndexLabel = 1;
  double m_ThSubLabel = 2.5;
  Adesk::UInt16 m_ColIndexSubLabel = 1;
  Shape m_Shape = kCircle;
  double m_ThTextLine = 2.5;
  Adesk::Int16 m_ColTextLine = 1;
  AcDbObjectId m_LabelTextStyleId;
  AcDbObjectId m_SubLabelTextStyleId;
  Adesk::Int16 m_TextLenToEllipse = 4;
  Adesk::Int32 m_ShowText = 1;
  bool m_FillBackground = false;
  AcDbObjectId m_TextLineTextStyleId;
  Adesk::Int16 m_ColSymbol = 1;
  AcDbObjectId m_SymbolLinetype;
  AcDb::LineWeight m_SymbolLineweight = AcDb::kLnWtByLayer;
  Adesk::Int32 m_isActual = 0;
};

// The default style's name, "Standard".
TEKORAL_EXPORT CString GetDefaultPOSIName();
// Adds a style under that name with the template's settings.
TEKORAL_EXPORT bool createNewPosiStyle(const CString& name, const KRVCPositioningStyle& pattern);
// Copies the template's settings into the style.
TEKORAL_EXPORT bool changePosiStyle(const AcDbObjectId& styleId, const KRVCPositioningStyle& pattern);
// Makes that style the working drawing's current one.
TEKORAL_EXPORT bool setPosiStyleActual(const AcDbObjectId& styleId);

// Makes sure the working drawing has "KRV_POSITIONING" and its default
// styles; a default style that is a proxy replaces all styles by the defaults
// (checked once per drawing).
TEKORAL_EXPORT void init_PosiStyle();
// The first style of the working drawing flagged current (id unchanged when none is).
TEKORAL_EXPORT Acad::ErrorStatus get_actualPosiStyle(AcDbObjectId& styleId);
// The dictionary name of that style in the working drawing.
TEKORAL_EXPORT bool getPosStyleName(const AcDbObjectId& styleId, CString& name);
