// The configuration installed beside the program, and its unpacker lines run against
// the real unpackers as the shell window runs them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ConfigFiles.h"
#include "TempDir.h"
#include "archive/ListerConfig.h"
#include "host/pty/Interpreter.h"
#include "host/pty/PtyChild.h"

namespace archive {
namespace {

using namespace std::chrono_literals;
using testing_support::CurrentDirGuard;
using testing::DefaultConfig;
using testing::ReadFile;
using testing_support::TempDir;

// ReadFile gives an empty string for an unreadable file, so two missing files would compare equal;
// the checks on the parsed fields catch that case.
TEST(DefaultConfig, InstalledBesideTheProgramUnpackingUnderTmp) {
  EXPECT_EQ(ReadFile(VELUTIX_BUILT_CONFIG), ReadFile(VELUTIX_SOURCE_CONFIG));
  const TListerConfig config = DefaultConfig();
  EXPECT_EQ(config.TempDirSpec, "/tmp");
  EXPECT_FALSE(config.ZipCommand.empty());
  EXPECT_FALSE(config.ArjCommand.empty());
  EXPECT_FALSE(config.LzhCommand.empty());
  EXPECT_EQ(config.HypCommand, "");
}

// Looks in /usr/bin alone, not along PATH, and asks for execute permission.
bool Installed(const char* program) {
  return access((std::string("/usr/bin/") + program).c_str(), X_OK) == 0;
}

// The CRC-16 that LZH members carry: start value 0, lowest bit first, reflected polynomial A001h.
// The single byte 01h gives C0C1h.
std::uint16_t Crc16(const std::string& data) {
  std::uint16_t crc = 0;
  for (const unsigned char byte : data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

// Lowest byte first: the value 7 in 4 bytes becomes 07 00 00 00.
void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// One stored (-lh0-) member of a level-0 LZH archive.
std::string LzhMember(const std::string& name, const std::string& data) {
  // The size is written twice because stored data is as long packed as unpacked. For "A.TXT" the
  // header comes to 27 bytes. The size byte and the checksum byte put in front count neither
  // themselves nor the data. As the size has one byte, a name may have at most 233 characters.
  std::string header = "-lh0-";
  AppendLittleEndian(header, static_cast<std::uint32_t>(data.size()), 4);
  AppendLittleEndian(header, static_cast<std::uint32_t>(data.size()), 4);
  AppendLittleEndian(header, 0x58A16000, 4);  // DOS time stamp
  header += '\x20';                           // attribute
  header += '\0';                             // header level
  header += static_cast<char>(name.size());
  header += name;
  AppendLittleEndian(header, Crc16(data), 2);
  unsigned checksum = 0;
  for (const unsigned char byte : header) checksum += byte;
  return std::string(1, static_cast<char>(header.size())) + static_cast<char>(checksum & 0xFF) + header + data;
}

// Runs an unpacker line as the shell window does: interpreter, archive, directory/.
std::string Unpack(const std::string& command, const std::string& archive, const std::string& directory) {
  auto child = host::pty::PtyChild::Start(host::pty::InterpreterArguments(command, {archive, directory}), {});
  EXPECT_NE(child, nullptr);
  std::string output;
  while (child->Read(output) != host::pty::PtyChild::ReadResult::Closed) child->WaitForOutput(1s);
  return output;
}

// A file name full of blanks, quotes, backquotes and a command substitution. If a shell evaluated
// it instead of taking it as data, touch would leave a file PWNED in the current directory, which
// ExpectUnpacked looks for.
constexpr const char* kHostileName = "-x 'q'; $(touch PWNED) \"a\" `b`";

class DefaultUnpackers : public ::testing::Test {
 protected:
  // The test directory is made current, so the packer commands can use bare file names and a stray
  // PWNED would land where it is looked for.
  DefaultUnpackers() : guard_(dir_.Path()) {
    dir_.WriteFile("A.TXT", "Hallo\r\n");
    dir_.WriteFile("b.txt", "Welt\n");
    std::filesystem::create_directory(dir_ / "out");
  }

  // Unpacks the archive made as plainName under the hostile name; checks both files.
  void ExpectUnpacked(const std::string& command, const std::string& plainName, const std::string& extension) {
    const std::string archive = dir_ / (kHostileName + extension);
    std::filesystem::rename(dir_ / plainName, archive);
    const std::string output = Unpack(command, archive, dir_ / "out/");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "PWNED"));
    // An unpacker may write the name A.TXT in lower case, so either spelling is accepted; the
    // content must match exactly.
    const bool upper = std::filesystem::exists(dir_ / "out/A.TXT");
    EXPECT_EQ(ReadFile(dir_ / (upper ? "out/A.TXT" : "out/a.txt")), "Hallo\r\n") << output;
    EXPECT_EQ(ReadFile(dir_ / "out/b.txt"), "Welt\n") << output;
  }

  // Declared before guard_, so the directory exists when the guard enters it and is removed only
  // after the guard is destroyed.
  TempDir dir_;
  CurrentDirGuard guard_;
};

TEST_F(DefaultUnpackers, Zip) {
  if (!Installed("unzip") || !Installed("zip")) GTEST_SKIP() << "zip/unzip not installed";
  ASSERT_EQ(std::system("zip -q plain.zip A.TXT b.txt"), 0);
  ExpectUnpacked(DefaultConfig().ZipCommand, "plain.zip", ".ZIP");
}

TEST_F(DefaultUnpackers, Arj) {
  if (!Installed("arj")) GTEST_SKIP() << "arj not installed";
  ASSERT_EQ(std::system("arj a plain.arj A.TXT b.txt >/dev/null"), 0);
  ExpectUnpacked(DefaultConfig().ArjCommand, "plain.arj", ".ARJ");
}

TEST_F(DefaultUnpackers, Lzh) {
  if (!Installed("lha")) GTEST_SKIP() << "lha (lhasa) not installed";
  // The archive is built by hand because lhasa only unpacks. The final zero byte stands where the
  // next header size would be and ends the archive.
  dir_.WriteFile("plain.lzh", LzhMember("A.TXT", "Hallo\r\n") + LzhMember("b.txt", "Welt\n") + std::string(1, '\0'));
  ExpectUnpacked(DefaultConfig().LzhCommand, "plain.lzh", ".LZH");
}

}  // namespace
}  // namespace archive
