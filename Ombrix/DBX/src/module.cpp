// Start-up and unloading of the carpet module: the prerequisites loaded by
// name, the class registration, the demand-load entry, the redraw of
// carpets read from a drawing, and the module's string tables.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_AdresseInfo.h"
#include "KRV_COMBRIX_AreaSpec.h"
#include "KRV_COMBRIX_BasicParameters.h"
#include "KRV_COMBRIX_EventReactor.h"
#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "KRV_COMBRIX_PartitionEdgePlugin.h"
#include "KRV_COMBRIX_Properties.h"
#include "KRV_COMBRIX_PropDictProxy.h"
#include "KRV_COMBRIX_SlabPlugin.h"
#include "KRV_COMBRIX_SteelList.h"
#include "KRV_CReinfAreaObject.h"
#include "om_module.h"
#include "ombrix_com.h"
#include "ombrix_module.h"

#include "krvibase_module.h"

#include "ap/language.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxevent.h"
#include "rx/rxregsvc.h"
#include "win/modules.h"
#include "win/resources.h"

namespace {

// Callers find a text by its id, so the entries need no order. Placeholders are a contract with
// the caller: 1199 must take one string, one integer and six reals in that order, because
// writeMachineControl passes them so. Text 1178 is formatted twice: the first pass takes one
// integer, the number of decimals, and turns each doubled percent sign into a single one. With 1
// it yields "d = %.1f %s", which the second pass fills with the values.
const plat::StringResource kEnglish[] = {
    {1002, L"Weight of carpet: %.3f t"},
    {1046, L"Used positions:\n"},
    {1047, L"%d : Diameter %.1f%s, Length %.2f%s, Countl %d\n"},
    {1048, L"Pos."},
    {1049, L"Pieces."},
    {1050, L"d"},
    {1051, L"Length"},
    {1052, L"Type"},
    {1054, L"Comp. l"},
    {1055, L"kg"},
    {1056, L"Belt"},
    {1057, L"Netto weight (without belts and rolling aids) %s kg"},
    {1058, L"Brutto weight (incl. belts and rolling aids) %s kg"},
    {1059, L"Rolling-"},
    {1060, L"aid"},
    {1061, L"Needed diameter is to big"},
    {1064, L"Bar made shorter than calculated. Change anyhow?"},
    {1093, L"Bar might have been shorten to calculated length."},
    {1094, L"A parameter to be written into the machine control file was to long:"},
    {1095, L"Project number is too long"},
    {1096, L"Description of building project too long"},
    {1097, L"Name of carpet too long"},
    {1098, L"Description for carpet length too long"},
    {1099, L"Description for carpet width too long"},
    {1100, L"Text for carpet weight too long"},
    {1101, L"Material name too long"},
    {1102, L"Text for offset too long"},
    {1103, L"Carpet too broad to be manufactured."},
    {1104, L"Create machine control file anyhow?"},
    {1105, L"Carpet to heavy to be manufactured."},
    {1110, L"Cannot connect to Tekoral-B."},
    {1177, L"Bar which are not attached to at least two belts will not be exported. Details will be printed to the "
           L"text screen."},
    {1178, L"%%.0f %%s, d = %%.%df %%s, as = %%.2f cm{\\H0.75x;\\S2^;}/m"},
    {1179, L"Max as = %.2f cm{\\H0.75x;\\S2^;}/m"},
    {1186, L"The bar has a diameter not contained in %s (diameter is probalbly too big)"},
    {1190, L"The carpet cannot cover the necessary amount of steel in all places (for details see the text screen). "
           L"Export it?"},
    {1191, L"Bar ends outside of carpet boundaray. Please ensure carpet can be rolled out. Move bar end outside of "
           L"carpet?"},
    {1194, L"Belts at the left edge are missing. Zeto-file will be defective."},
    {1195, L"Carpet is not correct. Please call the \"audit\"-command."},
    {1196, L"Invalid bar at"},
    {1198, L"Total weight of all carpets (not including belts and rolling aids): %.3f kg"},
    {1199, L"%s: pos %d from %.3f,%.3f,%.3f to %.3f,%.3f,%.3f"},
    {1201, L"Carpet '%s', diameter invalid: pos %d, needed diameter %.0f from %.3f,%.3f,%.3f to %.3f,%.3f,%.3f"},
    {1206, L"Bar which are too close will not be exported. Details will be printed to the text screen."},
    {1207, L"The machine control file %s could not be written."},
    {1028, L"across"},
    {1029, L"along side"},
    {1030, L"Roll direction"},
    {1031, L"Name of the"},
    {1032, L"carpet"},
    {1033, L"here"},
    {1034, L"Mark this bar in red \\P(End of carpet)"},
    {1035, L"Name of carpet"},
    {1036, L"U"},
    {1037, L"O"},
    {1149, L"COM-connection to the norm-object failed."},
    {1185, L"Bar is O.K."},
    {1187, L"Bar exceeds maximum length  (parition carpet)."},
    {1188, L"The bar isn't attached to at least two belts (move the belts)."},
    {1189, L"The distance between a bar end and belt is too small (extent the bar or move the belts)"},
    {1192, L"Diameter = %s %s; length = %s %s"},
    {1193, L"Connection to Vistrel may fail, if Vistrel is not moved too."},
    {1197, L"Needed diameter was calculated as: %s %s"},
    {1202, L"Carpet '%s' is damaged and can only be recovered by 'Recreate'."},
    {1208, L"Carpet '%s' has no belts: more than %.0f belt lines would lie between its edges."},
    {1203, L"The carpets were created mirror-inverted. Please use the command 'Audit' to fix this error. "
           L"After that please update the production plans."},
    {1204, L"Mirror-inverted carpets were repaired. Please update the production plans."},
    {1205, L"Bar is too close to a neighbouring bar (distance below minimum distance)."},
};

const plat::StringResource kGerman[] = {
    {1002, L"Gewicht der Matte: %.3f t"},
    {1046, L"Verwendete Positionen:\n"},
    {1047, L"%d : Durchmesser %.1f%s, L\u00e4nge %.2f%s, Anzahl %d\n"},
    {1048, L"Pos."},
    {1049, L"Stk."},
    {1050, L"d"},
    {1051, L"L\u00e4nge"},
    {1052, L"Typ"},
    {1054, L"Ges. l"},
    {1055, L"kg"},
    {1059, L"Roll-"},
    {1060, L"hilfe"},
    {1061, L"Ben\u00f6tigter Durchmesser ist zu gro\u00df"},
    {1064, L"Stab wurde k\u00fcrzer als berechnet. Trotzdem \u00e4ndern?"},
    {1093, L"Stab wurde eventuell auf die berechnete L\u00e4nge gek\u00fcrzt."},
    {1094, L"Ein Wert f\u00fcr die Maschinensteuerdatei war zu lang:"},
    {1095, L"Projektnummer ist zu lang"},
    {1096, L"Bezeichnung des Bauvorhabens ist zu lang"},
    {1097, L"Name der Matte ist zu lang"},
    {1098, L"Angabe der Mattenl\u00e4nge ist zu lang"},
    {1099, L"Angabe der Mattenbreite ist zu lang"},
    {1100, L"Text f\u00fcr das Mattengewicht ist zu lang"},
    {1101, L"Materialname ist zu lang"},
    {1102, L"Text f\u00fcr den Versatz ist zu lang"},
    {1103, L"Matte ist zu breit f\u00fcr die Fertigung."},
    {1104, L"Maschinensteuerdatei trotzdem erzeugen?"},
    {1105, L"Matte ist zu schwer f\u00fcr die Fertigung."},
    {1110, L"Keine Verbindung zu Tekoral-B."},
    {1177, L"St\u00e4be, die nicht an mindestens zwei Gurten befestigt sind, werden nicht exportiert. Einzelheiten "
           L"stehen im Textfenster."},
    {1178, L"%%.0f %%s, d = %%.%df %%s, as = %%.2f cm{\\H0.75x;\\S2^;}/m"},
    {1179, L"Max as = %.2f cm{\\H0.75x;\\S2^;}/m"},
    {1186, L"Der Stab hat einen Durchmesser, den %s nicht enth\u00e4lt (Durchmesser ist wahrscheinlich zu gro\u00df)"},
    {1190, L"Die Matte kann den n\u00f6tigen Stahl nicht \u00fcberall abdecken (Einzelheiten im Textfenster). "
           L"Trotzdem exportieren?"},
    {1191, L"Stabende liegt au\u00dferhalb des Mattenrands. Bitte sicherstellen, dass die Matte ausgerollt werden "
           L"kann. Stabende au\u00dferhalb der Matte verschieben?"},
    {1194, L"Gurte am linken Rand fehlen. Die Zeto-Datei wird fehlerhaft."},
    {1195, L"Die Matte ist nicht korrekt. Bitte den Befehl \"Pr\u00fcfen\" aufrufen."},
    {1196, L"Ung\u00fcltiger Stab bei"},
    {1199, L"%s: Pos %d von %.3f,%.3f,%.3f bis %.3f,%.3f,%.3f"},
    {1201, L"Matte '%s', Durchmesser ung\u00fcltig: Pos %d, ben\u00f6tigter Durchmesser %.0f von %.3f,%.3f,%.3f bis "
           L"%.3f,%.3f,%.3f"},
    {1206, L"Zu nah liegende St\u00e4be werden nicht exportiert. Einzelheiten stehen im Textfenster."},
    {1207, L"Die Maschinensteuerdatei %s konnte nicht geschrieben werden."},
    {1028, L"quer"},
    {1029, L"l\u00e4ngs"},
    {1030, L"Rollrichtung"},
    {1031, L"Name der"},
    {1032, L"Matte"},
    {1033, L"hier"},
    {1034, L"Diesen Stab rot markieren \\P(Mattenende)"},
    {1035, L"Name der Matte"},
    {1036, L"U"},
    {1037, L"O"},
    {1056, L"Band"},
    {1057, L"Gesamtgewicht (ohne B\u00e4nder und Rollhilfen) %s kg"},
    {1058, L"Gesamtgewicht (inkl. B\u00e4nder und Rollhilfen) %s kg"},
    {1198, L"Gewicht aller Teppiche (ohne B\u00e4nder und Rollhilfen): %.3f kg"},
    {1149, L"Die COM-Verbindung zum Standardobjekt schlug fehl."},
    {1185, L"Stab ist in Ordnung."},
    {1187, L"Stab ist l\u00e4nger als die gr\u00f6\u00dfte Stabl\u00e4nge (Matte teilen)."},
    {1188, L"Der Stab ist nicht an mindestens zwei Gurten befestigt (Gurte verschieben)."},
    {1189, L"Der Abstand zwischen Stabende und Gurt ist zu klein (Stab verl\u00e4ngern oder Gurte verschieben)"},
    {1192, L"Durchmesser = %s %s; L\u00e4nge = %s %s"},
    {1193, L"Die Verbindung zu Vistrel kann verloren gehen, wenn Vistrel nicht mitverschoben wird."},
    {1197, L"Der ben\u00f6tigte Durchmesser wurde berechnet zu: %s %s"},
    {1202, L"Die Matte '%s' ist besch\u00e4digt und kann nur mit 'Neu erzeugen' wiederhergestellt werden."},
    {1208, L"Die Matte '%s' hat keine Gurte: mehr als %.0f Gurtlinien l\u00e4gen zwischen ihren R\u00e4ndern."},
    {1203, L"Die Matten wurden gespiegelt erzeugt. Bitte beheben Sie den Fehler mit dem Befehl 'Pr\u00fcfen'. "
           L"Aktualisieren Sie danach die Produktionspl\u00e4ne."},
    {1204, L"Gespiegelte Matten wurden repariert. Bitte aktualisieren Sie die Produktionspl\u00e4ne."},
    {1205, L"Stab liegt zu nah am Nachbarstab (Abstand unter dem kleinsten Abstand)."},
};

// Handle of this module, and the key under which its string tables are registered and removed. It
// stays null when the module is not found under kModuleFileName, and the functions that use it
// test for that. Its initial null is a constant, set before any constructor function runs, so it
// cannot overwrite the handle afterwards.
HINSTANCE g_instance = nullptr;
// Declared ahead because the constructor and destructor functions below call them before their
// definitions.
void attachExtensionModule();
void detachExtensionModule();

// Runs while the library is being loaded, before the host can call acrxEntryPoint, so the texts
// are already registered when onLoad starts.
__attribute__((constructor)) void registerCarpetStrings()
{
  g_instance = GetModuleHandleW(krv::ombrix::kModuleFileName);
  // Without a handle there is nothing to register the tables under, and the extension module is
  // not attached either.
  if (!g_instance) return;
  plat::registerStringTable(g_instance, plat::kLanguageEnglish, kEnglish, std::size(kEnglish));
  plat::registerStringTable(g_instance, plat::kLanguageGerman, kGerman, std::size(kGerman));
  attachExtensionModule();
}

// Undoes registerCarpetStrings in reverse order: the extension module is detached first, the
// string tables go last. Runs when the library is unloaded or the process ends, after any call of
// onUnload.
__attribute__((destructor)) void unregisterCarpetStrings()
{
  detachExtensionModule();
  if (g_instance) plat::unregisterStringTables(g_instance);
}

// AfxInitExtensionModule fills this record and AfxTermExtensionModule needs the same one back, so
// it has to live as long as the module does.
AFX_EXTENSION_MODULE g_extension = {};
// True only between a successful attach and the detach. It keeps a second attach from initialising
// the record again and a detach without an attach from terminating it.
BOOL g_extensionAttached = FALSE;

// Used for loading in onLoad and for unloading in onUnload. Both calls must give the same name, or
// the linker cannot match the unload to the module it loaded.
constexpr const wchar_t* kComponentModule = L"KRV_RoreraRidu201_x64.dbx";
constexpr const wchar_t* kReinforcementModule = L"tekoralb201_x64.dbx";

void attachExtensionModule()
{
  if (!g_instance || g_extensionAttached) return;
  g_extensionAttached = AfxInitExtensionModule(g_extension, g_instance);
  // The pointer is not kept on purpose: the CDynLinkLibrary constructor enters the object in MFC's
  // own list of extension libraries, and AfxTermExtensionModule deletes it from there. Deleting it
  // here as well would free it twice.
  if (g_extensionAttached) new CDynLinkLibrary(g_extension);
}

void detachExtensionModule()
{
  if (!g_extensionAttached) return;
  // FALSE limits the clean-up to the current module state instead of all of them.
  AfxTermExtensionModule(g_extension, FALSE);
  g_extensionAttached = FALSE;
}

// The one reactor the module adds to the host's events.
KRV_COMBRIX_EventReactor* g_reactor = nullptr;

// Deletes the class when it is still the one the class stored.
template <class Class>
void deleteClass(const wchar_t* name)
{
  // A class found under the name but with another descriptor belongs to someone else and stays
  // registered. If rxInit did not run, gpDesc is null and cannot equal a class that was found, so
  // nothing is deleted.
  if (AcRxClass* cls = plat::rxFindClass(name); cls && cls == Class::gpDesc) {
    deleteAcRxClass(cls);
    // Cleared so that no dangling descriptor is left behind and a second call does nothing.
    Class::gpDesc = nullptr;
  }
}

// The order matters: the component module comes first because some classes have their parents
// there, then the classes register themselves, then the hierarchy is built, and the event reactor
// is added last, when the classes it may meet exist. onUnload takes these steps back.
void onLoad(void* appId)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  // An application is locked in memory by default; without this call the host would refuse to
  // unload it, and onUnload would not run on request.
  if (linker) linker->unlockApplication(appId);
  // Declares that the module copes with several open drawings; the host expects this from an
  // application that loads in its multiple-document mode.
  acrxRegisterAppMDIAware(appId);
  // The second argument chooses whether the linker prints load messages: this module is loaded
  // silently, the reinforcement module below is not.
  if (linker) linker->loadModule(kComponentModule, false, false);
  // Each rxInit registers one class with the host's runtime. A class added here also needs its
  // deleteClass line in onUnload and its entry in moduleClasses.
  KRV_COMBRIX_PaperSpaceDefinition::rxInit();
  KRV_COMBRIX_Carpet::rxInit();
  KRV_COMBRIX_SteelList::rxInit();
  KRV_COMBRIX_BasicParameters::rxInit();
  KRV_COMBRIX_AreaSpec::rxInit();
  KRV_COMBRIX_PropDictProxy::rxInit();
  KRV_COMBRIX_AdresseInfoProxy::rxInit();
  // Their parents are the construction-component module's, loaded above.
  KRV_CReinfAreaObject::rxInit();
  KRV_COMBRIX_SlabPlugin::rxInit();
  KRV_COMBRIX_PartitionEdgePlugin::rxInit();
  // Has to follow the last rxInit: it links the newly registered classes to their parents, and
  // until then runtime type checks such as isKindOf cannot be relied on for them.
  acrxBuildClassHierarchy();
  krv_writeLoaderDemandLoadEntry(L"KRV_OMBRIX_DBX");
  if (linker) {
    linker->loadModule(kComponentModule, false, false);
    linker->loadModule(kReinforcementModule, true, false);
  }
  // The test keeps a repeated initialisation from adding a second reactor, which would handle
  // every event twice.
  if (!g_reactor) {
    g_reactor = new KRV_COMBRIX_EventReactor();
    // With no event source the reactor is still created but stays unattached; onUnload deletes it
    // all the same.
    if (AcRxEvent* events = acrxEvent) events->addReactor(g_reactor);
  }
}

