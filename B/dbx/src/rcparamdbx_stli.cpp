// The drawing's table of bar diameters.
#include "KRV_CSTLIinDWG.h"

#include "krvb_filing.h"
#include "krvb_rcutils.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

#include <cmath>

namespace {

// Keeps a real diameter and a bar-number text for each nominal bar diameter in one table, and
// files that table to DWG and DXF. Both lookups fill the table on demand: a diameter not yet held
// is entered through addDiameter, which takes missing values from the held entry, then from
// kSeries, then from the diameter itself. Each change ends in store, whose callers keep NaN out,
// since NaN equals nothing, itself included. Readers and writers share one order: the count, then
// nominal diameter, real diameter and text for each entry.
constexpr double kEps = 2.220446049250313e-10;

struct SeriesEntry {
  double nominal;
  double real;
  const wchar_t* text;
};

// Real diameters and bar-number texts by nominal diameter; the inch sizes
// are named by their bar numbers.
const SeriesEntry kSeries[] = {
    {4, 4, L"4"},           {4.5, 4.5, L"4.5"},       {5, 5, L"5"},           {5.5, 5.5, L"5.5"},
    {6, 7, L"6"},           {6.5, 6.5, L"6.5"},       {7, 7, L"7"},           {7.5, 7.5, L"7.5"},
    {8, 10, L"8"},          {8.5, 8.5, L"8.5"},       {9, 9, L"9"},           {9.5, 9.5, L"9.5"},
    {9.52, 9.52, L"3A"},    {10, 12, L"10"},          {10.5, 10.5, L"10.5"},  {11, 11, L"11"},
    {11.5, 11.5, L"11.5"},  {12, 14, L"12"},          {12.7, 12.7, L"4A"},    {14, 17, L"14"},
    {15.88, 15.88, L"5A"},  {16, 19, L"16"},          {19.05, 19.05, L"6A"},  {20, 24, L"20"},
    {22.22, 22.22, L"7A"},  {24, 29, L"24"},          {25, 30, L"25"},        {25.4, 25.4, L"8A"},
    {26, 31, L"26"},        {28, 34, L"28"},          {28.65, 28.65, L"9A"},  {30, 36, L"30"},
    {32, 38, L"32"},        {32.26, 32.26, L"10A"},   {35.81, 35.81, L"11A"}, {36, 43, L"36"},
    {40, 48, L"40"},        {43, 43, L"14A"},         {50, 60, L"50"},        {57.33, 57.33, L"18A"},
};

// Compares exactly, with no tolerance: 12.7 finds the entry with the text 4A, while 12.701 finds
// nothing and gives null.
const SeriesEntry* seriesEntry(double nominal)
{
  for (const SeriesEntry& entry : kSeries)
    if (entry.nominal == nominal) return &entry;
  return nullptr;
}

const CString& noText()
{
  // Static, so that the reference handed out for a NaN diameter stays valid after the call.
  static const CString empty;
  return empty;
}

}  // namespace

void KRV_CSTLIinDWG::store(double diameter, double realDiameter, const CString& name)
{
  // The subscript makes the entry when the diameter is new; a held entry has both its values
  // replaced.
  DiameterEntry& entry = diameters[diameter];
  entry.realDiameter = realDiameter;
  entry.barNumber = name;
}

// The name works in both directions: an empty one comes back filled with the text that was stored.
// On an empty table, diameter 20 with real diameter 0 and no name is stored as 24 and "20";
// diameter 13, which the series lacks, is stored as 13 with the text from krv_GetStr4Block.
void KRV_CSTLIinDWG::addDiameter(double diameter, double realDiameter, CString& name)
{
  if (std::isnan(diameter)) return;
  const auto it = diameters.find(diameter);
  const SeriesEntry* series = seriesEntry(diameter);
  // The negated comparison also catches NaN, so NaN, zero, negative values and anything below kEps
  // all count as not given.
  if (!(realDiameter >= kEps)) {
    if (it != diameters.end())
      realDiameter = it->second.realDiameter;
    else
      realDiameter = series ? series->real : diameter;
  }
  if (name.IsEmpty()) {
    if (it != diameters.end())
      name = it->second.barNumber;
    else
      name = series ? CString(series->text) : krv_GetStr4Block(diameter, nullptr, nullptr);
  }
  store(diameter, realDiameter, name);
}

