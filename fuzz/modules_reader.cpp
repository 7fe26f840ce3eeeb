// Reads drawings with every module of the object-enabler loader's list
// loaded (as far as the build holds them), so that the records of the
// modules' objects go through their readers, audits, drawing and writers
// instead of staying proxies. The first byte chooses the format: even for
// DXF text, odd for the binary drawing format; the rest is the drawing.
// The drawing is opened as the host opens it; a drawing that opens is
// audited with fixes, what then audits clean must save in both formats and
// open again (saveandreopen.h), the records of the structural-analysis
// modules' classes alike from its DXF and its binary copy, and its model
// space is drawn.
// Half of the time the custom mutator makes one of the record mutations of
// recordmutator.h, each as often: a group of a module's record of another
// kind, a handle of such a record naming the record's own object or one of
// another class, a property-tree key of many dots, an integer at the top of
// its width, a real not finite or subnormal. Else it mutates as libFuzzer
// does.
#include "everymodule.h"
#include "recordmutator.h"
#include "saveandreopen.h"

#include "drawingpicture.h"
#include "hostdocument.h"


#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "io/drawingfile.h"
#include "rx/rxclass.h"
#include "rx/rxdict.h"
#include "win/codepage.h"
#include "win/files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using Format = cadhost::HostDocument::Format;

Acad::ErrorStatus readDrawing(AcDbDatabase* db, Format format, const std::uint8_t* data, std::size_t size)
{
  if (format == Format::Binary) return plat::readBinaryDrawing(db, std::vector<std::uint8_t>(data, data + size), L"fuzz.krvdwg");
  return plat::readDxf(db, std::string(reinterpret_cast<const char*>(data), size), L"fuzz.dxf");
}

// Opens a saved drawing as the host does, and gives its saves.
bool reopen(const DrawingReader& read, const Saves& saves)
{
  cadhost::HostDocument document(std::make_unique<AcDbDatabase>(false), L"saved");
  document.opened();
  if (read.read(document.database()) != Acad::eOk) return false;
  document.readComplete(read.dxf ? Format::Dxf : Format::Binary);
  return saveInto(document.database(), saves);
}

// The modules whose records are compared between the DXF and the binary
// copy: pre-processor, finite elements, slab model, structural elements,
// building axes, cross sections and prestressing.
const wchar_t* const kComparedModules[] = {L"marvexon201_x64.dbx",     L"krviquilmar201_x64.dbx",
                                           L"krvitasvine201_x64.dbx",  L"krvidorvane201_x64.dbx",
                                           L"krv_vurn201_x64.dbx",     L"krv_brisvane201_x64.dbx",
                                           L"krv_prestressing201_x64.dbx"};

// The DXF names of the classes those modules register.
std::set<std::string> g_comparedKinds;

std::set<std::string> classDxfNames()
{
  std::set<std::string> names;
  std::unique_ptr<AcRxDictionaryIterator> it(acrxClassDictionary->newIterator());
  for (; !it->done(); it->next())
    if (const AcRxClass* cls = AcRxClass::cast(it->object()); cls && cls->dxfName())
      names.insert(plat::toUtf8(cls->dxfName()));
  return names;
}

// Notes the classes a module just loaded brought when it is one of those
// compared.
void noteComparedClasses(const std::wstring& path, std::set<std::string>& before)
{
  std::set<std::string> now = classDxfNames();
  const std::wstring file = plat::widePath(plat::pathFromWide(path).filename());
  if (std::find(std::begin(kComparedModules), std::end(kComparedModules), file) != std::end(kComparedModules))
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                        std::inserter(g_comparedKinds, g_comparedKinds.end()));
  before = std::move(now);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
  // The modules lie beside this program, as in an installation.
  std::set<std::string> known = classDxfNames();
  const int loaded = krvfuzz::loadEveryModule(
      krvfuzz::programFolder(), [&](const std::wstring& path) { noteComparedClasses(path, known); });
  std::fprintf(stderr, "krv_fuzz_modules: %d modules of the loader's list loaded, %zu classes compared in both formats\n",
               loaded, g_comparedKinds.size());
  plat::messageSink().setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0) return 0;
  const Format format = (data[0] & 1) != 0 ? Format::Binary : Format::Dxf;
  plat::messageSink().clear();
  cadhost::HostDocument document(std::make_unique<AcDbDatabase>(false), L"fuzz");
  document.opened();
  AcDbDatabase* db = document.database();
  if (readDrawing(db, format, data + 1, size - 1) != Acad::eOk) {
    // What was read is written again all the same.
    std::string dxf;
    plat::writeDxf(db, dxf);
    std::vector<std::uint8_t> bytes;
    plat::writeBinaryDrawing(db, bytes);
    return 0;
  }
  document.readComplete(format);
  checkSavesAndReopens(*db, reopen, &g_comparedKinds);
  // After the saves: an entity may keep what a draw in a view sized (the
  // texts of a band), which its next save's graphics then show.
  cadhost::drawModelSpace(db);
  document.close();
  plat::messageSink().clear();
  return 0;
}

namespace {

// The record mutations, each in DXF text and in a binary drawing.
struct RecordMutation {
  bool (*dxf)(std::string& text, std::uint32_t seed);
  bool (*binary)(std::vector<std::uint8_t>& file, std::uint32_t seed);
};

const RecordMutation kRecordMutations[] = {
    {krvfuzz::swapDxfGroupKind, krvfuzz::swapBinaryItemKind},
    {krvfuzz::swapDxfHandle, krvfuzz::swapBinaryHandle},
    {krvfuzz::dottedTreeKeyDxf, krvfuzz::dottedTreeKeyBinary},
    {krvfuzz::hugeCountDxf, krvfuzz::hugeCountBinary},
    {krvfuzz::hostileRealDxf, krvfuzz::hostileRealBinary},
    {krvfuzz::linkLoopDxf, krvfuzz::linkLoopBinary},
    {krvfuzz::foreignExtensionDictionaryDxf, krvfuzz::foreignExtensionDictionaryBinary},
};

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
  // Half of the time one of the record mutations, each as often.
  if (size > 1 && seed % 2 == 0) {
    constexpr unsigned kCount = sizeof kRecordMutations / sizeof kRecordMutations[0];
    const RecordMutation& mutation = kRecordMutations[(seed / 2) % kCount];
    const std::uint32_t rest = seed / 2 / kCount;
    bool changed = false;
    std::vector<std::uint8_t> bytes;
    if ((data[0] & 1) == 0) {
      std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
      changed = mutation.dxf(text, rest);
      bytes.assign(text.begin(), text.end());
    } else {
      bytes.assign(data + 1, data + size);
      changed = mutation.binary(bytes, rest);
    }
    if (changed && bytes.size() + 1 <= maxSize) {
      std::memcpy(data + 1, bytes.data(), bytes.size());
      return bytes.size() + 1;
    }
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}
