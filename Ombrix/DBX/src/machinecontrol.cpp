// The machine-control file of a carpet: the checks and questions before
// writing, the header records with the check number of the day, the four
// address blocks, the element records and the carpet line. The bar lines
// are the realisation's (machinecontrolbars.cpp).
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_AdresseInfo.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_machinecontrol.h"
#include "om_module.h"

#include "krv_basecheck.h"

#include "ap/commandline.h"
#include "win/codepage.h"
#include "win/filereplace.h"
#include "win/files.h"
#include "win/localdate.h"
#include "win/messagebox.h"
#include "win/resources.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace krv {
namespace ombrix {
namespace machinecontrol {

std::string format(const char* pattern, ...)
{
  va_list args;
  va_start(args, pattern);
  va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, pattern, args);
  va_end(args);
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 0u, '\0');
  if (size > 0) std::vsnprintf(&text[0], text.size() + 1, pattern, again);
  va_end(again);
  return text;
}

std::string ansi(const CString& text) { return plat::toAnsi(static_cast<const wchar_t*>(text)); }

namespace {
constexpr double kWhole = 1e-6;

// The whole number the value lies at, if it is that close to one.
bool nearWhole(double value, double& whole)
{
  whole = std::round(value);
  return std::fabs(value - whole) < kWhole;
}
}  // namespace

int cutToInteger(double value)
{
  double whole = 0.0;
  return static_cast<int>(nearWhole(value, whole) ? whole : std::trunc(value));
}

int raiseToInteger(double value)
{
  double whole = 0.0;
  return static_cast<int>(nearWhole(value, whole) ? whole : std::ceil(value));
}

}  // namespace machinecontrol
}  // namespace ombrix
}  // namespace krv