const CString& KRV_CSTLIinDWG::getBarNumber(double diameter)
{
  if (std::isnan(diameter)) return noText();
  auto it = diameters.find(diameter);
  if (it == diameters.end()) {
    // An unknown diameter is entered with itself as the real diameter and this text, so even a
    // lookup can add to the table.
    CString name(L"so nicht!!");
    addDiameter(diameter, diameter, name);
    it = diameters.find(diameter);
  }
  return it->second.barNumber;
}

double KRV_CSTLIinDWG::getRealDiameter(double diameter)
{
  if (std::isnan(diameter)) return diameter;
  auto it = diameters.find(diameter);
  if (it == diameters.end()) {
    CString name;
    // Zero and the empty name both mean not given, so the series values are used: 16 on an empty
    // table is entered as 19, and 19 is returned.
    addDiameter(diameter, 0.0, name);
    it = diameters.find(diameter);
  }
  return it->second.realDiameter;
}

void KRV_CSTLIinDWG::getAllDiameters(std::set<double>& set) const
{
  // Adds to whatever the caller's set already holds; it is not cleared first.
  for (const auto& entry : diameters) set.insert(entry.first);
}

Acad::ErrorStatus KRV_CSTLIinDWG::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_RC_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(diameters.size())));
  for (const auto& entry : diameters) {
    KRV_RC_CHECK(filer->writeDouble(entry.first));
    KRV_RC_CHECK(filer->writeDouble(entry.second.realDiameter));
    KRV_RC_CHECK(filer->writeString(entry.second.barNumber.GetString()));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CSTLIinDWG::dwgInFields(AcDbDwgFiler* filer)
{
  Adesk::Int16 count = 0;
  KRV_RC_CHECK(filer->readInt16(&count));
  // A count of zero or less reads nothing, and a filer error ends the loop early. Entries go into
  // the table as it stands, replacing those of the same nominal diameter.
  for (int i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    double nominal = 0.0;
    double real = 0.0;
    AcString text;
    KRV_RC_CHECK(filer->readDouble(&nominal));
    KRV_RC_CHECK(filer->readDouble(&real));
    KRV_RC_CHECK(filer->readString(text));
    // A diameter that is not a number could never be found again.
    if (!std::isnan(nominal)) store(nominal, real, CString(text.kwszPtr()));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CSTLIinDWG::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_RC_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(diameters.size())));
  for (const auto& entry : diameters) {
    KRV_RC_CHECK(filer->writeDouble(AcDb::kDxfReal, entry.first));
    KRV_RC_CHECK(filer->writeDouble(AcDb::kDxfReal, entry.second.realDiameter));
    KRV_RC_CHECK(filer->writeString(AcDb::kDxfText, entry.second.barNumber.GetString()));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CSTLIinDWG::dxfInFields(AcDbDxfFiler* filer)
{
  krv::reinf::DxfGroups groups(filer, krv::reinf::kSrcRcParam);
  const int count = groups.int16(AcDb::kDxfInt16, __LINE__);
  groups.entries(count, AcDb::kDxfReal, __LINE__, [&](Adesk::Int64) {
    const double nominal = groups.real(AcDb::kDxfReal, __LINE__);
    const double real = groups.real(AcDb::kDxfReal, __LINE__);
    const CString text = groups.text(AcDb::kDxfText, __LINE__);
    // Tested only after all three groups are read, so a skipped entry still leaves the reader at
    // the start of the next one.
    if (!std::isnan(nominal)) store(nominal, real, text);
  });
  return filer->filerStatus();
}
