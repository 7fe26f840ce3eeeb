// Writes the copies of sample drawings that krv_fuzz_modules is seeded with
// besides the samples themselves, each led by the format byte the target
// expects ('0' DXF, '1' binary): the drawing opened as the host opens it,
// with every module of the loader's list loaded, saved in the binary format
// of version 1 (whose records stand one after the other, uncompressed) as
// NAME-EXT-v1.krvdwg and, for a binary sample, as DXF in NAME-EXT-saved.dxf
// (EXT the sample's extension).
//   krv_fuzz_sample_seeds FOLDER SAMPLE...
#include "everymodule.h"

#include "hostdocument.h"

#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "io/drawingfile.h"
#include "win/files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Format = cadhost::HostDocument::Format;

bool save(const std::filesystem::path& path, char format, const void* data, std::size_t size)
{
  std::ofstream out(path, std::ios::binary);
  out.put(format);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

bool writeCopies(const std::filesystem::path& folder, const std::filesystem::path& sample)
{
  std::ifstream in(sample, std::ios::binary);
  const std::vector<char> contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const bool dxf = sample.extension() == ".dxf";
  const std::wstring samplePath = plat::widePath(sample);
  cadhost::HostDocument document(std::make_unique<AcDbDatabase>(false), samplePath);
  document.opened();
  AcDbDatabase* db = document.database();
  const Acad::ErrorStatus read =
      dxf ? plat::readDxf(db, std::string(contents.begin(), contents.end()), samplePath)
          : plat::readBinaryDrawing(db, std::vector<std::uint8_t>(contents.begin(), contents.end()), samplePath);
  if (read != Acad::eOk) {
    std::fprintf(stderr, "%s: %ls\n", sample.c_str(), plat::lastIoError().text().c_str());
    return false;
  }
  document.readComplete(dxf ? Format::Dxf : Format::Binary);
  // reinforcement.dxf and reinforcement.krvdwg give reinforcement-dxf-v1.krvdwg and reinforcement-krvdwg-v1.krvdwg.
  const std::string name = sample.stem().string() + "-" + sample.extension().string().substr(1);
  std::vector<std::uint8_t> bytes;
  std::string text;
  bool ok = plat::writeBinaryDrawing(db, bytes, 1) == Acad::eOk &&
            save(folder / (name + "-v1.krvdwg"), '1', bytes.data(), bytes.size());
  if (!dxf)
    ok = ok && plat::writeDxf(db, text) == Acad::eOk && save(folder / (name + "-saved.dxf"), '0', text.data(), text.size());
  if (!ok)
    std::fprintf(stderr, "%s: the copies could not be written: %ls\n", sample.c_str(),
                 plat::lastIoError().text().c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER SAMPLE...\n", argv[0]);
    return 2;
  }
  krvfuzz::loadEveryModule(krvfuzz::programFolder());
  plat::messageSink().setEcho(false);
  bool ok = true;
  for (int i = 2; i < argc; ++i)
    ok = writeCopies(argv[1], argv[i]) && ok;
  return ok ? 0 : 1;
}
