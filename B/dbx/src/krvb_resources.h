#pragma once
// The reinforcement module's string resources.
#include "tekoralb_export.h"

#include "win/cstring.h"
#include "win/windef.h"

namespace krv {
namespace reinf {

// Styles and their line and text entries.
constexpr unsigned kIdsContinuous = 4;
constexpr unsigned kIdsUseInsteadOf = 267;
constexpr unsigned kIdsTextStyleWord = 268;
constexpr unsigned kIdsDashed = 319;
constexpr unsigned kIdsNotFound = 407;
constexpr unsigned kIdsLineTypeWord = 1036;
constexpr unsigned kIdsBMCopyText = 10021;
constexpr unsigned kIdsVELapLText = 10372;
constexpr unsigned kIdsSpiralWinding = 10466;
constexpr unsigned kIdsVEText = 10646;
constexpr unsigned kIdsVElfdmText = 10733;
constexpr unsigned kIdsStVarDeltaStr = 23495;
constexpr unsigned kIdsBM4SoCText = 23497;
constexpr unsigned kIdsE2StVarRecreate = 23493;
// Fixed words of mesh labels.
constexpr unsigned kIdsMeshAcross = 134;
constexpr unsigned kIdsMeshAlong = 135;
constexpr unsigned kIdsMeshDistance = 297;
constexpr unsigned kIdsMeshText4Dim = 10112;
constexpr unsigned kIdsMeshOverlap = 13434;
constexpr unsigned kIdsMeshStirrupBend = 20141;

constexpr unsigned kIdsFadedOutPositions = 323;
constexpr unsigned kIdsInsertionPoint = 515;
// Listing of views.
constexpr unsigned kIdsAngle = 3623;
constexpr unsigned kIdsNormal = 10782;
constexpr unsigned kIdsNmCorrection = 10783;
constexpr unsigned kIdsInABlock = 10784;
// Views refuse the break command.
constexpr unsigned kIdsNoBreak = 40075;
constexpr unsigned kIdsMeshFormat = 23717;
constexpr unsigned kIdsDiameterFormat = 23718;
constexpr unsigned kIdsSpacerFormat = 23719;
constexpr unsigned kIdsSectionMissing = 23720;
constexpr unsigned kIdsDetailFrameDistribution = 40196;
constexpr unsigned kIdsVEFrameLengthsChanged = 23494;
constexpr unsigned kIdsS2LayingsConverted = 41304;
constexpr unsigned kIdsStageCaption = 23496;
constexpr unsigned kIdsDamagedStage = 41211;
constexpr unsigned kIdsDisplayChanged = 41212;
constexpr unsigned kIdsDisplayChangedOption = 41213;

// Numbering of barmarks.
constexpr unsigned kIdsMoreThanOneProfile = 41275;
constexpr unsigned kIdsCheckWithBrowse = 41274;
constexpr unsigned kIdsNothingInPM = 10634;
constexpr unsigned kIdsSteelbarObjects = 10635;
constexpr unsigned kIdsSteelbarExtracts = 10637;

// Laying-type texts. Slash, the two sections and the linear section have no
// entry: they show their German defaults.
constexpr unsigned kIdsLayingArrow = 1437;
constexpr unsigned kIdsLayingSlash = 51294;
constexpr unsigned kIdsLayingPointer = 23568;
constexpr unsigned kIdsLayingHarp = 23488;
constexpr unsigned kIdsLayingSection = 51289;
constexpr unsigned kIdsLayingSectionSchema = 51290;
constexpr unsigned kIdsLayingLinearSection = 23755;

// Listing of mesh types.
constexpr unsigned kIdsMaxLength = 292;
constexpr unsigned kIdsMaxWidth = 293;
constexpr unsigned kIdsYes = 294;
constexpr unsigned kIdsNo = 295;
constexpr unsigned kIdsLongitudinal = 298;
constexpr unsigned kIdsTransversal = 315;
constexpr unsigned kIdsMaterial = 4810;
constexpr unsigned kIdsType = 5289;
constexpr unsigned kIdsOnlyCompleteMeshes = 10599;

// Listings of bar additions.
constexpr unsigned kIdsLayer = 1041;
constexpr unsigned kIdsCornerIndex = 10604;
constexpr unsigned kIdsBendingDiameter = 10440;
constexpr unsigned kIdsSteelbarStyle = 10728;
constexpr unsigned kIdsConnectingElement = 40178;
constexpr unsigned kIdsAnchorNut = 10586;
constexpr unsigned kIdsThread = 10587;
constexpr unsigned kIdsCollar = 10588;

// Listing of placed meshes and the list-mesh notice of their writers.
constexpr unsigned kIdsRealLength = 299;
constexpr unsigned kIdsRealWidth = 310;
constexpr unsigned kIdsPosition = 1224;
constexpr unsigned kIdsMultiplier = 3486;
constexpr unsigned kIdsOffset = 10630;
constexpr unsigned kIdsListMeshesNotStored = 40192;
constexpr unsigned kIdsLoadReinforcement = 40193;
constexpr unsigned kIdsListMeshesStoredThen = 40194;

// Listing of mesh fields.
constexpr unsigned kIdsTotal = 316;
constexpr unsigned kIdsWidthWord = 1593;
constexpr unsigned kIdsLengthWord = 5111;
constexpr unsigned kIdsUsedMeshes = 10647;
constexpr unsigned kIdsNumberOfMeshes = 10648;
constexpr unsigned kIdsNoMeshesInDrawing = 40191;
constexpr unsigned kIdsLockedPositions = 40197;
constexpr unsigned kIdsInRevision = 13525;
constexpr unsigned kIdsDrawingMesh = 13526;

// Listing and numbering of laying-line views.
constexpr unsigned kIdsNoLayingsWithoutBarmark = 322;
constexpr unsigned kIdsLayType = 10035;
constexpr unsigned kIdsSteelbarLaying = 10759;
constexpr unsigned kIdsNoExtractAssigned = 40188;
constexpr unsigned kIdsPartLengths = 40189;
// Listing of single-bar views.
constexpr unsigned kIdsSingleBar = 40190;
constexpr unsigned kIdsStartPoint = 1060;
constexpr unsigned kIdsEndPoint = 2009;

// Listing of bending-shape views.
constexpr unsigned kIdsSteelbarExtract = 10682;
constexpr unsigned kIdsInTheFormwork = 10744;
constexpr unsigned kIdsExtractCopy = 10732;
constexpr unsigned kIdsLayedBars = 40179;
constexpr unsigned kIdsMeshStyleWord = 40195;
// Reading refused while an extract follows its barmark.
constexpr unsigned kIdsExtractNotModifiable = 10708;

// Listing and dump of variable-length tables.
constexpr unsigned kIdsStVar = 10739;
constexpr unsigned kIdsLaying = 10643;
constexpr unsigned kIdsTotalNumber = 10699;
constexpr unsigned kIdsBendingForm = 10659;
constexpr unsigned kIdsDiameter = 2083;
constexpr unsigned kIdsMiddleLength = 10707;
constexpr unsigned kIdsAdditionalBars = 40180;
constexpr unsigned kIdsNotYetDefined = 40101;
constexpr unsigned kIdsStVarDumpCaption = 40102;

// Mesh rows: the changed count of stirrup meshes.
constexpr unsigned kIdsStirrupCountChanged = 321;
// Its German text, also the fallback.
constexpr const wchar_t* kStirrupCountChangedDe =
    L"Die St\u00fcckzahlermittlung der B\u00fcgelmatten hat sich in der vorliegenden Version gegen\u00fcber der Version "
    L"mit der diese Zeichnung erstellt wurde ge\u00e4ndert. Bei \u00c4nderungen wird die neue Funktionalit\u00e4t "
    L"angewandt. N\u00e4here Informationen dazu finden Sie in der Hilfe bzw. im Handbuch";

// The module's own instance (its resources), null before the module is mapped.
HINSTANCE moduleInstance();

}  // namespace reinf
}  // namespace krv

// String resource id of this module in the interface language. A missing
// id is reported on krvBeep between two lines of 52 asterisks and answered
// with the fallback.
TEKORALB_EXPORT CString krv_loadResString(unsigned id, const CString& fallback);
