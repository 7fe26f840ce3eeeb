#pragma once
#include "adesk.h"

class AcDbDwgFiler;
class AcDbDxfFiler;

// The colour of an entity: by layer, by block, an index of the 256-entry
// colour palette, or a true colour. Packed as method byte plus 24-bit value.
class AcCmEntityColor {
public:
  enum Color : Adesk::UInt8 {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kLayerOff = 0xC6,
    kLayerFrozen = 0xC7,
    kNone = 0xC8,
  };
  enum ACIcolorMethod : Adesk::Int16 {
    kACIbyBlock = 0,
    kACIforeground = 7,
    kACIbyLayer = 256,
    kACIclear = 0,
    kACIstandard = 7,
    kACImaxValue = 255,
    kACInone = 257,
  };

  AcCmEntityColor() = default;  // by layer
  explicit AcCmEntityColor(Color method);
  AcCmEntityColor(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);

  Color colorMethod() const { return static_cast<Color>(mValue >> 24); }
  void setColorMethod(Color method);
  bool isByLayer() const { return colorMethod() == kByLayer; }
  bool isByBlock() const { return colorMethod() == kByBlock; }
  bool isByColor() const { return colorMethod() == kByColor; }
  bool isByACI() const { return colorMethod() == kByACI; }
  bool isForeground() const { return colorMethod() == kForeground; }
  bool isNone() const { return colorMethod() == kNone; }

  // 0 by block, 256 by layer, 1..255 palette; a true colour answers the
  // nearest palette index.
  Adesk::Int16 colorIndex() const;
  void setColorIndex(Adesk::Int16 index);
  void setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
  // Red, green and blue of a true colour or of a palette entry; 0 for
  // by-layer and by-block.
  Adesk::UInt8 red() const;
  Adesk::UInt8 green() const;
  Adesk::UInt8 blue() const;
  Adesk::UInt32 color() const { return mValue; }
  void setColor(Adesk::UInt32 packed) { mValue = packed; }

  bool operator==(const AcCmEntityColor& o) const { return mValue == o.mValue; }
  bool operator!=(const AcCmEntityColor& o) const { return mValue != o.mValue; }

  // The palette: red, green and blue of index 1..255 (0 and 256 give black).
  static void lookUpRGB(Adesk::Int16 index, Adesk::UInt8& red, Adesk::UInt8& green, Adesk::UInt8& blue);
  static Adesk::Int16 lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);

protected:
  Adesk::UInt32 mValue = static_cast<Adesk::UInt32>(kByLayer) << 24;
};

class AcCmColor : public AcCmEntityColor {
public:
  AcCmColor() = default;
  AcCmColor(const AcCmEntityColor& c) : AcCmEntityColor(c) {}
  AcCmColor& operator=(const AcCmEntityColor& c)
  {
    AcCmEntityColor::operator=(c);
    return *this;
  }
  AcCmEntityColor entityColor() const { return *this; }
  Adesk::Boolean isByLayer() const { return AcCmEntityColor::isByLayer(); }
  Adesk::Boolean isByBlock() const { return AcCmEntityColor::isByBlock(); }
};

// The transparency of an entity: by layer, by block, or an alpha value
// (0 clear, 255 opaque). Packed as method byte (bits 24-31) plus alpha
// (bits 0-7); a default object is by layer and packs to 0.
class AcCmTransparency {
public:
  enum transparencyMethod : Adesk::UInt8 { kByLayer = 0, kByBlock = 1, kByAlpha = 2, kErrorValue = 3 };

  AcCmTransparency() = default;
  explicit AcCmTransparency(Adesk::UInt8 alpha) { setAlpha(alpha); }
  explicit AcCmTransparency(double alphaPercent) { setAlphaPercent(alphaPercent); }

  void setAlpha(Adesk::UInt8 alpha) { mValue = (Adesk::UInt32(kByAlpha) << 24) | alpha; }
  Adesk::UInt8 alpha() const { return static_cast<Adesk::UInt8>(mValue & 0xFFu); }
  // Opacity 0.0 .. 1.0 (values outside are clamped), rounded to an alpha.
  void setAlphaPercent(double alphaPercent)
  {
    const double p = alphaPercent < 0.0 ? 0.0 : (alphaPercent > 1.0 ? 1.0 : alphaPercent);
    setAlpha(static_cast<Adesk::UInt8>(p * 255.0 + 0.5));
  }
  double alphaPercent() const { return alpha() / 255.0; }

  void setMethod(transparencyMethod method) { mValue = (Adesk::UInt32(method) << 24) | (mValue & 0xFFu); }
  transparencyMethod method() const { return static_cast<transparencyMethod>(mValue >> 24); }
  bool isByAlpha() const { return method() == kByAlpha; }
  bool isByBlock() const { return method() == kByBlock; }
  bool isByLayer() const { return method() == kByLayer; }
  bool isInvalid() const { return method() == kErrorValue; }
  bool isClear() const { return isByAlpha() && alpha() == 0; }
  bool isSolid() const { return isByAlpha() && alpha() == 255; }

  Adesk::UInt32 serializeOut() const { return mValue; }
  void serializeIn(Adesk::UInt32 value) { mValue = value; }

  bool operator==(const AcCmTransparency& o) const { return mValue == o.mValue; }
  bool operator!=(const AcCmTransparency& o) const { return mValue != o.mValue; }

private:
  Adesk::UInt32 mValue = 0;
};

namespace plat {
// Whether a colour packed as AcCmEntityColor::color() is one a colour can
// hold: a known method, a palette index within the palette, no value beside
// the methods that carry none. Readers of packed colours refuse others.
bool isPackedColor(Adesk::UInt32 packed);
}  // namespace plat
