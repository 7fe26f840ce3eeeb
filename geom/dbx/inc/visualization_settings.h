#pragma once
// Display settings of a structural system: colours, sizes and on/off
// switches addressed by index, and the colour value the drawing code uses.
#include "geomExport.h"

#include "adesk.h"
#include "db/cmcolor.h"

#include <boost/array.hpp>
#include <boost/function.hpp>

namespace krv {

// A colour as red, green, blue and alpha in 0..1 (values outside are kept).
struct KRVGEOM_EXPORT ColourRGBA {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  double alpha = 1.0;

  ColourRGBA() = default;
  ColourRGBA(double r, double g, double b, double a = 1.0) : red(r), green(g), blue(b), alpha(a) {}

  // Set by RGB, each channel clamped into 0..1; alpha is not used.
  AcCmColor toAcCmColor() const;
  // The traits' true colour of the same channels, colour method by RGB.
  AcCmEntityColor toEntityColor() const;
};

// Named colours, all opaque.
struct KRVGEOM_EXPORT Colours {
  static const ColourRGBA Gray;
  static const ColourRGBA LightGray;
  static const ColourRGBA Black;
  static const ColourRGBA White;
  static const ColourRGBA Blue;
  static const ColourRGBA Red;
  static const ColourRGBA Yellow;
  static const ColourRGBA Cyan;
  static const ColourRGBA Green;
  static const ColourRGBA Purple;
};

namespace settings {

// One size entry: the stored value and its flags.
struct size {
  enum : Adesk::UInt32 { FIXED = 2 };  // not changed by scaleBy
  Adesk::UInt32 flags = 0;
  double value = 1.0;
};

struct KRVGEOM_EXPORT Settings {
  enum : unsigned int { CI_LAST = 300, SI_LAST = 300, SW_LAST = 300 };
  static constexpr Adesk::UInt32 kVersion = 15;

  using DefaultsFn = boost::function<void(Settings&, Adesk::UInt32 version, bool fresh)>;

  // Every colour white, every size 1.0 unflagged, every switch off, then
  // the defaults routine for the current version.
  explicit Settings(const DefaultsFn& defaults = DefaultsFn());
  Settings(const Settings& other) = default;
  // Copies the tables; keeps this table's version.
  Settings& operator=(const Settings& rhs);

  Adesk::UInt32 getVersion() const { return m_version; }
  static unsigned int numColours() { return CI_LAST; }
  static unsigned int numSizes() { return SI_LAST; }
  static unsigned int numSwitches() { return SW_LAST; }
  static unsigned int maxSwitchIndex() { return SW_LAST - 1; }

  // Every index is checked: above the last an assertion, then
  // std::out_of_range.
  ColourRGBA getColour(unsigned int idx) const;
  void setColour(unsigned int idx, const ColourRGBA& colour);
  double getSize(unsigned int idx) const;
  const size& getRawSize(unsigned int idx) const;
  void setSize(unsigned int idx, const size& entry);
  void setSize(unsigned int idx, double value);
  void setSizeFlags(unsigned int idx, Adesk::UInt32 flags);
  // Scaled sizes from the raw ones: fixed sizes as stored, others times f.
  void scaleBy(double f);
  Adesk::UInt8 getSwitch(unsigned int idx) const;
  void setSwitch(unsigned int idx, Adesk::UInt8 value);
  void setSwitchRange(unsigned int from, unsigned int to, Adesk::UInt8 value);
  bool isOn(unsigned int idx) const { return getSwitch(idx) == 1; }
  bool isOff(unsigned int idx) const { return getSwitch(idx) == 0; }

  // The colour packed as 0xRRGGBBAA, each channel truncated, unclamped.
  static Adesk::UInt32 from(const ColourRGBA& colour);

  Adesk::UInt32 m_version = kVersion;

private:
  boost::array<ColourRGBA, CI_LAST> m_colours;
  boost::array<size, SI_LAST> m_rawSizes;
  boost::array<double, SI_LAST> m_sizes;
  boost::array<Adesk::UInt8, SW_LAST> m_switches;
};

}  // namespace settings
}  // namespace krv
