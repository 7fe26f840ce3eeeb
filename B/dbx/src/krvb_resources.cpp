/*
 * Holds the module's user texts in English and German and looks them up by id. When the module is
 * loaded, a constructor function finds the module's handle and registers both tables under it; on
 * unloading, a destructor function takes them back. The handle is the state all of this shares:
 * lookups make it the current resource handle for their duration, and without it nothing is
 * registered and each lookup ends in its fallback. A failed lookup is reported on the krvBeep
 * stream but still gives the caller a text.
 */
#include "krvb_resources.h"

#include "krvostream.h"

#include "ap/language.h"
#include "win/modules.h"
#include "win/resources.h"

namespace {

// This has to be the file name under which the module is loaded, since the handle is looked up by
// it. If the library is renamed and this name is not, the handle stays null, no table is
// registered, and callers get their fallback texts along with a warning for each lookup.
const wchar_t* const kModuleFileName = L"tekoralb201_x64.dbx";

// Each entry carries its own id, so a text is tied to its id and not to its place in the table.
// Texts with %s are format strings: kIdsSectionMissing takes two strings, kIdsNotFound one.
// Changing the number of placeholders means changing the code that fills them, as a formatting
// call cannot notice the difference. Blanks inside the quotes belong to the text, such as the
// leading one of kIdsSpiralWinding. A long text split over several lines is joined without a
// separator, so one of the pieces must bring the blank between the words.
const plat::StringResource kEnglish[] = {
    {krv::reinf::kIdsContinuous, L"CONTINUOUS"},
    {krv::reinf::kIdsUseInsteadOf, L"Use '%s' instead of %s"},
    {krv::reinf::kIdsTextStyleWord, L"Textstyle"},
    {krv::reinf::kIdsDashed, L"DASHED"},
    {krv::reinf::kIdsNotFound, L"%s not found"},
    {krv::reinf::kIdsLineTypeWord, L"Line type"},
    {krv::reinf::kIdsBMCopyText, L"Pos."},
    {krv::reinf::kIdsVELapLText, L"Overlapping length"},
    {krv::reinf::kIdsSpiralWinding, L" Helices"},
    {krv::reinf::kIdsVEText, L"VE"},
    {krv::reinf::kIdsVElfdmText, L"run"},
    {krv::reinf::kIdsStVarDeltaStr, L"Delta"},
    {krv::reinf::kIdsBM4SoCText, L"SoC:"},
    {krv::reinf::kIdsE2StVarRecreate,
     L"Because of a program change for E2 bar shapes, you have to recreate all STVAR tables for this bar shape!"},
    {krv::reinf::kIdsMeshAcross, L"Transversal"},
    {krv::reinf::kIdsMeshAlong, L"Longitudinal"},
    {krv::reinf::kIdsMeshDistance, L"Distance"},
    {krv::reinf::kIdsMeshText4Dim, L"L/W"},
    {krv::reinf::kIdsMeshOverlap, L"Overlapping"},
    {krv::reinf::kIdsMeshStirrupBend, L"Bend mesh in longitudinal dir"},
    {krv::reinf::kIdsMeshFormat, L"The meshes in \"%s\" have a wrong format"},
    {krv::reinf::kIdsDiameterFormat, L"The steelbar diameters in \"%s\" have a wrong format"},
    {krv::reinf::kIdsSpacerFormat, L"The spacers in \"%s\" have a wrong format"},
    {krv::reinf::kIdsSectionMissing, L"In \"%s\" the section \"%s\" is missing"},
    {krv::reinf::kIdsFadedOutPositions, L"One or more faded out reinforcement positions reside in the drawing"},
    {krv::reinf::kIdsDetailFrameDistribution,
     L"The calculation of the distribution reinforcement in detail frames was changed, please control the VE "
     L"layings"},
    {krv::reinf::kIdsVEFrameLengthsChanged,
     L"The calculation of the lengths of VE bars in frames for the running meters has changed in this program "
     L"version. Please control the results. More information about this in the log file"},
    {krv::reinf::kIdsS2LayingsConverted,
     L"In the drawing have been S2 layings, these have been changed into S1 layings. New generated Styles with "
     L"ending '_S2' include the old display"},
    {krv::reinf::kIdsStageCaption, L"Stage of construction:"},
    {krv::reinf::kIdsInsertionPoint, L"Insertion point"},
    {krv::reinf::kIdsAngle, L"Angle"},
    {krv::reinf::kIdsNormal, L"Normale"},
    {krv::reinf::kIdsNmCorrection, L"Correction of secondary scale"},
    {krv::reinf::kIdsInABlock, L"In a block"},
    {krv::reinf::kIdsNoBreak, L"With the BREAK command you cannot work on a reinforcement objekt"},
    {krv::reinf::kIdsMoreThanOneProfile, L"Bar mark %s has more than one profile."},
    {krv::reinf::kIdsCheckWithBrowse, L"Please check that bar mark using Browse Rebar."},
    {krv::reinf::kIdsNothingInPM, L"No %s found in position management"},
    {krv::reinf::kIdsSteelbarObjects, L"Steelbar objects"},
    {krv::reinf::kIdsSteelbarExtracts, L"Steelbar extracts"},
    {krv::reinf::kIdsDamagedStage, L"Bauteil_damaged"},
    {krv::reinf::kIdsLayingArrow, L"Arrow"},
    {krv::reinf::kIdsLayingPointer, L"Pointer"},
    {krv::reinf::kIdsLayingHarp, L"Harp"},
    {krv::reinf::kIdsMaxLength, L"Max. Length"},
    {krv::reinf::kIdsMaxWidth, L"Max. Width"},
    {krv::reinf::kIdsYes, L"YES"},
    {krv::reinf::kIdsNo, L"NO"},
    {krv::reinf::kIdsLongitudinal, L"longitudinal"},
    {krv::reinf::kIdsTransversal, L"transversal"},
    {krv::reinf::kIdsMaterial, L"Material"},
    {krv::reinf::kIdsType, L"Type"},
    {krv::reinf::kIdsRealLength, L"Real length"},
    {krv::reinf::kIdsRealWidth, L"Real width"},
    {krv::reinf::kIdsPosition, L"Position"},
    {krv::reinf::kIdsTotal, L"Total %s"},
    {krv::reinf::kIdsWidthWord, L"width"},
    {krv::reinf::kIdsLengthWord, L"Length"},
    {krv::reinf::kIdsUsedMeshes, L"Used meshes"},
    {krv::reinf::kIdsNumberOfMeshes, L"Number of meshes"},
    {krv::reinf::kIdsMultiplier, L"Multiplier"},
    {krv::reinf::kIdsOffset, L"Offset"},
    {krv::reinf::kIdsListMeshesNotStored,
     L"The reinforcement was not laoded, so the list meshes will not be stored in the DWG/DXF file."},
    {krv::reinf::kIdsLoadReinforcement, L"Load the reinforcement through calling a reinforcement command."},
    {krv::reinf::kIdsListMeshesStoredThen, L"With saveing in DWG/DXF all list meshes will be stored in the file"},
    {krv::reinf::kIdsNoMeshesInDrawing, L"There are currently no meshes in the drawing"},
    {krv::reinf::kIdsLockedPositions, L"Locked positions can't be assigned another position"},
    {krv::reinf::kIdsInRevision, L"in revision"},
    {krv::reinf::kIdsDrawingMesh, L"Drawing mesh"},
    {krv::reinf::kIdsOnlyCompleteMeshes, L"Only complete meshes"},
    {krv::reinf::kIdsLayer, L"Layer"},
    {krv::reinf::kIdsCornerIndex, L"Index of the corner"},
    {krv::reinf::kIdsBendingDiameter, L"Bending diameter [ds]"},
    {krv::reinf::kIdsSteelbarStyle, L"Steelbar style"},
    {krv::reinf::kIdsNoLayingsWithoutBarmark,
     L"In the moment, no layings without an assigned barmark, resides in the drawing"},
    {krv::reinf::kIdsLayType, L"Lay type"},
    {krv::reinf::kIdsSteelbarLaying, L"Steelbar laying"},
    {krv::reinf::kIdsNoExtractAssigned, L"No extract assigned"},
    {krv::reinf::kIdsPartLengths, L"Part lengths"},
    {krv::reinf::kIdsSingleBar, L"Single bar"},
    {krv::reinf::kIdsStartPoint, L"Start point"},
    {krv::reinf::kIdsEndPoint, L"End point"},
    {krv::reinf::kIdsConnectingElement, L"Connecting element"},
    {krv::reinf::kIdsAnchorNut, L"Anchor"},
    {krv::reinf::kIdsThread, L"Thread"},
    {krv::reinf::kIdsCollar, L"Collar"},
    {krv::reinf::kIdsStirrupCountChanged,
     L"The calculation of the number of stirrup meshes has changed in this Tekoral version compared to the version "
     L"this drawing was created. By changes, the new functionality will be used. More information you will find in "
     L"the manual"},
    {krv::reinf::kIdsStVar, L"STVAR"},
    {krv::reinf::kIdsLaying, L"Laying"},
    {krv::reinf::kIdsTotalNumber, L"Total number"},
    {krv::reinf::kIdsBendingForm, L"Bending form"},
    {krv::reinf::kIdsDiameter, L"Diameter"},
    {krv::reinf::kIdsMiddleLength, L"Middle length"},
    {krv::reinf::kIdsAdditionalBars, L"Additional bars"},
    {krv::reinf::kIdsNotYetDefined, L"not yet defined"},
    {krv::reinf::kIdsStVarDumpCaption, L"Number   Pos.   -A-   -B-   -C-   -D-   -E-   Length"},
    {krv::reinf::kIdsSteelbarExtract, L"Steelbar extract"},
    {krv::reinf::kIdsInTheFormwork, L"%s in the formwork"},
    {krv::reinf::kIdsExtractCopy, L"Extract copy"},
    {krv::reinf::kIdsLayedBars, L"layed bars"},
    {krv::reinf::kIdsMeshStyleWord, L"mesh style"},
    {krv::reinf::kIdsExtractNotModifiable, L"This extract cannot be modified in this way"},
};

const plat::StringResource kGerman[] = {
    {krv::reinf::kIdsStVar, L"STVAR"},
    {krv::reinf::kIdsLaying, L"Verlegung"},
    {krv::reinf::kIdsTotalNumber, L"Gesamte St\u00fcckzahl"},
    {krv::reinf::kIdsBendingForm, L"Biegeform"},
    {krv::reinf::kIdsDiameter, L"Durchmesser"},
    {krv::reinf::kIdsMiddleLength, L"Mittlere L\u00e4nge"},
    {krv::reinf::kIdsAdditionalBars, L"Zusatzeisen"},
    {krv::reinf::kIdsNotYetDefined, L"noch nicht definiert"},
    {krv::reinf::kIdsStVarDumpCaption, L"Anzahl   Pos.   -A-   -B-   -C-   -D-   -E-   L\u00e4nge"},
    {krv::reinf::kIdsSteelbarExtract, L"Stabstahlauszug"},
    {krv::reinf::kIdsInTheFormwork, L"%s in der Schalung"},
    {krv::reinf::kIdsExtractCopy, L"Auszugskopie"},
    {krv::reinf::kIdsLayedBars, L"verlegte Eisen"},
    {krv::reinf::kIdsMeshStyleWord, L"Mattenstil"},
    {krv::reinf::kIdsExtractNotModifiable, L"Dieser Auszug kann so nicht ver\u00e4ndert werden"},
    {krv::reinf::kIdsContinuous, L"AUSGEZOGEN"},
    {krv::reinf::kIdsUseInsteadOf, L"Verwende an Stelle von '%s' %s"},
    {krv::reinf::kIdsTextStyleWord, L"Textstil"},
    {krv::reinf::kIdsDashed, L"STRICHLINIE"},
    {krv::reinf::kIdsNotFound, L"%s nicht gefunden"},
    {krv::reinf::kIdsLineTypeWord, L"Linientyp"},
    {krv::reinf::kIdsBMCopyText, L"Pos."},
    {krv::reinf::kIdsVELapLText, L"\u00dcbergreifungsl\u00e4nge"},
    {krv::reinf::kIdsSpiralWinding, L" Windungen"},
    {krv::reinf::kIdsVEText, L"VE"},
    {krv::reinf::kIdsVElfdmText, L"lfd"},
    {krv::reinf::kIdsStVarDeltaStr, L"Delta"},
    {krv::reinf::kIdsBM4SoCText, L"BT:"},
    {krv::reinf::kIdsE2StVarRecreate,
     L"Wegen einer Programm\u00e4nderung bei E2-Biegformen, m\u00fcssen Sie die STVAR-Tabellen dieser Biegform neu "
     L"erzeugen!"},
    {krv::reinf::kIdsMeshAcross, L"Quer"},
    {krv::reinf::kIdsMeshAlong, L"L\u00e4ngs"},
    {krv::reinf::kIdsMeshDistance, L"Abstand"},
    {krv::reinf::kIdsMeshText4Dim, L"L/B"},
    {krv::reinf::kIdsMeshOverlap, L"\u00dcbergreifung"},
    {krv::reinf::kIdsMeshStirrupBend, L"Matte um Tragrichtung biegen"},
    {krv::reinf::kIdsMeshFormat, L"Die Matten in \"%s\" haben ein falsches Format"},
    {krv::reinf::kIdsDiameterFormat, L"Die Stabstahldurchmesser in \"%s\" haben ein falsches Format"},
    {krv::reinf::kIdsSpacerFormat, L"Die Abstandshalter in \"%s\" haben ein falsches Format"},
    {krv::reinf::kIdsSectionMissing, L"In \"%s\" fehlt der Abschnitt \"%s\""},
    {krv::reinf::kIdsFadedOutPositions,
     L"In der Zeichnung existieren eine oder mehrere ausgeblendete Stabstahlpositionen"},
    {krv::reinf::kIdsDetailFrameDistribution,
     L"Die Berechnung der Verteilereisen im Detailrahmen wurde ge\u00e4ndert, bitte VE Verlegungen kontrollieren"},
    {krv::reinf::kIdsVEFrameLengthsChanged,
     L"Die Berechnung der L\u00e4ngen von VE Eisen in Rahmen f\u00fcr laufende Meter hat sich mit dieser "
     L"Programmversion ge\u00e4ndert, bitte Werte kontrollieren. N\u00e4heres dazu in der LOG Datei"},
    {krv::reinf::kIdsS2LayingsConverted,
     L"In der Zeichnung befanden sich S2 Verlegungen, diese wurde in S1 Typen umgewandelt. Neu generierte Stile "
     L"mit Endung '_S2' erzeugen das alte Aussehen"},
    {krv::reinf::kIdsStageCaption, L"Bauteil:"},
    {krv::reinf::kIdsInsertionPoint, L"Einf\u00fcgepunkt"},
    {krv::reinf::kIdsAngle, L"Winkel"},
    {krv::reinf::kIdsNormal, L"Normale"},
    {krv::reinf::kIdsNmCorrection, L"Nebenma\u00dfstabskorrektur"},
    {krv::reinf::kIdsInABlock, L"In einem Block"},
    {krv::reinf::kIdsNoBreak, L"Mit dem BRUCH Kommando k\u00f6nnen keine Bewehrungsobjekte bearbeitet werden"},
    {krv::reinf::kIdsMoreThanOneProfile, L"F\u00fcr Position %s existieren mehrere Ausz\u00fcge."},
    {krv::reinf::kIdsCheckWithBrowse, L"Bitte Position \u00fcber Stabstahl-Bl\u00e4ttern kontrollieren."},
    {krv::reinf::kIdsNothingInPM, L"Keine %s im Positionsmanagement gefunden"},
    {krv::reinf::kIdsSteelbarObjects, L"Stabstahlobjekte"},
    {krv::reinf::kIdsSteelbarExtracts, L"Stabstahlausz\u00fcge"},
    {krv::reinf::kIdsDamagedStage, L"Bauteil_damaged"},
    {krv::reinf::kIdsLayingArrow, L"Pfeil"},
    {krv::reinf::kIdsLayingPointer, L"Zeiger"},
    {krv::reinf::kIdsLayingHarp, L"Harfe"},
    {krv::reinf::kIdsMaxLength, L"Max. L\u00e4nge"},
    {krv::reinf::kIdsMaxWidth, L"Max. Breite"},
    {krv::reinf::kIdsYes, L"JA"},
    {krv::reinf::kIdsNo, L"NEIN"},
    {krv::reinf::kIdsLongitudinal, L"l\u00e4ngs"},
    {krv::reinf::kIdsTransversal, L"quer"},
    {krv::reinf::kIdsMaterial, L"Material"},
    {krv::reinf::kIdsType, L"Typ"},
    {krv::reinf::kIdsRealLength, L"Tats\u00e4chliche L\u00e4nge"},
    {krv::reinf::kIdsRealWidth, L"Tats\u00e4chliche Breite"},
    {krv::reinf::kIdsPosition, L"Position"},
    {krv::reinf::kIdsTotal, L"Gesamte %s"},
    {krv::reinf::kIdsWidthWord, L"Breite"},
    {krv::reinf::kIdsLengthWord, L"L\u00e4nge"},
    {krv::reinf::kIdsUsedMeshes, L"Verwendete Matten"},
    {krv::reinf::kIdsNumberOfMeshes, L"Anzahl Matten"},
    {krv::reinf::kIdsMultiplier, L"Multiplikator"},
    {krv::reinf::kIdsOffset, L"Versetzung"},
    {krv::reinf::kIdsListMeshesNotStored,
     L"Die Bewehrung wurde nicht geladen, somit werden die Listenmatten nicht in der DWG/DXF gespeichert."},
    {krv::reinf::kIdsLoadReinforcement, L"Laden Sie die Bewehrung, in dem Sie einen Bewehrungsbefehl aufrufen."},
    {krv::reinf::kIdsListMeshesStoredThen,
     L"Beim Speichern in DWG/DXF werden dann die Listenmatten mit in der Datei gespeichert"},
    {krv::reinf::kIdsNoMeshesInDrawing, L"In der Zeichnung gibt es momentan keine Matten"},
    {krv::reinf::kIdsLockedPositions, L"Matten bestehen bereits, das Einf\u00fcgen wird abgebrochen"},
    {krv::reinf::kIdsInRevision, L"in Bearbeitung"},
    {krv::reinf::kIdsDrawingMesh, L"Zeichnungsmatte"},
    {krv::reinf::kIdsOnlyCompleteMeshes, L"Nur als ganze Matten"},
    {krv::reinf::kIdsLayer, L"Layer"},
    {krv::reinf::kIdsCornerIndex, L"Index der Ecke"},
    {krv::reinf::kIdsBendingDiameter, L"Biegerollendurchmesser [ds]"},
    {krv::reinf::kIdsSteelbarStyle, L"Stabstahlstil"},
    {krv::reinf::kIdsNoLayingsWithoutBarmark,
     L"Momentan befinden sich keine Verlegungen ohne zugewiesenen Auszug in der Zeichnung"},
    {krv::reinf::kIdsLayType, L"Verlegeart"},
    {krv::reinf::kIdsSteelbarLaying, L"Stabstahlverlegung"},
    {krv::reinf::kIdsNoExtractAssigned, L"Kein Auszug zugeordnet"},
    {krv::reinf::kIdsPartLengths, L"Teill\u00e4ngen"},
    {krv::reinf::kIdsSingleBar, L"Einzelstab"},
    {krv::reinf::kIdsStartPoint, L"Anfangspunkt"},
    {krv::reinf::kIdsEndPoint, L"Endpunkt"},
    {krv::reinf::kIdsConnectingElement, L"Verbindungselement"},
    {krv::reinf::kIdsAnchorNut, L"Ankermutter"},
    {krv::reinf::kIdsThread, L"Gewinde"},
    {krv::reinf::kIdsCollar, L"Muffe"},
    {krv::reinf::kIdsStirrupCountChanged, krv::reinf::kStirrupCountChangedDe},
    // The display-change notice exists in German only.
    {krv::reinf::kIdsDisplayChanged,
     L"Die Einstellung \"Ganze St\u00fcckzahl\" bei Verteilereisen wird nun nur noch bei Positionen angewendet, welche "
     L"in Schnitten pro laufende Meter verlegt wurden."},
    {krv::reinf::kIdsDisplayChangedOption, L"Meldung nicht mehr anzeigen."},
};

// Null until the registration below has run, and for good if the module is not found by its name.
// It is set to null before any code of the module runs, so even a very early reader sees null and
// not a random value. Only the registration writes it.
HINSTANCE g_instance = nullptr;

// Runs by itself when the library is loaded; nothing calls it by name. No priority is given, so
// its order against the static initializers of other source files is not fixed: one that loads a
// text too early finds the handle still null and gets the fallback with the warning. Code that
// needs translated texts should therefore ask for them when it uses them and not while static
// objects are being set up.
__attribute__((constructor)) void registerReinforcementStrings()
{
  // Asks for a module that is already loaded and does not load one itself.
  g_instance = GetModuleHandleW(kModuleFileName);
  // Tables registered under a null handle would not belong to this module, so neither language is
  // registered then. The destructor function makes the same test, which keeps registering and
  // unregistering in step.
  if (!g_instance) return;
  // Both languages go under the same handle, told apart by the language code. The number of
  // entries is worked out from the array, so a new entry needs no count to be changed. This holds
  // only while the tables are true arrays: with a pointer in place of the array, sizeof would give
  // the size of the pointer and the count would be wrong.
  plat::registerStringTable(g_instance, plat::kLanguageEnglish, kEnglish, sizeof kEnglish / sizeof kEnglish[0]);
  plat::registerStringTable(g_instance, plat::kLanguageGerman, kGerman, sizeof kGerman / sizeof kGerman[0]);
}

// The counterpart of the registration, run when the library is unloaded or the process ends. The
// tables lie in this module's memory and were handed over as pointers, so no registration should
// outlast the module. One call is enough for both languages, as it goes by the handle alone.
__attribute__((destructor)) void unregisterReinforcementStrings()
{
  // Nothing was registered when the handle is null, so there is nothing to take back.
  if (g_instance) plat::unregisterStringTables(g_instance);
}

}  // namespace

