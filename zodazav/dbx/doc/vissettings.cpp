// Defaults, upgrade steps and storage of a structural system's display
// settings.
#include "vissettings.h"

#include "serarchives.h"

#include "SmartAssert.h"

#include <cstdint>

namespace krv {
namespace doc {

using settings::Settings;
using int32 = std::int32_t;

namespace {

// Fills, upgrades, loads and saves a table of sizes, switches and colours. Defaults are layered in
// numbered steps: a fresh table takes them all, a stored one only those above its version, and
// later steps may overwrite earlier ones. Saving writes a format id, the version and three counted
// sections, which loading reads back in the same order. The version that loading returns tells
// which steps a table still lacks.
void Z(Settings& t, unsigned int i, double value) { t.setSize(i, settings::size{0, value}); }

void S(Settings& t, std::initializer_list<unsigned int> indexes, Adesk::UInt8 value)
{
  for (unsigned int i : indexes)
    t.setSwitch(i, value);
}

void C(Settings& t, std::initializer_list<unsigned int> indexes, const ColourRGBA& c)
{
  for (unsigned int i : indexes)
    t.setColour(i, c);
}

}  // namespace

void initVisSettings(Settings& t, Adesk::UInt32 v, bool fresh)
{
  // A table at version 10 runs steps 11 to 15 and skips 2 to 10. A changed default therefore needs
  // a new step number, because tables already past an old step never run it again.
  auto step = [&](Adesk::UInt32 n) { return fresh || v < n; };
  if (fresh) {
    // Clears the switches first, so those that no step names start as off.
    t.setSwitchRange(0, Settings::maxSwitchIndex(), 0);
    Z(t, 1, 1.0);
    t.setSizeFlags(1, settings::size::FIXED);
    Z(t, 2, 0.2);
    Z(t, 3, 0.6);
    Z(t, 4, 0.15);
    Z(t, 5, 0.2);
    Z(t, 6, 0.3);
    Z(t, 7, 0.2);
    S(t, {0, 1, 2, 3, 4}, 1);
    const ColourRGBA& red = Colours::Red;
    // All four channels are scaled, alpha included: a channel of 1.0 becomes 0.9.
    C(t, {151, 152, 153, 154}, ColourRGBA(red.red * 0.9, red.green * 0.9, red.blue * 0.9, red.alpha * 0.9));
    S(t, {21, 22, 23, 24, 25, 26, 27, 28, 29}, 1);
    S(t, {61, 62}, 1);
    S(t, {63}, 0);
    S(t, {64}, 1);
    C(t, {51}, Colours::Blue);
    C(t, {52}, Colours::Cyan);
    C(t, {54}, Colours::Purple);
    C(t, {53}, Colours::Yellow);
    C(t, {55}, Colours::Green);
    C(t, {56}, Colours::Blue);
    C(t, {57, 58}, Colours::Red);
    S(t, {202}, 1);
    S(t, {203, 204, 205, 201, 209, 207, 208, 206}, 0);
  }
  if (step(2)) {
    S(t, {105, 106, 107, 108, 103, 111}, 1);
    C(t, {101}, ColourRGBA(0.9, 0.2, 0.2, 1));
    C(t, {102}, ColourRGBA(0.9, 0.9, 0.5, 1));
    C(t, {103}, ColourRGBA(0, 0.4, 0.8, 1));
    S(t, {113, 114}, 1);
    C(t, {104}, ColourRGBA(127.0 / 255.0, 191.0 / 255.0, 1, 1));
    C(t, {105}, ColourRGBA(0.6, 0.8, 0.4, 1));
  }
  if (step(3)) {
    C(t, {106}, ColourRGBA(0.9, 0.9, 0.5, 1));
    // Already on in a fresh table; this line matters for tables below version 3, where it turns
    // the switch on whatever was stored.
    S(t, {202}, 1);
  }
  if (step(4))
    S(t, {115}, 1);
  if (step(5))
    S(t, {251, 252}, 1);
  if (step(6)) {
    C(t, {107}, Colours::Red);
    S(t, {120}, 1);
    S(t, {151, 116, 117, 118, 119, 121}, 0);
  }
  if (step(7)) {
    S(t, {122}, 1);
    S(t, {68, 65, 67, 69, 66}, 0);
    S(t, {5}, 1);
  }
  if (step(8)) {
    t.setSize(101, 0.1);
    // Step 6 turned switch 151 off, so this must come after it: a fresh table ends with 151 on.
    S(t, {6, 151}, 1);
  }
  if (step(9)) {
    S(t, {123}, 1);
    S(t, {124}, 0);
  }
  if (step(10))
    S(t, {125}, 0);
  if (step(11)) {
    C(t, {59}, Colours::Red);
    S(t, {30, 7}, 1);
    // Sizes 151 to 155 take these values in order, so 151 gets 3.0 and 155 gets 5.0.
    const double fixedSizes[] = {3.0, 5.0, 9.0, 10.0, 5.0};
    for (unsigned int k = 0; k < 5; ++k) {
      Z(t, 151 + k, fixedSizes[k]);
      t.setSizeFlags(151 + k, settings::size::FIXED);
    }
    C(t, {108}, Colours::Red);
    S(t, {126}, 0);
  }
  if (step(12)) {
    S(t, {270, 271}, 1);
    C(t, {251}, ColourRGBA(0.6, 0.6, 1, 1));
    S(t, {272}, 1);
    C(t, {252}, Colours::Yellow);
    C(t, {253}, ColourRGBA(0.25, 0.25, 0.4, 1));
  }
  if (step(13)) {
    S(t, {210}, 0);
    S(t, {211}, 1);
  }
  if (step(14)) {
    Z(t, 8, 0.2);
    C(t, {1, 2}, Colours::Red);
  }
  if (step(15))
    S(t, {127, 128}, 0);
  // Runs on every call, even when no step applied. In a fresh table size 1 is 1.0, so the factor
  // is 1.
  t.scaleBy(t.getSize(1));
}

int loadVisSettings(Settings& settings, serialization::BinaryInArchive& in)
{
  std::int32_t id = 0;
  in & id;
  if (id != 1) {
    KRV_ASSERT(id == 1)(id);
    return 0;
  }
  std::int32_t version = 0;
  in & version;
  // The newer version number is returned although nothing was loaded, which lets a caller tell
  // this case from the 0 of a foreign format.
  if (version > static_cast<std::int32_t>(settings.getVersion())) {
    KRV_ASSERT(version <= static_cast<int32>(settings.getVersion()))(version)(settings.getVersion());
    return version;
  }
  // The tables are read into a copy: counts beyond the table or beyond the
  // record's bytes make the record one of another format, and the table
  // stays as it was.
  Settings read(settings);
  // Bytes per item as saved: a packed 32-bit colour, a float plus 32-bit flags for a size, and one
  // byte for a switch.
  const struct {
    unsigned int limit;
    std::uint64_t itemBytes;
  } parts[] = {{settings.numColours(), 4}, {settings.numSizes(), 8}, {settings.numSwitches(), 1}};
  for (int part = 0; part < 3; ++part) {
    if (in.remaining() < 4)
      return 0;
    std::int32_t stored = 0;
    in & stored;
    // Widened to a signed 64-bit value so that a negative count stays negative when compared with
    // the unsigned limits.
    const long long count = stored;
    if (part == 0) {
      KRV_ASSERT(count <= settings.numColours())(count)(settings.numColours());
    } else if (part == 1) {
      KRV_ASSERT(count <= settings.numSizes())(count)(settings.numSizes());
    } else {
      KRV_ASSERT(count <= settings.numSwitches())(count)(settings.numSwitches());
    }
    // Ten sizes need 80 bytes, so 79 remaining bytes reject the record. A count below the limit is
    // accepted, and the entries beyond it keep the values the table had before.
    if (count < 0 || count > parts[part].limit ||
        static_cast<std::uint64_t>(count) * parts[part].itemBytes > in.remaining())
      return 0;
    for (long long i = 0; i < count; ++i) {
      const auto idx = static_cast<unsigned int>(i);
      if (part == 0) {
        std::uint32_t packed = 0;
        in & packed;
        // Red is in the highest byte and alpha in the lowest: 0xFF000080 gives red 1.0, green and
        // blue 0, and alpha 128/255, about 0.5.
        read.setColour(idx, ColourRGBA(((packed >> 24) & 0xFF) / 255.0, ((packed >> 16) & 0xFF) / 255.0,
                                       ((packed >> 8) & 0xFF) / 255.0, (packed & 0xFF) / 255.0));
      } else if (part == 1) {
        float value = 0;
        std::uint32_t flags = 0;
        in & value & flags;
        read.setSize(idx, static_cast<double>(value));
        read.setSizeFlags(idx, flags);
      } else {
        std::uint8_t value = 0;
        in & value;
        read.setSwitch(idx, value);
      }
    }
  }
  // Reached only when all three sections were read, so a rejected record leaves no partial
  // changes.
  settings = read;
  return version;
}

void saveVisSettings(const Settings& settings, serialization::BinaryOutArchive& out)
{
  // The order and widths written from here on must match loadVisSettings exactly, since the record
  // holds no field names.
  out & std::int32_t(1) & static_cast<std::int32_t>(settings.getVersion());
  out & static_cast<std::int32_t>(settings.numColours());
  for (unsigned int i = 0; i < settings.numColours(); ++i)
    out & static_cast<std::uint32_t>(Settings::from(settings.getColour(i)));
  out & static_cast<std::int32_t>(settings.numSizes());
  for (unsigned int i = 0; i < settings.numSizes(); ++i) {
    // Value and flags are stored side by side for each size. The value is narrowed to float, so
    // 0.2 comes back only to float precision.
    const settings::size& raw = settings.getRawSize(i);
    out & static_cast<float>(raw.value) & static_cast<std::uint32_t>(raw.flags);
  }
  out & static_cast<std::int32_t>(settings.numSwitches());
  for (unsigned int i = 0; i < settings.numSwitches(); ++i)
    out & static_cast<std::uint8_t>(settings.getSwitch(i));
}

}  // namespace doc
}  // namespace krv
