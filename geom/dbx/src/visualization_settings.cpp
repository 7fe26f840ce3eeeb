// Display settings table and colour values.
#include "visualization_settings.h"

#include "SmartAssert.h"

#include <algorithm>

namespace krv {

namespace {

Adesk::UInt8 clampedChannel(double v)
{
  // Clamping comes before the cast, as converting a double outside the byte's range is undefined.
  // The fraction is cut off, not rounded: 0.5 gives 127.5 and then 127, while 1.5 gives 255.
  return static_cast<Adesk::UInt8>(std::clamp(v, 0.0, 1.0) * 255.0);
}

Adesk::UInt32 packedChannel(double v)
{
  // No clamping here: the low eight bits are kept, so 1.5 gives 382 and then 126. The mask keeps a
  // channel from spilling into its neighbours when from() joins them, and the step through long
  // long gives negative values a defined result.
  return static_cast<Adesk::UInt32>(static_cast<long long>(v * 255.0)) & 0xFFu;
}

}  // namespace

// The colour carries red, green and blue; alpha is dropped.
AcCmColor ColourRGBA::toAcCmColor() const
{
  AcCmColor colour;
  colour.setRGB(clampedChannel(red), clampedChannel(green), clampedChannel(blue));
  return colour;
}

AcCmEntityColor ColourRGBA::toEntityColor() const
{
  return AcCmEntityColor(clampedChannel(red), clampedChannel(green), clampedChannel(blue));
}

const ColourRGBA Colours::Gray{0.5, 0.5, 0.5};
const ColourRGBA Colours::LightGray{0.75, 0.75, 0.75};
const ColourRGBA Colours::Black{0.0, 0.0, 0.0};
const ColourRGBA Colours::White{1.0, 1.0, 1.0};
const ColourRGBA Colours::Blue{0.0, 0.0, 1.0};
const ColourRGBA Colours::Red{1.0, 0.0, 0.0};
const ColourRGBA Colours::Yellow{1.0, 1.0, 0.0};
const ColourRGBA Colours::Cyan{0.0, 1.0, 1.0};
const ColourRGBA Colours::Green{0.0, 1.0, 0.0};
const ColourRGBA Colours::Purple{160.0 / 255.0, 32.0 / 255.0, 240.0 / 255.0};

namespace settings {

Settings::Settings(const DefaultsFn& defaults)
{
  // The tables are filled before defaults runs, so the callback can set just the entries it cares
  // about and reads defined values for the others.
  m_colours.fill(ColourRGBA(1.0, 1.0, 1.0, 1.0));
  m_rawSizes.fill(size());
  m_sizes.fill(1.0);
  m_switches.fill(0);
  if (defaults)
    defaults(*this, kVersion, true);
}

Settings& Settings::operator=(const Settings& rhs)
{
  if (this == &rhs)
    return *this;
  // The version is compared but not copied, so both objects are expected to have the same one
  // beforehand.
  KRV_ASSERT(this->m_version == rhs.m_version)(this->m_version)(rhs.m_version);
  m_colours = rhs.m_colours;
  m_rawSizes = rhs.m_rawSizes;
  m_sizes = rhs.m_sizes;
  m_switches = rhs.m_switches;
  return *this;
}

ColourRGBA Settings::getColour(unsigned int idx) const
{
  KRV_ASSERT(idx < CI_LAST);
  return m_colours.at(idx);
}

void Settings::setColour(unsigned int idx, const ColourRGBA& colour)
{
  KRV_ASSERT(idx < CI_LAST);
  m_colours.at(idx) = colour;
}

// Gives the size as last set or scaled; getRawSize gives the unscaled entry with its flags. at()
// throws for an index past the end.
double Settings::getSize(unsigned int idx) const
{
  KRV_ASSERT(idx < SI_LAST);
  return m_sizes.at(idx);
}

const size& Settings::getRawSize(unsigned int idx) const
{
  KRV_ASSERT(idx < SI_LAST);
  return m_rawSizes.at(idx);
}

void Settings::setSize(unsigned int idx, const size& entry)
{
  KRV_ASSERT(idx < SI_LAST);
  m_rawSizes.at(idx) = entry;
  // Both tables are written, so the new size counts unscaled until scaleBy runs again.
  m_sizes.at(idx) = entry.value;
}

void Settings::setSize(unsigned int idx, double value)
{
  KRV_ASSERT(idx < SI_LAST);
  // The entry's flags are kept; just the value changes.
  m_rawSizes.at(idx).value = value;
  m_sizes.at(idx) = value;
}

void Settings::setSizeFlags(unsigned int idx, Adesk::UInt32 flags)
{
  KRV_ASSERT(idx < SI_LAST);
  // A changed flag shows in getSize after the next scaleBy, since m_sizes is not recomputed here.
  m_rawSizes.at(idx).flags = flags;
}

// Works from the raw values, so repeated calls do not add up: a raw size of 3 is 6 after
// scaleBy(2) and still 6 after a second scaleBy(2). A FIXED entry stays at 3.
void Settings::scaleBy(double f)
{
  for (unsigned int i = 0; i < SI_LAST; ++i) {
    const size& raw = m_rawSizes[i];
    m_sizes[i] = (raw.flags & size::FIXED) != 0 ? raw.value : f * raw.value;
  }
}

Adesk::UInt8 Settings::getSwitch(unsigned int idx) const
{
  KRV_ASSERT(idx < SW_LAST);
  return m_switches.at(idx);
}

void Settings::setSwitch(unsigned int idx, Adesk::UInt8 value)
{
  KRV_ASSERT(idx < SW_LAST);
  m_switches.at(idx) = value;
}

// Both ends are included, so from equal to to sets one switch.
void Settings::setSwitchRange(unsigned int from, unsigned int to, Adesk::UInt8 value)
{
  KRV_ASSERT(from < SW_LAST);
  KRV_ASSERT(to < SW_LAST);
  KRV_ASSERT(from <= to);
  // An index past the end throws before the counter could wrap.
  for (unsigned int i = from; i <= to; ++i)
    m_switches.at(i) = value;
}

Adesk::UInt32 Settings::from(const ColourRGBA& colour)
{
  // Red takes the highest byte and alpha the lowest: opaque red packs to 0xFF0000FF.
  return packedChannel(colour.red) << 24 | packedChannel(colour.green) << 16 | packedChannel(colour.blue) << 8 |
         packedChannel(colour.alpha);
}

}  // namespace settings
}  // namespace krv
