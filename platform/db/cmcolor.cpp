/*
 * Keeps a colour as one 32-bit number, the method in the top byte and its value in the lower 24
 * bits, and converts between palette indices and red, green and blue. The palette is mostly
 * computed by paletteEntry rather than stored; lookUpRGB reads one entry and lookUpACI searches
 * them all for the nearest. The colour getters go through these two when the stored method is not
 * the one asked for.
 */
#include "db/cmcolor.h"

#include <cstdlib>

namespace {
constexpr Adesk::UInt32 kValueMask = 0x00FFFFFFu;

// The mask keeps stray high bits out of the method byte, which lets setColorMethod pass the whole
// old number. Red 255, green 128, blue 0 gives the value 0xFF8000 under the method byte.
Adesk::UInt32 pack(AcCmEntityColor::Color method, Adesk::UInt32 value)
{
  return (static_cast<Adesk::UInt32>(method) << 24) | (value & kValueMask);
}

// The palette: 1..9 named colours, 10..249 24 hues at five brightness levels
// in full and half saturation, 250..255 six greys.
void paletteEntry(int index, int& r, int& g, int& b)
{
  // Row 0 only keeps rows and indices in step; both callers pass indices from 1 up.
  static const int named[10][3] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
                                   {0, 0, 255},   {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
  if (index < 10) {
    r = named[index][0];
    g = named[index][1];
    b = named[index][2];
    return;
  }
  if (index >= 250) {
    // Multiplying before the integer division spreads the rounding: 250 gives 51, 251 gives 91 and
    // 255 gives 255.
    const int grey = 51 + (index - 250) * 204 / 5;
    r = g = b = grey;
    return;
  }
  static const int level[5] = {255, 204, 153, 127, 76};
  // The tens choose the hue and the last digit the shade: digit / 2 picks the level, an odd digit
  // halves the saturation. Index 31 has hue 30, value 255 and saturation 0.5, so f is 0.5, t
  // 191.25 and p 127.5, which round to (255, 191, 128).
  const int hue = (index / 10 - 1) * 15;  // degrees
  const int digit = index % 10;
  const double value = level[digit / 2];
  const double saturation = (digit % 2 == 0) ? 1.0 : 0.5;
  const double sector = hue / 60.0;
  const int i = static_cast<int>(sector) % 6;
  const double f = sector - static_cast<int>(sector);
  const double p = value * (1 - saturation);
  const double q = value * (1 - saturation * f);
  const double t = value * (1 - saturation * (1 - f));
  double rr = 0, gg = 0, bb = 0;
  switch (i) {
  case 0: rr = value; gg = t; bb = p; break;
  case 1: rr = q; gg = value; bb = p; break;
  case 2: rr = p; gg = value; bb = t; break;
  case 3: rr = p; gg = q; bb = value; break;
  case 4: rr = t; gg = p; bb = value; break;
  default: rr = value; gg = p; bb = q; break;
  }
  r = static_cast<int>(rr + 0.5);
  g = static_cast<int>(gg + 0.5);
  b = static_cast<int>(bb + 0.5);
}
}  // namespace

AcCmEntityColor::AcCmEntityColor(Color method) : mValue(pack(method, 0))
{
  // An index of 0 is not a valid palette value for this method (see isPackedColor), so the colour
  // starts as the foreground index.
  if (method == kByACI)
    mValue = pack(kByACI, kACIforeground);
}

AcCmEntityColor::AcCmEntityColor(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
{
  setRGB(red, green, blue);
}

void AcCmEntityColor::setColorMethod(Color method)
{
  mValue = pack(method, mValue);
}

Adesk::Int16 AcCmEntityColor::colorIndex() const
{
  switch (colorMethod()) {
  case kByLayer: return kACIbyLayer;
  case kByBlock: return kACIbyBlock;
  case kByACI:
  case kByPen: return static_cast<Adesk::Int16>(mValue & 0xFFFF);
  case kForeground: return kACIforeground;
  // Ends without recursion, because red(), green() and blue() read the stored bits directly for
  // this method.
  case kByColor: return lookUpACI(red(), green(), blue());
  default: return kACInone;
  }
}

void AcCmEntityColor::setColorIndex(Adesk::Int16 index)
{
  if (index == kACIbyLayer)
    mValue = pack(kByLayer, 0);
  else if (index == kACIbyBlock)
    mValue = pack(kByBlock, 0);
  else if (index > 0 && index <= kACImaxValue)
    mValue = pack(kByACI, static_cast<Adesk::UInt16>(index));
  else
    mValue = pack(kNone, 0);
}

void AcCmEntityColor::setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
{
  mValue = pack(kByColor, (static_cast<Adesk::UInt32>(red) << 16) | (static_cast<Adesk::UInt32>(green) << 8) | blue);
}

Adesk::UInt8 AcCmEntityColor::red() const
{
  if (isByColor())
    return static_cast<Adesk::UInt8>(mValue >> 16);
  Adesk::UInt8 r, g, b;
  // Methods other than kByColor and kByACI pass index 0, which lookUpRGB answers with black;
  // green() and blue() work alike.
  lookUpRGB(isByACI() ? colorIndex() : 0, r, g, b);
  return r;
}

Adesk::UInt8 AcCmEntityColor::green() const
{
  if (isByColor())
    return static_cast<Adesk::UInt8>(mValue >> 8);
  Adesk::UInt8 r, g, b;
  lookUpRGB(isByACI() ? colorIndex() : 0, r, g, b);
  return g;
}

Adesk::UInt8 AcCmEntityColor::blue() const
{
  if (isByColor())
    return static_cast<Adesk::UInt8>(mValue);
  Adesk::UInt8 r, g, b;
  lookUpRGB(isByACI() ? colorIndex() : 0, r, g, b);
  return b;
}

void AcCmEntityColor::lookUpRGB(Adesk::Int16 index, Adesk::UInt8& red, Adesk::UInt8& green, Adesk::UInt8& blue)
{
  int r = 0, g = 0, b = 0;
  if (index > 0 && index <= kACImaxValue)
    paletteEntry(index, r, g, b);
  red = static_cast<Adesk::UInt8>(r);
  green = static_cast<Adesk::UInt8>(g);
  blue = static_cast<Adesk::UInt8>(b);
}

Adesk::Int16 AcCmEntityColor::lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
{
  int best = 1;
  long bestDistance = -1;
  for (int i = 1; i <= kACImaxValue; ++i) {
    int r, g, b;
    paletteEntry(i, r, g, b);
    const long d = static_cast<long>(r - red) * (r - red) + static_cast<long>(g - green) * (g - green) +
                   static_cast<long>(b - blue) * (b - blue);
    // The strict comparison gives a tie to the lowest index: (255, 0, 0) is both entry 1 and entry
    // 10, and 1 is returned.
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return static_cast<Adesk::Int16>(best);
}

// Accepts a number only if its top byte is a listed method and its value suits that method: any 24
// bits for kByColor, a palette index from 1 for the indexed methods, and 0 for those that carry no
// value.
bool plat::isPackedColor(Adesk::UInt32 packed)
{
  const Adesk::UInt32 value = packed & 0xFFFFFF;
  switch (packed >> 24) {
  case AcCmEntityColor::kByColor: return true;
  case AcCmEntityColor::kByACI:
  case AcCmEntityColor::kByPen: return value >= 1 && value <= AcCmEntityColor::kACImaxValue;
  case AcCmEntityColor::kByLayer:
  case AcCmEntityColor::kByBlock:
  case AcCmEntityColor::kForeground:
  case AcCmEntityColor::kLayerOff:
  case AcCmEntityColor::kLayerFrozen:
  case AcCmEntityColor::kNone: return value == 0;
  default: return false;
  }
}