// Takes the module apart from the outside in: first the reactor through which the host calls in,
// then the COM side, then the classes, and at the end the modules those classes build on.
void onUnload()
{
  if (g_reactor) {
    // Removal comes before the delete, because the host keeps the bare pointer and would otherwise
    // call a freed object at its next event.
    if (AcRxEvent* events = acrxEvent) events->removeReactor(g_reactor);
    delete g_reactor;
    g_reactor = nullptr;
  }
  krv::ombrix::ComModule::instance().terminate();
  // Every class leaves before the prerequisites do: three of them have
  // their parents there, and no class may stay with a constructor in
  // unloaded code.
  deleteClass<KRV_COMBRIX_PartitionEdgePlugin>(L"KRV_COMBRIX_PartitionEdgePlugin");
  // The classes go in exactly the reverse of their rxInit order, so a class registered later is
  // gone before those registered ahead of it. Keep the two lists mirrored when adding one.
  deleteClass<KRV_COMBRIX_SlabPlugin>(L"KRV_COMBRIX_SlabPlugin");
  deleteClass<KRV_CReinfAreaObject>(L"KRV_CReinfAreaObject");
  deleteClass<KRV_COMBRIX_AdresseInfoProxy>(L"KRV_COMBRIX_AdresseInfoProxy");
  deleteClass<KRV_COMBRIX_PropDictProxy>(L"KRV_COMBRIX_PropDictProxy");
  deleteClass<KRV_COMBRIX_AreaSpec>(L"KRV_COMBRIX_AreaSpec");
  deleteClass<KRV_COMBRIX_BasicParameters>(L"KRV_COMBRIX_BasicParameters");
  deleteClass<KRV_COMBRIX_SteelList>(L"KRV_COMBRIX_SteelList");
  deleteClass<KRV_COMBRIX_Carpet>(L"KRV_COMBRIX_Carpet");
  deleteClass<KRV_COMBRIX_PaperSpaceDefinition>(L"KRV_COMBRIX_PaperSpaceDefinition");
  if (AcRxDynamicLinker* linker = acrxDynamicLinker) {
    // The reinforcement module was loaded last and is released first, while the component module
    // is still there.
    linker->unloadModule(kReinforcementModule, false);
    linker->unloadModule(kComponentModule, false);
  }
}

