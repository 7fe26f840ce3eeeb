// Streaming a file: the buffer writers write through, in memory and to a
// file, and the scratch file whose bytes are copied behind a file's front.
#include "../outbuffer.h"

#include "win/codepage.h"
#include "win/filereplace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Bytes of every value, of pieces small and larger than the buffer.
std::string pattern()
{
  std::string text;
  for (int i = 0; text.size() < 3 * plat::io::OutBuffer::kSize; ++i)
    text += std::string(static_cast<std::size_t>(i % 97), static_cast<char>(i));
  return text;
}

void putInPieces(plat::io::OutBuffer& out, const std::string& text)
{
  std::size_t at = 0;
  for (std::size_t piece = 1; at < text.size(); piece = piece * 3 + 1) {
    const std::size_t n = std::min(piece % (plat::io::OutBuffer::kSize + 7), text.size() - at);
    if (n == 1) {
      out.put(text[at]);
    } else if (n < 64) {
      char* p = out.room(n);
      std::copy(text.begin() + static_cast<std::ptrdiff_t>(at), text.begin() + static_cast<std::ptrdiff_t>(at + n), p);
      out.done(p + n);
    } else {
      out.put(text.data() + at, n);
    }
    at += n;
  }
}

std::string slurp(const fs::path& p)
{
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(OutBuffer, BytesArriveInOrderInMemoryAndThroughAScratchFileIntoAnyFile)
{
  const std::string text = pattern();
  std::string memory;
  plat::io::OutBuffer inMemory(&memory);
  putInPieces(inMemory, text);
  EXPECT_EQ(inMemory.count(), text.size());
  ASSERT_TRUE(inMemory.flush());
  EXPECT_EQ(memory, text);

  const fs::path dir = fs::temp_directory_path() / ("krv_outbuffer_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::wstring why;
  const int scratch = plat::io::openScratchFile(plat::fromUtf8((dir / "drawing.dxf").string()), why);
  ASSERT_GE(scratch, 0) << plat::toUtf8(why);
  plat::io::OutBuffer toFile(scratch);
  putInPieces(toFile, text);
  ASSERT_TRUE(toFile.flush()) << plat::toUtf8(toFile.why());
  EXPECT_TRUE(fs::is_empty(dir));  // it has no name
  // Copied behind a front: in the kernel, and through a buffer where the
  // kernel refuses (a file open for appending).
  for (const int flags : {O_WRONLY | O_CREAT | O_TRUNC, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND}) {
    const fs::path target = dir / "target";
    const int fd = ::open(target.c_str(), flags, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(plat::writeAllTo(fd, "front", 5, why));
    EXPECT_TRUE(plat::io::copyFileBytes(scratch, toFile.count(), fd, why)) << plat::toUtf8(why);
    ::close(fd);
    EXPECT_EQ(slurp(target), "front" + text) << flags;
  }
  // More than the scratch file holds is an error, not made up.
  const int fd = ::open((dir / "short").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  EXPECT_FALSE(plat::io::copyFileBytes(scratch, toFile.count() + 1, fd, why));
  ::close(fd);
  ::close(scratch);
  fs::remove_all(dir);
}