// Gives the rest of the module the handle its texts are registered under. The answer is null
// before the registration has run or when the module was not found, so callers have to allow for
// that.
HINSTANCE krv::reinf::moduleInstance() { return g_instance; }

// Answers the text of the id, or a copy of the fallback when it cannot be had, so the caller need
// not test for failure. The fallback also appears in the warning, where it is the only hint at
// which text is missing, since the id is not printed; a telling fallback is therefore worth
// passing even where the table has the text. Being a reference, it may be a temporary built in the
// call, as layingTypeAsStr does.
CString krv_loadResString(unsigned id, const CString& fallback)
{
  // Without a handle the lookup is skipped altogether and the code goes straight to the warning.
  // The braces also limit the switched resource handle: it is put back before the warning is
  // written, and on the early return once the result has been built.
  if (g_instance) {
    // Our own resources are current while the text is looked up.
    plat::ScopedResourceHandle ownResources(g_instance);
    CString text;
    // Reads the handle that the scope object has just made current, so the order of these lines
    // matters: asked for earlier, it could be that of another module, in which the same id may
    // mean another text or none. A failed load does not return here but falls through to the
    // warning.
    if (text.LoadString(AfxGetResourceHandle(), id)) return text;
  }
  // This constructor takes the count first and the character second, giving a row of 52 stars. The
  // same row is written above and below the message to set it off from other output.
  const std::wstring stars(52, L'*');
  CString warning;
  // Format takes a variable argument list, so the plain character pointer is passed for %s and not
  // the CString object. With the fallback Pfeil, the line names "Pfeil" as the string not found.
  // The wording is fixed here and not loaded from the tables, as looking it up could fail in the
  // same way and call this function again.
  warning.Format(L"Achtung String \"%s\" nicht gefunden", fallback.GetString());
  krvBeep << stars.c_str() << endl;
  krvBeep << warning << endl;
  krvBeep << stars.c_str() << endl;
  // Reached both without a handle and after a failed load. Nothing is remembered about the
  // failure, so each further request for the same id tries again and writes the three lines again.
  return fallback;
}
