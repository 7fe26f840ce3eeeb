/*
 * Keeps the outcome of one read or save in two variables of the calling thread: the error, with
 * its warning and its list of records kept as read, and the count of bytes unpacked. beginCall
 * resets both, then fail, keep, warn and countUnpacked fill them as the call runs. lastIoError and
 * lastUnpackedBytes show them until the next beginCall on that thread.
 */
#include "ioimpl.h"

#include "db/dbdatabase.h"
#include "db/dbplat.h"

#include <algorithm>
#include <utility>

namespace plat {

namespace {
thread_local IoError tError;
thread_local std::uint64_t tUnpacked = 0;
}

std::wstring IoError::text() const
{
  if (status == Acad::eOk)
    return std::wstring();
  std::wstring result = file;
  if (!place.empty())
    result += L": " + place;
  result += L": " + message;
  return result;
}

std::wstring IoError::keptText(std::size_t i) const
{
  if (i >= kept.size())
    return std::wstring();
  std::wstring result = file;
  if (!kept[i].place.empty())
    result += L": " + kept[i].place;
  return result + L": " + kept[i].message + L"; kept as read";
}

const IoError& lastIoError()
{
  return tError;
}

std::uint64_t lastUnpackedBytes()
{
  return tUnpacked;
}

std::uint64_t readRoomBytes(DrawingFormat format, std::uint64_t fileBytes, std::uint64_t unpackedBytes)
{
  if (format == DrawingFormat::Dxf)
    return kFixedReadRoom + kReadRoomPerRecordByte * fileBytes;
  // Binary records take room by their unpacked size, or by the file's size where that count is 0.
  // The second term caps the result by the file's size, however large the count is.
  const std::uint64_t records = unpackedBytes != 0 ? unpackedBytes : fileBytes;
  return kFixedReadRoom + std::min(kReadRoomPerRecordByte * records, kMostReadRoomPerBinaryByte * fileBytes);
}

namespace io {

void beginCall(const std::wstring& file)
{
  tUnpacked = 0;
  tError = IoError();
  tError.file = file;
}

void fail(Acad::ErrorStatus status, const std::wstring& place, const std::wstring& message)
{
  if (tError.status != Acad::eOk)
    return;
  // Stored as eOk, the fault would read as none in failed(), and a later one would take its place.
  tError.status = status == Acad::eOk ? Acad::eInvalidInput : status;
  tError.place = place;
  tError.message = message;
}

void keep(const std::wstring& place, const std::wstring& message)
{
  tError.kept.push_back(IoError::KeptRecord{place, message});
}

void countUnpacked(std::uint64_t bytes)
{
  tUnpacked += bytes;
}

void warn(const std::wstring& warning)
{
  tError.warning = warning;
}

CallAside::CallAside() : m_error(std::move(tError)), m_unpacked(tUnpacked) {}

CallAside::~CallAside()
{
  tError = std::move(m_error);
  tUnpacked = m_unpacked;
}

void restartCall()
{
  beginCall(tError.file);
}

SaveStart saveStartOf(AcDbDatabase* db)
{
  return SaveStart{db->handseed(), plat::objectsMade(db)};
}

bool noObjectsAdded(AcDbDatabase* db, const SaveStart& start)
{
  if (saveStartOf(db) == start)
    return true;
  fail(Acad::eInvalidInput, L"", L"objects were added to the drawing while it was saved (from handle " +
                                     hexOf(start.seed.value()) + L")");
  return false;
}

bool failed()
{
  return tError.status != Acad::eOk;
}

Acad::ErrorStatus callStatus()
{
  return tError.status;
}

std::wstring hexOf(std::uint64_t value)
{
  static const wchar_t digits[] = L"0123456789ABCDEF";
  std::wstring text;
  // The lowest digit is found first and each later one goes in front: 0x2F gives "F", then "2F".
  // The body runs once even for 0, which gives "0".
  do {
    text.insert(text.begin(), digits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return text;
}

std::wstring widen(const std::string& ascii)
{
  // Each char becomes one wide character, which is right for ASCII alone: UTF-8 text goes through
  // fromUtf8 instead.
  return std::wstring(ascii.begin(), ascii.end());
}

}  // namespace io

}  // namespace plat
