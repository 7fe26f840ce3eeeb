/*
 * Answers fixed questions by table or simple rule: the text of a shape code and the code of a
 * text, a mesh type name without its suffix, three grade names, and how many lapped meshes cover a
 * run. The two shape tables are separate and not mirror images, so a change to one usually needs a
 * look at the other.
 */
#include "krvb_lookups.h"

#include "KRV_CRcParam.h"
#include "krv_basecheck.h"
#include "krvb_rcutils.h"
#include "krvtolerance.h"

#include <cmath>
#include <cwchar>
#include <limits>

namespace {

const char* const kSrcLookups = "B/dbx/src/krvb_lookups";

constexpr double kGlEps = 2.220446049250313e-10;
constexpr double kGlEpsF = 0.0011920928955078125;

// One shape code's text under each of two conventions; getNorm4Shape() chooses, with norm0 taken
// for 0 or when there are no parameters.
struct ShapeText {
  const wchar_t* norm0;
  const wchar_t* other;
};

// Indexed by shape code; codes 9 and 10 have no text.
const ShapeText kShapeTexts[] = {
    {L"B1", L"31"},  {L"B2", L"31"},     {L"B3", L"B3"},   {L"C1", L"C1"},    {L"C2", L"C2"},
    {L"C3", L"C3"},  {L"D1", L"99"},     {L"E2", L"E2"},   {L"X1", L"X1"},    {nullptr, nullptr},
    {nullptr, nullptr}, {L"D2", L"99-3D"}, {L"E1", L"E1"}, {L"E3", L"67"},    {L"B4", L"B4"},
    {L"D3", L"99-3D"}, {L"D3a", L"99-3D"}, {L"A1", L"A1"}, {L"A2", L"A2"},    {L"A3", L"A3"},
    {L"A4", L"A4"},  {L"VE", L"VE"},     {L"00", L"00"},   {L"11", L"11"},    {L"12", L"12"},
    {L"12", L"12"},  {L"13", L"13"},     {L"15", L"15"},   {L"21", L"21"},    {L"25", L"25"},
    {L"26", L"26"},  {L"31", L"31"},     {L"33", L"33"},   {L"41", L"41"},    {L"44", L"44"},
    {L"46", L"46"},  {L"31", L"31"},     {L"67", L"67"},   {L"77", L"77"},    {L"99", L"99"},
    {L"X3D", L"99-3D"},
};
constexpr int kShapeCount = sizeof kShapeTexts / sizeof kShapeTexts[0];
static_assert(kShapeCount == 41, "shape codes run from 0 to 40");

struct TextShape {
  const wchar_t* text;
  int shape;
};

// In the order the texts are tried.
const TextShape kTextShapes[] = {
    {L"A1", 17}, {L"A2", 18}, {L"A3", 19}, {L"A4", 20}, {L"B1", 0},   {L"B2", 1},  {L"B3", 2},  {L"B4", 14},
    {L"C1", 3},  {L"C2", 4},  {L"C3", 5},  {L"D1", 6},  {L"D2", 11},  {L"D3", 15}, {L"D3a", 16}, {L"E1", 12},
    {L"E2", 7},  {L"E3", 13}, {L"VE", 21}, {L"", 21},   {L"X1", 8},   {L"00", 22}, {L"11", 23}, {L"12", 24},
    {L"13", 26}, {L"15", 27}, {L"21", 28}, {L"25", 29}, {L"26", 30},  {L"31", 31}, {L"33", 32}, {L"41", 33},
    {L"44", 34}, {L"46", 35}, {L"51", 36}, {L"67", 37}, {L"77", 38},  {L"99", 39},
};

constexpr int kUnknownShape = 10;

}  // namespace

// Codes 9 and 10 and those outside 0 to 40 raise an assertion and give a filler text instead of
// failing.
CString krvGetShapeAsStr(KRV_CNBEnums::ShapeForm shape)
{
  const int code = static_cast<int>(shape);
  const ShapeText* entry = code >= 0 && code < kShapeCount ? &kShapeTexts[code] : nullptr;
  if (!entry || !entry->norm0) {
    ::krv::base::raiseAssert("0", kSrcLookups, __LINE__);
    return CString(L"Never to reach!");
  }
  const KRV_CRcParam* param = krvGetRcParam();
  const bool norm0 = !param || param->getNorm4Shape() == 0;
  return CString(norm0 ? entry->norm0 : entry->other);
}

// Compares the whole text, letter case included. An unmatched text such as "99-3D" gives code 10,
// which has no text of its own. Going there and back can change a code: 25 prints as "12", which
// reads back as 24.
KRV_CNBEnums::ShapeForm krvGetStrAsShape(const CString& text)
{
  for (const TextShape& entry : kTextShapes)
    if (text == entry.text) return static_cast<KRV_CNBEnums::ShapeForm>(entry.shape);
  return static_cast<KRV_CNBEnums::ShapeForm>(kUnknownShape);
}

// Strips one suffix at most, and only in capitals: a name ending in "-B" loses two characters, one
// in "-BT" three.
CString makeNakedSMType(const CString& name)
{
  if (name.Right(2) == L"-B") return name.Left(name.GetLength() - 2);
  if (name.Right(3) == L"-BT") return name.Left(name.GetLength() - 3);
  return name;
}

// The buffer must have room for seven wide characters, the end mark included; no length is
// checked.
wchar_t* krv_bbmatrDBX(wchar_t* buffer)
{
  std::wcscpy(buffer, L"C20/25");
  return buffer;
}

void krv_bmmatrDBX(CString& grade) { grade = L"B500A"; }

void krv_bsmatrDBX(CString& grade) { grade = L"B500B"; }

// Each mesh after the first adds its length less one lap. With mesh 5, lap 0.5 and run 12, the
// advance is 4.5, steps 2.56, so n is 3 and the last mesh has rest 3 to cover.
int lytkX_Meshes_PassMesh_LapFix(double& rest, double meshLength, double runLength, double lap, int accept)
{
  const double advance = meshLength - lap;
  // Dividing before advance is tested does no harm: a zero advance gives infinity or NaN, which
  // the negated tests below turn away.
  const double steps = (runLength - lap + kGlEps) / advance;
  // A mesh that does not reach past its lap never covers the run, and a
  // count beyond the integers cannot be given either.
  if (!(advance > kGlEps) || !(std::fabs(steps) < std::numeric_limits<int>::max() - 1)) {
    rest = runLength;
    return -1;
  }
  int n = static_cast<int>(steps) + 1;
  rest = runLength - (n - 1) * advance;
  // A rest equal to the lap is already covered by the mesh before. With mesh 5, lap 0.5 and run
  // 9.5, n is first 3 with rest 0.5, then 2 with rest 0.
  if ((n > 1 && ::krv::base::tolEqual(rest, lap, kGlEpsF)) || std::fabs(lap) > rest) {
    --n;
    rest = 0.0;
  }
  // A last piece shorter than one and a half laps, or a lap over half the mesh, counts only if the
  // caller accepts it; rest is set even when -1 is returned.
  if (lap > meshLength / 2.0 || (rest > kGlEps && rest < 1.5 * std::fabs(lap))) return accept ? n : -1;
  return n;
}