// The host sends the load-drawing message for each drawing it opens, so this runs many times in
// one session, and activate receives the same two tables each time.
void onDrawingLoad()
{
  KRV_COMBRIX_Properties::redrawRecordedCarpets();
  krv::ombrix::ComModule::instance().activate(&krv::ombrix::comClassTable(), &krv::ombrix::comAutomaticTable());
}

}  // namespace

// Null when the constructor function did not find the module by its file name, so callers have to
// allow for that.
HINSTANCE krv::ombrix::moduleInstance() { return g_instance; }

// Lists the classes in the order onLoad registers them. The descriptors are the ones onUnload
// deletes, so a returned list must not be kept beyond the unloading of the module.
std::vector<AcRxClass*> krv::ombrix::moduleClasses()
{
  return {KRV_COMBRIX_PaperSpaceDefinition::desc(), KRV_COMBRIX_Carpet::desc(),
          KRV_COMBRIX_SteelList::desc(),            KRV_COMBRIX_BasicParameters::desc(),
          KRV_COMBRIX_AreaSpec::desc(),             KRV_COMBRIX_PropDictProxy::desc(),
          KRV_COMBRIX_AdresseInfoProxy::desc(),     KRV_CReinfAreaObject::desc(),
          KRV_COMBRIX_SlabPlugin::desc(),           KRV_COMBRIX_PartitionEdgePlugin::desc()};
}

// The host looks this function up by its plain name, hence the C linkage and the export. Every
// message reaches the module through here, in the order initialise, load drawing, unload over its
// life.
extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  try {
    switch (msg) {
    case AcRx::kInitAppMsg: onLoad(appId); break;
    case AcRx::kUnloadAppMsg: onUnload(); break;
    case AcRx::kLoadDwgMsg: onDrawingLoad(); break;
    // Messages the module has no use for still get kRetOK, so the host does not take them for
    // failures.
    default: break;
    }
  } catch (...) {
    // No exception may cross into the host, whose caller does not expect one. It becomes an error
    // code instead, and for the initialise message the host then treats the load as failed.
    return AcRx::kRetError;
  }
  return AcRx::kRetOK;
}

ACRX_DEFINE_API_VERSION()