namespace {

using namespace krv::ombrix::machinecontrol;

CString text(int id) { return KRV_COMBRIX_ARX_Interface::getStringFromResource(id); }

bool answeredYes(const CString& carpetName, const CString& question, UINT style)
{
  return AfxMessageBox(carpetName + L": " + question, style) == IDYES;
}

// The carpet line: its fields' widths, the message telling that a field
// was too long (0: none of its own), and whether a field counts at all.
constexpr int kFieldCount = 10;
constexpr std::size_t kWidths[kFieldCount] = {10, 20, 16, 10, 10, 10, 10, 10, 10, 10};
constexpr int kTooLongMessages[kFieldCount] = {1095, 1096, 1097, 1098, 1099, 1100, 0, 0, 1102, 0};
constexpr int kMaterialField = 6;

// Tells on the command line which fields are too long; they are cut after.
void reportTooLongFields(const std::string (&fields)[kFieldCount])
{
  bool any = false;
  for (int k = 0; k < kFieldCount; ++k)
    if (k != kMaterialField && fields[k].size() != kWidths[k]) any = true;
  if (!any) return;
  acutPrintf(L"%ls\n", static_cast<const wchar_t*>(text(1094)));
  for (int k = 0; k < kFieldCount; ++k)
    if (kTooLongMessages[k] && fields[k].size() > kWidths[k])
      acutPrintf(L"%ls\n", static_cast<const wchar_t*>(text(kTooLongMessages[k])));
}

// The number the production machine recognises the files of this program
// by: made from the day of writing alone.
long checkNumber(const plat::LocalDate& date)
{
  const long long day = 372LL * date.year + 31LL * (date.month - 1) + (date.day - 1);
  const long long n = (day * 7919 + 4711) % 99991;
  return static_cast<long>(n < 0 ? n + 99991 : n);
}

// "-" when the carpet is rolled against its direction's axis. The bounds
// keep the geometric zero of 2.2204460492503131e-10 around pi/2, 3pi/2
// and pi.
const char* rollSense(const KRV_COMBRIX_Carpet& carpet)
{
  const AcGeVector2d roll = carpet.getDefinition().rollDirection();
  if (carpet.inXsiDirection()) {
    const double a = AcGeVector2d(0, 1).angleTo(roll);
    return a >= 1.570796326572852 && a <= 4.712388980606734 ? "-" : "+";
  }
  const double a = AcGeVector2d(1, 0).angleTo(roll);
  return a >= 3.1415926533677485 ? "-" : "+";
}

// The height of the bar axis above the slab's bottom in millimetres: an
// eta carpet lies on the xsi bars of its layer.
int barAxisHeight(const KRV_COMBRIX_Carpet& carpet)
{
  const KRV_COMBRIX_Area& area = carpet.getArea();
  double diameter = 0.0, xsiDiameter = 0.0, spacing = 0.0;
  area.getBasicLayingParams(carpet.onLowerLayer(), carpet.inXsiDirection(), diameter, spacing);
  area.getBasicLayingParams(carpet.onLowerLayer(), true, xsiDiameter, spacing);
  const double fromFace = diameter / 2.0 + (carpet.inXsiDirection() ? 0.0 : xsiDiameter) + 30.0;
  return cutToInteger(carpet.onLowerLayer() ? fromFace : carpet.slabWidth() * 1000.0 - fromFace);
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void tellNotWritten(const CString& carpetName, const CString& path)
{
  CString message;
  message.Format(text(1207), static_cast<const wchar_t*>(path));
  AfxMessageBox(carpetName + L": " + message, MB_OK | MB_ICONWARNING);
}

void writeFile(const KRV_COMBRIX_Carpet& carpet, const CString& path)
{
  const CString name = carpet.fullName();
  const KRV_COMBRIX_CarpetDefinition& definition = carpet.getDefinition();
  const KRV_COMBRIX_CarpetRealisation& realisation = carpet.getRealisation();
  const KRV_COMBRIX_Properties& properties = KRV_COMBRIX_Properties::instance();

  if (realisation.containesInvalidBars()) {
    realisation.describeBarsWithInvalidDiameters(name);
    if (!answeredYes(name, text(1190), MB_YESNO | MB_ICONWARNING)) return;
  }

  std::string fields[kFieldCount];
  fields[0] = format("%10s", ansi(properties.projectNr()).c_str());
  fields[1] = format("%-20s", ansi(properties.buildingProject()).c_str());
  fields[2] = format("%-16s", ansi(name).c_str());
  const int length = cutToInteger(definition.carpetLength() * 1000.0);
  const int width = cutToInteger(std::fabs(definition.leftEdge() - definition.rightEdge()) * 1000.0);
  fields[3] = format("%10d", length);
  fields[4] = format("%10d", width);
  if (width > 1000.0 * properties.maximalCarpetWidth(carpet.isAutomaticLaying()) &&
      !answeredYes(name, text(1103) + L"\n" + text(1104), MB_YESNO | MB_DEFBUTTON2))
    return;
  const int weight = cutToInteger(realisation.carpetWeight());
  fields[5] = format("%10d", weight);
  if (weight > 1000.0 * properties.maximalCarpetWeight() &&
      !answeredYes(name, text(1105) + L"\n" + text(1104), MB_YESNO | MB_DEFBUTTON2))
    return;

  const plat::LocalDate today = plat::localDate();
  fields[6] = format("%-10s", ansi(carpet.steelMaterial()).c_str());
  fields[7] = format("%-10s", format("%02d.%02d.%04d", today.day, today.month, today.year).c_str());
  // The machine counts belts that start beyond 525 mm from the one before
  // the edge, 1550 mm earlier.
  int beltStart = cutToInteger(definition.startOfInterconnects() * 1000.0 + 0.5);
  if (beltStart > 525) beltStart -= 1550;
  fields[8] = format("%10d", beltStart);
  fields[9] = format("%10d", definition.numberOfInterconnects());
  reportTooLongFields(fields);
  for (int k = 0; k < kFieldCount; ++k)
    if (fields[k].size() > kWidths[k]) fields[k].resize(kWidths[k]);

  const char* sense = rollSense(carpet);
  const bool plus = sense[0] == '+';
  const int firstOffset = carpet.inXsiDirection() ? (plus ? length : 0) : (plus ? width : 0);
  const int secondOffset = carpet.inXsiDirection() ? (plus ? 0 : width) : (plus ? length : 0);
  const std::string elementRecords[] = {
      format("$50 %10lu", carpet.carpetNumber()),
      format("$51 %10s", carpet.inXsiDirection() ? "XSI" : "ETA"),
      format("$52 %10s", carpet.onLowerLayer() ? "U" : "O"),
      format("$53 %10s", sense),
      format("$54 %10d", firstOffset),
      format("$55 %10d", secondOffset),
      format("$56 %10d", barAxisHeight(carpet)),
      format("$57 %10d", cutToInteger(carpet.slabWidth() * 1000.0)),
  };

  const auto records = [&](std::FILE* file) {
    auto line = [&](const std::string& record) {
      std::fputs(record.c_str(), file);
      std::fputs(kLineEnd, file);
    };
    line("$00 1" + std::string(59, ' '));
    line("$01 5" + std::string(59, ' '));
    line(format("$02 %-60s", ansi(KRV_COMBRIX_Properties::softwareVersion()).c_str()));
    line(format("$03 %-60ld", checkNumber(today)));
    const char* const addressTitles[KRV_COMBRIX_AdresseInfo::kSetCount] = {
        "; Teppichproduzent / Carpet Producer:", "; Teppichbesteller / Carpet ordered by:",
        "; Baustelle / Building Site:", "; Ingenieurbuero / Planning Office:"};
    const KRV_COMBRIX_AdresseInfo& addresses = KRV_COMBRIX_AdresseInfo::instance();
    for (int k = 0; k < KRV_COMBRIX_AdresseInfo::kSetCount; ++k) {
      line(addressTitles[k]);
      KRV_COMBRIX_Carpet::writeAddressDataSet(
          addresses.getDataSet(static_cast<KRV_COMBRIX_AdresseInfo::SetDescriptor>(k)), 10 * (k + 1), file);
    }
    line("; Element:");
    for (const std::string& record : elementRecords) line(record);
    line("; Teppichbeschreibung / Carpet Data:");
    std::string carpetLine;
    for (const std::string& field : fields) carpetLine += " " + field;
    line(carpetLine);
    realisation.writeMachineControl(file, name);
  };

  // Written as every file is saved: the old file stays as it was until the
  // new one is whole, and a file the machine cannot trust is never left.
  std::exception_ptr thrown;
  std::wstring why, warning;
  const bool written = plat::writeFileReplacing(
      plat::fromUtf8KeepingBytes(plat::fileSystemPath(std::wstring(path))),
      [&](int fd, std::wstring& failure) {
        failure = L"cannot write the file";
        const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        std::unique_ptr<std::FILE, FileCloser> file(own >= 0 ? ::fdopen(own, "wb") : nullptr);
        if (!file) {
          if (own >= 0) ::close(own);
          return false;
        }
        try {
          records(file.get());
        } catch (...) {
          thrown = std::current_exception();
          return false;
        }
        const bool failed = std::ferror(file.get()) != 0;
        return std::fclose(file.release()) == 0 && !failed;
      },
      why, warning);
  if (thrown) std::rethrow_exception(thrown);
  if (!written) tellNotWritten(name, path);
}

}  // namespace

void KRV_COMBRIX_Carpet::writeMachineControlFile(const CString& path)
{
  bool reported = false;
  try {
    assertReadEnabled();
    plat::ScopedResourceHandle own(krv::ombrix::moduleInstance());
    writeFile(*this, path);
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
}
