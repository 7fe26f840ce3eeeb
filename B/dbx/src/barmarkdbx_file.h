#pragma once
// Shared by the barmark's DWG and DXF filers: the record's markers and
// version thresholds, and the conversions both readers make.
#include "barmarkdbx.h"

#include "KRV_CMDIDataManager.h"
#include "krv_basecheck.h"

#include "adesk.h"
#include "win/cstring.h"

namespace krv {
namespace reinf {
namespace barmarkfile {

constexpr Adesk::Int32 kEndMarker = 48664173;

// Record versions from which a field is filed.
constexpr long kSinceBendingRadius = 105;
constexpr long kSinceBendAngle = 107;
constexpr long kSinceSpiral = 114;
constexpr long kSinceStage = 302;
constexpr long kSinceDisplayComment = 400;
constexpr long kSinceStirrupMesh = 700;
constexpr long kSinceStVarE2Fix = 712;
constexpr long kSinceCPRMAddition = 807;
constexpr long kSinceHookRadius = 901;
constexpr long kSinceBarEnds = 1102;
constexpr long kSinceCouplerCatalogue = 1200;
// Records before this version are collected for the stirrup correction.
constexpr long kStirrupCorrectionBelow = 106;

// The additional label text is filed from 500 to 1099 and again from 1104.
inline bool hasAddLabelText(long v) { return (v >= 500 && v <= 1099) || v >= 1104; }
// The dropped switch of records 400 to 699.
inline bool hasOldSwitch(long v) { return v >= 400 && v <= 699; }

// The stage id for a stage name read from a record: the id of the name in
// the working drawing's stage list; a name not in it is added when `add`
// is true (-1 when the list refuses it); otherwise `current` stays.
int stageIdForName(const CString& name, bool add, int current);
// A stirrup-mesh length as either reader takes it: zero or below, short of
// the unset value -FLT_MAX, stands for a length not set.
double stirrupMeshLengthRead(double stored);
// The name of the stage id in the working drawing's list, empty when none.
CString stageNameOf(int id);
// The notice that E2 tables must be made again, shown once per drawing and
// flag.
void showE2TableNotice(KRV_CDocData<bool>& pending);

}  // namespace barmarkfile
}  // namespace reinf
}  // namespace krv

#define KRV_BM_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcBarMark, __LINE__)
